/*
 * Plays out what happens to a player's figures when uploads wait, fail or cross each other: the
 * counters kept in the user store, the requests sent from them, and what a confirmed reply takes
 * away again. A test fills the game globals or the store, has the GameManager count or send, lets
 * answerAll deliver the replies of a loopback server, then compares the counters, the sync flag
 * and the owner. Globals, store, request log and host call recorder are shared by the whole
 * process, so SetUp brings them to a known state and TearDown undoes it. Checks on sent requests
 * read a log that empties itself, so their order within a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/services/HostCallRecorder.h"
#include "Classes/services/RequestLog.h"
#include "Classes/services/ServerAddresses.h"
#include "Classes/services/StoredNumber.h"
#include "engine/base/Values.h"
#include "engine/services/HttpClient.h"
#include "engine/services/JsonConverter.h"
#include "engine/services/UserDefault.h"
#include "tests/support/LoopbackFixture.h"
#include "tests/support/LoopbackServer.h"

namespace {

using testsupport::LoopbackServer;
using testsupport::RecordedRequest;
using Lines = std::vector<std::string>;

// Joined in front of a path to script a reply or to find a request. The first test cuts it off by
// its length, which holds as long as every target begins with it.
const char* const kApi = "/harrowdale/index.php/";
const char* const kToken = "tok-42";
// The reply that settles an upload. It takes both this resp_code and a good HTTP status: the same
// body under status 500 leaves the counters alone.
const char* const kConfirmed = R"({"resp_code":1,"resp_det":"ok"})";
const char* const kScore = "user/addUserScore";
const char* const kCoins = "user/updCoinsAndCrystals";
const char* const kKills = "user/addUserKillStreak";
// Compared as a whole with the paths sent, so the order here is part of what the tests demand.
const Lines kUploads = {kScore, kCoins, kKills};
// What follows a confirmed kill upload, in the order sent. After an unconfirmed one none of these
// may appear.
const Lines kRefresh = {"user/getUserRank", "user/getUserAchievements", "user/getUserGameData", "user/getUserScore",
                        "user/getUserKillStreak"};

GameManager* manager() { return GameManager::sharedGameManager(); }
engine::UserDefault* store() { return engine::UserDefault::sharedUserDefault(); }
engine::HttpClient* client() { return engine::HttpClient::getInstance(); }

// The offline counters in the order the uploads carry them.
const std::vector<Lines> kCounterGroups = {
    {"maxScoreSync", "totalScoreSync", "maxFriendSync", "totalFriendSync"},
    {"coinsSyncUsed", "coinsSync", "diamondsSyncUsed", "diamondsSync"},
    {"zombiesSlicedSync", "zombiesBurntSync", "zombiesFrozeSync", "zombiesLaserfiedSync", "zombiesDeflectedSync",
     "zombiesHealedSync"},
};

// What one game adds, in the same order: best score, score, best friends, friends |
// coins used, earned, crystals used, earned | the six kills.
struct Game {
    // Tests fill this by position, so moving a field silently changes the meaning of every game
    // written in them. Fields left out become 0.
    int score, friends;
    int coinsSpent, coinsEarned, crystalsSpent, crystalsEarned;
    int sliced, burnt, frozen, laserfied, deflected, healed;
};

// Writes all twelve globals at once, so no figure of an earlier game stays behind; called with {}
// it sets them all to 0.
void setGameGlobals(const Game& game) {
    totalScore = game.score;
    totalFriendsSaved = game.friends;
    coinsUsed = game.coinsSpent;
    coinsBonusCollected = game.coinsEarned;
    crystalsUsed = game.crystalsSpent;
    crystalBonusCollected = game.crystalsEarned;
    userSliced = game.sliced;
    userBurn = game.burnt;
    userFreeze = game.frozen;
    userLaserfy = game.laserfied;
    userDeflect = game.deflected;
    userHeal = game.healed;
}

// "score 100 100 3 3; coins 10 4 3 1; kills 1 2 3 4 5 6"
std::string counters() {
    // Runs parallel to kCounterGroups by index: a group added there needs a name here, or the loop
    // reads past the end.
    const char* const names[] = {"score", "coins", "kills"};
    std::string text;
    for (std::size_t group = 0; group < kCounterGroups.size(); ++group) {
        if (!text.empty()) text += "; ";
        text += names[group];
        // Goes through storedInt, so a counter that was never stored shows up as 0, just like one
        // that was settled.
        for (const std::string& key : kCounterGroups[group]) text += " " + std::to_string(storedInt(key));
    }
    return text;
}

// The "data" of a request body as its JSON text.
std::string dataOf(const std::string& body) {
    // A body that does not parse becomes a text no expected value equals, so the test fails on a
    // readable comparison instead of following a null pointer.
    auto* parsed = engine::JsonConverter::dictionaryFromJson(body);
    return parsed ? engine::JsonConverter::jsonFromObject(parsed->objectForKey("data")) : "<not a JSON object>";
}

// A signed-in user 42 with empty offline counters; the game server is a loopback
// server of the test's own that confirms every upload.
class OfflineSyncTest : public testsupport::LoopbackFixture {
protected:
    // The base fixture comes first because server_ is used right after it. The old address is read
    // before it is replaced, and the logs are cleared last so that nothing done here counts as the
    // test's own.
    void SetUp() override {
        LoopbackFixture::SetUp();
        savedBase_ = serverBaseAddress();
        setServerBaseAddress(server_->url(""));
        for (const std::string& path : kUploads) replyTo(path, 200, kConfirmed);

        signIn(42);
        setGameGlobals({});
        store()->setStringForKey("uat", kToken);
        store()->setStringForKey("shouldSync", "0");
        // The manager keeps achievements in memory; they have to be read again now that the test's
        // own store is in place.
        manager()->loadAcheivements();
        RequestLog::shared().clear();
        HostCallRecorder::shared().reset();
    }

    // Puts the address and globals back while the fixture still stands. The achievements are
    // loaded only after the base has torn down, since before that they would come from the test's
    // store.
    void TearDown() override {
        setServerBaseAddress(savedBase_);
        loggedIn = 0;
        zombieUserID = 0;
        setGameGlobals({});
        HostCallRecorder::shared().reset();
        LoopbackFixture::TearDown();
        // Back on the achievements of the default store.
        manager()->loadAcheivements();
    }

    static void signIn(int user) {
        loggedIn = 1;
        zombieUserID = user;
    }

    // Returns whether the game was counted. The globals are set even when the manager refuses it.
    static bool addGame(const Game& game) {
        setGameGlobals(game);
        return manager()->addGameToOfflineCounters();
    }

    void replyTo(const std::string& path, int status, const std::string& body) {
        // Calling this again for the same path replaces the earlier reply, which is how a test
        // turns a refusing server into a confirming one.
        server_->reply(kApi + path, testsupport::scriptedReply(status, body));
    }

    // The paths of the requests sent since the last call, in order.
    static Lines sentPaths() {
        Lines paths;
        // Taking the entries empties the log, so every check is also a reset. The tag is the path
        // without the kApi prefix.
        for (const RequestLog::Entry& entry : RequestLog::shared().takeEntries()) paths.push_back(entry.tag);
        return paths;
    }

    // The "data" of every upload of `path` that reached the server, in order.
    Lines uploadsOf(const std::string& path) const {
        Lines bodies;
        // Unlike the request log, the server's list is not emptied by reading: uploads from
        // earlier steps of the same test are still in it.
        for (const RecordedRequest& request : server_->requests()) {
            if (request.target == kApi + path) bodies.push_back(dataOf(request.body));
        }
        return bodies;
    }

    std::string flag() const { return store()->getStringForKey("shouldSync"); }
    // Empty while no user's figures are held; otherwise the id of the user whose games were
    // counted.
    std::string owner() const { return store()->getStringForKey("syncOwner"); }

    std::string savedBase_;
};

TEST_F(OfflineSyncTest, SyncReportsTheAchievementsThenUploadsTheCountersAsTexts) {
    store()->setStringForKey("shouldSync", "1");
    store()->setStringForKey("coinsSync", "30");
    store()->setStringForKey("diamondsSync", "2");
    // Entry "3" is reported as the number 3, while the "DATA" entry is not sent at all: the body
    // expected below is [42,3].
    store()->setStringForKey("userAcheivementsOnline", R"({"DATA":"TEST","3":"1"})");
    manager()->loadAcheivements();
    ASSERT_TRUE(manager()->shouldSyncOfflineData());

    manager()->syncData();
    ASSERT_TRUE(answerAll());

    const std::vector<RecordedRequest> requests = server_->requests();
    Lines targets;
    for (const RecordedRequest& request : requests) targets.push_back(request.target.substr(std::string(kApi).size()));
    // The kill upload's confirmation brings the profile back, in its order.
    Lines expected = {"user/addUsersAchievements", kScore, kCoins, kKills};
    expected.insert(expected.end(), kRefresh.begin(), kRefresh.end());
    // Has to be an ASSERT: the lines below index into the requests and rely on there being nine of
    // them.
    ASSERT_EQ(targets, expected);
    EXPECT_EQ(dataOf(requests[0].body), "[42,3]");
    EXPECT_EQ(dataOf(requests[1].body), R"(["42","0","0","0","0"])");
    // The user comes first, then the group in its stored order: used 0, earned 30, used 0, earned
    // 2. Every figure travels as a text, unlike the numbers in the achievements body.
    EXPECT_EQ(dataOf(requests[2].body), R"(["42","0","30","0","2"])");
    EXPECT_EQ(dataOf(requests[3].body), R"(["42","0","0","0","0","0","0"])");
    // Requests 4 to 8 are the profile refresh, which carries nothing but the user.
    for (std::size_t i = 4; i < requests.size(); ++i) EXPECT_EQ(dataOf(requests[i].body), R"(["42"])");
    for (const RecordedRequest& request : requests) EXPECT_EQ(request.header("uat"), kToken) << request.target;

    const std::vector<HostCall> calls(HostCallRecorder::shared().calls().begin(),
                                      HostCallRecorder::shared().calls().end());
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].name, "logEvent");
    EXPECT_EQ(calls[0].arguments, std::vector<HostCall::Argument>{std::string("Sync Data Called")});
    EXPECT_EQ(calls[1].name, "sendAchievementUpdateGoogle");

    EXPECT_EQ(counters(), "score 0 0 0 0; coins 0 0 0 0; kills 0 0 0 0 0 0");
    EXPECT_EQ(flag(), "0");
    EXPECT_FALSE(manager()->shouldSyncOfflineData());
}

TEST_F(OfflineSyncTest, SignedOutNothingIsSentOrCounted) {
    store()->setStringForKey("shouldSync", "1");
    store()->setStringForKey("coinsSync", "30");
    // The user id stays 42, so it is the login flag alone that has to hold everything back.
    loggedIn = 0;

    manager()->syncData();
    manager()->uploadOfflineCounters();
    EXPECT_FALSE(addGame({100, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));

    EXPECT_EQ(client()->pendingCount(), 0u);
    EXPECT_TRUE(sentPaths().empty());
    EXPECT_TRUE(HostCallRecorder::shared().calls().empty());
    // The 30 coins stored beforehand are still there: a refused sync neither sends nor drops them.
    EXPECT_EQ(counters(), "score 0 0 0 0; coins 0 30 0 0; kills 0 0 0 0 0 0");
}

// Two games, the second over while the first one's uploads wait, and a sync in
// between: the server gets every figure once.
TEST_F(OfflineSyncTest, FiguresAreNeitherLostNorDoubledAcrossTwoGamesAndASync) {
    // From empty counters, best and total both become the game's own figure: score 100 and 100,
    // friends 3 and 3.
    ASSERT_TRUE(addGame({100, 3, 10, 4, 3, 1, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(counters(), "score 100 100 3 3; coins 10 4 3 1; kills 1 2 3 4 5 6");
    EXPECT_EQ(flag(), "1");
    EXPECT_EQ(owner(), "42");
    manager()->uploadOfflineCounters();  // as the game over does

    ASSERT_TRUE(addGame({50, 5, 0, 7, 0, 2, 1, 0, 0, 0, 0, 1}));
    // Bests take the larger value, the rest add up: best score max(100, 50) = 100, score 100 + 50
    // = 150, best friends max(3, 5) = 5, friends 3 + 5 = 8, coins earned 4 + 7 = 11.
    EXPECT_EQ(counters(), "score 100 150 5 8; coins 10 11 3 3; kills 2 2 3 4 5 7");
    RequestLog::shared().clear();
    manager()->syncData();  // the menu opens before the replies are in
    EXPECT_TRUE(sentPaths().empty()) << "a group in flight was sent again";

    ASSERT_TRUE(answerAll());
    // The first game is settled; the best score sent is the best still held, so it
    // clears; the best friends held is the second game's and stays to be sent.
    EXPECT_EQ(counters(), "score 0 50 5 5; coins 0 7 0 2; kills 1 0 0 0 0 1");
    EXPECT_EQ(flag(), "1");
    EXPECT_TRUE(manager()->shouldSyncOfflineData());

    manager()->syncData();
    ASSERT_TRUE(answerAll());
    // Over both uploads the totals match the two games: score 100 + 50 = 150, friends 3 + 5 = 8.
    EXPECT_EQ(uploadsOf(kScore), (Lines{R"(["42","100","100","3","3"])", R"(["42","0","50","5","5"])"}));
    EXPECT_EQ(uploadsOf(kCoins), (Lines{R"(["42","10","4","3","1"])", R"(["42","0","7","0","2"])"}));
    EXPECT_EQ(uploadsOf(kKills), (Lines{R"(["42","1","2","3","4","5","6"])", R"(["42","1","0","0","0","0","1"])"}));
    EXPECT_EQ(counters(), "score 0 0 0 0; coins 0 0 0 0; kills 0 0 0 0 0 0");
    EXPECT_EQ(flag(), "0");
    // The owner goes together with the last figure, which frees the counters for another user.
    EXPECT_EQ(owner(), "");
}

// The game over may also send its own game alone; the counters settle just the same.
TEST_F(OfflineSyncTest, AGameUploadedOnItsOwnIsSettledToo) {
    store()->setStringForKey("totalScoreSync", "70");  // an earlier game still to be sent
    store()->setStringForKey("maxScoreSync", "70");
    // On top of the 70 held, this gives best score 70, total 70 + 40 = 110, and 2 for both friend
    // counters.
    ASSERT_TRUE(addGame({40, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    engine::Array* data = engine::Array::create();
    for (const char* figure : {"42", "40", "40", "2", "2"}) data->addObject(engine::String::create(figure));
    engine::Dictionary* body = engine::Dictionary::create();
    body->setObject(data, "data");
    // Bypasses uploadOfflineCounters, so settling has to work from the figures in the confirmed
    // request itself.
    manager()->callWebApi(kScore, GameManager::kPost, body, manager()->getAccessTokenHeader());
    ASSERT_TRUE(answerAll());

    // Total 110 - 40 = 70. The best of 70 is not the 40 that was sent, so it stays, while both
    // friend counters match and clear.
    EXPECT_EQ(counters(), "score 70 70 0 0; coins 0 0 0 0; kills 0 0 0 0 0 0");
    EXPECT_EQ(flag(), "1");
}

TEST_F(OfflineSyncTest, AnUnconfirmedUploadChangesNothingAndIsSentAgain) {
    const struct {
        const char* name;
        int status;
        const char* body;
    } cases[] = {
        {"status 500", 500, kConfirmed},
        {"resp_code 0", 200, R"({"resp_code":0,"resp_det":"busy"})"},
        {"an HTML page", 200, "<html>maintenance</html>"},
    };
    // One game serves all three cases, since none of them may change the counters.
    ASSERT_TRUE(addGame({100, 3, 10, 4, 3, 1, 1, 2, 3, 4, 5, 6}));
    const std::string held = counters();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& path : kUploads) replyTo(path, c.status, c.body);
        RequestLog::shared().clear();
        manager()->syncData();
        // In the second and third case this also shows that the failed upload before it no longer
        // counts as in flight.
        EXPECT_EQ(sentPaths(), kUploads);
        ASSERT_TRUE(answerAll());

        EXPECT_EQ(counters(), held);
        EXPECT_EQ(flag(), "1");
        EXPECT_TRUE(sentPaths().empty()) << "an unconfirmed kill upload refreshed the profile";
    }
    EXPECT_EQ(uploadsOf(kKills), Lines(3, R"(["42","1","2","3","4","5","6"])"));
}

// After one user signs out and another signs in, the first one's figures wait for
// the first one.
TEST_F(OfflineSyncTest, TheCountersAreSentOnlyForTheirOwner) {
    // Refused on purpose, so that user 42's figures are still held when the user changes.
    for (const std::string& path : kUploads) replyTo(path, 500, "");
    ASSERT_TRUE(addGame({100, 3, 10, 4, 3, 1, 1, 2, 3, 4, 5, 6}));
    manager()->uploadOfflineCounters();
    ASSERT_TRUE(answerAll());
    const std::string usersFigures = counters();
    // The server confirms again from here on, so only the ownership can keep the figures back.
    for (const std::string& path : kUploads) replyTo(path, 200, kConfirmed);

    signIn(77);
    EXPECT_FALSE(manager()->shouldSyncOfflineData());
    RequestLog::shared().clear();
    manager()->syncData();
    EXPECT_TRUE(sentPaths().empty());
    // Counting this game would mix two users' figures under one owner, so it is refused.
    EXPECT_FALSE(addGame({5, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Another user's own upload, confirmed, takes nothing from them.
    engine::Array* data = engine::Array::create();
    for (const char* figure : {"77", "5", "5", "1", "1"}) data->addObject(engine::String::create(figure));
    engine::Dictionary* body = engine::Dictionary::create();
    body->setObject(data, "data");
    // The body names user 77 while the counters belong to 42, so its confirmation must not
    // subtract 5 from the 100 held.
    manager()->callWebApi(kScore, GameManager::kPost, body, manager()->getAccessTokenHeader());
    ASSERT_TRUE(answerAll());
    EXPECT_EQ(counters(), usersFigures);
    EXPECT_EQ(owner(), "42");

    signIn(42);
    EXPECT_TRUE(manager()->shouldSyncOfflineData());
    manager()->syncData();
    ASSERT_TRUE(answerAll());
    // Looks at the last upload only: the server also recorded the refused one and user 77's own.
    EXPECT_EQ(uploadsOf(kScore).back(), R"(["42","100","100","3","3"])");
    EXPECT_EQ(counters(), "score 0 0 0 0; coins 0 0 0 0; kills 0 0 0 0 0 0");
    EXPECT_EQ(owner(), "");

    // Emptied, the counters take anyone's game.
    signIn(77);
    EXPECT_TRUE(addGame({5, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(owner(), "77");
}

// Leading blanks, leading zeros and trailing characters do not matter, as " 1", "01" and "1x" all
// read as 1. The number itself must be 1: "2" is no, and "yes" has no number to read.
TEST_F(OfflineSyncTest, ShouldSyncReadsTheFlagAsANumber) {
    const struct {
        const char* stored;
        bool sync;
    } cases[] = {{"", false},  {"0", false}, {"1", true},  {" 1", true},
                 {"01", true}, {"1x", true}, {"2", false}, {"yes", false}};
    for (const auto& c : cases) {
        store()->setStringForKey("shouldSync", c.stored);
        EXPECT_EQ(manager()->shouldSyncOfflineData(), c.sync) << '"' << c.stored << '"';
    }
}

// Shutting the client down drops its requests unanswered; their uploads no longer wait.
TEST_F(OfflineSyncTest, AnUploadTheClientDroppedIsSentAgain) {
    ASSERT_TRUE(addGame({100, 3, 10, 4, 3, 1, 1, 2, 3, 4, 5, 6}));
    manager()->uploadOfflineCounters();
    // If the dropped uploads still counted as in flight, the next call would skip all three groups
    // and the figures would never leave.
    client()->shutdown();
    RequestLog::shared().clear();

    manager()->uploadOfflineCounters();
    EXPECT_EQ(sentPaths(), kUploads);
    ASSERT_TRUE(answerAll());
    EXPECT_EQ(counters(), "score 0 0 0 0; coins 0 0 0 0; kills 0 0 0 0 0 0");
}

}  // namespace
