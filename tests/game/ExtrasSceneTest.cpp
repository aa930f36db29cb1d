// The extras screen on a launched game: the tab it opens on, each tab's content,
// the credits roll, the sound and music switches, the links, the story replay
// and the ways back to the main menu.

#include "Classes/frontend/ExtrasScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Classes/frontend/LanguageSelectionLayer.h"
#include "Classes/frontend/StoryScene.h"
#include "Classes/play/ControllerSelectionScreen.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/services/HostCallRecorder.h"
#include "Classes/services/SocialLinks.h"
#include "Classes/store_account/AchievementsScroll.h"
#include "Classes/store_account/LeaderBoardLayer.h"
#include "engine/base/Values.h"
#include "engine/scene/ColourLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/services/AudioEngine.h"
#include "tests/support/LevelFixture.h"
#include "tests/support/NodeQueries.h"
#include "tests/support/RunnerFixture.h"
#include "tests/support/TempDir.h"
#include "tools/runner/MenuItemFinder.h"

namespace {

using engine::Point;
using testsupport::enabledTags;
using testsupport::runningLayer;

// Positions on this screen are fractions of 1024 x 768, so the expected ones are written the same
// way: -0.8 H is -614.4.
constexpr float kW = 1024.f;
constexpr float kH = 768.f;

GameManager* manager() { return GameManager::sharedGameManager(); }
engine::Director* director() { return engine::Director::sharedDirector(); }

// One request to the sound engine. The comparison lets whole lists be checked with EXPECT_EQ and
// single requests be found with std::find and std::count.
struct Heard {
    std::string kind, file;
    bool operator==(const Heard& other) const { return kind == other.kind && file == other.file; }
};

std::ostream& operator<<(std::ostream& out, const Heard& heard) { return out << heard.kind << " " << heard.file; }

// What the sound engine was asked to do since the last call, volume changes left out.
std::vector<Heard> heard() {
    // Taking the events empties the engine's list, so a test calls this and drops the result to
    // forget earlier sounds, and keeps the result when it has several checks to make on it.
    std::vector<Heard> events;
    for (const engine::AudioEvent& event : engine::AudioEngine::sharedEngine()->takeEvents()) {
        // Volume changes would get between the requests that tests compare as a complete, ordered
        // list.
        if (event.kind != "setMusicVolume") events.push_back({event.kind, event.file});
    }
    return events;
}

// Works on a list already taken, so counting does not disturb what the engine holds.
long effectsIn(const std::vector<Heard>& events) {
    return std::count_if(events.begin(), events.end(), [](const Heard& event) { return event.kind == "playEffect"; });
}

// Looks through the calls recorded since the recorder was last cleared, so an event from an
// earlier step still counts unless a test clears it first.
bool sent(const std::string& event) { return testsupport::countOf(testsupport::hostCalls("logEvent"), event) > 0; }

// A launched game that has seen its story; each test opens the extras screen.
class ExtrasSceneTest : public testsupport::RunnerFixture {
protected:
    void SetUp() override {
        RunnerFixture::SetUp();
        // These are globals of the game and outlive a test, so they are set here and not left to
        // the order in which tests run.
        loggedIn = 0;
        languageChanged = 0;
        run("set initialVideo 1");
        // Booting has already logged events and may have played sounds. Both records are emptied
        // so that a test sees what it caused itself.
        HostCallRecorder::shared().clear();
        heard();
    }

    void TearDown() override { languageChanged = 0; }

    // Through the main menu's EXTRAS button, as a player goes.
    ExtrasScene* openFromMenu() {
        // The waits give the menu time to be up before the tap, and the extras screen time to be
        // the running layer before it is looked up.
        run("scene 3\nwait 1\ntap-text EXTRAS\nwait 0.5");
        return runningLayer<ExtrasScene>();
    }

    // The game's own switch, without the menu.
    ExtrasScene* open() {
        // The switch needs a frame before the new layer can be found as the running one. Callers
        // check the result, which is null if another layer is running.
        manager()->runSceneID(sceneExtras, false);
        runner_.frames(1);
        return runningLayer<ExtrasScene>();
    }

