// The tips and loading screen on a launched game: the loading label, the tap
// into the level, the demo's heading before the first game and the power-up
// tips after it.

#include "Classes/frontend/IntermediateMessagesScene.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Classes/play/PowerUpTable.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/services/HostCallRecorder.h"
#include "Classes/text/LocalizedText.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/SystemSeam.h"
#include "engine/services/UserDefault.h"
#include "tests/support/RunnerFixture.h"
#include "tests/support/TouchInput.h"

namespace {

using engine::Point;

// Opens the tips screen through the game manager, finds it in the running scene, and drives it
// with script lines that wait and tap. Its label, its pictures and the recorded host calls are
// then compared with what the stored settings call for. The stored showVideoTutorial picks what
// appears: 1 the demo's heading and frame, 0 a drawn tip, and 2 neither. A test has to store its
// settings before opening the screen, since the choice is made then. Sound events and host calls
// pile up in shared lists, so tests empty these before the step they want to look at.
GameManager* manager() { return GameManager::sharedGameManager(); }
engine::UserDefault* store() { return engine::UserDefault::sharedUserDefault(); }
std::string stored(const std::string& key) { return store()->getStringForKey(key); }

// Looks at direct children only and keeps their order. The tests rely on that order, for instance
// when they take the last sprite as the tip's icon. Labels fail the cast and are left out.
std::vector<engine::Sprite*> sprites(const engine::Node* screen) {
    std::vector<engine::Sprite*> found;
    for (engine::Node* child : screen->getChildren()) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) found.push_back(sprite);
    }
    return found;
}

std::vector<std::string> pictures(const engine::Node* screen) {
    std::vector<std::string> names;
    for (const engine::Sprite* sprite : sprites(screen)) names.push_back(sprite->getTextureName());
    return names;
}

// The tip events of the calls kept, in order, then forgets them.
std::vector<std::string> tipEvents() {
    std::vector<std::string> events;
    for (const HostCall& call : HostCallRecorder::shared().calls()) {
        if (call.name != "logEvent") continue;
        // Both at(0) and std::get throw if a logEvent call has no first argument or one that is
        // not a string, which fails the test instead of passing over the call.
        const std::string& event = std::get<std::string>(call.arguments.at(0));
        // rfind with position 0 can match only at the start, so this is a prefix test. The text
        // must match the game's letter for letter, spelling included.
        if (event.rfind("Intermediate/Tips Scence: ", 0) == 0) events.push_back(event);
    }
    // Drops all recorded calls, not just the tips, so the next look holds only what came after
    // this one.
    HostCallRecorder::shared().clear();
    return events;
}

class TipsScreenTest : public testsupport::RunnerFixture {
protected:
    void SetUp() override {
        RunnerFixture::SetUp();
        // Cleared after the launch, so calls made while the game started are not counted.
        HostCallRecorder::shared().clear();
        // Tips are drawn at random. A fixed seed, set after the launch, makes the draws the same
        // on every run, which the counts below depend on.
        engine::SystemSeam::setSeed(2024);
        run("set controllerOption 0");
    }

    // Switches to the screen the way the game does, and runs one frame.
    IntermediateMessagesScene* openTips() {
        manager()->runSceneID(sceneIntermediateMessages, false);
        // The new scene is looked up only after this frame, when the switch has taken place.
        runner_.frames(1);
        engine::Scene* scene = engine::Director::sharedDirector()->getRunningScene();
        IntermediateMessagesScene* screen = nullptr;
        // With no running scene the loop goes over an empty list, and the screen stays null.
        for (engine::Node* child : scene ? scene->getChildren() : std::vector<engine::Node*>()) {
            if (auto* found = dynamic_cast<IntermediateMessagesScene*>(child)) screen = found;
        }
        // EXPECT and not ASSERT, because gtest's ASSERT macros need a function returning void.
        // Callers therefore check the pointer themselves before using it.
        EXPECT_NE(screen, nullptr);
        return screen;
    }
};

