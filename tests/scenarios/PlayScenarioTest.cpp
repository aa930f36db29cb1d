// Playing the first games through the runner, with a fixed seed and clock: the
// control choice, a drag that saves friends, a time-up and a catch, and the
// joystick.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Classes/play/ControllerSelectionScreen.h"
#include "Classes/play/Friend.h"
#include "Classes/play/GameLevel.h"
#include "Classes/play/Player.h"
#include "Classes/services/GameGlobals.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/scene/ColourLayer.h"
#include "engine/scene/Joystick.h"
#include "engine/scene/JoystickHolder.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/services/JsonConverter.h"
#include "engine/services/UserDefault.h"
#include "tests/support/RunnerFixture.h"
#include "tools/runner/Runner.h"

namespace {

using engine::Array;
using engine::Dictionary;
using engine::Point;
using engine::RefPtr;
using runner::Runner;

// Drives the first games inside the test process, with a Runner booted anew for each test from the
// same seed and clock. Scripts and touch calls supply the input, and some tests also set globals
// or move characters to bring about one situation. Results are read from the live level, the
// globals, the stored settings and the dumps. Because a dump holds only the events since the one
// before it, a test takes one and drops it before the part it wants to measure, then takes another
// afterwards. Level pointers hold for one scene, so level() is asked again after a restart.
std::string json(engine::Ref* object) { return engine::JsonConverter::jsonFromObject(object); }

// A missing list becomes an empty one, so callers can loop over the result without a null check.
Array* listIn(const RefPtr<Dictionary>& dump, const char* name) {
    auto* list = engine::dynamicCast<Array>(dump->objectForKey(name));
    return list ? list : Array::create();
}

// The posts of one name in a dump, each as its payload's JSON.
std::vector<std::string> posts(const RefPtr<Dictionary>& dump, const std::string& name) {
    std::vector<std::string> found;
    for (engine::Ref* item : *listIn(dump, "notifications")) {
        auto* post = engine::dynamicCast<Dictionary>(item);
        if (post && post->valueForKey("name")->getString() == name) found.push_back(json(post->objectForKey("object")));
    }
    return found;
}

long effectCount(const RefPtr<Dictionary>& dump, const std::string& file) {
    long count = 0;
    for (engine::Ref* item : *listIn(dump, "sounds")) {
        auto* event = engine::dynamicCast<Dictionary>(item);
        // Music events share the list, so the kind is checked as well as the file.
        if (event && event->valueForKey("kind")->getString() == "playEffect" &&
            event->valueForKey("file")->getString() == file) {
            ++count;
        }
    }
    return count;
}

// Settings are compared as the stored text, which is why the joystick centre is later expected
// with its six decimals.
std::string stored(const std::string& key) { return engine::UserDefault::sharedUserDefault()->getStringForKey(key); }

class PlayScenarioTest : public ::testing::Test {
protected:
    // The fixed seed and clock make each run play out the same way, which the frame counts and
    // positions in the tests depend on.
    void SetUp() override {
        runner::RunnerOptions options;
        options.echoLog = false;
        options.seed = 20240601;
        options.clock = 1717236000;
        runner_ = std::make_unique<Runner>(options);
        ASSERT_TRUE(runner_->boot()) << runner_->lastError();
        loggedIn = 0;
    }
    void TearDown() override { runner_.reset(); }

    // A failed script leaves this helper only, so the calling test goes on to its next check.
    void run(const std::string& script) { ASSERT_TRUE(runner_->runScript(script)) << runner_->lastError(); }

    static GameLevel* level() { return testsupport::runningLayer<GameLevel>(); }

    // Takes the dump now, so later checks see only what follows.
    RefPtr<Dictionary> dump() { return RefPtr<Dictionary>(runner_->dump()); }

    std::unique_ptr<Runner> runner_;
};

TEST_F(PlayScenarioTest, FirstGameAsksForTheControlThenRestartsTheLevelWithIt) {
    // -1 means that no control has been chosen yet, and this is what brings up the choice screen.
    ASSERT_EQ(stored("controllerOption"), "-1");
    run("scene 1\nframes 1");
    GameLevel* choosing = level();
    ASSERT_NE(choosing, nullptr);
    ControllerSelectionScreen* screen = choosing->getControllerScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getZOrder(), 200000);
    EXPECT_TRUE(screen->getBgLayer()->isVisible());
    EXPECT_TRUE(screen->getHeadingLabel()->isVisible());
    EXPECT_EQ(screen->getHeadingLabel()->getString(), "SELECT CONTROLLER");
    // Only the background and the choice: no characters, HUD or timers.
    EXPECT_EQ(choosing->getChildrenCount(), 2u);
    EXPECT_EQ(choosing->getChildByTag(tagPlayer), nullptr);
    EXPECT_FALSE(choosing->isScheduled(&GameLevel::timeConsumption));