    // Gives null if the menu holds no item with that tag.
    static engine::MenuItem* tab(ExtrasScene* screen, int tag) {
        return screen->getTabMenu()->getChildByTagAs<engine::MenuItem>(tag);
    }

    // Looks an item up by its caption or by the file name of its picture. A disabled item is not
    // found, which is how the tests tell that an open tab cannot be tapped again.
    static bool canTap(const std::string& text) {
        return runner::MenuItemFinder::find(director()->getRunningScene(), text) != nullptr;
    }
};

TEST_F(ExtrasSceneTest, EnteringFromTheMainMenuOpensTheFilledStatisticsTab) {
    ExtrasScene* screen = openFromMenu();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(manager()->getCurrentSceneType(), sceneExtras);
    // The tabs carry the tags 0 to 6, and the open one is the disabled one: 4 is missing here.
    EXPECT_EQ(enabledTags(screen->getTabMenu()), (std::vector<int>{0, 1, 2, 3, 5, 6})) << "STATISTICS is open";
    EXPECT_FALSE(canTap("STATISTICS"));

    LeaderBoardLayer* board = screen->getLeaderBoardPanel();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->isVisible());
    EXPECT_TRUE(board->getLocalPanel()->isVisible());
    EXPECT_EQ(board->getLocalPanel()->getChildrenCount(), 11u) << "the title, five captions, five values";
    EXPECT_EQ(board->getZOrder(), ExtrasScene::kPanelZOrder);
    // Panels for the other tabs are still null, so code that reaches for them before their tab was
    // opened must allow for that. The credits exist from the start and are merely hidden.
    EXPECT_EQ(screen->getAchievementsPanel(), nullptr) << "built on first use";
    EXPECT_EQ(screen->getLanguagePanel(), nullptr);
    EXPECT_EQ(screen->getControllerPanel(), nullptr);
    EXPECT_FALSE(screen->getCreditsLayer()->isVisible());

    // Kept in a variable, since a second call to heard() would come back empty.
    const std::vector<Heard> sounds = heard();
    // One select sound for the whole way in: opening the first tab adds none to that of the tap.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), Heard{"playEffect", "powerup_select_01.mp3"}), 1);
    EXPECT_TRUE(sent("Extras Scene: Scene Loaded"));
    EXPECT_TRUE(sent("Extras Scene: Scores Clicked"));
}

