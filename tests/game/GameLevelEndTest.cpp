// The game over: what it stores for a guest and for a signed-in player, the coins
// a game earns, the leaderboards, and the uploads of a signed-in game against a
// loopback server, through failures and a following game.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Classes/play/GameLevel.h"
#include "Classes/play/GameOverScene.h"
#include "Classes/play/PowerUpsLayer.h"
#include "Classes/play/ReviveLayer.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/services/HostCallRecorder.h"
#include "Classes/services/RequestLog.h"
#include "Classes/services/ServerAddresses.h"
#include "Classes/services/StoredNumber.h"
#include "engine/base/Values.h"
#include "engine/scene/ColourLayer.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scheduler.h"
#include "engine/services/HttpClient.h"
#include "engine/services/JsonConverter.h"
#include "engine/services/UserDefault.h"
#include "tests/support/LevelFixture.h"
#include "tests/support/LoopbackServer.h"

namespace {

using testsupport::LoopbackServer;
using testsupport::RecordedRequest;
using testsupport::ScriptedReply;
using testsupport::storedSetting;
using Lines = std::vector<std::string>;

// Path prefix shared by the requests. UploadServer registers its handlers under it, and pathsAsked
// cuts it off again so that expectations can use the short paths.
const char* const kApi = "/harrowdale/index.php/";
// The reply body that counts as a confirmation. After it the tests expect the sent figures to be
// gone from the offline counters.
const char* const kConfirmed = R"({"resp_code":1,"resp_det":"ok"})";
const char* const kScore = "user/addUserScore";
const char* const kCoins = "user/updCoinsAndCrystals";
const char* const kKills = "user/addUserKillStreak";
// Listed in the order in which a game over sends them. UploadServer also loops over this list to
// register one handler per path.
const Lines kUploads = {kScore, kCoins, kKills};
// The offline counters, in the order the uploads carry them.
const char* const kCounterKeys[] = {
    "maxScoreSync",     "totalScoreSync",       "maxFriendSync",        "totalFriendSync",   "coinsSyncUsed",
    "coinsSync",        "diamondsSyncUsed",     "diamondsSync",         "zombiesSlicedSync", "zombiesBurntSync",
    "zombiesFrozeSync", "zombiesLaserfiedSync", "zombiesDeflectedSync", "zombiesHealedSync"};
// Same order as Game::kills, so index i means the same kind of kill in both. The bare word is the
// signed-in player's key and the word with "Guest" added is the guest's key.
const char* const kKillWords[] = {"zombiesSliced",    "zombiesBurnt",     "zombiesFroze",
                                  "zombiesLaserfied", "zombiesDeflected", "zombiesHealed"};

// One game's own figures; the coins it earns are the game over's to draw.
struct Game {
    int score, friends;
    int coinsSpent, crystalsSpent, crystalsEarned;
    int kills[6];  // sliced, burnt, frozen, laserfied, deflected, healed
};

// Writes the figures straight into the globals that the game over reads. It has to run after the
// level has opened, because the level's set-up puts totalScore and totalFriendsSaved back to zero.
void setGameFigures(const Game& game) {
    totalScore = game.score;
    totalFriendsSaved = game.friends;
    coinsUsed = game.coinsSpent;
    crystalsUsed = game.crystalsSpent;
    crystalBonusCollected = game.crystalsEarned;
    // The order must match Game::kills, since the loop below pairs the two by index. With kills
    // {1, 2, 3, 4, 5, 6}, userLaserfy gets 4 and userDeflect gets 5.
    int* const counters[] = {&userSliced, &userBurn, &userFreeze, &userLaserfy, &userDeflect, &userHeal};
    for (int i = 0; i < 6; ++i) *counters[i] = game.kills[i];
}

// The "data" of a request body, as texts.
Lines dataOf(const std::string& body) {
    Lines texts;
    auto* parsed = engine::JsonConverter::dictionaryFromJson(body);
    // A body that does not parse, or whose "data" is not an array, ends as an empty list, so the
    // comparison in the test fails instead of the program crashing.
    auto* data = parsed ? engine::dynamicCast<engine::Array>(parsed->objectForKey("data")) : nullptr;
    if (!data) return texts;
    for (engine::Ref* item : *data) {
        auto* text = engine::dynamicCast<engine::String>(item);
        // An element of another type gets a visible marker instead of being dropped, which keeps
        // the later figures at their own index.
        texts.push_back(text ? text->getString() : "<not a text>");
    }
    return texts;
}

// Turns expected numbers into the form that dataOf and confirmedTotals return, so {42, 3000}
// becomes {"42", "3000"} and the lists compare directly.
Lines texts(std::initializer_list<int> numbers) {
    Lines out;
    for (int n : numbers) out.push_back(std::to_string(n));
    return out;
}

// The leaderboard submissions since `mark`: board -> value.
std::map<int, int> boardsSince(std::uint64_t mark) {
    std::map<int, int> boards;
    for (const HostCall& call : HostCallRecorder::shared().callsSince(mark)) {
        if (call.name != "sendScoreUpdate") continue;
        // A second submission to the same board replaces the first, so the map holds the last
        // value sent to a board and does not show how many were sent.
        boards[std::get<int>(call.arguments[0])] = std::get<int>(call.arguments[1]);
    }
    return boards;
}

// A game server on the loopback: it confirms the three uploads unless told to fail
// them, and keeps the body of every upload it confirmed.
class UploadServer {
public:
    // The handlers capture this, so the object has to stay at one address while the server runs.
    // The fixture therefore holds it through a unique_ptr.
    UploadServer() {
        for (const std::string& path : kUploads) {
            server.handle(kApi + path, [this, path](const RecordedRequest& request) {
                ScriptedReply reply;
                // Set before the failure check, so a delay applies to failed replies as well as to
                // confirmed ones.
                reply.delay = std::chrono::milliseconds(delayMs.load());
                // A failed request returns before its body is stored. The confirmed list then
                // holds just what the client was told had arrived, which is what the exactly-once
                // check needs.
                if (failing) {
                    reply.status = 500;
                    reply.body = "down";
                    return reply;
                }
                reply.body = kConfirmed;
                // Read on the test's thread: the engine's objects belong to the main thread.
                std::lock_guard<std::mutex> lock(mutex);
                // The body is kept as raw text and parsed later in confirmedTotals, because dataOf
                // creates engine objects.
                confirmed[path].push_back(request.body);
                return reply;
            });
        }
    }

