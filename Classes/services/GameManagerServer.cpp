/*
 * Takes in the server's replies, checks their shape and copies their figures to the user defaults,
 * some also to the globals that hold lifetime totals. The profile handlers check all they need
 * before the first write, so a malformed reply leaves the stored values as they were. The upload
 * handlers pass their outcome to settleUpload, and a confirmed kill upload goes on to
 * refreshUserProfile, which asks for the profile anew.
 */
#include "Classes/services/GameManager.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "Classes/services/GameGlobals.h"
#include "Classes/services/ServerReply.h"
#include "Classes/services/StoredNumber.h"
#include "engine/base/Values.h"
#include "engine/services/JsonConverter.h"
#include "engine/services/Log.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/UserDefault.h"

namespace {

const char* const kReplyError = "RESP RECEIVED with error";

// The five profile requests, in the order they are sent.
const char* const kProfilePaths[] = {
    "user/getUserRank",  "user/getUserAchievements", "user/getUserGameData",
    "user/getUserScore", "user/getUserKillStreak",
};

// One number of a reply list: the element at `index` goes to the stored `key` and,
// when set, to `global`.
struct ReplyFigure {
    const char* key;
    std::size_t index;
    int* global;
};

// Stores every figure, or none when the list is not an array of numbers at each
// index named; true when they were stored.
bool storeFigures(engine::Ref* list, std::initializer_list<ReplyFigure> figures) {
    // The first pass only reads and the second only writes. A game data row with numbers at 0 to 4
    // but none at 5 therefore fails on "multiplier" before any coins are stored. A text such as
    // "12" is no engine::Number and fails the list too.
    std::vector<int> values;
    for (const ReplyFigure& figure : figures) {
        auto* number = engine::dynamicCast<engine::Number>(elementAt(list, figure.index));
        if (!number) return false;
        values.push_back(number->intValue());  // clamped to the int range, then truncated
    }
    std::size_t next = 0;
    for (const ReplyFigure& figure : figures) {
        const int value = values[next++];
        storeInt(figure.key, value);
        if (figure.global) *figure.global = value;
    }
    return true;
}

// The achievements reply's list of earned ids, or null when any of it is not a text.
engine::Array* earnedIds(engine::Ref* payload) {
    auto* ids = engine::dynamicCast<engine::Array>(elementAt(payload, 1));
    if (!ids) return nullptr;
    // All ids are checked here, so the caller can use the cast to String without a test. An empty
    // list passes and means that nothing is earned.
    for (engine::Ref* id : *ids) {
        if (!engine::isString(id)) return nullptr;
    }
    return ids;
}

void flushStore() { engine::UserDefault::sharedUserDefault()->flush(); }

}  // namespace

// The payload is keyed by user id: for user 42 the entry is the list under "42", with the name at
// index 1 and numbers around it.
void GameManager::responseRecievedUserRank(engine::Ref* object) {
    engine::Ref* payload = successfulPayload(object);
    auto* ranks = engine::dynamicCast<engine::Dictionary>(payload);
    engine::Ref* entry = ranks ? ranks->objectForKey(std::to_string(zombieUserID)) : nullptr;
    auto* name = engine::dynamicCast<engine::String>(elementAt(entry, 1));
    // The name is tested first because storeFigures already writes; a reply without a name stops
    // before anything is stored.
    if (!name || !storeFigures(entry, {{"zombieRank", 0, nullptr},
                                       {"maxScore", 2, nullptr},
                                       {"maxFriend", 4, nullptr},
                                       {"totalScore", 3, nullptr},
                                       {"totalFriend", 5, nullptr}})) {
        engine::log("%s", kReplyError);
        return;
    }
    engine::UserDefault::sharedUserDefault()->setStringForKey("name", name->getString());
    flushStore();
}