TEST_F(ExtrasSceneTest, EachTabShowsItsOwnContentAndDisablesOnlyItsButton) {
    ExtrasScene* screen = open();
    ASSERT_NE(screen, nullptr);
    using Shown = std::function<engine::Node*(ExtrasScene*)>;
    // These are functions and not stored pointers because several panels are built when their tab
    // is first opened. A pointer taken here would still be null after the tap.
    const Shown achievements = [](ExtrasScene* s) { return s->getAchievementsPanel(); };
    const Shown board = [](ExtrasScene* s) { return s->getLeaderBoardPanel(); };
    const Shown credits = [](ExtrasScene* s) { return s->getCreditsLayer(); };
    const Shown controller = [](ExtrasScene* s) { return s->getControllerPanel(); };
    const Shown language = [](ExtrasScene* s) { return s->getLanguagePanel(); };
    // One tab: the caption to tap, the tag that must end up disabled, the content to be shown, the
    // logged event and, for two tabs, a request to the host.
    struct Case {
        const char* title;
        int tag;
        Shown shown;
        const char* event;
        const char* hostCall;  // asked of the host, once
    };
    // STATISTICS is open at the start and cannot be tapped then, so it comes last. By that time
    // LEADERBOARD has emptied the shared board, and the row also shows it being filled again.
    const Case cases[] = {
        {"ACHIEVEMENTS", ExtrasScene::tabAchievements, achievements, "Extras Scene: Achievements Clicked",
         "showAchievments"},
        {"LEADERBOARD", ExtrasScene::tabLeaderBoard, board, "Extras Scene: LeaderBoard Clicked", "showLeaderBoard"},
        {"ABOUT US", ExtrasScene::tabAboutUs, credits, "Extras Scene: About US Clicked", nullptr},
        {"CONTROLLER", ExtrasScene::tabController, controller, "Extras Scene: Controller Clicked", nullptr},
        {"LANGUAGE", ExtrasScene::tabLanguage, language, "Extras Scene: Language Clicked", nullptr},
        {"STATISTICS", ExtrasScene::tabStatistics, board, "Extras Scene: Scores Clicked", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Both records are emptied for each tab, so the counts below belong to a single tap.
        HostCallRecorder::shared().clear();
        heard();
        run(std::string("tap-text ") + c.title);

        // All seven tags less the tapped one: for ABOUT US or any other tab, exactly one button is
        // disabled and the one before it is enabled again.
        std::vector<int> expected = {0, 1, 2, 3, 4, 5, 6};
        expected.erase(std::find(expected.begin(), expected.end(), c.tag));
        EXPECT_EQ(enabledTags(screen->getTabMenu()), expected);
        EXPECT_FALSE(canTap(c.title)) << "the open tab cannot be chosen again";

        engine::Node* content = c.shown(screen);
        ASSERT_NE(content, nullptr);
        EXPECT_TRUE(content->isVisible());
        for (const Shown& other : {achievements, board, credits, controller, language}) {
            engine::Node* node = other(screen);
            // A panel not built yet is null and passes. The board serves two tabs, so nodes are
            // compared with the content and not by tab.
            if (node && node != content) {
                EXPECT_FALSE(node->isVisible());
            }
        }
        EXPECT_TRUE(sent(c.event));
        // ACHIEVEMENTS and LEADERBOARD also ask the host to show its own view, once per tap.
        if (c.hostCall) {
            EXPECT_EQ(testsupport::hostCalls(c.hostCall).size(), 1u);
        }
        EXPECT_EQ(effectsIn(heard()), 1) << "the select sound";
    }
    EXPECT_TRUE(screen->getLeaderBoardPanel()->getLocalPanel()->isVisible()) << "STATISTICS fills the board again";
    EXPECT_EQ(screen->getControllerPanel()->getBgLayer()->isVisible(), false) << "no dimming on this screen";
    EXPECT_EQ(screen->getControllerPanel()->getHeadingLabel()->isVisible(), false);
}

TEST_F(ExtrasSceneTest, LeaderBoardAndStatisticsShareOneBoard) {
    ExtrasScene* screen = open();
    ASSERT_NE(screen, nullptr);
    // STATISTICS opens with the screen, so the board already exists before LEADERBOARD is tapped.
    LeaderBoardLayer* board = screen->getLeaderBoardPanel();
    ASSERT_NE(board, nullptr);
    run("tap-text LEADERBOARD");
    EXPECT_EQ(screen->getLeaderBoardPanel(), board);
    EXPECT_TRUE(board->isVisible());
    EXPECT_FALSE(board->getLocalPanel()->isVisible()) << "the overlay is left empty";
    // LEADERBOARD has to be left before it can be chosen again, as its button is disabled while it
    // is open.
    run("tap-text STATISTICS\ntap-text LEADERBOARD");
    EXPECT_EQ(screen->getLeaderBoardPanel(), board);
    // Two choices of LEADERBOARD make two requests; the STATISTICS tap between them makes none.
    ASSERT_EQ(testsupport::hostCalls("showLeaderBoard").size(), 2u) << "once per choice";
    // Counts the boards under the parent, which would reveal a second one added behind the pointer
    // the screen keeps.
    EXPECT_EQ(std::count_if(board->getParent()->getChildren().begin(), board->getParent()->getChildren().end(),
                            [](engine::Node* child) { return dynamic_cast<LeaderBoardLayer*>(child) != nullptr; }),
              1);
}

TEST_F(ExtrasSceneTest, TheCreditsClimbFromBelowAndStartAgainOnceAboveTheTop) {
    ExtrasScene* screen = open();
    ASSERT_NE(screen, nullptr);
    engine::ColourLayer* credits = screen->getCreditsLayer();
    run("tap-text ABOUT US");
    EXPECT_TRUE(credits->isVisible());
    // The tap takes a frame or so, in which the roll has begun. That small distance is measured
    // here and carried into the next check, so it does not eat up the tolerance.
    const float climbed = credits->getPositionY() + 0.8f * kH;
    EXPECT_NEAR(climbed, 0.f, 2.f) << "from -0.8 H, moving since the tap";
    // At 50 points a second, 1.2 seconds make 60 points.
    run("wait 1.2");
    EXPECT_NEAR(credits->getPositionY(), -0.8f * kH + climbed + 60.f, 0.1f) << "30 points every 0.6 s";
    EXPECT_FLOAT_EQ(credits->getPositionX(), 0.f);

    // Puts the credits one point above the turning place, at about 1383.4, to save waiting for the
    // whole climb of some 2000 points.
    credits->setPosition(Point(0, 1.8f * kH + 1.f));
    runner_.frames(1);
    EXPECT_NEAR(credits->getPositionY(), -0.8f * kH, 1.f) << "from above 1.8 H back to -0.8 H";
    // Another 0.6 seconds add 30 points, so the roll keeps its speed after starting again.
    run("wait 0.6");
    EXPECT_NEAR(credits->getPositionY(), -0.8f * kH + 30.f, 1.f) << "and climbing on";

    // The finger rises by 100 points on top of the 30 already climbed, about 130 in all. The limit
    // of 125 would fail if the drag replaced the climb or was ignored.
    run("down 500 300\nmove 510 400");
    EXPECT_GT(credits->getPositionY(), -0.8f * kH + 125.f) << "a drag adds to the climb";
}

TEST_F(ExtrasSceneTest, DraggingMovesTheCreditsButNeverBelowTheirLowestPlace) {
    ExtrasScene* screen = open();
    ASSERT_NE(screen, nullptr);
    engine::ColourLayer* credits = screen->getCreditsLayer();
    run("tap-text ABOUT US");
    // Taken after the tap, so the distances below do not depend on how many frames the tap used.
    const float start = credits->getPositionY();
    // Two steps make two frames of climb, 2 x 50 / 60 = 1.67 points, on top of the 100 of the
    // drag.
    run("down 500 300\nmove 510 400");
    // Each step is a frame, in which the roll also climbs 50 points a second.
    EXPECT_NEAR(credits->getPositionY(), start + 100.f + 2 * 50.f / 60, 0.1f) << "up with the finger; x stays";
    EXPECT_FLOAT_EQ(credits->getPositionX(), 0.f);
    // The finger is now 50 above where it went down, and a third frame has passed: 50 + 2.5
    // points.
    run("move 510 350");
    EXPECT_NEAR(credits->getPositionY(), start + 50.f + 3 * 50.f / 60, 0.1f) << "and down";
    // A drag of 350 points down would end far below the limit. The credits stop at -0.9 x 768 =
    // -691.2, which is lower than their starting place of -614.4; the frame of letting go may
    // climb a little, hence the tolerance of one point.
    run("move 510 0\nup 510 0");
    EXPECT_NEAR(credits->getPositionY(), -0.9f * kH, 1.f) << "pinned at -0.9 H";

    run("tap-text STATISTICS");
    EXPECT_FALSE(credits->isVisible());
    // Read after the tab change, so that a full second with no movement shows the roll has stopped
    // and is not merely hidden.
    const float stopped = credits->getPositionY();
    run("wait 1");
    EXPECT_FLOAT_EQ(credits->getPositionY(), stopped) << "leaving the tab stops the roll";
}

TEST_F(ExtrasSceneTest, SoundOffIsStoredAndSilencesEveryEffectUntilItIsOnAgain) {
    ASSERT_NE(open(), nullptr);
    heard();
    // A switch has no caption and is tapped by the file name of its picture, which also tells its
    // state: the "On" picture is there while the sound is on.
    run("tap-text soundOnNormal.png");
    EXPECT_EQ(playSoundOption, 0);
    EXPECT_EQ(testsupport::storedSetting("soundOption"), "0");
    // The order matters: the click is requested first and everything is stopped afterwards. The
    // other way round, the click would still be heard.
    EXPECT_EQ(heard(), (std::vector<Heard>{{"playEffect", "powerup_select_01.mp3"}, {"stopAllEffects", ""}}))
        << "its click is cut off with every other effect";
    EXPECT_TRUE(sent("Extras Scene: Sound Option Changed"));

    // Two tabs and a link button, each of which clicks when the sound is on. Ending on STATISTICS
    // also leaves ACHIEVEMENTS free to be tapped again below.
    run("tap-text ACHIEVEMENTS\ntap-text STATISTICS\ntap-text twitterNormal.png");
    EXPECT_EQ(effectsIn(heard()), 0) << "nothing plays with the sound off";

    // Found by its "Off" picture, so the tap itself shows that the button was changed.
    run("tap-text soundOffNormal.png");
    EXPECT_EQ(playSoundOption, 1);
    EXPECT_EQ(testsupport::storedSetting("soundOption"), "1");
    EXPECT_EQ(effectsIn(heard()), 0) << "the click of switching on is not heard";
    EXPECT_TRUE(canTap("soundOnNormal.png"));
    EXPECT_FALSE(canTap("soundOffNormal.png")) << "the old switch is gone";
    // The first tap after switching on is heard again.
    run("tap-text ACHIEVEMENTS");
    EXPECT_EQ(effectsIn(heard()), 1);
}

TEST_F(ExtrasSceneTest, MusicOffStopsTheMusicAndOnStartsTheMenuTheme) {
    // The main menu is run first so that its theme is playing; otherwise there would be no music
    // for the switch to stop.
    run("scene 3\nframes 2");
    ASSERT_TRUE(engine::AudioEngine::sharedEngine()->isBackgroundMusicPlaying());
    ASSERT_NE(open(), nullptr);
    heard();
    run("tap-text musicOnNormal.png");
    EXPECT_EQ(playMusicOption, 0);
    EXPECT_EQ(testsupport::storedSetting("musicOption"), "0");
    EXPECT_FALSE(engine::AudioEngine::sharedEngine()->isBackgroundMusicPlaying());
    EXPECT_TRUE(sent("Extras Scene: Music Option Changed"));

    run("tap-text musicOffNormal.png");
    EXPECT_EQ(playMusicOption, 1);
    EXPECT_EQ(testsupport::storedSetting("musicOption"), "1");
    EXPECT_TRUE(engine::AudioEngine::sharedEngine()->isBackgroundMusicPlaying());
    EXPECT_EQ(engine::AudioEngine::sharedEngine()->currentMusic(), "maintheme_loop_02.mp3");
    // Holds the sounds of both taps, since nothing was taken in between.
    const std::vector<Heard> sounds = heard();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), Heard{"stopMusic", "maintheme_loop_02.mp3"}), sounds.end());
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), Heard{"playMusic", "maintheme_loop_02.mp3"}), sounds.end());
    // Both taps click, since the music switch leaves the sound effects on.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), Heard{"playEffect", "powerup_select_01.mp3"}), 2);
}