TEST_F(TipsScreenTest, LoadingCountsItsDotsThenAsksForATap) {
    // Gives the screen some music to turn down; the volume check then accepts 0.1 to 0.3.
    manager()->playBackground("maintheme_loop_02.mp3");
    IntermediateMessagesScene* screen = openTips();
    ASSERT_NE(screen, nullptr);
    EXPECT_NEAR(engine::AudioEngine::sharedEngine()->getBackgroundMusicVolume(), 0.2f, 0.1f)
        << "the menu's music, quieter";
    engine::Label* loading = screen->getLoadingLabel();
    EXPECT_EQ(loading->getString(), "Loading");
    EXPECT_EQ(loading->getPosition(), Point(0.8f * 1024, 0));
    // The x anchor of 0 holds the left edge still while dots are added on the right. The y anchor
    // of -0.4 lifts the text 0.4 of its height above the window's bottom edge.
    EXPECT_EQ(loading->getAnchorPoint(), Point(0, -0.4f));

    std::vector<std::string> shown;
    // Twelve frames are enough for one change of the dots. Seven samples pass through the cycle of
    // four (one, two, three, none) and most of a second round, so the wrap back to no dots is seen
    // too.
    for (int tick = 0; tick < 7; ++tick) {
        run("frames 12");
        shown.push_back(loading->getString());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Loading . ", "Loading . . ", "Loading . . . ", "Loading ", "Loading . ",
                                               "Loading . . ", "Loading . . . "}));
    run("tap 500 400");
    EXPECT_EQ(manager()->getCurrentSceneType(), sceneIntermediateMessages) << "no tap is taken while loading";
    EXPECT_FALSE(screen->isReadyToStart());

    // Empties the sound list, so a continue_01.mp3 found below was played in the ten frames that
    // follow, when loading ended.
    engine::AudioEngine::sharedEngine()->takeEvents();
    run("frames 10");
    EXPECT_TRUE(screen->isReadyToStart());
    EXPECT_EQ(loading->getString(), "Tap to Continue");
    EXPECT_EQ(loading->getPosition(), Point(1024, 0));
    // The label now sits at the right edge of the window: an x anchor of 1.1 leaves a gap of a
    // tenth of the label's width.
    EXPECT_EQ(loading->getAnchorPoint(), Point(1.1f, -0.4f));
    bool continued = false;
    for (const engine::AudioEvent& event : engine::AudioEngine::sharedEngine()->takeEvents()) {
        continued = continued || (event.kind == "playEffect" && event.file == "continue_01.mp3");
    }
    EXPECT_TRUE(continued);
    run("wait 1");
    EXPECT_EQ(loading->getString(), "Tap to Continue") << "the dots stop";
}

// Only the first tap leaves: a second one before the level shows must not build a second level.
TEST_F(TipsScreenTest, TheFirstTapAfterLoadingStartsOneLevelAndEndsTheDemo) {
    openTips();
    // Set to 1 so that the 0 checked at the end shows a real reset.
    zombieInsideVideo = 1;
    totalFriendsSaved = 2;
    run("wait 1.7");
    // std::stoi throws on text that is not a number, so this relies on gamesPlayed having been
    // stored by now.
    const int gamesBefore = std::stoi(stored("gamesPlayed"));
    // Two fingers land one after the other within one frame.
    engine::Touch* first = testsupport::touchDown(1, Point(100, 100));
    // No frame runs between these four calls, so the second finger goes down and lifts before the
    // level can replace the screen.
    engine::Touch* second = testsupport::touchDown(2, Point(700, 300));
    testsupport::touchUp(first);
    testsupport::touchUp(second);
    run("tap 400 400\nwait 1");

    EXPECT_EQ(manager()->getCurrentSceneType(), sceneGameLevel);
    EXPECT_EQ(manager()->getPreviousSceneType(), sceneIntermediateMessages);
    // Three taps were made in all, the two fingers and the scripted one, and the count still rises
    // by just one.
    EXPECT_EQ(std::stoi(stored("gamesPlayed")), gamesBefore + 1) << "one level was built";
    EXPECT_EQ(stored("showVideoTutorial"), "0");
    // The setting and the global part ways here: the store already says 0 for the next visit,
    // while the global holds the 1 read when this screen opened.
    EXPECT_EQ(showTutorialVideo, 1) << "the global keeps what the screen read";
    EXPECT_EQ(zombieInsideVideo, 0);

    // The next visit shows a tip.
    IntermediateMessagesScene* next = openTips();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->getTipKind(), 0);
    EXPECT_NE(next->getTipZombie(), nullptr);
}

