// Hands arbitrary replies to the game's reply handlers, as the HTTP client would
// after a request to its server or to the picture store, and checks what they
// stored.
//
// An input is a first line "TAG FLAGS", then the reply's body. TAG is a request's
// tag (a server path, or "imagDownload" for the picture); FLAGS is a digit, the
// sum of 1 when the exchange succeeded with status 200, 2 when a user is signed
// in, and 4 when a failure came with status 500 rather than none.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "engine/base/Values.h"
#include "engine/services/HttpClient.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"
#include "engine/services/JsonConverter.h"
#include "engine/services/UserDefault.h"
#include "fuzz/FuzzGame.h"

namespace {

const std::string kTags[] = {
    "user/getUserGameData",
    "user/getUserScore",
    "user/getUserKillStreak",
    "user/getUserAchievements",
    "user/getUserRank",
    "user/addUserScore",
    "user/updCoinsAndCrystals",
    "user/addUserKillStreak",
    "user/addUsersAchievements",
    "user/signin",
    "user/signup",
    "user/signout",
    "friends/list_",
    "friends/pending",
    "friends/update",
    "search/usersByDispName",
    "imagDownload",
};

// What the handlers store as numbers: each must read back as decimal text.
const char* const kNumberKeys[] = {
    "zombieRank",
    "maxScore",
    "maxFriend",
    "totalScore",
    "totalFriend",
    "lastCharacter",
    "lastBackground",
    "puLimit",
    "coins",
    "diamonds",
    "multiplier",
    "zombiesSliced",
    "zombiesBurnt",
    "zombiesFroze",
    "zombiesLaserfied",
    "zombiesDeflected",
    "zombiesHealed",
    "uid",
    "eid",
    "shouldSync",
    "maxScoreSync",
    "totalScoreSync",
    "maxFriendSync",
    "totalFriendSync",
    "coinsSync",
    "diamondsSync",
    "coinsSyncUsed",
    "diamondsSyncUsed",
    "zombiesSlicedSync",
    "zombiesBurntSync",
    "zombiesFrozeSync",
    "zombiesLaserfiedSync",
    "zombiesDeflectedSync",
    "zombiesHealedSync",
};

bool isDecimal(const std::string& text) {
    std::size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

[[noreturn]] void fail(const std::string& key, const std::string& value) {
    std::fprintf(stderr, "a handler stored \"%s\" = \"%s\"\n", key.c_str(), value.c_str());
    std::abort();
}

void checkStored() {
    engine::UserDefault* store = engine::UserDefault::sharedUserDefault();
    for (const char* key : kNumberKeys) {
        const std::string value = store->getStringForKey(key);
        if (!value.empty() && !isDecimal(value)) fail(key, value);
    }
    const std::string earned = store->getStringForKey("userAcheivementsOnline");
    if (!earned.empty() && !engine::JsonConverter::dictionaryFromJson(earned)) fail("userAcheivementsOnline", earned);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = input.find('\n');
    const std::size_t space = input.find(' ');
    if (lineEnd == std::string::npos || space + 2 != lineEnd) return 0;
    const std::string tag = input.substr(0, space);
    const int flags = input[space + 1] - '0';
    if (std::find(std::begin(kTags), std::end(kTags), tag) == std::end(kTags) || flags < 0 || flags > 7) return 0;

    fuzz::bootedGame();
    loggedIn = flags & 2 ? 1 : 0;
    zombieUserID = loggedIn ? 42 : 0;
    GameManager* manager = GameManager::sharedGameManager();
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setTag(tag);
    engine::HttpResponse* response = engine::HttpResponse::create(request);
    const bool succeed = flags & 1;
    response->setSucceed(succeed);
    response->setResponseCode(succeed ? 200 : flags & 4 ? 500 : 0);
    response->setResponseData(input.substr(lineEnd + 1));
    if (!succeed) response->setErrorBuffer(flags & 4 ? "HTTP status 500" : "Failed to connect");
    if (tag == "imagDownload") {
        manager->imageRecieved(engine::HttpClient::getInstance(), response);
    } else {
        manager->httpResponseCallBack(engine::HttpClient::getInstance(), response);
    }
    fuzz::settle();
    checkStored();
    return 0;
}