    // The confirmed uploads of `path`, summed figure by figure (or the best, for
    // the best-of figures of the score upload).
    Lines confirmedTotals(const std::string& path) {
        // Held for the whole sum, since a handler may be adding a body at the same time.
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<long long> totals;
        for (const std::string& body : confirmed[path]) {
            const Lines data = dataOf(body);
            // The first body sizes the list with zeros. Later bodies with the same number of
            // figures leave the sums untouched, so totals build up across uploads.
            totals.resize(data.size());
            // Index 0 is the user's id, for example 42, and must not be summed.
            for (std::size_t i = 1; i < data.size(); ++i) {
                const long long figure = std::stoll(data[i]);
                // In the score upload, index 1 is the best score and index 3 the best friend
                // count; adding those would be meaningless. For games of 3000 and 1200 points,
                // index 1 gives 3000 and index 2 gives 4200.
                const bool bestOf = path == kScore && (i == 1 || i == 3);
                totals[i] = bestOf ? std::max(totals[i], figure) : totals[i] + figure;
            }
        }
        Lines out;
        // Starts at 1 to leave out the user's id. If nothing was confirmed for the path the result
        // is empty, which no expected list of figures equals.
        for (std::size_t i = 1; i < totals.size(); ++i) out.push_back(std::to_string(totals[i]));
        return out;
    }

