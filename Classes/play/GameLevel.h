#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace engine {
class ColourLayer;
class Joystick;
class JoystickHolder;
class Label;
class Menu;
class MenuItem;
class MenuItemSprite;
class Node;
class ProgressTimer;
class RenderTexture;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

class ControllerSelectionScreen;
class Crystals;
class Friend;
class GameManager;
class Player;
class PowerUpsLayer;
class ReviveLayer;
class Zombie;

// Node tags of the level's tree. The characters find one another by these.
enum GameLevelTags : int {
    tagGameLevel = -29,         // the level itself and the bonus crystal
    tagPlayer = 80,             // level
    tagZombie = 90,             // world layer
    tagFriend = 100,            // world layer
    tagFireBomb = 110,          // level
    tagShieldSprite = 289,      // level
    tagPlayerMarker = 10023,    // level
    tagFriendName = 10023,      // world layer
    tagLaserBeam = 10025,       // world layer
    tagFreezeTornado = 10027,   // world layer
    tagFriendOutline = 298900,  // world layer
    tagHudMenu = -200,          // level
    tagHudCrystalIcon = -2001,  // HUD menu
};

// The play layer of scene 1. One class over several files:
//   GameLevel.cpp          set-up and teardown
//   GameLevelFrame.cpp     the per-frame step, the friend countdown, rescues, moans,
//                          and the level's side of a death and of the message bar
//   GameLevelControl.cpp   touch and drag, the joystick, the back key and the pause screen
//   GameLevelPowerUps.cpp  the power-up launch and the effects it starts
//   GameLevelEnd.cpp       a death, the paid revive and the game over
class GameLevel : public engine::Layer {
public:
    // The red outline around the friend.
    static constexpr float kFriendOutlineSize = 6.f;
    static constexpr engine::Color3B kFriendOutlineColor{255, 0, 0};

    // z-orders in the level, and in its world layer (kZWorld...).
    enum ZOrder : int {
        kZBackground = 0,
        kZMarker = 51,
        kZWorldLayer = 501,
        kZCharacters = 600,  // the player, the spawn effect, the bonus crystal, the fire wave
        kZShield = 601,
        kZHud = 1199,  // HUD pictures, labels and menu, floating texts
        kZTimerBar = 1200,
        kZBanner = 5000,  // the message bar and the side banner
        kZJoystick = 10000,
        kZPauseOverlay = 13000,
        kZOverlays = 200000,  // the control choice, the power-up bar, the revive offer, the game-over panel

        kZWorldTornado = 10,
        kZWorldCharacter = 50,  // zombies and the friend's outline
        kZWorldFriend = 51,
        kZWorldLabel = 1000,  // the friend's name, the laser beam
    };

    // A scene holding one new level; the empty scene when the level cannot be made.
    static engine::Scene* scene();
    static GameLevel* create();
    bool init() override;

    // ---- frame loop and rescues (GameLevelFrame.cpp) -------------------------
    // The per-frame step; dt is ignored, play advances per frame.
    void update(float dt) override;
    // One 0.1 s tick of the friend countdown.
    void timeConsumption(float dt);
    // Every 7 s: one zombie moan in four.
    void zombieMoanBrainSounds(float dt);
    // The angle of the vector in degrees (counter-clockwise from +x); 0 for the zero vector.
    static float CGPointToDegree(const engine::Point& vector);

    // ---- player control (GameLevelControl.cpp) -------------------------------
    // A targeted handler at priority 1 that never claims, and a standard one.
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    // One easing step of the player toward target.
    void setCharacterTo(const engine::Point& target);
    void initJoystick();
    // Every frame in joystick mode; the float is unused.
    void applyJoystick(engine::JoystickHolder* stick, engine::Node* character, float dt);
    void keyBackClicked() override;
    // True when the 2 x 2 box at location meets a corner that never steers.
    bool isInExcludedCorner(const engine::Point& location) const;

    // ---- message bar and achievement banner (GameLevelFrame.cpp) -------------
    // type 1 clears the bar and the banner; type 2 also shows the banner of achievement `value`.
    void showMessageLabel(int type, const std::string& text, int value);
    // Observer of "showAID".
    void showAID(engine::Ref* object);
    // Every 1 s.
    void checkAchievments(float dt);
    // The bonus crystal reached the HUD.
    void crystalCollected();

