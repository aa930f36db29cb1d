#include "Classes/services/GameManager.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "Classes/services/GameGlobals.h"
#include "Classes/services/StoredNumber.h"
#include "engine/base/Values.h"
#include "engine/services/HttpClient.h"
#include "engine/services/UserDefault.h"

namespace {

const char* const kShouldSyncKey = "shouldSync";
// The id of the user whose figures the counters hold; empty while they hold none.
const char* const kOwnerKey = "syncOwner";

// One offline counter: its key, the figure of a game that it gathers, and whether
// it keeps the best of the games rather than their sum.
struct OfflineCounter {
    const char* key;
    const int* gameFigure;
    bool bestOf;
};

// The counters one upload carries, in the order of its "data" after the user id.
struct UploadGroup {
    const char* path;
    std::vector<OfflineCounter> counters;
};

const UploadGroup kUploadGroups[] = {
    {"user/addUserScore",
     {{"maxScoreSync", &totalScore, true},
      {"totalScoreSync", &totalScore, false},
      {"maxFriendSync", &totalFriendsSaved, true},
      {"totalFriendSync", &totalFriendsSaved, false}}},
    {"user/updCoinsAndCrystals",
     {{"coinsSyncUsed", &coinsUsed, false},
      {"coinsSync", &coinsBonusCollected, false},
      {"diamondsSyncUsed", &crystalsUsed, false},
      {"diamondsSync", &crystalBonusCollected, false}}},
    {"user/addUserKillStreak",
     {{"zombiesSlicedSync", &userSliced, false},
      {"zombiesBurntSync", &userBurn, false},
      {"zombiesFrozeSync", &userFreeze, false},
      {"zombiesLaserfiedSync", &userLaserfy, false},
      {"zombiesDeflectedSync", &userDeflect, false},
      {"zombiesHealedSync", &userHeal, false}}},
};

const UploadGroup* groupFor(const std::string& path) {
    for (const UploadGroup& group : kUploadGroups) {
        if (path == group.path) return &group;
    }
    return nullptr;
}

// An element of a request's "data": a number, or the decimal text of one.
bool figureOf(engine::Ref* element, int* figure) {
    if (auto* number = engine::dynamicCast<engine::Number>(element)) {
        *figure = number->intValue();
    } else if (auto* text = engine::dynamicCast<engine::String>(element)) {
        *figure = text->intValue();
    } else {
        return false;
    }
    return true;
}

bool anyCounterHeld() {
    for (const UploadGroup& group : kUploadGroups) {
        for (const OfflineCounter& counter : group.counters) {
            if (storedInt(counter.key) != 0) return true;
        }
    }
    return false;
}

// Counters that hold nothing are anyone's. Figures kept before their owner was go to
// the first user who sends them.
bool countersBelongTo(int user) {
    const int owner = storedInt(kOwnerKey);
    return owner == 0 || owner == user || !anyCounterHeld();
}

// After a confirmation: "shouldSync" tells whether anything is left to send, and
// counters that hold nothing have no owner.
void noteWhatIsHeld() {
    engine::UserDefault* store = engine::UserDefault::sharedUserDefault();
    const bool held = anyCounterHeld();
    store->setStringForKey(kShouldSyncKey, held ? "1" : "0");
    if (!held) store->setStringForKey(kOwnerKey, "");
}

// Sends one upload of the signed-in user: its "data" is the user id, then each
// counter's figure as `figureOf(counter)` gives it, as decimal text.
template <typename FigureOf>
void sendUpload(GameManager* manager, const UploadGroup& group, FigureOf figureOf) {
    engine::Array* data = engine::Array::create();
    data->addObject(engine::String::create(std::to_string(zombieUserID)));
    for (const OfflineCounter& counter : group.counters) {
        data->addObject(engine::String::create(std::to_string(figureOf(counter))));
    }
    engine::Dictionary* body = engine::Dictionary::create();
    body->setObject(data, "data");
    manager->callWebApi(group.path, GameManager::kPost, body, manager->getAccessTokenHeader());
}

}  // namespace

bool GameManager::shouldSyncOfflineData() {
    const std::string flag = engine::UserDefault::sharedUserDefault()->getStringForKey(kShouldSyncKey);
    return !flag.empty() && engine::parseInt(flag) == 1 && countersBelongTo(zombieUserID);
}