TEST_F(TipsScreenTest, BeforeTheFirstGameTheDemoHasItsHeadingAndFrame) {
    IntermediateMessagesScene* screen = openTips();
    ASSERT_NE(screen, nullptr);
    // The heading's text and the loading text are labels, so they do not appear in this list of
    // sprites.
    EXPECT_EQ(pictures(screen), (std::vector<std::string>{"gameBG0.png", "hDTips.png", "tutorialFrame.png"}));
    EXPECT_EQ(screen->getTipLabel()->getString(), "TOUCH & DRAG TO SAVE FRIENDS");
    EXPECT_EQ(screen->getTipLabel()->getPosition(), Point(512, 0.75f * 768));
    EXPECT_EQ(screen->getTipKind(), 0);
    EXPECT_EQ(tipEvents(), std::vector<std::string>{});

    // The frame measures the arena (half the window) plus a border of 50 x 18.
    for (engine::Node* child : screen->getChildren()) {
        auto* frame = dynamic_cast<engine::Sprite*>(child);
        // A missing frame would leave this loop with nothing to check; the list of pictures above
        // has already made sure there is one.
        if (!frame || frame->getTextureName() != "tutorialFrame.png") continue;
        EXPECT_EQ(frame->getPosition(), Point(512, 0.4f * 768));
        EXPECT_NEAR(frame->boundingBox().size.width, 512 + 50, 1e-3);
        EXPECT_NEAR(frame->boundingBox().size.height, 384 + 18, 1e-3);
    }
}

TEST_F(TipsScreenTest, AnUnknownStoredChoiceShowsNeitherButStillLeadsToPlay) {
    // Neither 0 nor 1, so the screen has no tip and no demo to show.
    run("set showVideoTutorial 2");
    IntermediateMessagesScene* screen = openTips();
    ASSERT_NE(screen, nullptr);
    // An ASSERT, because the check of child 1 below needs that child to exist.
    ASSERT_EQ(screen->getChildrenCount(), 2u);
    EXPECT_EQ(pictures(screen), std::vector<std::string>{"gameBG0.png"});
    EXPECT_EQ(screen->getChildren()[1], screen->getLoadingLabel());
    run("wait 1.7\ntap 10 10\nframes 1");
    EXPECT_EQ(manager()->getCurrentSceneType(), sceneGameLevel);
    // Starting the level overwrites the unknown 2 as well, so the next visit gets a tip.
    EXPECT_EQ(stored("showVideoTutorial"), "0");
}

TEST_F(TipsScreenTest, TheHeadingTakesNoBonusInJapanese) {
    for (const char* language : {"0", "1", "2"}) {
        run(std::string("set userLanguage ") + language);
        IntermediateMessagesScene* screen = openTips();
        ASSERT_NE(screen, nullptr);
        // Read anew for each language, as the default size may depend on the one in use. The
        // heading gets 10 more in languages 0 and 1 and nothing in 2, while the loading label
        // keeps the plain size in all three.
        const float size = manager()->getDefaultFontSize(2);
        const bool japanese = std::string(language) == "2";
        EXPECT_EQ(screen->getTipLabel()->getFontSize(), japanese ? size : size + 10) << language;
        EXPECT_EQ(screen->getTipLabel()->getString(), localizedText(100)->getString()) << language;
        EXPECT_EQ(screen->getTipLabel()->getFontName(), manager()->getCurrentFont()) << language;
        EXPECT_EQ(screen->getLoadingLabel()->getFontSize(), size) << language;
        EXPECT_EQ(screen->getLoadingLabel()->getString(), "Loading") << "English in every language";
    }
}

// ---- the power-up tips -------------------------------------------------------------

struct ExpectedTip {
    const char* player;
    // Both places are fractions of the window's width: 0.4 stands for 409.6 of 1024.
    float playerX;
    float zombieX;
    // True when the zombie ends fully transparent (opacity 0); otherwise it stays at 255 and its
    // actions must have stopped.
    bool zombieFades;
    const char* effect;  // the picture between the actors and the icon, or null
};

// Keyed by the power-up's kind, not its id. The fire blast has no entry, since it is not among the
// tips shown.
const std::map<int, ExpectedTip> kExpectedTips = {
    {kKindDeflectShield, {"malePlayer.png", 0.4f, 0.7f, false, "deflectAnim.png"}},
    {kKindFreezeGun, {"freezGun1.png", 0.42f, 0.58f, false, nullptr}},
    {kKindFireGun, {"fireGun1.png", 0.42f, 0.66f, true, nullptr}},
    {kKindChainsaw, {"msaw1.png", 0.5f, 0.6f, true, nullptr}},
    {kKindFreezeBlast, {"malePlayer.png", 0.4f, 0.6f, false, "tornado1.png"}},
    {kKindLaserBlast, {"malePlayer.png", 0.42f, 0.58f, true, "laser1.png"}},
};