    LoopbackServer server;
    // Atomic because the test changes these switches while the handlers read them on another
    // thread. A change takes effect for requests handled after it, not for those already past the
    // check.
    std::atomic<bool> failing{false};
    std::atomic<long> delayMs{0};

private:
    std::mutex mutex;
    std::map<std::string, std::vector<std::string>> confirmed;  // the bodies, by path
};

// Runs a level against a local upload server. SetUp points the game's base address at that server
// and TearDown restores the address and the login globals, which outlive a single test. A typical
// test signs in, plays a game with finishGame, waits in answerAll and then compares the stored
// counters with what the server confirmed.
class GameLevelEndTest : public testsupport::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        uploads_ = std::make_unique<UploadServer>();
        // Must be read before the next line overwrites it, or TearDown would have no address to go
        // back to.
        savedBase_ = serverBaseAddress();
        setServerBaseAddress(uploads_->server.url(""));
        // The value that SignedInGameSendsItsRequestsInOrder expects in the "uat" header of the
        // requests.
        runner_->setSetting("uat", "tok-7");
        // Empties the log so that the guest test's check for no requests sees just what its own
        // games cause.
        RequestLog::shared().clear();
    }

    void TearDown() override {
        engine::HttpClient::getInstance()->shutdown();
        uploads_->server.stop();
        setServerBaseAddress(savedBase_);
        // The login globals are reset before the achievements are loaded again, so the shared
        // GameManager does not carry the signed-in state into the next test.
        zombieUserID = 0;
        loggedIn = 0;
        GameManager::sharedGameManager()->loadAcheivements();
        LevelFixture::TearDown();
    }

    // With one achievement earned, which the game over reports first.
    void signIn(int user) {
        // The flag, the user and the stored achievements are all set before the load, so that the
        // load runs with the player already signed in.
        loggedIn = 1;
        zombieUserID = user;
        runner_->setSetting("userAcheivementsOnline", R"({"DATA":"TEST","3":"1"})");
        GameManager::sharedGameManager()->loadAcheivements();
    }

    // Plays a game to its end with these figures; the coins it earned.
    int finishGame(const Game& game) {
        // Open, set the figures, end: the order matters because opening a level starts from fresh
        // figures. The result is -1 if the level did not open, a value that the expected rewards
        // here do not include. A game with 25 friends and 3000 points returns 3.
        GameLevel* level = openLevel();
        if (!level) return -1;
        setGameFigures(game);
        level->showGameOver();
        return coinsBonusCollected;
    }

    // Runs frames until every request has its reply.
    void answerAll() {
        engine::HttpClient* client = engine::HttpClient::getInstance();
        // The frame limit keeps a lost reply from hanging the test. With a sleep of one
        // millisecond per frame it allows at least five seconds, well above the 300 ms delay used
        // below. Requests that a reply's handling starts are waited for too, as long as they are
        // pending when the count is read.
        for (int frame = 0; frame < 5000 && client->pendingCount() > 0; ++frame) {
            runner_->frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A failed ASSERT leaves just this helper; the calling test records the failure and
        // carries on.
        ASSERT_EQ(client->pendingCount(), 0u);
    }

    // The paths the server was asked for since the last call, without its base.
    Lines pathsAsked() {
        Lines paths;
        const std::vector<RecordedRequest> requests = uploads_->server.requests();
        // seen_ is the number of requests reported so far, so a later call starts where this one
        // stopped. The prefix is cut by length, without checking that it matches.
        for (std::size_t i = seen_; i < requests.size(); ++i) paths.push_back(requests[i].target.substr(strlen(kApi)));
        seen_ = requests.size();
        return paths;
    }

    // Joins the fourteen counters in kCounterKeys order into one text, so a single comparison
    // covers them and a failure shows the whole set at once.
    std::string counters() {
        std::string text;
        for (const char* key : kCounterKeys) {
            text += (text.empty() ? "" : " ") + std::to_string(storedInt(key));
        }
        return text;
    }

    // Held by pointer so that a test can swap in a new server with no confirmed uploads, as the
    // two-games test does for each of its cases.
    std::unique_ptr<UploadServer> uploads_;
    std::string savedBase_;
    std::size_t seen_ = 0;
};

