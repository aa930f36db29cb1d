// Whole games through the runner: from the control choice of a fresh data folder
// to the game over, with power-ups launched, a paid revive and an offer that lapses.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/play/GameLevel.h"
#include "Classes/play/PowerUpTable.h"
#include "Classes/services/GameGlobals.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/scene/ColourLayer.h"
#include "engine/services/JsonConverter.h"
#include "engine/services/UserDefault.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/RunnerFixture.h"
#include "tests/support/TempDir.h"
#include "tools/runner/Runner.h"

namespace {

using engine::Array;
using engine::Dictionary;
using engine::Point;
using engine::RefPtr;

// Plays whole games in two ways and checks what they leave behind. The first test runs a script in
// the separate program and reads its four printed dumps: power-ups launched, revive offered,
// revive paid, game over. The second boots a Runner inside the test process, where it can steer
// touches by the live position of a zombie and read the game's globals between frames. Both read
// dumps through the same helpers, and both rely on a dump listing only the notifications posted
// since the one before it.
Dictionary* section(Dictionary* dump, const char* name) {
    return dump ? engine::dynamicCast<Dictionary>(dump->objectForKey(name)) : nullptr;
}

// A dump without a "play" section gives null here too, since section() accepts a null node.
Dictionary* playPart(Dictionary* dump, const char* name) { return section(section(dump, "play"), name); }

// "name:payload" of the play notifications in a dump.
std::vector<std::string> deaths(Dictionary* dump) {
    std::vector<std::string> found;
    auto* posts = dump ? engine::dynamicCast<Array>(dump->objectForKey("notifications")) : nullptr;
    // A dump without notifications gives an empty list, so the comparison in the test fails with a
    // readable difference.
    if (!posts) return found;
    for (engine::Ref* item : *posts) {
        auto* post = engine::dynamicCast<Dictionary>(item);
        const std::string name = post ? post->valueForKey("name")->getString() : "";
        // Other notifications are left out, so the tests can compare the complete list of revive
        // events and their order.
        if (name != "showRevive" && name != "userRevived" && name != "userDidNotRevive") continue;
        found.push_back(name + ":" + engine::JsonConverter::jsonFromObject(post->objectForKey("object")));
    }
    return found;
}

// One reading per slot, in the bar's order. The dump must hold the power-up bar, as nothing here
// checks for null.
std::vector<double> slotTimers(Dictionary* dump) {
    std::vector<double> timers;
    auto* slots = engine::dynamicCast<Array>(playPart(dump, "powerUpBar")->objectForKey("slots"));
    for (engine::Ref* slot : *slots)
        timers.push_back(static_cast<Dictionary*>(slot)->valueForKey("timer")->doubleValue());
    return timers;
}

// An absent offer and an absent flag both count as not shown.
bool shown(Dictionary* offer) {
    auto* flag = offer ? engine::dynamicCast<engine::Boolean>(offer->objectForKey("shown")) : nullptr;
    return flag && flag->getValue();
}

std::string setting(Dictionary* dump, const char* key) {
    return section(dump, "settings")->valueForKey(key)->getString();
}

TEST(FullGameScenarioTest, ScriptPlaysBothSlotsAPaidReviveAndAGameOverFromAFreshFolder) {
    testsupport::TempDir dir("full-game");
    const testsupport::ProgramRun run =
        testsupport::runProgram(dir, {"--headless", "--seed", "7", "--clock", "2024-03-01 09:30:00", "--script",
                                      std::string(HARROWDALE_SOURCE_DIR) + "/scripts/full-game.script"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<RefPtr<Dictionary>> dumps;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        // A line that fails to parse is still added, as a null entry. It then counts towards the
        // four and is caught by the check that follows.
        if (!line.empty()) dumps.emplace_back(engine::JsonConverter::dictionaryFromJson(line));
    }
    ASSERT_EQ(dumps.size(), 4u);
    // Every later lookup goes through these pointers, so a null dump or one without its play
    // section has to end the test here.
    for (const RefPtr<Dictionary>& dump : dumps) ASSERT_TRUE(dump && section(dump.get(), "play"));

    // Both slots were spent: the shield's drained, the freeze gun's just started.
    Dictionary* launched = dumps[0].get();
    EXPECT_EQ(setting(launched, "coinsGuest"), "465");
    EXPECT_EQ(slotTimers(launched)[0], 0.0);
    EXPECT_LT(slotTimers(launched)[1], 80.0);
    EXPECT_EQ(section(launched, "globals")->valueForKey("activePowerUp")->intValue(), kKindFreezeGun);

    Dictionary* offered = dumps[1].get();
    EXPECT_EQ(deaths(offered), (std::vector<std::string>{R"(showRevive:{"deathType":"0"})"}));
    EXPECT_TRUE(shown(playPart(offered, "reviveOffer")));
    EXPECT_EQ(playPart(offered, "reviveOffer")->valueForKey("price")->intValue(), 3);

    Dictionary* revived = dumps[2].get();
    // The showRevive of the previous dump is not repeated, so this list holds the payment's event
    // alone.
    EXPECT_EQ(deaths(revived), (std::vector<std::string>{R"(userRevived:{"message":"nil"})"}));
    EXPECT_EQ(setting(revived, "diamondsGuest"), "7");
    EXPECT_FALSE(shown(playPart(revived, "reviveOffer")));

    Dictionary* over = dumps[3].get();
    EXPECT_EQ(deaths(over),
              (std::vector<std::string>{R"(showRevive:{"deathType":"0"})", R"(userDidNotRevive:{"message":"nil"})"}));
    // The first offer asked 3; after one paid revive the next asks 5.
    EXPECT_EQ(playPart(over, "reviveOffer")->valueForKey("price")->intValue(), 5);
    Dictionary* gameOver = playPart(over, "gameOverStored");
    ASSERT_NE(gameOver, nullptr);
    // The coins earned are read from the dump instead of being fixed in the test. With 20 earned,
    // both the stored keys and the setting would have to show 485.
    const int earned = gameOver->valueForKey("coinsEarned")->intValue();
    auto* stored = engine::dynamicCast<Dictionary>(gameOver->objectForKey("keys"));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->valueForKey("coinsGuest")->intValue(), 465 + earned);
    EXPECT_EQ(setting(over, "coinsGuest"), std::to_string(465 + earned));
    EXPECT_EQ(setting(over, "totalScoreGuest"), stored->valueForKey("totalScoreGuest")->getString());
    EXPECT_EQ(setting(over, "gamesPlayed"), "1");
    // The game-over panel is up.
    EXPECT_NE(section(over, "gameOver"), nullptr);
    auto* music = engine::dynamicCast<Dictionary>(section(over, "audio")->objectForKey("music"));
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->valueForKey("track")->getString(), "gameover_01.mp3");
}

