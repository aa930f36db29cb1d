// The level's pause screen: opened by the pause button, the back key and a
// return from the background; its resume, restart and main-menu buttons; its
// interstitial; and what a trip to the background while it shows leaves behind.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/play/GameLevel.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/services/HostCallRecorder.h"
#include "Classes/text/LocalizedText.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/ColourLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/services/AudioEngine.h"
#include "tests/support/LevelFixture.h"
#include "tools/runner/Runner.h"

namespace {

using engine::Point;
using testsupport::hostCalls;
using Texts = std::vector<std::string>;

// The expected wording comes from the same lookup by id, so the tests spell out no text of their
// own and a tap by text finds the button under whatever words the table gives.
std::string text(int id) { return localizedText(id)->getString(); }

// The HUD's pause button, top left.
const Point kPauseButton(100, 752);

class PauseScreenTest : public testsupport::LevelFixture {
protected:
    // The flag is a global that outlives a test, so it is put back to 0 once the base fixture is
    // up; a 1 left from before could otherwise mix with the openings the tests count.
    void SetUp() override {
        LevelFixture::SetUp();
        gamePlayShouldShowPause = 0;
    }
    // pauseVisible is cleared here too, because a test may end with the screen still up, as
    // ShowsTheGameSoFarAndThreeButtons does.
    void TearDown() override {
        LevelFixture::TearDown();
        gamePlayShouldShowPause = 0;
        pauseVisible = 0;
    }
};

// The counters change between opening the level and tapping pause: friends saved goes from 0 to 4.
// The labels can show 4 and 1234 only if the screen reads both values when it opens, not when the
// level is built.
TEST_F(PauseScreenTest, ShowsTheGameSoFarAndThreeButtons) {
    totalFriendsSaved = 0;
    GameLevel* level = openLevel();
    ASSERT_NE(level, nullptr);
    totalFriendsSaved = 4;
    totalScore = 1234;
    runner_->tap(kPauseButton);
    ASSERT_EQ(pauseVisible, 1);

    Texts labels;
    // Walks the overlay's whole tree with an explicit stack. Visibility is not asked, so labels on
    // a button's hidden picture count as well. The order of the visit does not matter, since only
    // the number of matches is compared.
    std::vector<engine::Node*> pending = {level->getPauseOverlay()};
    while (!pending.empty()) {
        engine::Node* node = pending.back();
        pending.pop_back();
        if (auto* label = dynamic_cast<engine::Label*>(node)) labels.push_back(label->getString());
        for (engine::Node* child : node->getChildren()) pending.push_back(child);
    }
    for (const std::string& shown : {text(30), text(33), text(34), text(35), std::string("4"), std::string("1234"),
                                     text(84), text(82), text(83)}) {
        EXPECT_EQ(testsupport::countOf(labels, shown), shown == text(84) || shown == text(82) || shown == text(83)
                                                           ? 2  // on the normal and the pressed picture
                                                           : 1)
            << shown;
    }
    // Both counters are globals, so they go back to 0 for the tests that follow.
    totalFriendsSaved = 0;
    totalScore = 0;
}

TEST_F(PauseScreenTest, RestartAndMainMenuLeaveTheLevel) {
    struct Case {
        int button;
        const char* event;
        SceneTypes scene;
    };
    const Case cases[] = {
        {82, "GameLevel: Pause Screen -> Game Restarted", sceneGameLevel},
        {84, "GameLevel: Pause Screen -> Main Menu Clicked", sceneMainMenu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text(c.button));
        GameLevel* level = openLevel();
        ASSERT_NE(level, nullptr);
        // The reference keeps the level alive after its scene is replaced. Without it the checks
        // on level below could read freed memory, and the next level could be created at the same
        // address, which would spoil the comparison of the two pointers.
        const engine::RefPtr<GameLevel> held(level);
        runner_->tap(kPauseButton);
        ASSERT_EQ(pauseVisible, 1);
        // The host calls and audio events gathered while opening and pausing are dropped, so the
        // counts below cover just the tap on the button.
        HostCallRecorder::shared().clear();
        engine::AudioEngine::sharedEngine()->takeEvents();

        runner_->tapText(text(c.button));
        EXPECT_EQ(pauseVisible, 0);
        EXPECT_FALSE(level->isOverlayOpen());
        EXPECT_EQ(testsupport::countOf(hostCalls("logEvent"), c.event), 1);
        // The scene type is read straight after the tap, before any waiting, while the new level
        // is looked up only after the half second below.
        EXPECT_EQ(GameManager::sharedGameManager()->getCurrentSceneType(), c.scene);
        Texts stops;
        for (const engine::AudioEvent& event : engine::AudioEngine::sharedEngine()->takeEvents()) {
            if (event.kind == "stopMusic") stops.push_back(event.file);
        }
        // A restart's stops are collected but not judged; only the way to the menu has a fixed
        // count.
        if (c.scene == sceneMainMenu) {
            EXPECT_EQ(stops.size(), 1u) << "the way to the menu stops the music";
        }

        // Half a second of running gives the scene change time to finish. The director must be
        // running by then, as a pause carried over would freeze the new scene.
        runner_->wait(0.5);
        EXPECT_FALSE(engine::Director::sharedDirector()->isPaused());
        if (c.scene == sceneGameLevel) {
            GameLevel* next = runningLevel();
            ASSERT_NE(next, nullptr);
            EXPECT_NE(next, level);
            EXPECT_FALSE(next->getPauseOverlay()->isVisible());
        }
    }
}

TEST_F(PauseScreenTest, TheInterstitialComesOnlyAfterThreeSecondsOnTheScreen) {
    GameLevel* level = openLevel();
    ASSERT_NE(level, nullptr);
    HostCallRecorder::shared().clear();

    // Left after 2.5 s: none, also not from this opening once the next has begun.
    runner_->tap(kPauseButton);
    runner_->wait(2.5);
    runner_->tapText(text(83));
    runner_->tap(kPauseButton);
    ASSERT_EQ(pauseVisible, 1);
    // This is 2.0 s into the second opening but about 4.5 s after the first, so a timer left over
    // from the first would have fired by now.
    runner_->wait(2.0);
    EXPECT_TRUE(hostCalls("loadAdAtLocation").empty());

    // About 3.2 s into the second opening, just past the three seconds.
    runner_->wait(1.2);
    EXPECT_EQ(hostCalls("loadAdAtLocation").size(), 1u);
    // At about 7.2 s a repeating timer would have asked for a second one.
    runner_->wait(4.0);
    EXPECT_EQ(hostCalls("loadAdAtLocation").size(), 1u);
    EXPECT_EQ(hostCalls("cacheAdAtLocation").size(), 2u) << "one for each opening";
}

TEST_F(PauseScreenTest, ResumeShowsTheStoredCoinsAndCrystalsOfTheProfileInUse) {
    struct Case {
        int signedIn;
        const char* coins;
        const char* crystals;
    };
    // The stored texts as they stand, unread as numbers.
    for (const Case c : {Case{0, "77", "05"}, Case{1, "12", "3"}}) {
        SCOPED_TRACE(c.signedIn ? "signed in" : "guest");
        GameLevel* level = openLevel();
        ASSERT_NE(level, nullptr);
        runner_->tap(kPauseButton);
        // The profile and the stored values change while the screen is up, so resume must read
        // them at the tap. All four keys are set in both cases with different texts, so a mix-up
        // of guest and signed-in values shows at once; "05" must keep its zero.
        loggedIn = c.signedIn;
        runner_->setSetting("coins", "12");
        runner_->setSetting("diamonds", "3");
        runner_->setSetting("coinsGuest", "77");
        runner_->setSetting("diamondsGuest", "05");

        runner_->tapText(text(83));
        EXPECT_EQ(level->getCoinsLabel()->getString(), c.coins);
        EXPECT_EQ(level->getCrystalsLabel()->getString(), c.crystals);
        loggedIn = 0;
    }
}

// A trip to the background while paused finds the screen up already: after
// resume, play goes on without a second pause.
TEST_F(PauseScreenTest, ABackgroundTripWhilePausedLeavesNoSecondPause) {
    // The first way makes the whole trip out and back, the second sends just the native status
    // call.
    for (const char* way : {"background", "native"}) {
        SCOPED_TRACE(way);
        GameLevel* level = openLevel();
        ASSERT_NE(level, nullptr);
        runner_->tap(kPauseButton);
        ASSERT_EQ(pauseVisible, 1);
        if (std::string(way) == "background") {
            runner_->background();
            runner_->foreground();
        } else {
            ASSERT_TRUE(runner_->runLine("native changePauseStatus 1")) << runner_->lastError();
        }
        // Five frames let the level act on the trip before resume is tapped; the five after it
        // give a second pause the time to appear, were one still waiting.
        runner_->frames(5);
        runner_->tapText(text(83));
        runner_->frames(5);

        EXPECT_EQ(pauseVisible, 0);
        EXPECT_FALSE(level->getPauseOverlay()->isVisible());
        EXPECT_FALSE(level->isOverlayOpen());
        EXPECT_EQ(gamePlayShouldShowPause, 0);
    }
}

}  // namespace