// A plain test without the fixture: it needs two launches, one after the other, on the same data
// folder.
TEST(ExtrasSwitchesTest, TheNextLaunchStartsSilentAndShowsBothSwitchesOff) {
    testsupport::TempDir data("extras-switches");
    runner::RunnerOptions options = testsupport::quietOptions();
    // Both runners get these options, so the second reads what the first stored.
    options.dataDir = data.path();
    {
        // The inner block ends the first launch before the second one boots.
        runner::Runner first(options);
        ASSERT_TRUE(first.boot()) << first.lastError();
        ASSERT_TRUE(
            first.runScript("set initialVideo 1\nscene 8\nframes 2\n"
                            "tap-text soundOnNormal.png\ntap-text musicOnNormal.png\n"))
            << first.lastError();
    }
    runner::Runner second(options);
    ASSERT_TRUE(second.boot()) << second.lastError();
    EXPECT_EQ(playSoundOption, 0);
    EXPECT_EQ(playMusicOption, 0);
    heard();
    // Goes in by way of the logos and the main menu, so that they too are covered by the check for
    // silence.
    ASSERT_TRUE(second.runScript("wait 2.5\ntap-text EXTRAS\nwait 0.5")) << second.lastError();
    const std::vector<Heard> sounds = heard();
    EXPECT_EQ(effectsIn(sounds), 0) << "the logos, the menu and the extras screen play no effect";
    EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(), [](const Heard& h) { return h.kind == "playMusic"; }), 0);
    // The tap finds its button by the "Off" picture and would fail if the screen had come up with
    // the switch on.
    EXPECT_TRUE(second.runLine("tap-text soundOffNormal.png")) << "the stored state shows";
    EXPECT_TRUE(second.runLine("tap-text musicOffNormal.png"));
    // Both globals are back at 1 at the end, as other tests in the same process expect sounds.
    EXPECT_EQ(playSoundOption, 1);
    EXPECT_EQ(playMusicOption, 1);
}

