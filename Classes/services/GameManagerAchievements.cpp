#include "Classes/services/GameManager.h"

#include <string>
#include <vector>

#include "Classes/services/ChartboostFlurryBridge.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/ProfileKeys.h"
#include "engine/base/Values.h"
#include "engine/services/JsonConverter.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/UserDefault.h"

namespace {

// Either profile's word; profileKey picks the key of the profile in use.
const char* const kAchievementsKey = "userAcheivements";
const char* const kEarned = "1";

// The games service takes ids up to 51, one past the game's own.
constexpr int kHighestReportedId = 51;

const std::vector<int> kFriendsSavedThresholds = {5, 15, 25, 45, 100, 500, 1000, 5001};
const std::vector<int> kFriendsInOneGameThresholds = {5, 10, 15, 20, 30, 100};
// The last is 1001, past the "1000+" of the titles.
const std::vector<int> kKillThresholds = {5, 20, 50, 100, 500, 1001};

// A run of consecutive ids over one count: id firstId + i is earned once the count
// reaches thresholds[i]. The count is the lifetime total plus this game's figure.
struct AchievementGroup {
    int firstId;
    const int* lifetime;  // null: this game's figure alone
    const int* thisGame;
    const std::vector<int>* thresholds;
};

const AchievementGroup kAchievementGroups[] = {
    {1, &userFriendsTotal, &userFriends, &kFriendsSavedThresholds},
    {9, nullptr, &userFriends, &kFriendsInOneGameThresholds},
    {15, &userSlicedTotal, &userSliced, &kKillThresholds},
    {21, &userDeflectTotal, &userDeflect, &kKillThresholds},
    {27, &userBurnTotal, &userBurn, &kKillThresholds},
    {33, &userFreezeTotal, &userFreeze, &kKillThresholds},
    {39, &userLaserfyTotal, &userLaserfy, &kKillThresholds},
    {45, &userHealTotal, &userHeal, &kKillThresholds},
};

// In 64 bits, so lifetime totals near the int limit do not overflow.
long long countOf(const AchievementGroup& group) {
    return (group.lifetime ? static_cast<long long>(*group.lifetime) : 0LL) + *group.thisGame;
}

}  // namespace

engine::Dictionary* GameManager::achievementSetWithNothingEarned() {
    engine::Dictionary* set = engine::Dictionary::create();
    set->setObject(engine::String::create("TEST"), "DATA");
    return set;
}

void GameManager::loadAcheivements() {
    const std::string stored = engine::UserDefault::sharedUserDefault()->getStringForKey(profileKey(kAchievementsKey));
    engine::Dictionary* loaded = engine::JsonConverter::dictionaryFromJson(stored);
    if (!loaded) loaded = achievementSetWithNothingEarned();
    loaded->retain();
    engine::safeRelease(acheivementsDic);
    acheivementsDic = loaded;
}

void GameManager::setMyAchievments(int id) {
    if (id <= 0) return;  // no achievement is numbered below 1
    if (!acheivementsDic) loadAcheivements();
    const std::string key = std::to_string(id);
    if (acheivementsDic->hasKey(key)) return;
    acheivementsDic->setObject(engine::String::create(kEarned), key);

    engine::Dictionary* announcement = engine::Dictionary::create();
    announcement->setObject(engine::String::create(key), "aID");
    engine::NotificationCenter::sharedNotificationCenter()->postNotification("showAID", announcement);
}

void GameManager::checkAcheivements() {
    if (!acheivementsDic) loadAcheivements();
    bool anyReached = false;
    for (const AchievementGroup& group : kAchievementGroups) {
        const long long count = countOf(group);
        const std::vector<int>& thresholds = *group.thresholds;
        for (std::size_t i = 0; i < thresholds.size(); ++i) {
            if (count < thresholds[i]) break;  // thresholds rise within a group
            setMyAchievments(group.firstId + static_cast<int>(i));
            anyReached = true;
        }
    }
    if (!anyReached) return;
    engine::UserDefault* store = engine::UserDefault::sharedUserDefault();
    store->setStringForKey(profileKey(kAchievementsKey), engine::JsonConverter::jsonFromObject(acheivementsDic));
    store->flush();
}

void GameManager::sendAcheivementsUpdate() {
    if (!acheivementsDic) loadAcheivements();
    engine::Array* data = engine::Array::create();
    data->addObject(engine::Number::create(zombieUserID));
    bool anyEarned = false;
    for (int id = 1; id <= kHighestReportedId; ++id) {
        if (!isAchievementEarned(id)) continue;
        data->addObject(engine::Number::create(id));
        ChartboostFlurryBridge::sendAchievementUpdateGoogle(id);
        anyEarned = true;
    }
    // A guest's achievements reach the games service only.
    if (!anyEarned || !userLoggedIN()) return;
    engine::Dictionary* body = engine::Dictionary::create();
    body->setObject(data, "data");
    callWebApi("user/addUsersAchievements", kPost, body, getAccessTokenHeader());
}

bool GameManager::isAchievementEarned(int id) const {
    return acheivementsDic && id > 0 && acheivementsDic->hasKey(std::to_string(id));
}
