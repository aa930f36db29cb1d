// The end of a run: the death that brings the revive offer, the paid revive,
// and the game over that stores the game's figures for the profile in use,
// uploads them for a signed-in player and submits them to the leaderboards.

#include <string>

#include "Classes/play/GameLevel.h"
#include "Classes/play/GameOverScene.h"
#include "Classes/play/Player.h"
#include "Classes/play/PowerUpsLayer.h"
#include "Classes/play/ReviveLayer.h"
#include "Classes/services/ChartboostFlurryBridge.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/services/ProfileKeys.h"
#include "Classes/services/StoredNumber.h"
#include "engine/base/String.h"
#include "engine/base/Values.h"
#include "engine/scene/ColourLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Log.h"
#include "engine/services/SystemSeam.h"
#include "engine/services/UserDefault.h"

namespace {

using engine::SystemSeam;

// The price of each revive of a game, after the one before: 3, 5, 10, 20, then 40.
struct Rung {
    int after;
    int price;
};
constexpr Rung kReviveLadder[] = {{0, 3}, {3, 5}, {5, 10}, {10, 20}, {20, 40}};
constexpr int kTopRung = 40;

constexpr int kFriendTicks = 100;
constexpr int kFreePowerUpIds = 6;  // ids 2 to 7
constexpr int kFirstFreePowerUp = 2;

// The games-service leaderboards.
enum Leaderboard { kLifetimeScore = 1, kLifetimeFriends = 2, kGameScore = 3, kGameFriends = 4 };

// A lifetime total and this game's figure, summed without overflowing.
int plus(int total, int figure) { return clampToInt(static_cast<long long>(total) + figure); }

// The kill counters of the profile: a lifetime total, this game's count, the word of its key.
struct KillCounter {
    const int* total;
    const int* game;
    const char* word;
};
const KillCounter kKillCounters[] = {
    {&userSlicedTotal, &userSliced, "zombiesSliced"},      {&userBurnTotal, &userBurn, "zombiesBurnt"},
    {&userFreezeTotal, &userFreeze, "zombiesFroze"},       {&userLaserfyTotal, &userLaserfy, "zombiesLaserfied"},
    {&userDeflectTotal, &userDeflect, "zombiesDeflected"}, {&userHealTotal, &userHeal, "zombiesHealed"},
};

}  // namespace

int GameLevel::reviveRung(int lastPrice) {
    for (const Rung& rung : kReviveLadder) {
        if (rung.after == lastPrice) return rung.price;
    }
    return kTopRung;
}

int GameLevel::gameReward() {
    return totalFriendsSaved / 10 + totalScore / static_cast<int>(2500 + SystemSeam::lrand48() % 500);
}

// ---- the death and the offer -----------------------------------------------------

void GameLevel::showRevive(engine::Ref* object) {
    overlayOpen = 1;
    if (friendOutline) friendOutline->stopAllActions();
    gameManager->reduceVolumeto(0.3f);
    showMessageLabel(1, "", 0);

    gameManager->playSoundEffect("zombieRisingSpawn.mp3");
    crystalScreenDisplayed = 1;
    playerMarker->setVisible(false);
    gameManager->playSoundEffect((SystemSeam::arc4random() & 1u) ? "player_death_02.mp3" : "player_death_01.mp3");

    auto* payload = engine::dynamicCast<engine::Dictionary>(object);
    deathCause = payload ? payload->valueForKey("deathType")->intValue() : 0;
    unschedule(&GameLevel::timeConsumption);
    engine::log(deathCause != 0 ? "KILLED BY ZOMBIE" : "TIME UP");

    const int price = reviveRung(reviveCrystal);
    gameManager->playSoundEffect("show_revive_01b.mp3");
    reviveLayer->setCrystalPrice(price);
    reviveLayer->setVisible(true);
    timerBar->setVisible(false);
}