TEST_F(ExtrasSceneTest, TheStoryReplayIsPushedOverTheScreenAndPopsBackToTheOpenTab) {
    // Starts the menu theme, so that its stop during the story and its return afterwards can be
    // seen.
    run("scene 3\nframes 2");
    ExtrasScene* screen = open();
    ASSERT_NE(screen, nullptr);
    // A tab other than the one the screen opens on. Had the screen been built anew, STATISTICS
    // would be open after the story.
    run("tap-text ACHIEVEMENTS");
    run("tap-text videoNormal.png\nframes 1");
    StoryScene* story = runningLayer<StoryScene>();
    ASSERT_NE(story, nullptr);
    EXPECT_TRUE(story->isPushed());
    // The extras screen lies beneath the story on the director's stack, which goes back to one
    // when the story is closed.
    EXPECT_EQ(director()->sceneStackSize(), 2u);
    EXPECT_FALSE(engine::AudioEngine::sharedEngine()->isBackgroundMusicPlaying()) << "the story brings its own";
    // Pushing the story does not change the manager's current scene, so it still names the extras
    // screen while the story runs.
    EXPECT_EQ(manager()->getCurrentSceneType(), sceneExtras);

    run("wait 2\ntap-text cross.png\nframes 1");
    EXPECT_EQ(runningLayer<ExtrasScene>(), screen) << "the same screen, kept underneath";
    EXPECT_EQ(director()->sceneStackSize(), 1u);
    // Tag 1 is missing, the disabled button of ACHIEVEMENTS.
    EXPECT_EQ(enabledTags(screen->getTabMenu()), (std::vector<int>{0, 2, 3, 4, 5, 6})) << "ACHIEVEMENTS still open";
    EXPECT_TRUE(screen->getAchievementsPanel()->isVisible());
    EXPECT_EQ(engine::AudioEngine::sharedEngine()->currentMusic(), "maintheme_loop_02.mp3");
    run("tap-text ABOUT US");
    EXPECT_TRUE(screen->getCreditsLayer()->isVisible()) << "its buttons answer again";
}