// The same road driven by a player's finger: caught by a zombie it ran into,
// revived for crystals, two power-ups launched, then a lapsed offer.
class CaughtGameScenarioTest : public ::testing::Test {
protected:
    // The game runs in this process, so its globals can be set directly; the two chosen power-ups
    // are in place before the test starts a level.
    void SetUp() override {
        runner::RunnerOptions options;
        options.echoLog = false;
        options.seed = 99;
        options.clock = 1717236000;
        runner_ = std::make_unique<runner::Runner>(options);
        ASSERT_TRUE(runner_->boot()) << runner_->lastError();
        loggedIn = 0;
        selectedPU1 = kPowerUpLaserBlast;
        selectedPU2 = kPowerUpFireBlast;
    }
    // The globals outlive the runner, so the power-up choice goes back to 1 and 2 for whatever
    // test runs next in this process.
    void TearDown() override {
        runner_.reset();
        selectedPU1 = 1;
        selectedPU2 = 2;
    }

    // ASSERT_TRUE needs a function that returns void. On failure it leaves this helper only, and
    // the calling test carries on.
    void run(const std::string& script) { ASSERT_TRUE(runner_->runScript(script)) << runner_->lastError(); }

    static GameLevel* level() { return testsupport::runningLayer<GameLevel>(); }