TEST_F(GameLevelEndTest, RewardIsATenthOfTheFriendsAndTheScoreOverADrawOf2500To2999) {
    struct Case {
        int friends, score, coins;
    };
    // Results that no draw changes.
    const Case cases[] = {{25, 3000, 3}, {9, 2499, 0}, {0, 0, 0}, {10, 2999, 2}, {100, 8999, 13}};
    // Both divisions drop the remainder. 25 friends give 2 and 3000 points give 1 over 2500 as
    // well as over 2999, so 3 coins. 2499 points stay below the smallest divisor and give 0. 8999
    // is 3 over either end, and with 10 for 100 friends that makes 13.
    for (const Case& c : cases) {
        totalFriendsSaved = c.friends;
        totalScore = c.score;
        // Repeated because the divisor is drawn anew; a result that depended on the draw would be
        // likely to show up within 50 tries.
        for (int draw = 0; draw < 50; ++draw)
            EXPECT_EQ(GameLevel::gameReward(), c.coins) << c.friends << " " << c.score;
    }
    // 5000 is 2 over 2500 and 1 over 2999: the divisor takes both ends.
    totalFriendsSaved = 0;
    totalScore = 5000;
    std::vector<int> rewards;
    for (int draw = 0; draw < 400; ++draw) rewards.push_back(GameLevel::gameReward());
    EXPECT_EQ(*std::min_element(rewards.begin(), rewards.end()), 1);
    EXPECT_EQ(*std::max_element(rewards.begin(), rewards.end()), 2);
}

TEST_F(GameLevelEndTest, GuestGameStoresUnderTheGuestKeysAndSubmitsABestOfGameOnlyWhenItImproves) {
    struct Case {
        const char* storedBestScore;
        const char* storedBestFriends;
        bool scoreImproves, friendsImprove;
    };
    // The game scores 3000 with 25 friends. In the first case the score beats the stored 100 while
    // the friends stay below 30. In the second the score stays below 5000 while the friend count
    // is the one that improves.
    const Case cases[] = {{"100", "30", true, false}, {"5000", "", false, true}};
    for (const Case& c : cases) {
        runner_->setSetting("totalScoreGuest", "1000");
        runner_->setSetting("totalFriendGuest", "40");
        runner_->setSetting("maxScoreGuest", c.storedBestScore);
        runner_->setSetting("maxFriendGuest", c.storedBestFriends);
        runner_->setSetting("coinsGuest", "12");
        // These signed-in values and the sync counter are markers: a guest game must leave them
        // exactly as they are set here.
        runner_->setSetting("totalScore", "77");
        runner_->setSetting("coins", "5");
        runner_->setSetting("totalScoreSync", "9");
        // Different starting values per kind would expose kills added under the wrong key. Kind i
        // starts at 10 * i and the game adds i + 1, which gives 11 * i + 1; for i = 2 that is 20 +
        // 3 = 23.
        for (int i = 0; i < 6; ++i) runner_->setSetting(std::string(kKillWords[i]) + "Guest", std::to_string(10 * i));
        // Taken just before the game, so submissions from the earlier case are left out of
        // boardsSince.
        const std::uint64_t mark = HostCallRecorder::shared().mark();

        EXPECT_EQ(finishGame({3000, 25, 40, 3, 1, {1, 2, 3, 4, 5, 6}}), 3);

        EXPECT_EQ(storedSetting("totalScoreGuest"), "4000");
        EXPECT_EQ(storedSetting("totalFriendGuest"), "65");
        EXPECT_EQ(storedSetting("maxScoreGuest"), c.scoreImproves ? "3000" : c.storedBestScore);
        EXPECT_EQ(storedSetting("maxFriendGuest"), c.friendsImprove ? "25" : c.storedBestFriends);
        // 12 stored plus 3 earned. The 40 coins spent during the game are not taken off here, so
        // the game over adds earnings and nothing else.
        EXPECT_EQ(storedSetting("coinsGuest"), "15");
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(storedSetting(std::string(kKillWords[i]) + "Guest"), std::to_string(11 * i + 1));
        // The signed-in profile and the offline counters are untouched; nothing is sent.
        EXPECT_EQ(storedSetting("totalScore"), "77");
        EXPECT_EQ(storedSetting("coins"), "5");
        EXPECT_EQ(storedSetting("totalScoreSync"), "9");
        EXPECT_TRUE(RequestLog::shared().takeEntries().empty());

        // Boards 1 and 2 get the new lifetime totals in both cases. Boards 3 and 4 get this game's
        // own figures, and just when they beat the stored best.
        std::map<int, int> expected = {{1, 4000}, {2, 65}};
        if (c.scoreImproves) expected[3] = 3000;
        if (c.friendsImprove) expected[4] = 25;
        EXPECT_EQ(boardsSince(mark), expected);
    }
}