// The payload's first element is the row. A row of 3, 1, 2, 500, 20, 4 gives puLimit 3,
// lastBackground 1, lastCharacter 2, coins 500, diamonds 20 and multiplier 4.
void GameManager::responseRecievedGameData(engine::Ref* object) {
    engine::Ref* row = elementAt(successfulPayload(object), 0);
    if (!storeFigures(row, {{"lastCharacter", 2, nullptr},
                            {"lastBackground", 1, nullptr},
                            {"puLimit", 0, nullptr},
                            {"coins", 3, nullptr},
                            {"diamonds", 4, nullptr},
                            {"multiplier", 5, nullptr}})) {
        engine::log("%s", kReplyError);
        return;
    }
    flushStore();
    // Posted after the writes, so an observer that reads the store finds the new figures.
    engine::NotificationCenter::sharedNotificationCenter()->postNotification("updateStoreLabel");
}

// Writes four keys that the rank handler writes too, but from other indexes: totalScore is at 0
// here and at 3 there. Whichever reply is handled last stands.
void GameManager::responseRecievedUserScore(engine::Ref* object) {
    if (!storeFigures(successfulPayload(object), {{"maxScore", 1, nullptr},
                                                  {"maxFriend", 3, nullptr},
                                                  {"totalScore", 0, nullptr},
                                                  {"totalFriend", 2, &userFriendsTotal}})) {
        engine::log("%s", kReplyError);
        return;
    }
    flushStore();
}

// The globals set here are the lifetime part of the counts in checkAcheivements. With 45 sliced
// from the server and 5 in this game the count is 50, which reaches ids 15 to 17.
void GameManager::responseRecievedKillStreak(engine::Ref* object) {
    if (!storeFigures(successfulPayload(object), {{"zombiesSliced", 0, &userSlicedTotal},
                                                  {"zombiesBurnt", 1, &userBurnTotal},
                                                  {"zombiesFroze", 2, &userFreezeTotal},
                                                  {"zombiesLaserfied", 3, &userLaserfyTotal},
                                                  {"zombiesDeflected", 4, &userDeflectTotal},
                                                  {"zombiesHealed", 5, &userHealTotal}})) {
        engine::log("%s", kReplyError);
        return;
    }
    flushStore();
}

// The server's list replaces the signed-in user's stored set whole.
void GameManager::responseRecievedUserAchievments(engine::Ref* object) {
    engine::Array* ids = earnedIds(successfulPayload(object));
    if (!ids) {
        engine::log("%s", kReplyError);
        // Nothing was written, so this reads the set already stored for the profile in use back
        // into memory.
        loadAcheivements();
        return;
    }
    // Built afresh, not merged: ids "3" and "7" give a set with just those two beside its "DATA"
    // entry, and an id sent twice is kept once.
    engine::Dictionary* earned = achievementSetWithNothingEarned();
    for (engine::Ref* id : *ids) {
        earned->setObject(engine::String::create("1"), engine::dynamicCast<engine::String>(id)->getString());
    }
    engine::UserDefault* store = engine::UserDefault::sharedUserDefault();
    // The key is spelled out instead of picked by profileKey, so the list goes there whichever
    // profile is in use.
    store->setStringForKey("userAcheivementsOnline", engine::JsonConverter::jsonFromObject(earned));
    store->flush();
    // Must follow the write, since it fills acheivementsDic from the store.
    loadAcheivements();
    engine::NotificationCenter::sharedNotificationCenter()->postNotification("updateAchievements");
}

void GameManager::responseRecievedAddScore(engine::Ref* object) {
    settleUpload("user/addUserScore", isSuccessfulReply(object));
}

void GameManager::responseRecievedAddCoins(engine::Ref* object) {
    settleUpload("user/updCoinsAndCrystals", isSuccessfulReply(object));
}

// A confirmed kill upload also brings the whole profile back from the server.
void GameManager::responseRecievedAddKillStreak(engine::Ref* object) {
    const bool confirmed = isSuccessfulReply(object);
    settleUpload("user/addUserKillStreak", confirmed);
    // Asked for only after a confirmed upload, because the replies overwrite the stored lifetime
    // totals with the server's.
    if (confirmed) refreshUserProfile();
}

void GameManager::refreshUserProfile() {
    engine::Array* data = engine::Array::create();
    data->addObject(engine::String::create(std::to_string(zombieUserID)));
    engine::Dictionary* body = engine::Dictionary::create();
    body->setObject(data, "data");
    // One body serves all five calls, as callWebApi turns it into JSON text for each request.
    for (const char* path : kProfilePaths) callWebApi(path, kPost, body, getAccessTokenHeader());
}