    // The back key has no pause screen to open here.
    run("back\nframes 5");
    // The same object is still running, so the key neither left the scene nor restarted it.
    EXPECT_EQ(level(), choosing);
    EXPECT_EQ(pauseVisible, 0);

    dump();
    // The joystick button, at (0.475, 0.33) of the window.
    run("tap 486 253");
    EXPECT_EQ(stored("controllerOption"), "1");
    EXPECT_EQ(controllerOptionChecked, 1);
    // The restart shows without a fade: the next frame runs the new level.
    run("frames 1");
    GameLevel* playing = level();
    ASSERT_NE(playing, nullptr);
    // From here choosing serves only as an address to compare, because the restart has put another
    // level in its place.
    EXPECT_NE(playing, choosing);
    EXPECT_EQ(selectedController, 1);
    EXPECT_NE(playing->getChildByTag(tagPlayer), nullptr);
    EXPECT_NE(playing->getJoystickHolder(), nullptr);
    // The level that showed the choice and the one that replaced it count as one game.
    EXPECT_EQ(stored("gamesPlayed"), "1");
}

TEST_F(PlayScenarioTest, ChoiceScreenDisablesTheStoredChoice) {
    struct Case {
        const char* stored;
        bool touchEnabled;
        bool joystickEnabled;
    };
    // "0" is touch and "1" the joystick. With "0" stored, the touch button is disabled and the
    // joystick one stays open; with "-1" both can be pressed.
    const Case cases[] = {{"-1", true, true}, {"0", false, true}, {"1", true, false}};
    for (const Case& c : cases) {
        // Stored before the screen is created, so that the new screen's buttons reflect this case.
        runner_->setSetting("controllerOption", c.stored);
        RefPtr<ControllerSelectionScreen> screen = ControllerSelectionScreen::create();
        auto* touch = screen->getChoiceMenu()->getChildByTagAs<engine::MenuItem>(ControllerSelectionScreen::kTouchTag);
        auto* stick =
            screen->getChoiceMenu()->getChildByTagAs<engine::MenuItem>(ControllerSelectionScreen::kJoystickTag);
        ASSERT_NE(touch, nullptr);
        ASSERT_NE(stick, nullptr);
        EXPECT_EQ(touch->isEnabled(), c.touchEnabled) << "stored " << c.stored;
        EXPECT_EQ(stick->isEnabled(), c.joystickEnabled) << "stored " << c.stored;
        EXPECT_FALSE(screen->getBgLayer()->isVisible());

        // Cleared on each pass, so the 1 checked below must come from this callback and not from
        // the pass before.
        controllerOptionChecked = 0;
        // Called directly instead of by a tap, so it also runs in the case where the touch button
        // is already disabled.
        screen->selectionButtonCallback(touch);
        EXPECT_FALSE(touch->isEnabled());
        EXPECT_TRUE(stick->isEnabled());
        EXPECT_EQ(stored("controllerOption"), "0");
        EXPECT_EQ(controllerOptionChecked, 1);
    }
}