TEST_F(ExtrasSceneTest, TheBackKeyWaitsForAnOpenPopupThenLeadsToTheMenu) {
    ExtrasScene* screen = open();
    ASSERT_NE(screen, nullptr);
    manager()->showPopUp(GameManager::kPopUpMessageBox, screen, engine::String::create("Hello"), nullptr);
    // The first press is used up by the popup: the screen stays the same object and the count of
    // open popups returns to 0.
    run("back\nframes 2");
    EXPECT_EQ(manager()->getCurrentSceneType(), sceneExtras);
    EXPECT_EQ(runningLayer<ExtrasScene>(), screen);
    EXPECT_EQ(popUpMenuDisplayed, 0) << "the popup closed itself";

    // Forgets the sounds of the popup, so that the click found below belongs to the second press.
    heard();
    run("back");
    EXPECT_EQ(manager()->getCurrentSceneType(), sceneMainMenu);
    // Checked straight after the key, with no wait, because the transition is the running scene
    // only until the fade is over.
    EXPECT_NE(dynamic_cast<engine::TransitionScene*>(director()->getRunningScene()), nullptr) << "with a fade";
    const std::vector<Heard> sounds = heard();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), Heard{"playEffect", "button_click_01.mp3"}), sounds.end());
}

TEST_F(ExtrasSceneTest, TheBackButtonLeadsToTheMenuAndReactsAroundItsPicture) {
    ExtrasScene* screen = open();
    ASSERT_NE(screen, nullptr);
    engine::MenuItem* back = tab(screen, ExtrasScene::tabBack);
    // The cast holds because this tab is built as a sprite item, whose picture can be smaller than
    // the item.
    auto* picture = static_cast<engine::MenuItemSprite*>(back)->getNormalImage();
    // The item is half as large again as its picture in both directions, so a touch just beside
    // the picture still counts.
    EXPECT_FLOAT_EQ(back->getContentSize().width, 1.5f * picture->getContentSize().width);
    EXPECT_FLOAT_EQ(back->getContentSize().height, 1.5f * picture->getContentSize().height);
    // That is (102.4, 725.76) on the 1024 x 768 screen.
    EXPECT_EQ(back->getPosition(), Point(0.1f * kW, 0.945f * kH));

    run("tap-text backNormal.png\nwait 0.5");
    EXPECT_EQ(manager()->getCurrentSceneType(), sceneMainMenu);
}