    // ---- the pause screen (GameLevelControl.cpp) ------------------------------
    // The HUD pause button's callback, also the back key's and the return from
    // the background's; does nothing while an overlay is up.
    void pauseCallback(engine::Ref* sender);
    // The pause screen's buttons: 1 main menu, 2 restart, 3 resume.
    void menuCloseCallback(engine::Ref* sender);
    // 3 s after the pause screen opened: the interstitial.
    void showPauseChart(float dt);

    // ---- power-ups (GameLevelPowerUps.cpp) --------------------------------------
    // The power-up bar's launch, after its own checks; the sender's tag is the
    // power-up id. Charges the id's coins and starts its effect, or refuses: while
    // the revive offer or the pause screen is up (silently), for want of coins
    // ("Not enough Coins" floats up from the player), or while a timed power-up runs.
    void usePowerUp(engine::Ref* sender);
    // Starts the effect of the id without a charge (the launch, and the paid revive's
    // free power-up): the laser beam, the fire wave or the freeze tornado, or the timed
    // kind into activePowerUp.
    void usePowerUpBonus(int id);

    // ---- death, revive and game over (GameLevelEnd.cpp) -------------------------
    // Observer of "showRevive": holds play and offers the revive at the next price.
    void showRevive(engine::Ref* object);
    // Observer of "userRevived": with crystals for the price, pays, plays on with
    // the friend's full time, a free power-up and a short protection; without,
    // changes nothing (the offer runs on).
    void userRevived(engine::Ref* object);
    // Observer of "userDidNotRevive": the game-over music, then showGameOver.
    void reviveFinished(engine::Ref* object);
    // Stops play, stores the game's figures for the profile in use, uploads them
    // for a signed-in player, submits the leaderboards and adds the game-over panel.
    void showGameOver();
    // The price of the revive after one that cost lastPrice (0 for the first of a game).
    static int reviveRung(int lastPrice);
    // The coins a game earns: a tenth of the friends saved, and the score divided by
    // a draw of 2500 to 2999.
    static int gameReward();

    // ---- read access for the characters, the runner and tests ----------------
    engine::ColourLayer* getWorldLayer() const { return worldLayer; }
    PowerUpsLayer* getPowerUpsLayer() const { return powerUpsLayer; }
    ReviveLayer* getReviveLayer() const { return reviveLayer; }
    // The stored keys the game over wrote and their values, in the order written
    // (empty until the game is over).
    const std::vector<std::pair<std::string, int>>& getGameOverFigures() const { return gameOverFigures; }
    // This game's bonus crystal, also after it has been taken; null until it appears.
    Crystals* getBonusCrystal() const { return bonusCrystal.get(); }
    Player* getPlayer() const { return player; }
    Friend* getCurrentFriend() const { return currentFriend; }
    Zombie* getNewestZombie() const { return newestZombie; }
    ControllerSelectionScreen* getControllerScreen() const { return controllerScreen; }
    engine::ProgressTimer* getTimerBar() const { return timerBar; }
    engine::Sprite* getPlayerMarker() const { return playerMarker; }
    engine::Sprite* getFriendArrow() const { return friendArrow; }
    engine::Sprite* getTimerBarSprite() const { return timerBarSprite; }
    engine::ColourLayer* getPauseOverlay() const { return pauseOverlay; }
    engine::ColourLayer* getSideBanner() const { return sideBanner; }
    engine::Label* getFriendNameLabel() const { return friendNameLabel; }
    engine::Label* getFloatingLabel() const { return floatingLabel; }
    engine::Label* getFriendsLabel() const { return friendsLabel; }
    engine::Label* getScoreLabel() const { return scoreLabel; }
    engine::Label* getMultiplierLabel() const { return multiplierLabel; }
    engine::Label* getCoinsLabel() const { return coinsLabel; }
    engine::Label* getCrystalsLabel() const { return crystalsLabel; }
    engine::RenderTexture* getFriendOutline() const { return friendOutline; }
    engine::JoystickHolder* getJoystickHolder() const { return joystickHolder; }
    const engine::Point& getMoveTarget() const { return moveTarget; }
    const engine::Color3B& getTimerBarColor() const { return timerBarColor; }
    int getFriendTime() const { return friendTime; }
    int getScoreMultiplier() const { return scoreMultiplier; }
    int getBonusCrystalStep() const { return bonusCrystalStep; }
    int getAdStep() const { return adStep; }
    int getDeathCause() const { return deathCause; }
    float getTapMeter() const { return tapMeter; }
    bool isOverlayOpen() const { return overlayOpen != 0; }
    bool isFingerDown() const { return fingerDown != 0; }