TEST_F(TipsScreenTest, EachVisitShowsOneDrawnTipNeverTheFireBlast) {
    run("set showVideoTutorial 0");
    // Forgets the calls recorded so far, so the first visit must log exactly one tip event of its
    // own.
    tipEvents();
    std::map<int, int> drawn;
    const int visits = 120;
    for (int visit = 0; visit < visits; ++visit) {
        IntermediateMessagesScene* screen = openTips();
        ASSERT_NE(screen, nullptr);
        const std::vector<std::string> events = tipEvents();
        ASSERT_EQ(events.size(), 1u) << "visit " << visit;
        // The id is the number after the last space: "... displayed -> 5" gives 5.
        const int id = std::stoi(events[0].substr(events[0].rfind(' ') + 1));
        ++drawn[id];
        EXPECT_EQ(events[0], "Intermediate/Tips Scence: Power Up displayed -> " + std::to_string(id));
        EXPECT_EQ(screen->getTipKind(), powerUpKind(id)) << "the kind, not the id";
        // Tip texts start at 20 and are counted by kind, so kind 3 would show text 23.
        EXPECT_EQ(screen->getTipLabel()->getString(), localizedText(20 + powerUpKind(id))->getString());
        EXPECT_EQ(pictures(screen).back(), powerUpIconName(id));
    }
    EXPECT_EQ(drawn.count(kPowerUpFireBlast), 0u);
    for (int id : {1, 2, 3, 4, 5, 7}) {
        // Six tips over 120 visits make 20 each on average. The limits are half and double that,
        // so each id must come up 11 to 39 times. An id never drawn reads as 0 here and fails.
        EXPECT_GT(drawn[id], visits / 6 / 2) << "id " << id;
        EXPECT_LT(drawn[id], visits / 6 * 2) << "id " << id;
    }
}

TEST_F(TipsScreenTest, EachTipPlacesItsActorsAndStillsThemWhenReady) {
    run("set showVideoTutorial 0");
    std::map<int, bool> seen;
    // Visits go on until every kind in the table has come up, 60 at most. A kind drawn again is
    // simply checked again.
    for (int visit = 0; visit < 60 && seen.size() < kExpectedTips.size(); ++visit) {
        IntermediateMessagesScene* screen = openTips();
        ASSERT_NE(screen, nullptr);
        const int kind = screen->getTipKind();
        // at() throws on a kind the table lacks, so a new tip cannot pass unnoticed.
        const ExpectedTip& expected = kExpectedTips.at(kind);
        seen[kind] = true;
        engine::Sprite* player = screen->getTipPlayer();
        engine::Sprite* zombie = screen->getTipZombie();
        ASSERT_TRUE(player && zombie);
        EXPECT_EQ(player->getTextureName(), expected.player) << kind;
        EXPECT_NEAR(player->getPositionX(), expected.playerX * 1024, 1e-3) << kind;
        EXPECT_NEAR(player->getPositionY(), 0.4f * 768, 1e-3) << kind;
        const bool small = kind == kKindFreezeBlast || kind == kKindLaserBlast;
        EXPECT_FLOAT_EQ(player->getScaleX(), small ? 0.8f : 1.f) << kind;
        EXPECT_NEAR(zombie->getPositionX(), expected.zombieX * 1024, 1e-3) << kind;
        EXPECT_EQ(zombie->getRotation(), 180) << kind << " faces the player";

        // Player, zombie, then the effect and the icon at the top.
        const std::vector<engine::Sprite*> shown = sprites(screen);
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown.back()->getPosition(), Point(512, 0.8f * 768)) << kind << ": the icon";
        // The icon is last, so the one before it is the effect or, for tips without one, the
        // zombie, which is added after the player.
        EXPECT_EQ(shown[shown.size() - 2]->getTextureName(), expected.effect ? expected.effect : "zombie.png") << kind;

        // Waits past the end of loading, then a little longer so that a fading zombie has reached
        // 0.
        run("wait 1.6\nwait 0.3");
        EXPECT_EQ(zombie->getOpacity(), expected.zombieFades ? 0 : 255) << kind;
        EXPECT_EQ(player->numberOfRunningActions(), 0u) << kind;
        if (!expected.zombieFades) {
            EXPECT_EQ(zombie->numberOfRunningActions(), 0u) << kind;
        }
    }
    // Fails if the 60 visits ran out before each kind was seen, as some rows would then have gone
    // unchecked.
    EXPECT_EQ(seen.size(), kExpectedTips.size());
}

}  // namespace