TEST_F(GameLevelEndTest, SignedInGameStoresItsFiguresAddsThemToTheCountersAndSubmitsEveryBoard) {
    signIn(42);
    runner_->setSetting("totalScore", "1000");
    runner_->setSetting("totalFriend", "40");
    runner_->setSetting("maxScore", "9000");
    runner_->setSetting("maxFriend", "10");
    runner_->setSetting("coins", "12");
    runner_->setSetting("zombiesDeflected", "30");
    // A marker for the opposite direction: a signed-in game must not touch the guest's coins.
    runner_->setSetting("coinsGuest", "99");
    // What earlier games left in the counters.
    runner_->setSetting("totalScoreSync", "500");
    // The game adds to what is waiting. Best values keep the larger, so 4000 stays against 3000,
    // while sums grow: score 500 + 3000 = 3500, coins used 15 + 40 = 55, deflected 2 + 5 = 7.
    runner_->setSetting("maxScoreSync", "4000");
    runner_->setSetting("coinsSyncUsed", "15");
    runner_->setSetting("zombiesDeflectedSync", "2");
    // The counters belong to one user. Because the owner is the user who signed in, this game's
    // figures are added to them; with another owner they would be left alone.
    runner_->setSetting("syncOwner", "42");
    // Set before the game ends so that no upload is confirmed, since a confirmation would take the
    // figures off the counters before they are checked.
    uploads_->failing = true;
    const std::uint64_t mark = HostCallRecorder::shared().mark();

    EXPECT_EQ(finishGame({3000, 25, 40, 3, 1, {1, 2, 3, 4, 5, 6}}), 3);

    EXPECT_EQ(storedSetting("totalScore"), "4000");
    EXPECT_EQ(storedSetting("totalFriend"), "65");
    EXPECT_EQ(storedSetting("maxScore"), "9000");
    EXPECT_EQ(storedSetting("maxFriend"), "25");
    EXPECT_EQ(storedSetting("coins"), "15");
    EXPECT_EQ(storedSetting("zombiesDeflected"), "35");
    EXPECT_EQ(storedSetting("coinsGuest"), "99");
    EXPECT_EQ(storedSetting("shouldSync"), "1");
    // best score, score, best friends, friends | coins used, earned, crystals used, earned | kills
    EXPECT_EQ(counters(), "4000 3500 25 25 55 3 3 1 1 2 3 4 7 6");
    // Board 3 receives 3000 although the stored best is 9000. Unlike a guest game, a signed-in
    // game submits its own score and friend count whether or not they improve on the best.
    EXPECT_EQ(boardsSince(mark), (std::map<int, int>{{1, 4000}, {2, 65}, {3, 3000}, {4, 25}}));

    // A failed upload keeps everything for the next sync.
    answerAll();
    EXPECT_EQ(counters(), "4000 3500 25 25 55 3 3 1 1 2 3 4 7 6");
    EXPECT_EQ(storedSetting("shouldSync"), "1");
}

TEST_F(GameLevelEndTest, SignedInGameSendsItsRequestsInOrder) {
    signIn(42);
    const int coins = finishGame({3000, 25, 40, 3, 1, {1, 2, 3, 4, 5, 6}});
    answerAll();

    // Nothing was read through pathsAsked before, so paths and requests line up by index and
    // requests[1] to requests[3] are the score, coin and kill uploads.
    const std::vector<RecordedRequest> requests = uploads_->server.requests();
    Lines paths = pathsAsked();
    // Guards the begin() + 4 below, which would run past the end of a shorter list.
    ASSERT_GE(paths.size(), 4u);
    // The kill upload's confirmation then brings the profile back.
    EXPECT_EQ(Lines(paths.begin(), paths.begin() + 4), (Lines{"user/addUsersAchievements", kScore, kCoins, kKills}));
    // User, best score, score, best friends, friends. With no counters left from earlier games,
    // the best and the sum are both this game's figure.
    EXPECT_EQ(dataOf(requests[1].body), texts({42, 3000, 3000, 25, 25}));
    // User, coins used, coins earned, crystals used, crystals earned. The earned coins come from
    // finishGame because the game over works them out.
    EXPECT_EQ(dataOf(requests[2].body), texts({42, 40, coins, 3, 1}));
    EXPECT_EQ(dataOf(requests[3].body), texts({42, 1, 2, 3, 4, 5, 6}));
    for (const RecordedRequest& request : requests) EXPECT_EQ(request.header("uat"), "tok-7") << request.target;

    // The confirmations have taken the sent figures off the counters, so nothing is left that a
    // later sync could send twice.
    EXPECT_EQ(counters(), "0 0 0 0 0 0 0 0 0 0 0 0 0 0");
    EXPECT_EQ(storedSetting("shouldSync"), "0");
}