    // Adds the level's counters: "friendTime", "scoreMultiplier", "moveTarget", ...
    void describeState(engine::Dictionary* state) const override;

protected:
    GameLevel() = default;
    ~GameLevel() override;

private:
    // set-up (GameLevel.cpp)
    void initFirstRun();
    // False when a character's picture cannot be loaded.
    bool initGame();
    void resetGameFigures();
    void addHud();
    engine::Label* addHudLabel(const std::string& text, float fontSize, const engine::Color3B& color,
                               const engine::Point& anchor, const engine::Point& position);

    // the characters (GameLevelFrame.cpp)
    Zombie* makeZombie();
    Friend* makeFriend();
    void placeClearOfPlayer(Zombie* zombie);
    void placeClearOfPlayer(Friend* buddy);
    void addFriendNameLabel();
    void rescueFriend();
    void addFloatingText(engine::Label* label, const engine::Point& at, float rise);
    void pulseScale(engine::Node* node, float scaleX, float scaleY);
    void callForHelp();

    // the game over (GameLevelEnd.cpp)
    // Stores value under the profile's key of `word`, and notes it.
    void storeGameOverFigure(const std::string& word, int value);
    void addGameOverPanel();

    // the pause screen (GameLevelControl.cpp)
    engine::Sprite* buildPausePanel();
    engine::MenuItemSprite* pauseButton(int tag, const engine::Size& panelSize);
    void resumeFromPause();
    void setPlayPaused(bool paused);

    // Fields, in the order of the level's data model.
    float tapMeter = 0.f;
    ControllerSelectionScreen* controllerScreen = nullptr;
    engine::RenderTexture* friendOutline = nullptr;
    PowerUpsLayer* powerUpsLayer = nullptr;
    int overlayOpen = 0;
    int fingerDown = 0;
    engine::Sprite* backgroundSprite = nullptr;
    engine::Color3B timerBarColor{0, 0, 0};
    engine::ColourLayer* sideBanner = nullptr;
    engine::Label* friendNameLabel = nullptr;
    engine::Sprite* playerMarker = nullptr;
    engine::ColourLayer* pauseOverlay = nullptr;
    engine::Size winSize;
    engine::ProgressTimer* timerBar = nullptr;
    engine::Sprite* timerBarSprite = nullptr;
    engine::Point moveTarget;
    engine::ColourLayer* worldLayer = nullptr;
    engine::Label* friendsLabel = nullptr;
    engine::Label* scoreLabel = nullptr;
    engine::Label* multiplierLabel = nullptr;
    engine::Label* coinsLabel = nullptr;
    engine::Label* crystalsLabel = nullptr;
    // Held: the crystal leaves the level by itself once taken, and the level may
    // still step it in the same frame.
    engine::RefPtr<Crystals> bonusCrystal;
    engine::Sprite* friendArrow = nullptr;
    engine::Label* bannerText = nullptr;
    int friendTime = 0;
    int deathCause = 0;
    int scoreMultiplier = 0;
    Zombie* newestZombie = nullptr;
    Player* player = nullptr;
    Friend* currentFriend = nullptr;
    engine::Sprite* topBar = nullptr;
    engine::MenuItem* pauseItem = nullptr;
    int adStep = 0;
    GameManager* gameManager = nullptr;
    ReviveLayer* reviveLayer = nullptr;
    int bonusCrystalStep = 0;
    engine::Menu* hudMenu = nullptr;
    engine::Label* floatingLabel = nullptr;
    engine::Joystick* joystick = nullptr;
    engine::Sprite* joystickBase = nullptr;
    engine::Sprite* joystickThumb = nullptr;
    engine::JoystickHolder* joystickHolder = nullptr;

    std::vector<std::pair<std::string, int>> gameOverFigures;

    // Observers are removed at teardown only when set-up registered them.
    bool observing = false;
};
