// The launch and the game's runner sections, through the runner and the
// harrowdale-run program (a fresh process per launch, as on a device).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/JsonConverter.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/UserDefault.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/RunnerFixture.h"
#include "tests/support/SceneFactoryOverride.h"
#include "tests/support/TempDir.h"
#include "tools/runner/Runner.h"

namespace {

namespace fs = std::filesystem;

using engine::Array;
using engine::Dictionary;
using engine::Ref;
using engine::RefPtr;
using runner::Runner;
using testsupport::quietOptions;

// Lets a whole structure be compared as one piece of text. Strings keep their quotes, so a text a
// is compared as "a" with the quotes included.
std::string json(Ref* object) { return engine::JsonConverter::jsonFromObject(object); }

// The named section of a dump; an empty one, and a failure, when there is none.
Dictionary* section(Dictionary* dump, const char* name) {
    // The empty dictionary returned on failure lets callers chain a lookup without a null check,
    // and the test carries on after the recorded failure.
    if (auto* found = engine::dynamicCast<Dictionary>(dump->objectForKey(name))) return found;
    ADD_FAILURE() << "the dump has no section \"" << name << "\"";
    return Dictionary::create();
}

// Settings are compared as text, so a stored 100 is expected as "100".
std::string setting(Dictionary* dump, const char* key) {
    return section(dump, "settings")->valueForKey(key)->getString();
}

// A name that is missing or not a number gives -999, which stays distinct from the -1 that a test
// expects as a real value.
double global(Dictionary* dump, const char* name) {
    auto* value = engine::dynamicCast<engine::Number>(section(dump, "globals")->objectForKey(name));
    return value ? value->doubleValue() : -999;
}

// Each item is turned into JSON text, so strings come out quoted. Anything but an array gives an
// empty list.
std::vector<std::string> texts(Ref* list) {
    std::vector<std::string> out;
    if (auto* array = engine::dynamicCast<Array>(list)) {
        for (Ref* item : *array) out.push_back(json(item));
    }
    return out;
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// ---- launches of the harrowdale-run program -----------------------------------

class ProgramTest : public ::testing::Test {
protected:
    // One launch on the test's data folder: runs the script, returns the final dump.
    RefPtr<Dictionary> launch(const std::string& script, const std::string& size = "1024x768") {
        // Every launch of a test uses the same data folder, so what one process stores is there
        // for the next. The dump also goes to one fixed file, so it has to be read before another
        // launch.
        const testsupport::ProgramRun run = testsupport::runProgram(
            dir_, {"--headless", "--size", size, "--data", dir_.file("data"), "--dump", dir_.file("final.json")},
            script);
        EXPECT_EQ(run.status, 0) << run.err;
        RefPtr<Dictionary> dump = engine::JsonConverter::dictionaryFromJson(dir_.read("final.json"));
        EXPECT_TRUE(dump) << "no dump from the launch";
        // After a failed read the caller gets an empty dictionary, so its checks fail one by one
        // instead of following a null pointer.
        return dump ? dump : RefPtr<Dictionary>(Dictionary::create());
    }

    // GoogleTest builds a new fixture object for each test, so a test's first launch does not find
    // another test's data.
    const testsupport::TempDir dir_{"startup-scenario"};
};

TEST_F(ProgramTest, FirstLaunchWritesTheDefaultsAndASecondKeepsWhatIsStored) {
    // The scales are relative to 1024 x 768: 800 / 1024 = 0.78125 and 480 / 768 = 0.625. Both
    // scaleX4 and scaleY4 equal the smaller of the two. These fractions are exact in binary, so
    // comparing for equality works.
    RefPtr<Dictionary> first = launch("", "800x480");
    EXPECT_EQ(global(first.get(), "scaleX"), 0.78125);
    EXPECT_EQ(global(first.get(), "scaleY"), 0.625);
    EXPECT_EQ(global(first.get(), "scaleX4"), 0.625);
    EXPECT_EQ(global(first.get(), "scaleY4"), 0.625);
    EXPECT_EQ(global(first.get(), "currentDevice"), 1);
    EXPECT_EQ(setting(first.get(), "totalCoins"), "100");
    EXPECT_EQ(setting(first.get(), "tutorial"), "1");
    EXPECT_EQ(setting(first.get(), "coinsGuest"), "50");
    EXPECT_EQ(setting(first.get(), "soundOption"), "1");
    // Checks for the key itself, since reading it as text would not tell a missing entry from an
    // empty one.
    EXPECT_FALSE(section(first.get(), "settings")->hasKey("gLog")) << "an empty sign-in state stays empty";
    EXPECT_EQ(global(first.get(), "showTutorialVideo"), 1);
    EXPECT_EQ(global(first.get(), "selectedController"), -1);
    EXPECT_EQ(global(first.get(), "playSoundOption"), 1);
    EXPECT_EQ(global(first.get(), "loggedIn"), 0);

    // The story is the first scene, shown at once.
    EXPECT_EQ(json(first->objectForKey("sceneType")), R"({"current":10,"previous":0})");
    // The launch script is empty, so the scene must be there without any command having asked for
    // it.
    EXPECT_FALSE(engine::isNull(first->objectForKey("scene")));
    EXPECT_TRUE(contains(texts(first->objectForKey("log")), "\"a\"")) << json(first->objectForKey("log"));

    // The manager, made by the launch, preloaded the music and the effects.
    Dictionary* audio = section(first.get(), "audio");
    // The music list is compared whole, so its order and length count too.
    EXPECT_EQ(json(audio->objectForKey("preloadedMusic")),
              R"(["maintheme_loop_02.mp3","ingame_01.mp3","gameover_01.mp3","openingStory.mp3"])");
    const std::vector<std::string> effects = texts(audio->objectForKey("preloadedEffects"));
    // Fatal, because the next two lines index the list. Of the effects, the first two are fixed in
    // place, while the later one may stand anywhere.
    ASSERT_GE(effects.size(), 2u);
    EXPECT_EQ(effects[0], "\"typewriter.mp3\"");
    EXPECT_EQ(effects[1], "\"logo_01.mp3\"");
    EXPECT_TRUE(contains(effects, "\"score_tally_loop_01a.wav\""));
    // Preloading must not start a track.
    EXPECT_EQ(json(audio->objectForKey("music")), R"({"track":"","playing":false,"volume":1})");

    // This middle launch is there to store changed values, and its dump is dropped. The launch
    // after it, the third process, shows what survived.
    launch("set tutorial 0\nset gLog 1\nset soundOption 0\nset coinsGuest 7\n");
    RefPtr<Dictionary> second = launch("");
    EXPECT_EQ(setting(second.get(), "tutorial"), "0");
    // The script left this one alone, so it still holds the first launch's default.
    EXPECT_EQ(setting(second.get(), "totalCoins"), "100");
    EXPECT_EQ(setting(second.get(), "gLog"), "0") << "a stored sign-in state is set back at each launch";
    EXPECT_EQ(setting(second.get(), "coinsGuest"), "7");
    // The global follows the stored soundOption of 0, where the first launch had 1 for both.
    EXPECT_EQ(global(second.get(), "playSoundOption"), 0);
    EXPECT_EQ(global(second.get(), "showTutorialVideo"), 0) << "only a first launch switches the demo on";
    // This launch uses the default size of 1024x768, so the scale is 1024 / 1024 = 1. The device
    // value also differs from that of the 800x480 launch.
    EXPECT_EQ(global(second.get(), "scaleX"), 1);
    EXPECT_EQ(global(second.get(), "currentDevice"), 2);
}

// ---- the runner in this process -------------------------------------------------

// A scene holding one label, to tell the scenes apart in the dump.
engine::Scene* namedScene(const std::string& name) {
    // The label is added first because shownLabel() reads the first child. Its position is the
    // middle of a 1024 x 768 screen.
    engine::Scene* scene = engine::Scene::create();
    engine::Label* label = engine::Label::create(name, "default.ttf", 30);
    label->setPosition(512, 384);
    scene->addChild(label);
    return scene;
}

std::string shownLabel(Dictionary* dump) {
    auto* children = engine::dynamicCast<Array>(section(dump, "scene")->objectForKey("children"));
    // A scene without children gives a marker, so a comparison with a scene's name fails with a
    // readable value.
    if (!children || children->count() == 0) return "<empty>";
    return engine::dynamicCast<Dictionary>(children->objectAtIndex(0))->valueForKey("text")->getString();
}

// A launch with test screens in the story's and the main menu's places.
class RunnerScenesTest : public testsupport::RunnerFixture {
protected:
    // The marker differs from an empty string, so the test can tell a story that was not built
    // from one that found the setting empty. It is declared before story_, whose callback writes
    // to it, and therefore outlives it.
    std::string storySawInitialVideo_ = "<not built>";
    testsupport::SceneFactoryOverride story_{
        sceneStory, [this] {
            // Read while the story is being built, since by the time a test takes a dump the
            // setting has its default.
            storySawInitialVideo_ = engine::UserDefault::sharedUserDefault()->getStringForKey("initialVideo");
            return namedScene("Story");
        }};
    testsupport::SceneFactoryOverride menu_{sceneMainMenu, [] { return namedScene("Menu"); }};
};

TEST_F(RunnerScenesTest, TheFirstSceneRunsAtOnceWithoutATransition) {
    RefPtr<Dictionary> dump = runner_.dump();
    EXPECT_EQ(json(section(dump.get(), "sceneType")->objectForKey("current")), "10");
    // The dumped class is that of the running scene, so a transition still wrapped around the
    // story would show up here.
    EXPECT_EQ(section(dump.get(), "scene")->valueForKey("class")->getString(), "Scene");
    EXPECT_EQ(shownLabel(dump.get()), "Story");
    // No frame has run yet, so the story is in place straight after the launch.
    EXPECT_EQ(json(dump->objectForKey("frame")), "0");
    EXPECT_EQ(storySawInitialVideo_, "") << "the story is built before the first-run defaults";
    // Together with the line above, this fixes the order: the setting was empty when the story was
    // built and is "0" once the launch is done.
    EXPECT_EQ(setting(dump.get(), "initialVideo"), "0");
}

TEST_F(RunnerScenesTest, SceneCommandSwitchesWithoutFadeAndIgnoresIdsOfNoScene) {
    // One frame is enough for the new scene to be the running one.
    run("scene 3\nframes 1\n");
    RefPtr<Dictionary> dump = runner_.dump();
    EXPECT_EQ(json(dump->objectForKey("sceneType")), R"({"current":3,"previous":10})");
    EXPECT_EQ(section(dump.get(), "scene")->valueForKey("class")->getString(), "Scene") << "no fade";
    EXPECT_EQ(shownLabel(dump.get()), "Menu");

    // These ids are accepted as commands but have no scene. Such an id still moves "previous": it
    // is 10 before the loop and 3 from the first turn on, while "current" and the label stay as
    // they were.
    for (const char* id : {"4", "11", "0", "-1"}) {
        run(std::string("scene ") + id + "\nframes 1\n");
        dump = runner_.dump();
        EXPECT_EQ(json(dump->objectForKey("sceneType")), R"({"current":3,"previous":3})") << id;
        EXPECT_EQ(shownLabel(dump.get()), "Menu") << id;
    }
    run("scene 11\n");
    EXPECT_TRUE(contains(texts(runner_.dump()->objectForKey("log")), "\"Unknown ID, cannot switch scenes\""));

    // Unlike an unknown id, a malformed line makes runLine() return false: no id, one too many, a
    // word, a fraction, and a number beyond the range of a 32-bit int.
    for (const char* bad : {"scene", "scene 3 4", "scene three", "scene 2.5", "scene 1e12"}) {
        EXPECT_FALSE(runner_.runLine(bad)) << bad;
    }
    // The rejected lines must leave the scene state untouched.
    EXPECT_EQ(json(runner_.dump()->objectForKey("sceneType")), R"({"current":3,"previous":3})");
}

// ---- the life cycle and the sections -----------------------------------------------

class RunnerSectionsTest : public testsupport::RunnerFixture {};

TEST_F(RunnerSectionsTest, BackgroundPausesAllSoundAndTheFramesUntilForeground) {
    // Music and an effect are started first, so that there is sound to pause.
    GameManager::sharedGameManager()->playBackground("maintheme_loop_02.mp3");
    engine::AudioEngine::sharedEngine()->playEffect("chainsaw_loop_01.mp3", true);
    // Paused whatever the options say.
    playSoundOption = 0;
    playMusicOption = 0;
    // Cleared so that the 1 found later must come from going to the background.
    gamePlayShouldShowPause = 0;

    // The script asks for 7 frames, but the 5 after the background command must not count.
    run("frames 2\nbackground\nframes 5\n");
    RefPtr<Dictionary> away = runner_.dump();
    EXPECT_EQ(json(away->objectForKey("frame")), "2") << "no frame runs in the background";
    Dictionary* audio = section(away.get(), "audio");
    // The track keeps its name while paused, which lets the return resume it.
    EXPECT_EQ(json(audio->objectForKey("music")), R"({"track":"maintheme_loop_02.mp3","playing":false,"volume":1})");
    EXPECT_EQ(json(audio->objectForKey("effectsPaused")), "true");
    EXPECT_EQ(global(away.get(), "gamePlayShouldShowPause"), 1);

    run("foreground\nframes 5\n");
    RefPtr<Dictionary> back = runner_.dump();
    // The count goes on from where it stopped: 2 + 5 = 7, with the 5 background frames not made up
    // for.
    EXPECT_EQ(json(back->objectForKey("frame")), "7");
    audio = section(back.get(), "audio");
    EXPECT_EQ(json(audio->objectForKey("music")), R"({"track":"maintheme_loop_02.mp3","playing":true,"volume":1})");
    EXPECT_EQ(json(audio->objectForKey("effectsPaused")), "false");
    EXPECT_EQ(global(back.get(), "gamePlayShouldShowPause"), 1) << "a level clears it, not the return";
}

TEST_F(RunnerSectionsTest, GlobalsListEveryDeclaredGlobalInOrderWithItsValue) {
    // Three steps up from this source file lead to the root of the source tree. The header is read
    // when the test runs, so the tree must be present and the path in __FILE__ must resolve from
    // the working folder.
    const fs::path header =
        fs::path(__FILE__).parent_path().parent_path().parent_path() / "Classes/services/GameGlobals.h";
    std::ifstream in(header);
    ASSERT_TRUE(in) << header;
    std::vector<std::string> declared;
    for (std::string line; std::getline(in, line);) {
        for (const std::string prefix : {"extern int ", "extern float "}) {
            // Searching backwards from position 0 can match just at the start of the line, so
            // indented declarations are not picked up.
            if (line.rfind(prefix, 0) != 0) continue;
            // Takes the text between the prefix and the semicolon: in "extern int itemID;" the
            // prefix is 11 long and the semicolon is at 17, which leaves the 6 letters of itemID.
            // This relies on one name per declaration, and on globals being int or float.
            declared.push_back(line.substr(prefix.size(), line.find(';') - prefix.size()));
        }
    }

    // The old values are put back straight after the dump, before any check. The dump has to keep
    // the values of the moment it was taken for the checks below to hold.
    const int savedItem = itemID;
    const float savedSpeed = zombieSpeed;
    itemID = 77;
    // A value that float holds exactly, so it equals the double read back from the dump.
    zombieSpeed = 4.5f;
    RefPtr<Dictionary> dump = runner_.dump();
    itemID = savedItem;
    zombieSpeed = savedSpeed;

    // Comparing the lists whole catches a global that is missing, extra or out of order.
    EXPECT_EQ(section(dump.get(), "globals")->allKeys(), declared);
    EXPECT_EQ(global(dump.get(), "itemID"), 77);
    EXPECT_EQ(global(dump.get(), "zombieSpeed"), 4.5);
    EXPECT_EQ(global(dump.get(), "worldStartPosY"), 5);
}

TEST_F(RunnerSectionsTest, NotificationsShowEachPostOnceWithItsPayloadAsPosted) {
    engine::NotificationCenter* centre = engine::NotificationCenter::sharedNotificationCenter();
    Dictionary* payload = Dictionary::create();
    payload->setObject(engine::String::create("1"), "deathType");
    centre->postNotification("showRevive", payload);
    // The payload is changed after its post. The dump must still show "1", so the record has to be
    // made at the time of the post and not when it is read.
    payload->setObject(engine::String::create("0"), "deathType");
    centre->postNotification("updateStoreLabel");

    EXPECT_EQ(json(runner_.dump()->objectForKey("notifications")),
              R"([{"name":"showRevive","object":{"deathType":"1"}},{"name":"updateStoreLabel","object":null}])");
    // Taking a dump empties the list, so a second one has nothing left to show.
    EXPECT_EQ(json(runner_.dump()->objectForKey("notifications")), "[]");
}

// Uses no fixture, because the test itself decides when each runner begins and ends.
TEST(RunnerNotificationsTest, ANewRunnerSeesNoPostsFromBeforeIt) {
    engine::NotificationCenter* centre = engine::NotificationCenter::sharedNotificationCenter();
    {
        Runner earlier(quietOptions());
        ASSERT_TRUE(earlier.boot()) << earlier.lastError();
        // This post is made while the earlier runner lives, but that runner is destroyed at the
        // end of the block without a dump. The later one must not inherit it.
        centre->postNotification("user/signin");
    }
    centre->postNotification("user/signup");  // no runner records it
    Runner later(quietOptions());
    ASSERT_TRUE(later.boot()) << later.lastError();
    // The one post made after the later runner has booted, and so the one its dump must hold.
    centre->postNotification("updateAchievements");
    EXPECT_EQ(json(later.dump()->objectForKey("notifications")), R"([{"name":"updateAchievements","object":null}])");
}

}  // namespace