// However the replies, failures and the next game fall, the server confirms each
// figure of both games exactly once.
TEST_F(GameLevelEndTest, TwoGamesReachTheServerOnceThroughFailuresAndRepliesInFlight) {
    // The ways in which the figures of two games can reach the server. The first lets the second
    // upload carry the figures of a failed first one, the next fails both and relies on a sync,
    // and the last ends the second game before the first one's replies arrive.
    enum class Road { NextGameCarriesBoth, SyncAfterTwoFailures, NextGameWhileTheFirstIsInFlight };
    struct Case {
        const char* name;
        Road road;
    };
    const Case cases[] = {{"the next game's upload carries both", Road::NextGameCarriesBoth},
                          {"a sync after two failed games", Road::SyncAfterTwoFailures},
                          {"the next game ends while the first is in flight", Road::NextGameWhileTheFirstIsInFlight}};
    // Together the two games must come to a best score of 3000, a score of 4200, a best friend
    // count of 31 and 56 friends. They use 60 coins and 8 crystals, earn 1 crystal, and kill 11,
    // 2, 3, 11, 5 and 7.
    const Game first{3000, 25, 40, 3, 1, {1, 2, 3, 4, 5, 6}};
    const Game second{1200, 31, 20, 5, 0, {10, 0, 0, 7, 0, 1}};
    for (const Case& c : cases) {
        // A new server starts without confirmed uploads, so one case's totals cannot leak into the
        // next. Its address has to be set again, and the sync state is cleared before signing in.
        uploads_ = std::make_unique<UploadServer>();
        setServerBaseAddress(uploads_->server.url(""));
        runner_->setSetting("shouldSync", "");
        runner_->setSetting("syncOwner", "");
        for (const char* key : kCounterKeys) {
            runner_->setSetting(key, "");
        }
        signIn(42);

        uploads_->failing = c.road != Road::NextGameWhileTheFirstIsInFlight;
        // Holds the first replies back for 300 ms. Without the delay they could arrive before the
        // second game ends, and the case would no longer test overlapping uploads.
        if (c.road == Road::NextGameWhileTheFirstIsInFlight) uploads_->delayMs = 300;
        const int firstCoins = finishGame(first);
        if (c.road != Road::NextGameWhileTheFirstIsInFlight) answerAll();

        // Applies from the second game on. In the first road the second upload gets through with
        // the figures of both games; in the sync road it fails too.
        uploads_->failing = c.road == Road::SyncAfterTwoFailures;
        const int secondCoins = finishGame(second);
        answerAll();
        // The first road is complete by now. In the other two, figures are still waiting: both
        // games' after two failures, or what the first game's confirmations did not cover. One
        // sync has to deliver exactly that rest.
        if (c.road != Road::NextGameCarriesBoth) {
            uploads_->failing = false;
            uploads_->delayMs = 0;
            ASSERT_TRUE(GameManager::sharedGameManager()->shouldSyncOfflineData()) << c.name;
            GameManager::sharedGameManager()->syncData();
            answerAll();
        }

        // A figure that is lost makes a sum too small and one that is sent twice makes it too
        // large, so equality checks both directions at once.
        EXPECT_EQ(uploads_->confirmedTotals(kScore), texts({3000, 4200, 31, 56})) << c.name;
        EXPECT_EQ(uploads_->confirmedTotals(kCoins), texts({60, firstCoins + secondCoins, 8, 1})) << c.name;
        EXPECT_EQ(uploads_->confirmedTotals(kKills), texts({11, 2, 3, 11, 5, 7})) << c.name;
        EXPECT_EQ(counters(), "0 0 0 0 0 0 0 0 0 0 0 0 0 0") << c.name;
        EXPECT_FALSE(GameManager::sharedGameManager()->shouldSyncOfflineData()) << c.name;
    }
}