void GameManager::syncData() {
    if (!userLoggedIN()) return;
    flurryLogEvents("Sync Data Called");
    sendAcheivementsUpdate();
    uploadOfflineCounters();
}

bool GameManager::addGameToOfflineCounters() {
    if (!userLoggedIN() || !countersBelongTo(zombieUserID)) return false;
    for (const UploadGroup& group : kUploadGroups) {
        for (const OfflineCounter& counter : group.counters) {
            if (counter.bestOf) {
                storeInt(counter.key, std::max(storedInt(counter.key), *counter.gameFigure));
            } else {
                addToStoredInt(counter.key, *counter.gameFigure);
            }
        }
    }
    engine::UserDefault* store = engine::UserDefault::sharedUserDefault();
    storeInt(kOwnerKey, zombieUserID);
    store->setStringForKey(kShouldSyncKey, "1");
    store->flush();
    return true;
}

void GameManager::uploadOfflineCounters() {
    if (!userLoggedIN() || !countersBelongTo(zombieUserID)) return;
    // The client lets a request go unanswered only when it is shut down; once it
    // holds none, no upload can still be waiting.
    if (engine::HttpClient::getInstance()->pendingCount() == 0) pendingUploads.clear();
    if (storedInt(kOwnerKey) == 0 && anyCounterHeld()) {
        storeInt(kOwnerKey, zombieUserID);
        engine::UserDefault::sharedUserDefault()->flush();
    }

    for (const UploadGroup& group : kUploadGroups) {
        // Sent again only once its reply has come: the figures in flight stay in the
        // counters until confirmed.
        if (isUploadWaiting(group.path)) continue;
        sendUpload(this, group, [](const OfflineCounter& counter) { return storedInt(counter.key); });
    }
}

void GameManager::uploadFinishedGame() {
    if (!userLoggedIN()) return;
    if (addGameToOfflineCounters()) {
        uploadOfflineCounters();
        return;
    }
    // The counters keep another user's figures for them: this game goes on its own.
    for (const UploadGroup& group : kUploadGroups) {
        sendUpload(this, group, [](const OfflineCounter& counter) { return *counter.gameFigure; });
    }
}

void GameManager::noteUploadSent(const std::string& path, engine::Dictionary* body, engine::Ref* request) {
    const UploadGroup* group = groupFor(path);
    auto* data = body ? engine::dynamicCast<engine::Array>(body->objectForKey("data")) : nullptr;
    if (!group || !data || data->count() < 1 + group->counters.size()) return;

    PendingUpload upload{request, path, 0, {}};
    if (!figureOf(data->objectAtIndex(0), &upload.userId)) return;
    for (std::size_t i = 0; i < group->counters.size(); ++i) {
        int figure = 0;
        if (!figureOf(data->objectAtIndex(i + 1), &figure)) return;
        upload.figures.push_back(figure);
    }
    pendingUploads.push_back(std::move(upload));
}

void GameManager::settleUpload(const std::string& path, bool confirmed) {
    const auto answered = std::find_if(pendingUploads.begin(), pendingUploads.end(), [&](const PendingUpload& upload) {
        return upload.request.get() == answeredRequest && upload.path == path;
    });
    // A reply to no upload of ours carries nothing to settle.
    if (answered == pendingUploads.end()) return;
    const PendingUpload upload = std::move(*answered);
    pendingUploads.erase(answered);
    if (!confirmed || !countersBelongTo(upload.userId)) return;

    const UploadGroup& group = *groupFor(path);
    for (std::size_t i = 0; i < group.counters.size(); ++i) {
        const OfflineCounter& counter = group.counters[i];
        const int held = storedInt(counter.key);
        const int carried = upload.figures[i];
        // A best of games later than the upload's is still to be sent.
        const int left = counter.bestOf ? (held == carried ? 0 : held)
                                        : clampToInt(std::max(0LL, static_cast<long long>(held) - carried));
        storeInt(counter.key, left);
    }
    noteWhatIsHeld();
    engine::UserDefault::sharedUserDefault()->flush();
}

bool GameManager::isUploadWaiting(const std::string& path) const {
    return std::any_of(pendingUploads.begin(), pendingUploads.end(),
                       [&](const PendingUpload& upload) { return upload.path == path; });
}