// A drag to each friend in turn: the player eases after the finger and saves it.
TEST_F(PlayScenarioTest, DraggingToTheFriendSavesItScoresAndRaisesAZombie) {
    // The multiplier of 3 makes the score differ from the plain tick count, so a missing
    // multiplication would show.
    run("set controllerOption 0\nset multiplierGuest 3\nscene 1\nframes 1");
    GameLevel* game = level();
    ASSERT_NE(game, nullptr);
    dump();

    int expectedScore = 0;
    for (int rescue = 1; rescue <= 3; ++rescue) {
        // Zombies pass through a blinking player.
        playerBlinking = 1;
        // The RefPtr keeps the rescued friend alive after the level lets go of it. The pointer
        // comparisons and the getParent() check below need that.
        RefPtr<Friend> buddy = game->getCurrentFriend();
        ASSERT_TRUE(buddy);
        const Point friendAt = game->getWorldLayer()->convertToWorldSpace(buddy->getPosition());
        const Point from = game->getPlayer()->getPosition();
        runner_->touchDown(from);
        // Ten equal steps along the line, so step 3 lies 30% of the way. The drag stops early if
        // the friend is saved on the way.
        for (int step = 1; step <= 10 && game->getCurrentFriend() == buddy.get(); ++step) {
            runner_->touchMove(from + (friendAt - from) * (step / 10.f));
        }
        int ticksBefore = game->getFriendTime();
        for (int frame = 0; frame < 120 && game->getCurrentFriend() == buddy.get(); ++frame) {
            // Read before the frame runs, because the frame that saves the friend also brings in
            // the next one with its own time.
            ticksBefore = game->getFriendTime();
            runner_->frames(1);
        }
        ASSERT_NE(game->getCurrentFriend(), buddy.get()) << "rescue " << rescue;
        runner_->touchUp(game->getPlayer()->getPosition());

        // The rescue scores the ticks left at that moment, shown as "+N".
        const std::string shown = game->getFloatingLabel()->getString();
        ASSERT_EQ(shown.front(), '+');
        // Skips the plus sign: "+93" gives 93.
        const int ticksLeft = std::stoi(shown.substr(1));
        // A tick may fall in the very frame of the rescue, before the score is taken. With 93 read
        // beforehand, both 93 and 92 are right.
        EXPECT_TRUE(ticksLeft == ticksBefore || ticksLeft == ticksBefore - 1) << ticksLeft << " vs " << ticksBefore;
        EXPECT_GT(ticksLeft, 80);
        // With the multiplier of 3, 93 ticks left add 279 points.
        expectedScore += ticksLeft * 3;

        EXPECT_EQ(totalFriendsSaved, rescue);
        EXPECT_EQ(totalScore, expectedScore);
        // The saved friend has been taken out of the scene; only this test's reference still holds
        // it.
        EXPECT_EQ(buddy->getParent(), nullptr);
        EXPECT_EQ(game->getFriendNameLabel()->getString(), "Friend " + std::to_string(rescue + 1));
        // The level starts with one zombie and each rescue adds one: 2, 3 and 4 after the three
        // rescues.
        EXPECT_EQ(zombiesOnScreen, rescue + 1);
    }

    RefPtr<Dictionary> after = dump();
    // A rescue plays one of two sounds, so only their sum is fixed.
    EXPECT_EQ(effectCount(after, "friend_saved_01.mp3") + effectCount(after, "friend_saved_01a.mp3"), 3);
    EXPECT_EQ(posts(after, "showRevive").size(), 0u);
    // The dump shows the game through the globals and the level's node.
    auto* globals = engine::dynamicCast<Dictionary>(after->objectForKey("globals"));
    ASSERT_NE(globals, nullptr);
    EXPECT_EQ(globals->valueForKey("totalScore")->intValue(), expectedScore);
    EXPECT_EQ(globals->valueForKey("totalFriendsSaved")->intValue(), 3);
}

TEST_F(PlayScenarioTest, AFriendLeftAloneEndsTheRunOnTheHundredthTick) {
    run("set controllerOption 0\nscene 1\nframes 1");
    GameLevel* game = level();
    ASSERT_NE(game, nullptr);
    // With zombies passing through the player, the friend's time is the only thing left to end the
    // run.
    playerBlinking = 1;
    dump();

    // Ticks every 0.1 s: the 99th leaves 1, the 100th posts.
    long frames = 0;
    // The limit of 700 frames lies above the 594 expected, and stops the loop if the counter
    // stands still.
    while (game->getFriendTime() > 1 && frames < 700) {
        runner_->frames(1);
        ++frames;
    }
    ASSERT_EQ(game->getFriendTime(), 1);
    RefPtr<Dictionary> before = dump();
    EXPECT_EQ(posts(before, "showRevive").size(), 0u);
    EXPECT_EQ(effectCount(before, "timer_01.mp3"), 3);

    // Six frames are one tick of 0.1 s at 60 frames a second, enough for the last tick to come.
    for (int frame = 0; frame < 6 && crystalScreenDisplayed == 0; ++frame) runner_->frames(1);
    run("wait 3");
    RefPtr<Dictionary> after = dump();
    // The extra three seconds show that the offer is posted once and not again on later ticks.
    EXPECT_EQ(posts(after, "showRevive"), (std::vector<std::string>{R"({"deathType":"0"})"}));
    EXPECT_EQ(effectCount(after, "timer_01.mp3"), 0);
    EXPECT_EQ(crystalScreenDisplayed, 1);
    EXPECT_EQ(game->getDeathCause(), 0);
    // The last tick ends the run without lowering the counter, so it stays at 1 and does not reach
    // 0.
    EXPECT_EQ(game->getFriendTime(), 1);
    // 99 ticks of 6 frames make 594; the tolerance of 6 allows for one tick more or less.
    EXPECT_NEAR(static_cast<double>(frames), 99 * 6, 6);
}