void GameLevel::userRevived(engine::Ref*) {
    gameManager->playSoundEffect("button_click_01.mp3");
    // Checked before anything changes: with too few crystals the offer runs on
    // exactly as it was, its bar and the overlay flag included.
    const int price = reviveRung(reviveCrystal);
    const std::string key = profileKey("diamonds");
    const int crystals = storedInt(key);
    if (crystals == 0 || crystals - price < 0) {
        gameManager->playSoundEffect("not_enough_01.mp3");
        return;
    }

    crystalsUsed += price;
    storeInt(key, crystals - price);
    engine::UserDefault::sharedUserDefault()->flush();
    crystalsLabel->setString(std::to_string(crystals - price));
    overlayOpen = 0;
    gameManager->increaseVolumeTo(1.0f);
    gameManager->playSoundEffect(SystemSeam::lrand48() % 2 == 0 ? "revive_01.mp3" : "revive_01a.mp3");

    reviveCrystal = price;
    crystalScreenDisplayed = 0;
    reviveLayer->setVisible(false);
    timerBar->setPercentage(100);
    friendTime = kFriendTicks;
    timerBar->setVisible(true);

    usePowerUpBonus(static_cast<int>(SystemSeam::arc4random() % kFreePowerUpIds + kFirstFreePowerUp));
    player->startRevivePower();
    timerBarSprite->setColor(engine::Color3B(0, 225, 0));
    timerBarColor = engine::Color3B(0, 255, 0);
    schedule(&GameLevel::timeConsumption, 0.1f);
    pauseZombie = 0;
}

void GameLevel::reviveFinished(engine::Ref*) {
    gameManager->stopBackground();
    gameManager->playBackground("gameover_01.mp3");
    gameManager->increaseVolumeTo(1.0f);
    showGameOver();
}

// ---- the game over ------------------------------------------------------------------

void GameLevel::storeGameOverFigure(const std::string& word, int value) {
    const std::string key = profileKey(word);
    storeInt(key, value);
    gameOverFigures.emplace_back(key, value);
}

void GameLevel::showGameOver() {
    reviveLayer->setVisible(false);
    unscheduleAllSelectors();
    // The world goes, and with it what the level pointed at there.
    worldLayer->removeAllChildren();
    currentFriend = nullptr;
    friendOutline = nullptr;
    friendNameLabel = nullptr;
    newestZombie = nullptr;
    powerUpsLayer->stopAllTimers();
    showMessageLabel(1, "", 0);
    gameOverFigures.clear();

    const bool signedIn = loggedIn == 1;
    gameManager->flurryLogEvents(signedIn ? "GameLevel: GameOver, User was Playing as a Registered User"
                                          : "GameLevel: GameOver, User was Playing as a Guest");

    // The game's figures go into the store together, at the flush below: all of
    // them, or none if the game is killed before it.
    engine::UserDefault::sharedUserDefault()->beginBatch();
    const int lifetimeScore = plus(storedInt(profileKey("totalScore")), totalScore);
    const int lifetimeFriends = plus(storedInt(profileKey("totalFriend")), totalFriendsSaved);
    storeGameOverFigure("totalScore", lifetimeScore);
    storeGameOverFigure("totalFriend", lifetimeFriends);
    const bool bestFriends = storedInt(profileKey("maxFriend")) < totalFriendsSaved;
    const bool bestScore = storedInt(profileKey("maxScore")) < totalScore;
    if (bestFriends) storeGameOverFigure("maxFriend", totalFriendsSaved);
    if (bestScore) storeGameOverFigure("maxScore", totalScore);

    coinsBonusCollected = gameReward();
    storeGameOverFigure("coins", plus(storedInt(profileKey("coins")), coinsBonusCollected));
    for (const KillCounter& kills : kKillCounters) storeGameOverFigure(kills.word, plus(*kills.total, *kills.game));
    gameManager->sendAcheivementsUpdate();

    // A signed-in player's game goes to the server (and waits in the offline
    // counters until it is confirmed), and to every leaderboard; a guest's best
    // of a game only when it beats the stored best.
    if (signedIn) gameManager->uploadFinishedGame();
    ChartboostFlurryBridge::sendScoreUpdate(kLifetimeScore, lifetimeScore);
    ChartboostFlurryBridge::sendScoreUpdate(kLifetimeFriends, lifetimeFriends);
    if (signedIn || bestScore) ChartboostFlurryBridge::sendScoreUpdate(kGameScore, totalScore);
    if (signedIn || bestFriends) ChartboostFlurryBridge::sendScoreUpdate(kGameFriends, totalFriendsSaved);

    engine::UserDefault::sharedUserDefault()->flush();
    addGameOverPanel();
}

// The game-over panel, over everything; it reads the game's figures from the
// globals, left as they are.
void GameLevel::addGameOverPanel() {
    GameOverScene* panel = GameOverScene::create();
    if (!panel) return;
    panel->setPosition(engine::Point(0, 0));
    panel->setContentSize(getContentSize());
    addChild(panel, kZOverlays);
}