// The waiting counters belong to user 7 while user 42 plays. The upload therefore has to carry
// 3000 points and not 3500, and the counters, their owner and the sync flag stay as they were for
// user 7.
TEST_F(GameLevelEndTest, AnotherUsersCountersAreLeftAloneAndTheGameGoesOnItsOwn) {
    runner_->setSetting("syncOwner", "7");
    runner_->setSetting("shouldSync", "1");
    runner_->setSetting("totalScoreSync", "500");
    runner_->setSetting("zombiesSlicedSync", "4");
    signIn(42);
    finishGame({3000, 25, 40, 3, 1, {1, 2, 3, 4, 5, 6}});
    answerAll();

    EXPECT_EQ(uploads_->confirmedTotals(kScore), texts({3000, 3000, 25, 25}));
    EXPECT_EQ(uploads_->confirmedTotals(kKills), texts({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(storedSetting("syncOwner"), "7");
    EXPECT_EQ(storedSetting("totalScoreSync"), "500");
    EXPECT_EQ(storedSetting("zombiesSlicedSync"), "4");
    EXPECT_EQ(storedSetting("shouldSync"), "1");
}

TEST_F(GameLevelEndTest, GameOverStopsPlayAndLeavesNothingToTouch) {
    GameLevel* level = openLevel();
    ASSERT_NE(level, nullptr);
    // Gives the guest coins before the slot is activated. The power-up and the revive layer are
    // both started ahead of the game over, so that the later checks can tell whether it ends them.
    runner_->setSetting("coinsGuest", "500");
    level->getPowerUpsLayer()->getSlotItem(1)->activate();
    runner_->frames(1);
    level->showRevive(nullptr);
    level->showGameOver();

    EXPECT_FALSE(engine::Scheduler::shared().hasUpdate(level));
    EXPECT_FALSE(level->isScheduled(&GameLevel::timeConsumption));
    EXPECT_FALSE(level->isScheduled(&GameLevel::checkAchievments));
    EXPECT_EQ(level->getWorldLayer()->getChildrenCount(), 0u);
    EXPECT_EQ(level->getCurrentFriend(), nullptr);
    EXPECT_FALSE(level->getReviveLayer()->isVisible());
    EXPECT_EQ(level->getPowerUpsLayer()->getSlotTimer(1)->numberOfRunningActions(), 0u);
    EXPECT_TRUE(level->isOverlayOpen());
    // The figures it stored, as the dump shows them.
    ASSERT_FALSE(level->getGameOverFigures().empty());
    // Compares each figure the level reports with the stored setting of the same key. The check
    // above for an empty list matters, since this loop would pass without testing anything.
    for (const auto& [key, value] : level->getGameOverFigures())
        EXPECT_EQ(storedSetting(key), std::to_string(value)) << key;

    // The panel leads on from here; the level's own pause and back key do nothing.
    GameOverScene* panel = nullptr;
    // The panel is looked up by its type among the level's direct children; dynamic_cast gives
    // null for the others.
    for (engine::Node* child : level->getChildren()) {
        if (auto* found = dynamic_cast<GameOverScene*>(child)) panel = found;
    }
    ASSERT_NE(panel, nullptr);
    // Well above the pause overlay at 13000 and the timer bar at 1200, so the panel is drawn over
    // both.
    EXPECT_EQ(panel->getZOrder(), 200000);
    EXPECT_EQ(panel->getPosition(), engine::Point(0, 0));
    // Read before the back key, the pause call and the wait. An unchanged percentage afterwards
    // shows that none of them set the slot's timer going again.
    const float frozen = level->getPowerUpsLayer()->getSlotTimer(1)->getPercentage();
    level->keyBackClicked();
    level->pauseCallback(nullptr);
    runner_->wait(1.0);
    EXPECT_EQ(pauseVisible, 0);
    EXPECT_FALSE(level->getPauseOverlay()->isVisible());
    EXPECT_EQ(level->getPowerUpsLayer()->getSlotTimer(1)->getPercentage(), frozen);
}

}  // namespace
