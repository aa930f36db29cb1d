#include <string>

#include "Classes/services/ChartboostFlurryBridge.h"
#include "Classes/services/DailyShareBonus.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/services/StoredNumber.h"
#include "engine/services/Log.h"
#include "engine/services/SystemSeam.h"
#include "engine/services/UserDefault.h"

namespace {

// The result code of a completed Twitter post.
constexpr int kTwitterPostCompleted = 2000;
constexpr int kDailyShareBonusCoins = 100;

}  // namespace

void GameManager::cacheChartboostAdAndroid() { ChartboostFlurryBridge::cacheAdAtLocation(); }

void GameManager::loadChartboostAdAndroid() { ChartboostFlurryBridge::loadAdAtLocation(); }

void GameManager::openUrlAndroid(const std::string& url) { ChartboostFlurryBridge::openUrl(url); }

void GameManager::sendTweet(const std::string& text) { ChartboostFlurryBridge::sendTweet(text); }

void GameManager::sendFacebook(const std::string& text) { ChartboostFlurryBridge::sendFacebook(text); }

void GameManager::flurryLogEvents(const std::string& event) {
    engine::log("sending log event");
    ChartboostFlurryBridge::logEvent(event);
}

void GameManager::changePauseStatus(int value) { gamePlayShouldShowPause = value; }

void GameManager::setGoogleLogInStatus(int value) {
    storeInt("gLog", value);
    engine::UserDefault::sharedUserDefault()->flush();
}

void GameManager::onShareResult(int code) {
    if (code != kTwitterPostCompleted) return;
    flurryLogEvents("Brag: Twitter");
    // "0" once this period's bonus has been granted.
    if (storedInt("dailyBonusFB") != 1) return;

    // Both counters stay raised while a grant is under way, so a second report
    // does not start another.
    const bool grantUnderWay = shouldGiveCoinsBonusT != 0 || shouldGiveCoinsBonusFB != 0;
    ++shouldGiveCoinsBonusT;
    ++shouldGiveCoinsBonusFB;
    if (grantUnderWay) return;
    shouldGiveCoinsBonusT = 0;
    shouldGiveCoinsBonusFB = 0;

    storeDailyBonusGrant(engine::SystemSeam::time(nullptr));
    flurryLogEvents("Daily Bonus: Twitter");
    // Always the guest profile's coins, also while a user is signed in.
    addToStoredInt("coinsGuest", kDailyShareBonusCoins);
    engine::UserDefault::sharedUserDefault()->setStringForKey("dailyBonusFB", "0");
    engine::UserDefault::sharedUserDefault()->flush();
    coinBonusGiven = 1;  // the game-over panel hides its bonus box
}
