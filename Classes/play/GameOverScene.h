#pragma once

#include <string>

#include "engine/scene/ColourLayer.h"

namespace engine {
class Label;
class Ref;
class Sprite;
class Touch;
}  // namespace engine

// Nodes of the daily-bonus box, a child of the panel. The box and its title
// share one tag; the "+100 Coins" or countdown label has the other.
enum GameOverTags : int {
    tagDailyBonusBox = 292929,
    tagDailyBonusText = 29292929,
};

// The overlay that ends a game, added over the level once its figures are
// stored. It dims the level and counts up, on a panel, the friends saved
// (totalFriendsSaved), then the score (totalScore), then reveals this game's
// coins (coinsBonusCollected). Beside the panel a box offers the daily free
// coins for a post, or counts down to their next offer. The buttons lead to the
// main menu, into a new game, to the games service's achievements and to the
// two shares. Nothing beneath it is touched: it claims every touch, and only
// its own menus come before it.
class GameOverScene : public engine::ColourLayer {
public:
    // Button tags.
    enum Button : int {
        kMainMenuButton = 3,
        kPlayAgainButton = 4,
        kGamesServiceButton = 5,
        kTwitterButton = 6,
        kFacebookButton = 7,
    };
    static constexpr int kTouchPriority = -10000;
    static constexpr int kMenuTouchPriority = -100000;
    // The tallies and the countdown advance every step.
    static constexpr float kStepSeconds = 0.05f;
    // The interstitial, after the coins are revealed.
    static constexpr float kAdDelay = 5.0f;

    // Null when the colour layer cannot be made.
    static GameOverScene* create();
    bool init() override;

    // One step, every kStepSeconds: the countdown, a granted bonus, then the
    // friends tally and, once it is done, the score tally.
    void update(float dt) override;

    // Every button's callback, by the sender's tag (Button).
    void gameOverButtonClick(engine::Ref* sender);
    // Leaves for the main menu, unless a message popup is up.
    void keyBackClicked() override;

    // A targeted handler that claims and swallows every touch, and a standard one, both at kTouchPriority.
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(engine::Touch* touch) override;

    void playCoinBonusSound(float dt);
    void showChartBoostAd(float dt);

    // What the two shares post: "I saved a friend and scored %d" for one friend,
    // else "I saved %d friends and scored %d".
    static std::string shareText();

    // ---- read access for the runner and tests ------------------------------
    engine::Sprite* getPanel() const { return panel; }
    engine::Sprite* getCoinIcon() const { return coinIcon; }
    engine::Label* getFriendsLabel() const { return friendsLabel; }
    engine::Label* getScoreLabel() const { return scoreLabel; }
    engine::Label* getCoinsLabel() const { return coinsLabel; }
    engine::Label* getMultiplierLabel() const { return multiplierLabel; }
    // The daily-bonus box on the panel, and its "+100 Coins" or countdown label.
    engine::Sprite* getDailyBonusBox() const;
    engine::Label* getDailyBonusText() const;
    int getFriendsTally() const { return friendsTally; }
    int getScoreTally() const { return scoreTally; }
    bool isFriendsTallyDone() const { return friendsTallyDone != 0; }
    bool isScoreTallyDone() const { return scoreTallyDone != 0; }
    bool isCountdownActive() const { return countdownActive != 0; }

protected:
    GameOverScene() = default;
    ~GameOverScene() override;

private:
    void addPanelTexts();
    void addPanelMenu();
    void addWindowMenu(engine::Node* dimLayer);
    // The box beside the panel, in place of any before it: offered (the label
    // in offerColour and the two shares) or counting down.
    void addDailyBonusBox(bool offered, const engine::Color3B& offerColour);
    void stepCountdown();
    void stepFriendsTally();
    void stepScoreTally();
    void revealCoins();
    void pressButton(int tag);

    int countdownActive = 0;
    engine::Label* friendsLabel = nullptr;
    engine::Label* scoreLabel = nullptr;
    engine::Label* coinsLabel = nullptr;
    engine::Label* multiplierLabel = nullptr;
    engine::Sprite* panel = nullptr;
    engine::Sprite* coinIcon = nullptr;
    int friendsTally = 0;
    int scoreTally = 0;
    int friendsTallyDone = 0;
    int scoreTallyDone = 0;
};