TEST_F(PlayScenarioTest, AZombieCatchesThePlayerOnlyAfterItsSpawnProtection) {
    run("set controllerOption 0\nscene 1");
    runner_->frames(1);
    GameLevel* game = level();
    ASSERT_NE(game, nullptr);
    engine::Node* zombie = game->getWorldLayer()->getChildByTag(tagZombie);
    ASSERT_NE(zombie, nullptr);
    dump();

    // Hold the zombie on the player, frame after frame.
    auto holdOnPlayer = [&](int count) {
        // Ends as soon as the offer is up, so the counts passed in are upper limits.
        for (int frame = 0; frame < count && crystalScreenDisplayed == 0; ++frame) {
            // Placed again before every frame, since the zombie and the player may move on their
            // own in between.
            zombie->setPosition(game->getPlayer()->getPosition());
            runner_->frames(1);
        }
    };
    holdOnPlayer(125);  // 2.1 s from the zombie's creation
    // Taking this dump also clears the events so far, so the next one covers only the time after
    // the protection.
    EXPECT_EQ(posts(dump(), "showRevive").size(), 0u);
    // Up to one more second of contact, in which the protection has to end and the catch has to
    // happen.
    holdOnPlayer(60);
    run("wait 2");
    RefPtr<Dictionary> after = dump();
    EXPECT_EQ(posts(after, "showRevive"), (std::vector<std::string>{R"({"deathType":"1"})"}));
    EXPECT_EQ(crystalScreenDisplayed, 1);
    EXPECT_EQ(game->getDeathCause(), 1);
    // A catch also stops the friend's countdown, so a time-up cannot follow it.
    EXPECT_FALSE(game->isScheduled(&GameLevel::timeConsumption));
    EXPECT_FALSE(game->getPlayerMarker()->isVisible());
    EXPECT_EQ(effectCount(after, "show_revive_01b.mp3"), 1);
}

TEST_F(PlayScenarioTest, JoystickSteersThePlayerAndRemembersWhereItWasPut) {
    run("set controllerOption 1\nscene 1\nframes 1");
    GameLevel* game = level();
    ASSERT_NE(game, nullptr);
    engine::JoystickHolder* holder = game->getJoystickHolder();
    ASSERT_NE(holder, nullptr);
    playerBlinking = 1;

    // The first joystick game stores its default centre: 10 points plus half the base.
    const float halfBase = 0.5f * holder->getBackgroundSprite()->boundingBox().size.width;
    EXPECT_EQ(holder->getPosition(), Point(10 + halfBase, 10 + halfBase));
    // Written with %f, so a centre of 80 is stored as "80.000000".
    EXPECT_EQ(stored("jX"), engine::String::createWithFormat("%f", 10 + halfBase)->getString());
    // Half of 98, enlarged by 1.4, is 68.6.
    EXPECT_FLOAT_EQ(holder->getJoystick()->getJoystickRadius(), 0.5f * 98 * 1.4f);

    // Put the player where it can walk right.
    game->getPlayer()->setPosition(Point(300, 500));
    run("frames 1");
    // Read after a frame has run, so any correction to the placed position is already in the
    // starting point.
    const Point start = game->getPlayer()->getPosition();

    // A touch re-centres the stick under the finger; dragging right walks right.
    run("down 600 300");
    EXPECT_EQ(holder->getPosition(), Point(600, 300));
    EXPECT_EQ(stored("jX"), "600.000000");
    EXPECT_EQ(stored("jY"), "300.000000");
    run("move 660 300\nframes 20");
    EXPECT_TRUE(holder->isActive());
    EXPECT_EQ(holder->getThumbSprite()->getOpacity(), 50);
    EXPECT_EQ(holder->getBackgroundSprite()->getOpacity(), 60);
    const Point walked = game->getPlayer()->getPosition();
    EXPECT_GT(walked.x, start.x + 100);
    // The drag is purely horizontal, 60 points to the right at the same height, so the player's
    // height must not change at all.
    EXPECT_EQ(walked.y, start.y);

    run("up 660 300\nframes 5");
    EXPECT_FALSE(holder->isActive());
    EXPECT_EQ(holder->getThumbSprite()->getOpacity(), 200);
    // Taken five frames after the release; ten more frames then have to leave the player on the
    // same spot.
    const Point stopped = game->getPlayer()->getPosition();
    run("frames 10");
    EXPECT_EQ(game->getPlayer()->getPosition(), stopped);

    // Near a corner the base stays whole on the screen.
    run("down 5 5\nup 5 5");
    // The touch at (5, 5) would push the base past the edges, so its centre is held at half its
    // size from both.
    EXPECT_EQ(holder->getPosition(), Point(halfBase, halfBase));

    // The next game puts the stick where it was left.
    run("scene 1\nframes 1");
    ASSERT_NE(level(), game);
    ASSERT_NE(level()->getJoystickHolder(), nullptr);
    // The new level has its own holder, so this position can only come from the stored values, and
    // those hold the corrected centre, not the raw touch.
    EXPECT_EQ(level()->getJoystickHolder()->getPosition(), Point(halfBase, halfBase));
}

}  // namespace
