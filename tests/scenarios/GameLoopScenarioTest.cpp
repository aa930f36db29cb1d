// The loop of play as a returning player drives it: the main menu, the tips
// screen, a game to its game-over panel, PLAY AGAIN into a second game, its end,
// and the back key to the menu, with the stored statistics of both games.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Classes/play/GameLevel.h"
#include "Classes/play/GameOverScene.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/services/StoredNumber.h"
#include "Classes/text/LocalizedText.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/scene/ColourLayer.h"
#include "engine/scene/Label.h"
#include "engine/services/UserDefault.h"
#include "tests/support/RunnerFixture.h"
#include "tools/runner/Runner.h"

namespace {

using engine::Dictionary;
using engine::Point;

std::string text(int id) { return localizedText(id)->getString(); }
int stored(const char* key) { return storedInt(key); }

// What one game left in the globals for its panel.
struct Game {
    int score, friends, coins;
};

class GameLoopScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        runner::RunnerOptions options;
        options.echoLog = false;
        options.seed = 2024;
        options.clock = 1717236000;
        runner_ = std::make_unique<runner::Runner>(options);
        ASSERT_TRUE(runner_->boot()) << runner_->lastError();
        loggedIn = 0;
        // A returning player: story seen, control chosen, the demo behind them.
        runner_->setSetting("controllerOption", "0");
        runner_->setSetting("showVideoTutorial", "0");
        runner_->setSetting("coinsGuest", "100");
    }
    void TearDown() override { runner_.reset(); }

    void run(const std::string& script) { ASSERT_TRUE(runner_->runScript(script)) << runner_->lastError(); }

    static GameLevel* level() { return testsupport::runningLayer<GameLevel>(); }
    static GameOverScene* panel() {
        GameLevel* shown = level();
        if (!shown) return nullptr;
        for (engine::Node* child : shown->getChildren()) {
            if (auto* found = dynamic_cast<GameOverScene*>(child)) return found;
        }
        return nullptr;
    }

    // Steers the player to each friend in turn until the game ends (a catch or
    // a friend's time running out) and the revive offer lapses; false when no
    // panel shows within a minute of play.
    bool playToTheGameOver() {
        bool down = false;
        Point at;
        for (int frame = 0; frame < 3600; ++frame) {
            if (panel()) break;
            GameLevel* playing = level();
            engine::Node* buddy = playing ? playing->getWorldLayer()->getChildByTag(tagFriend) : nullptr;
            if (crystalScreenDisplayed == 1 || !buddy) {
                if (down) runner_->touchUp(at);
                down = false;
                runner_->frames(1);
                continue;
            }
            at = playing->getWorldLayer()->convertToWorldSpace(buddy->getPosition());
            if (down) {
                runner_->touchMove(at);
            } else {
                runner_->touchDown(at);
                down = true;
            }
        }
        if (down) runner_->touchUp(at);
        return panel() != nullptr;
    }

    // Lets the panel count to its end and checks it shows the game's figures.
    Game readThePanel() {
        run("wait 4");
        GameOverScene* shown = panel();
        EXPECT_NE(shown, nullptr);
        if (!shown) return {};
        engine::RefPtr<Dictionary> dump(runner_->dump());
        auto* section = dynamic_cast<Dictionary*>(dump->objectForKey("gameOver"));
        EXPECT_NE(section, nullptr);
        auto* score = section ? dynamic_cast<Dictionary*>(section->objectForKey("score")) : nullptr;
        auto* friends = section ? dynamic_cast<Dictionary*>(section->objectForKey("friends")) : nullptr;
        auto* coins = section ? dynamic_cast<Dictionary*>(section->objectForKey("coins")) : nullptr;
        if (score && friends && coins) {
            EXPECT_EQ(score->valueForKey("shown")->getString(), std::to_string(totalScore));
            EXPECT_EQ(friends->valueForKey("shown")->getString(), std::to_string(totalFriendsSaved));
            EXPECT_EQ(coins->valueForKey("shown")->getString(), "+" + std::to_string(coinsBonusCollected));
        }
        return {totalScore, totalFriendsSaved, coinsBonusCollected};
    }

    std::unique_ptr<runner::Runner> runner_;
};

TEST_F(GameLoopScenarioTest, TwoGamesFromTheMenuAndBackWithBothGamesStored) {
    run("scene 3\nwait 1\ntap-text " + text(78) + "\nwait 2\ntap 512 384\nwait 1");
    ASSERT_NE(level(), nullptr) << "the tips screen leads into a game";
    ASSERT_TRUE(playToTheGameOver());
    const Game first = readThePanel();
    EXPECT_GT(first.friends, 0) << "the steering reaches a friend";

    run("tap-text " + text(85) + "\nwait 1");
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(panel(), nullptr) << "a new game";
    EXPECT_EQ(totalScore, 0);
    ASSERT_TRUE(playToTheGameOver());
    const Game second = readThePanel();

    // The back key: the ended level's own handler stands aside, the panel's leads to the menu.
    run("back\nwait 1");
    EXPECT_EQ(GameManager::sharedGameManager()->getCurrentSceneType(), sceneMainMenu);
    EXPECT_EQ(level(), nullptr);

    EXPECT_EQ(stored("gamesPlayed"), 2);
    EXPECT_EQ(stored("totalScoreGuest"), first.score + second.score);
    EXPECT_EQ(stored("totalFriendGuest"), first.friends + second.friends);
    EXPECT_EQ(stored("maxScoreGuest"), std::max(first.score, second.score));
    EXPECT_EQ(stored("maxFriendGuest"), std::max(first.friends, second.friends));
    EXPECT_EQ(stored("coinsGuest"), 100 + first.coins + second.coins);
}

}  // namespace