    // Keeps the finger on a zombie until one catches the player; false when none
    // does in 20 s.
    bool runIntoAZombie() {
        bool down = false;
        for (int frame = 0; frame < 1200; ++frame) {
            // The revive offer is the sign of a catch. The finger is lifted before returning, so
            // the script that follows starts with no touch held.
            if (crystalScreenDisplayed == 1) {
                if (down) runner_->touchUp(lastTouch_);
                return true;
            }
            engine::ColourLayer* world = level()->getWorldLayer();
            // Looked up afresh on each pass, as the zombie may have moved or been replaced.
            engine::Node* zombie = world->getChildByTag(tagZombie);
            if (!zombie) return false;
            // The zombie's position is relative to the world layer, while touches are given in
            // window coordinates.
            lastTouch_ = world->convertToWorldSpace(zombie->getPosition());
            if (down) {
                runner_->touchMove(lastTouch_);
            } else {
                // Only the first pass presses; later ones drag the same finger. The loop steps no
                // frames itself and counts on the touch calls to move play on.
                runner_->touchDown(lastTouch_);
                down = true;
            }
        }
        return false;
    }

    std::unique_ptr<runner::Runner> runner_;
    // Where the finger was last, so that it is lifted at the same point.
    Point lastTouch_;
};

TEST_F(CaughtGameScenarioTest, CaughtRevivedArmedAndOverOnceTheOfferLapses) {
    // The balances are set before the level starts: 500 coins and 10 diamonds are what the later
    // sums count from.
    runner_->setSetting("coinsGuest", "500");
    runner_->setSetting("diamondsGuest", "10");
    run("scene 1\nwait 0.5\ntap 486 476\nwait 0.5");
    ASSERT_NE(level(), nullptr);
    // The tap on the choice screen picked the touch control, which the steering by finger depends
    // on.
    ASSERT_EQ(selectedController, 0);
    // The result is dropped on purpose: taking a dump clears the earlier notifications, so the
    // next one shows the catch alone.
    runner_->dump();

    ASSERT_TRUE(runIntoAZombie());
    RefPtr<Dictionary> caught(runner_->dump());
    EXPECT_EQ(deaths(caught.get()), (std::vector<std::string>{R"(showRevive:{"deathType":"1"})"}));
    EXPECT_EQ(playPart(caught.get(), "reviveOffer")->valueForKey("price")->intValue(), 3);

    run("tap-text Revive");
    // 10 diamonds less the price of 3.
    EXPECT_EQ(engine::UserDefault::sharedUserDefault()->getStringForKey("diamondsGuest"), "7");
    // The free power-up may be a timed one, which holds the bar until it ends.
    for (int frame = 0; frame < 600 && activePowerUp != 0; ++frame) runner_->frames(1);
    ASSERT_EQ(activePowerUp, 0);
    run("tap 954 707\ntap 998 657");
    // The two launches cost 180 together, taking 500 down to 320.
    EXPECT_EQ(engine::UserDefault::sharedUserDefault()->getStringForKey("coinsGuest"), "320");
    RefPtr<Dictionary> armed(runner_->dump());
    EXPECT_LT(slotTimers(armed.get())[0], 80.0);
    EXPECT_LT(slotTimers(armed.get())[1], 80.0);
    EXPECT_EQ(playPart(armed.get(), "powerUpBar")->valueForKey("frontSlot")->intValue(), 2);

    // Whatever comes next, a catch or the friend's time, the next offer lapses.
    for (int frame = 0; frame < 1200 && crystalScreenDisplayed == 0; ++frame) runner_->frames(1);
    ASSERT_EQ(crystalScreenDisplayed, 1);
    run("wait 5.2");
    RefPtr<Dictionary> over(runner_->dump());
    const std::vector<std::string> posts = deaths(over.get());
    // Stops before posts[1] is read if there are fewer entries. The first entry goes unchecked,
    // since its death type depends on how the game ended.
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[1], R"(userDidNotRevive:{"message":"nil"})");
    EXPECT_EQ(playPart(over.get(), "reviveOffer")->valueForKey("price")->intValue(), 5);
    ASSERT_NE(playPart(over.get(), "gameOverStored"), nullptr);
    // The end of the game also clears the characters from the world layer.
    EXPECT_EQ(level()->getWorldLayer()->getChildrenCount(), 0u);
}

}  // namespace