TEST_F(ExtrasSceneTest, TheSocialButtonsAndTheCreditLinksOpenTheirPages) {
    ExtrasScene* screen = open();
    ASSERT_NE(screen, nullptr);
    // These two go first, so their pages lead the expected list; the recorded calls are compared
    // in order.
    run("tap-text twitterNormal.png\ntap-text facebookPageNormal.png");
    struct Opened {
        int tag;  // of a credit link; 0 for none
        const char* url;
    };
    // Tag 7 belongs to no link and adds nothing to the expected list, so an extra call for it
    // would make the lists differ.
    const Opened credits[] = {
        {ExtrasScene::creditWebSite, socialLinks::kMakerWebSite},
        {ExtrasScene::creditFacebook, socialLinks::kMakerFacebookPage},
        {ExtrasScene::creditTwitter, socialLinks::kMakerTwitterPage},
        {7, nullptr},
    };
    std::vector<std::string> expected = {socialLinks::kGameTwitterPage, socialLinks::kGameFacebookPage};
    for (const Opened& link : credits) {
        // The handler goes by the sender's tag, so a bare node can stand for a button and the
        // rolling credits need not be caught in place.
        engine::Node* sender = engine::Node::create();
        sender->setTag(link.tag);
        screen->creditButton(sender);
        if (link.url) expected.push_back(link.url);
    }
    EXPECT_EQ(testsupport::hostCalls("openUrl"), expected) << "a tag of no link opens nothing";
    EXPECT_TRUE(sent("Extras Scene: Follow Twitter Button Clicked"));
    EXPECT_TRUE(sent("Extras Scene: Facebook Link Button Clicked"));

    // The links roll with the credits, tagged by what they open.
    std::vector<int> tags;
    // Gathers the items under the credits layer in tree order, so the list below fixes the order
    // of the links as well as their tags.
    for (auto* item : testsupport::nodesUnder<engine::MenuItem>(screen->getCreditsLayer()))
        tags.push_back(item->getTag());
    EXPECT_EQ(tags,
              (std::vector<int>{ExtrasScene::creditFacebook, ExtrasScene::creditTwitter, ExtrasScene::creditWebSite}));
}

TEST_F(ExtrasSceneTest, TheControllerTabStoresTheChosenScheme) {
    // Stored before the screen opens, with a value that is neither of the two choices, so the
    // first tap must visibly change it.
    run("set controllerOption -1");
    ASSERT_NE(open(), nullptr);
    // Cleared so that the value of 1 at the end can only come from what follows here.
    controllerOptionChecked = 0;
    run("tap-text CONTROLLER");
    // The two schemes are tapped by place, at about (486, 476) for touch and (486, 253) for the
    // joystick.
    const Point touchButton(0.475f * kW, 0.62f * kH);
    const Point joystickButton(0.475f * kW, 0.33f * kH);
    struct Step {
        Point at;
        const char* stored;
    };
    // Joystick is chosen twice in a row: the second tap keeps "1", so the buttons select a scheme
    // and do not toggle it.
    for (const Step& step : {Step{joystickButton, "1"}, Step{joystickButton, "1"}, Step{touchButton, "0"}}) {
        runner_.tap(step.at);
        EXPECT_EQ(testsupport::storedSetting("controllerOption"), step.stored);
    }
    EXPECT_EQ(controllerOptionChecked, 1) << "the level reads the stored choice when it is next set up";
}

}  // namespace
