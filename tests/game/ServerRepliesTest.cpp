/*
 * Drives GameManager's web calls against a loopback HTTP server and checks what goes out, what is
 * posted through the NotificationCenter, and what ends up in UserDefault, the lifetime globals and
 * the log. A typical test scripts a reply, registers a Posts observer, makes the call and then
 * runs answerAll(); only after that are the effects read. The server address, the store, the
 * client and the globals are shared by the whole process, so the fixture sets up a known signed-in
 * state before each test and undoes the address and the globals afterwards. The later tests go
 * through runner::Runner, which takes its addresses from parsed options, gives them back when it
 * is destroyed, and masks secrets in its dump.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "Classes/services/ServerAddresses.h"
#include "Classes/text/LocalizedText.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/services/HttpClient.h"
#include "engine/services/JsonConverter.h"
#include "engine/services/Log.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/UserDefault.h"
#include "tests/support/DataBody.h"
#include "tests/support/LoopbackFixture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"
#include "tools/runner/RequestSections.h"
#include "tools/runner/Runner.h"

namespace {

using namespace std::chrono_literals;
using testsupport::dataBody;
using testsupport::LoopbackServer;
using testsupport::RecordedRequest;
using testsupport::ScriptedReply;
using testsupport::scriptedReply;
using testsupport::TempDir;
using Lines = std::vector<std::string>;
using Entries = std::map<std::string, std::string>;

// Begins and ends with a slash, so a server base address must come without a trailing slash and an
// API path without a leading one: "user/signin" becomes "/harrowdale/index.php/user/signin".
const char* const kApi = "/harrowdale/index.php/";
// The token and the password are searched for as plain substrings in logs and dumps, so neither
// text may turn up there for an unrelated reason.
const char* const kToken = "tok-5ecret-7781";
const char* const kPassword = "hunter2!";
// The same id appears as text in the scripted replies and request bodies ("42"), so a change here
// has to be made there too.
constexpr int kUser = 42;
const char* const kResponseBanner = "<<<<<<<<<<<<<<<<< API RESPONSE >>>>>>>>>>>>>>>>>>";

GameManager* manager() { return GameManager::sharedGameManager(); }
engine::UserDefault* store() { return engine::UserDefault::sharedUserDefault(); }
engine::HttpClient* client() { return engine::HttpClient::getInstance(); }

std::string apiTarget(const std::string& path) { return kApi + path; }

const std::string kSignIn = apiTarget("user/signin");

// Builds the expected dictionary in whatever language is current at the time of the call. The text
// goes in unescaped, so it must hold no quote or backslash.
std::string failureJson() { return R"({"resp_code":0,"resp_det":")" + localizedText(59)->getString() + R"("})"; }

// Returns a copy, so a snapshot taken before a call is not touched by what the call writes.
Entries storedEntries() {
    Entries entries;
    for (const auto& [key, value] : store()->allEntries()) entries[key] = value;
    return entries;
}

// The keys whose values differ from `before`, with their new values.
Entries changedSince(const Entries& before) {
    // Only looks at keys that exist now: a key removed since the snapshot is not reported, and
    // neither is one rewritten with its old value. With {"a":"1","b":"2"} before and
    // {"a":"1","b":"3","c":"4"} now, the result is {"b":"3","c":"4"}.
    Entries changed;
    for (const auto& [key, value] : storedEntries()) {
        const auto old = before.find(key);
        if (old == before.end() || old->second != value) changed[key] = value;
    }
    return changed;
}

// Ties a global to the name under which the expected totals list it.
struct Global {
    const char* name;
    int* value;
};

// One table serves both resetGlobals() and lifetimeGlobals(), so a global added here is reset and
// compared without further changes. The names have to match the keys used in HandlerCase::totals.
const Global kLifetimeGlobals[] = {
    {"userFriendsTotal", &userFriendsTotal}, {"userSlicedTotal", &userSlicedTotal},
    {"userBurnTotal", &userBurnTotal},       {"userFreezeTotal", &userFreezeTotal},
    {"userLaserfyTotal", &userLaserfyTotal}, {"userDeflectTotal", &userDeflectTotal},
    {"userHealTotal", &userHealTotal},
};

// The lifetime globals that are not 0.
std::map<std::string, int> lifetimeGlobals() {
    // Zeros are left out, so a case need only list what it expects to be set; the price is that a
    // global written with 0 looks the same as one never written.
    std::map<std::string, int> set;
    for (const Global& global : kLifetimeGlobals) {
        if (*global.value != 0) set[global.name] = *global.value;
    }
    return set;
}

// Hears the named posts and keeps each as name and JSON of its object.
class Posts : public engine::Ref {
public:
    // The lambda takes its own copy of the name, since the vector passed in is usually a temporary
    // that is gone once the constructor returns. The object itself is held as a raw pointer.
    explicit Posts(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            engine::NotificationCenter::sharedNotificationCenter()->addObserver(
                this,
                [this, name](engine::Ref* object) {
                    // Turned into text at the moment of the post, so the object need not outlive
                    // it and later changes to it do not show.
                    heard.emplace_back(name, engine::JsonConverter::jsonFromObject(object));
                },
                name);
        }
    }
    // Takes away the observers for all the names at once. They hold a raw pointer to this object,
    // so they must not outlast it; a test ends its listening by letting its RefPtr go.
    ~Posts() override { engine::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this); }

    // In order of arrival, repeats included, so the size tells how often something was posted.
    std::vector<std::pair<std::string, std::string>> heard;
};

// A signed-in user 42 on a fresh store, the game server a loopback server of the
// test's own, the debug log captured.
class ServerRepliesTest : public testsupport::LoopbackFixture {
protected:
    // The base class goes first because server_ is needed for the address, and the old address is
    // saved before it is replaced. The manager is fetched before the globals are reset, so that
    // anything its first use leaves in them is overwritten; the login is set last because
    // resetGlobals() clears it.
    void SetUp() override {
        LoopbackFixture::SetUp();
        savedBase_ = serverBaseAddress();
        setServerBaseAddress(server_->url(""));
        manager();
        resetGlobals();
        loggedIn = 1;
        zombieUserID = kUser;
        log_.take();  // the set-up's own lines
    }

    // Puts the address back before the base class's tear-down, so nothing set up later in the
    // process is pointed at this test's server.
    void TearDown() override {
        setServerBaseAddress(savedBase_);
        resetGlobals();
        LoopbackFixture::TearDown();
    }

    // Also signs the user out. Code that needs user 42 has to set loggedIn and zombieUserID again
    // after calling this, as SetUp() and the handler loop do.
    static void resetGlobals() {
        for (const Global& global : kLifetimeGlobals) *global.value = 0;
        loggedIn = 0;
        zombieUserID = 0;
    }

    // Takes the path as callWebApi does, without the API prefix.
    void replyTo(const std::string& path, int status, const std::string& body) {
        server_->reply(apiTarget(path), scriptedReply(status, body));
    }

    std::string savedBase_;
};

// ---- the request and the reply's way back ----------------------------------------

TEST_F(ServerRepliesTest, SendsTheRequestAsBuiltAndPostsTheReplyUnderItsPath) {
    // The figures are total score, highest score, total friends and highest friends, in that
    // order, so the first one, 1200, is what has to end up under "totalScore".
    const std::string reply = R"({"resp_code":1,"resp_det":[1200,300,45,9]})";
    replyTo("user/getUserScore", 200, reply);
    engine::RefPtr<Posts> posts = engine::RefPtr<Posts>::adopt(new Posts({"user/getUserScore"}));

    // The header is passed as one ready-made line; the server sees it split into the name "uat"
    // and the bare token.
    manager()->callWebApi("user/getUserScore", GameManager::kPost, dataBody({"42"}),
                          engine::String::create(std::string("uat: ") + kToken));
    ASSERT_TRUE(answerAll());

    const std::vector<RecordedRequest> requests = server_->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/harrowdale/index.php/user/getUserScore");
    EXPECT_EQ(requests[0].body, R"({"data":["42"]})");
    // The body {"data":["42"]} is 15 characters long, so nothing such as a terminating zero or a
    // line break may be sent with it.
    EXPECT_EQ(requests[0].header("Content-Length"), "15");
    // Goes through all the header lines instead of looking one up by name, so a token sent twice
    // would be noticed.
    int tokenLines = 0;
    for (const auto& [name, value] : requests[0].headers) {
        if (name == "uat") {
            ++tokenLines;
            EXPECT_EQ(value, kToken);
        }
    }
    EXPECT_EQ(tokenLines, 1);
    ASSERT_EQ(posts->heard.size(), 1u);
    // The object is parsed and written out again on the way, so equal text shows that the key
    // order and the form of the whole numbers survive.
    EXPECT_EQ(posts->heard[0].second, reply);
    EXPECT_EQ(store()->getStringForKey("totalScore"), "1200");
}

TEST_F(ServerRepliesTest, SignUpGoesWithoutAHeaderLineThoughATokenIsStored) {
    store()->setStringForKey("uat", kToken);
    // No replies are scripted here, since the test looks only at what was sent. A null header
    // argument means no token, even with one in the store.
    manager()->callWebApi(
        "user/signup", GameManager::kPost,
        dataBody({"ann@example.com", kPassword, "Ann", "pushNotPermitted", "IOS", "pushNotPermitted"}), nullptr);
    // The counterpart: the same store, but with the header asked for, so the absence in the first
    // request is not due to a token that could not be read.
    manager()->callWebApi("user/signout", GameManager::kPost, dataBody({"pushNotPermitted", "IOS", "pushNotPermitted"}),
                          manager()->getAccessTokenHeader());
    ASSERT_TRUE(answerAll());

    const std::vector<RecordedRequest> requests = server_->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].target, apiTarget("user/signup"));
    EXPECT_FALSE(requests[0].hasHeader("uat"));
    EXPECT_EQ(requests[1].header("uat"), kToken);
}

// Whatever goes wrong, the waiting screen hears the failure dictionary under the path.
TEST_F(ServerRepliesTest, EveryFailurePostsTheFailureDictionary) {
    LoopbackServer elsewhere;  // where nothing of a request may go
    // Would count as a success if a redirect were followed, so the failure dictionary could not be
    // posted by accident in that case.
    elsewhere.reply(kSignIn, scriptedReply(200, R"({"resp_code":1})"));
    // A case keeps only the c_str() of this string, so it has to live as long as the table.
    const std::string tooLong = "the reply is larger than " + std::to_string(kServerReplyMaxBytes) + " bytes";
    const struct {
        const char* name;
        // Runs after the address and the read time-out have been put back to normal, so a case may
        // override either for itself.
        std::function<void(LoopbackServer&)> arrange;
        // Stays 0 where no HTTP response came in, as with the refused connection and the time-out.
        int status;                 // logged as the response code
        const char* failureReason;  // null: logged as no failure; "": some reason of the client's
    } cases[] = {
        {"an HTML page with status 200",
         [](LoopbackServer& s) { s.reply(kSignIn, scriptedReply(200, "<html><body>Down for repairs</body></html>")); },
         200, nullptr},
        {"JSON that is not an object", [](LoopbackServer& s) { s.reply(kSignIn, scriptedReply(200, R"([1,"a"])")); },
         200, nullptr},
        {"an empty body", [](LoopbackServer& s) { s.reply(kSignIn, scriptedReply(200, "")); }, 200, nullptr},
        {"status 500 with a JSON object",
         [](LoopbackServer& s) { s.reply(kSignIn, scriptedReply(500, R"({"resp_code":1,"resp_det":[]})")); }, 500,
         "HTTP status 500"},
        {"a refused connection",
         [](LoopbackServer&) {
             // Moves the address instead of scripting a reply, so server_ takes no part in this
             // case.
             setServerBaseAddress("http://127.0.0.1:" + std::to_string(LoopbackServer::refusingPort()));
         },
         0, ""},
        {"a reply that stalls past the time-out",
         [](LoopbackServer& s) {
             // The reply is held back for 5 s against a read time-out of 0.3 s, so the client
             // gives up long before the answer could come.
             client()->setTimeoutForRead(0.3);
             ScriptedReply stalled = scriptedReply(200, R"({"resp_code":1})");
             stalled.delay = 5s;
             s.reply(kSignIn, stalled);
         },
         0, ""},
        {"a reply longer than the server may send",
         [](LoopbackServer& s) {
             // The JSON is 15 bytes long and is followed by as many spaces as the limit allows
             // bytes, which makes the reply 15 bytes too long. Trailing spaces are valid JSON, so
             // nothing but the length can make it fail. The status was already received, hence
             // 200.
             s.reply(kSignIn, scriptedReply(200, R"({"resp_code":1})" + std::string(kServerReplyMaxBytes, ' ')));
         },
         200, tooLong.c_str()},
        {"a redirect to another server",
         [&elsewhere](LoopbackServer& s) {
             // Status 307 tells a client to repeat the same method and body at the new place, so
             // following it would hand the password to the other server.
             s.reply(kSignIn, {307, "", {"Location: " + elsewhere.url("/harrowdale/index.php/user/signin")}, {}});
         },
         307, "refused a redirect to another server"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier cases change the address and the time-out, so both are set afresh on each round,
        // before arrange() runs.
        setServerBaseAddress(server_->url(""));
        client()->setTimeoutForRead(30);
        c.arrange(*server_);
        // A new observer on each round, so the count of posts below belongs to this case alone.
        engine::RefPtr<Posts> posts = engine::RefPtr<Posts>::adopt(new Posts({"user/signin"}));
        manager()->callWebApi("user/signin", GameManager::kPost, dataBody({"a@b.c", kPassword}),
                              manager()->getAccessTokenHeader());
        // Drops what was logged up to the sending, so that lines[0] is the first line about the
        // reply. This works because the reply is handled in answerAll(), not in callWebApi().
        log_.take();
        ASSERT_TRUE(answerAll());

        ASSERT_EQ(posts->heard.size(), 1u);
        EXPECT_EQ(posts->heard[0].second, failureJson());
        const Lines lines = log_.take();
        // Banner, path and status come each time; a fourth line comes only when the request itself
        // failed. A reply with status 200 and an unusable body gives three lines, although the
        // failure dictionary is posted for it as well.
        ASSERT_EQ(lines.size(), c.failureReason ? 4u : 3u) << ::testing::PrintToString(lines);
        EXPECT_EQ(lines[0], kResponseBanner);
        EXPECT_EQ(lines[1], "API response for \" user/signin \" ");
        EXPECT_EQ(lines[2], "response code: " + std::to_string(c.status));
        if (c.failureReason) {
            const std::string prefix = "Response Failed because : ";
            // rfind with position 0 can only match at the start, so this tests that the line
            // begins with the prefix.
            EXPECT_EQ(lines[3].rfind(prefix, 0), 0u) << lines[3];
            // With an empty expected reason the wording is left to the client, and the line need
            // only be longer than the prefix.
            if (*c.failureReason) {
                EXPECT_EQ(lines[3], prefix + c.failureReason);
            } else {
                EXPECT_GT(lines[3].size(), prefix.size()) << "no reason given";
            }
        }
    }
    // Checked after the loop for all cases together: the redirect was refused before anything was
    // sent, not merely reported as an error.
    EXPECT_TRUE(elsewhere.requests().empty());
}

TEST_F(ServerRepliesTest, TheFailureTextIsInTheStoredLanguage) {
    // Set before the call; the text is looked up with this setting when the failure is made into a
    // dictionary.
    store()->setStringForKey("userLanguage", "2");
    replyTo("friends/list_", 404, "");
    engine::RefPtr<Posts> posts = engine::RefPtr<Posts>::adopt(new Posts({"friends/list_"}));
    // Neither a body nor a header is given, so this also shows that a call with two nulls gets its
    // answer posted.
    manager()->callWebApi("friends/list_", GameManager::kPost, nullptr, nullptr);
    ASSERT_TRUE(answerAll());

    ASSERT_EQ(posts->heard.size(), 1u);
    const std::string japanese = localizedTextJapanese(59)->getString();
    // If both languages had the same text, the check below would pass in the wrong language too.
    ASSERT_NE(japanese, localizedTextEnglish(59)->getString());
    EXPECT_EQ(posts->heard[0].second, R"({"resp_code":0,"resp_det":")" + japanese + R"("})");
}

TEST_F(ServerRepliesTest, TheLogNeverHoldsTheTokenThePasswordOrABody) {
    const char* const newToken = "tok-n3w-from-the-server";
    store()->setStringForKey("uat", kToken);
    // A successful sign-in whose reply carries a fresh token, so secrets come in as well as go
    // out.
    replyTo("user/signin", 200,
            std::string(R"({"resp_code":1,"resp_det":[0,[42,"Ann","ann.png"]],"uat":")") + newToken + R"("})");
    // An unsuccessful reply that repeats the password in its message; text from the server must
    // not be logged on the error path either.
    replyTo("user/signup", 200, std::string(R"({"resp_code":0,"resp_det":"password )") + kPassword + R"( is weak"})");
    manager()->callWebApi("user/signin", GameManager::kPost,
                          dataBody({"ann@example.com", kPassword, "pushNotPermitted", "IOS", "pushNotPermitted"}),
                          manager()->getAccessTokenHeader());
    manager()->callWebApi(
        "user/signup", GameManager::kPost,
        dataBody({"ann@example.com", kPassword, "Ann", "pushNotPermitted", "IOS", "pushNotPermitted"}), nullptr);
    ASSERT_TRUE(answerAll());

    // They did travel.
    const std::vector<RecordedRequest> requests = server_->requests();
    ASSERT_EQ(requests.size(), 2u);
    // The header was built before the reply arrived, so the request holds the stored token and not
    // the new one.
    EXPECT_EQ(requests[0].header("uat"), kToken);
    EXPECT_NE(requests[0].body.find(kPassword), std::string::npos);

    const Lines lines = log_.take();
    // An empty log would let the loop below pass without checking anything.
    EXPECT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        // "resp_det" stands for the bodies: both replies contain it, so a logged body would show
        // even if its secrets had been cut out.
        for (const char* secret : {kToken, kPassword, newToken, "ann@example.com", "resp_det"}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
}

// ---- the reply handlers ----------------------------------------------------------

struct HandlerCase {
    const char* name;
    const char* path;
    const char* reply;
    // Compared with changedSince(), so both missing and extra keys fail. Being empty also means
    // that the reply must be logged as unsuccessful; a good reply therefore has to change at least
    // one key.
    Entries stored;                     // every key written, with its value; empty: nothing stored
    // A total of 0 cannot be expected here, because lifetimeGlobals() leaves zeros out.
    std::map<std::string, int> totals;  // lifetime globals set (all others stay 0)
    // In the order posted, and once per post.
    std::vector<std::string> posts;     // of "updateStoreLabel" and "updateAchievements"
};

// A reply of the wrong shape stores nothing and is logged as an unsuccessful one.
TEST_F(ServerRepliesTest, EachHandlerStoresAGoodReplyAndNothingOfAMalformedOne) {
    // How values travel: the rank reply is a dictionary by user id, and only entry "42" counts, so
    // 17 becomes "zombieRank" while Bob's row is ignored. The seventh kill count, 99, is beyond
    // the six used and is ignored. Fractions are cut towards zero, so 7.9 gives 7 and -7.9 gives
    // -7, while 3e10 stops at 2147483647. By the same rule a resp_code of 1.9 counts as 1 and
    // succeeds, and 0.99 counts as 0 and does not. Texts and booleans are not taken as numbers.
    const HandlerCase cases[] = {
        // Good replies.
        {"rank",
         "user/getUserRank",
         R"({"resp_code":1,"resp_det":{"7":[1,"Bob",1,1,1,1],"42":[17,"Ann",300,1200,9,45]}})",
         {{"zombieRank", "17"},
          {"name", "Ann"},
          {"maxScore", "300"},
          {"totalScore", "1200"},
          {"maxFriend", "9"},
          {"totalFriend", "45"}},
         {},
         {}},
        {"game data",
         "user/getUserGameData",
         R"({"resp_code":1,"resp_det":[[3,0,1,250,12,4]]})",
         {{"puLimit", "3"},
          {"lastBackground", "0"},
          {"lastCharacter", "1"},
          {"coins", "250"},
          {"diamonds", "12"},
          {"multiplier", "4"}},
         {},
         {"updateStoreLabel"}},
        {"score",
         "user/getUserScore",
         R"({"resp_code":1,"resp_det":[1200,300,45,9]})",
         {{"totalScore", "1200"}, {"maxScore", "300"}, {"totalFriend", "45"}, {"maxFriend", "9"}},
         {{"userFriendsTotal", 45}},
         {}},
        {"kill counts",
         "user/getUserKillStreak",
         R"({"resp_code":1,"resp_det":[1,2,3,4,5,6,99]})",
         {{"zombiesSliced", "1"},
          {"zombiesBurnt", "2"},
          {"zombiesFroze", "3"},
          {"zombiesLaserfied", "4"},
          {"zombiesDeflected", "5"},
          {"zombiesHealed", "6"}},
         {{"userSlicedTotal", 1},
          {"userBurnTotal", 2},
          {"userFreezeTotal", 3},
          {"userLaserfyTotal", 4},
          {"userDeflectTotal", 5},
          {"userHealTotal", 6}},
         {}},
        {"achievements",
         "user/getUserAchievements",
         R"({"resp_code":1,"resp_det":["x",["2","9"]]})",
         {{"userAcheivementsOnline", R"({"DATA":"TEST","2":"1","9":"1"})"}},
         {},
         {"updateAchievements"}},
        {"numbers truncated, and clamped to the int range first",
         "user/getUserScore",
         R"({"resp_code":1.9,"resp_det":[7.9,-7.9,3e10,-3e10]})",
         {{"totalScore", "7"}, {"maxScore", "-7"}, {"totalFriend", "2147483647"}, {"maxFriend", "-2147483648"}},
         {{"userFriendsTotal", INT_MAX}},
         {}},

        // Unsuccessful replies.
        {"resp_code 0", "user/getUserScore", R"({"resp_code":0,"resp_det":[1,2,3,4]})", {}, {}, {}},
        {"resp_code 0.99", "user/getUserScore", R"({"resp_code":0.99,"resp_det":[1,2,3,4]})", {}, {}, {}},
        {"resp_code a text", "user/getUserScore", R"({"resp_code":"1","resp_det":[1,2,3,4]})", {}, {}, {}},
        {"resp_code true", "user/getUserKillStreak", R"({"resp_code":true,"resp_det":[1,2,3,4,5,6]})", {}, {}, {}},
        {"no resp_code", "user/getUserGameData", R"({"resp_det":[[3,0,1,250,12,4]]})", {}, {}, {}},

        // Replies of the wrong shape.
        {"rank: a list, not a dictionary",
         "user/getUserRank",
         R"({"resp_code":1,"resp_det":[[17,"Ann",1,2,3,4]]})",
         {},
         {},
         {}},
        {"rank: no entry for the user",
         "user/getUserRank",
         R"({"resp_code":1,"resp_det":{"7":[1,"Bob",1,1,1,1]}})",
         {},
         {},
         {}},
        {"rank: an empty entry", "user/getUserRank", R"({"resp_code":1,"resp_det":{"42":[]}})", {}, {}, {}},
        {"rank: a short entry", "user/getUserRank", R"({"resp_code":1,"resp_det":{"42":[17,"Ann",300]}})", {}, {}, {}},
        {"rank: the name a number",
         "user/getUserRank",
         R"({"resp_code":1,"resp_det":{"42":[17,5,300,1200,9,45]}})",
         {},
         {},
         {}},
        {"rank: a figure a text",
         "user/getUserRank",
         R"({"resp_code":1,"resp_det":{"42":["17","Ann",300,1200,9,45]}})",
         {},
         {},
         {}},
        {"game data: a dictionary",
         "user/getUserGameData",
         R"({"resp_code":1,"resp_det":{"0":[3,0,1,250,12,4]}})",
         {},
         {},
         {}},
        {"game data: no row", "user/getUserGameData", R"({"resp_code":1,"resp_det":[]})", {}, {}, {}},
        {"game data: a short row",
         "user/getUserGameData",
         R"({"resp_code":1,"resp_det":[[3,0,1,250,12]]})",
         {},
         {},
         {}},
        {"game data: a null in the row",
         "user/getUserGameData",
         R"({"resp_code":1,"resp_det":[[3,0,1,250,null,4]]})",
         {},
         {},
         {}},
        {"score: a short list", "user/getUserScore", R"({"resp_code":1,"resp_det":[1200,300,45]})", {}, {}, {}},
        {"score: a text", "user/getUserScore", R"({"resp_code":1,"resp_det":"none yet"})", {}, {}, {}},
        {"score: no resp_det", "user/getUserScore", R"({"resp_code":1})", {}, {}, {}},
        {"kill counts: a dictionary", "user/getUserKillStreak", R"({"resp_code":1,"resp_det":{"0":1}})", {}, {}, {}},
        {"kill counts: a boolean among them",
         "user/getUserKillStreak",
         R"({"resp_code":1,"resp_det":[1,2,false,4,5,6]})",
         {},
         {},
         {}},
        {"achievements: ids as numbers",
         "user/getUserAchievements",
         R"({"resp_code":1,"resp_det":["x",[2,9]]})",
         {},
         {},
         {}},
        {"achievements: no list of ids",
         "user/getUserAchievements",
         R"({"resp_code":1,"resp_det":[["2"]]})",
         {},
         {},
         {}},
        {"achievements: the list a text",
         "user/getUserAchievements",
         R"({"resp_code":1,"resp_det":["x","2,9"]})",
         {},
         {},
         {}},
    };
    // Numbers the folders, since the case names hold spaces and colons.
    int next = 0;
    for (const HandlerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A store of its own, so a value an earlier case wrote is not taken for unchanged.
        const std::string caseFolder = folder() + "/case-" + std::to_string(next++) + "/";
        std::filesystem::create_directories(caseFolder);
        // The shared store is dropped before the folder is changed, so the next store() call opens
        // this case's own folder.
        engine::UserDefault::purge();
        engine::UserDefault::setDatabaseFolder(caseFolder);
        // The totals live in globals, not in the store, so a new folder alone would leave those of
        // the last case in place. The login has to follow, because the reset clears it.
        resetGlobals();
        loggedIn = 1;
        zombieUserID = kUser;
        // A set with achievement 5 is already there, so the good achievements reply has to replace
        // it: the expected result holds 2 and 9 but no 5. It is written before the snapshot below
        // and so does not count as a change.
        store()->setStringForKey("userAcheivementsOnline", R"({"DATA":"TEST","5":"1"})");
        replyTo(c.path, 200, c.reply);
        const Entries before = storedEntries();
        engine::RefPtr<Posts> posts =
            engine::RefPtr<Posts>::adopt(new Posts({"updateStoreLabel", "updateAchievements"}));
        manager()->callWebApi(c.path, GameManager::kPost, dataBody({"42"}), manager()->getAccessTokenHeader());
        log_.take();
        // Posts, store and globals are read only after this, when the reply has been handled.
        ASSERT_TRUE(answerAll());

        EXPECT_EQ(changedSince(before), c.stored);
        EXPECT_EQ(lifetimeGlobals(), c.totals);
        std::vector<std::string> posted;
        // Only the names matter here, so the posted objects are left out.
        for (const auto& post : posts->heard) posted.push_back(post.first);
        EXPECT_EQ(posted, c.posts);
        const Lines lines = log_.take();
        // The error line has to be the last one; after a good reply the log may hold other lines
        // or none.
        const bool loggedError = !lines.empty() && lines.back() == "RESP RECEIVED with error";
        EXPECT_EQ(loggedError, c.stored.empty()) << ::testing::PrintToString(lines);
    }
}

// The set in memory follows the achievements reply, good or not.
TEST_F(ServerRepliesTest, TheAchievementsReplyReloadsTheSetInMemory) {
    store()->setStringForKey("userAcheivementsOnline", R"({"DATA":"TEST","5":"1"})");
    // An unsuccessful reply, so nothing of it is stored and the set written straight to the store
    // remains.
    replyTo("user/getUserAchievements", 200, R"({"resp_code":0,"resp_det":"later"})");
    manager()->callWebApi("user/getUserAchievements", GameManager::kPost, dataBody({"42"}), nullptr);
    ASSERT_TRUE(answerAll());
    // Achievement 5 was put in the store without telling the manager, so it is known only if the
    // reply caused a reload.
    EXPECT_TRUE(manager()->isAchievementEarned(5));

    replyTo("user/getUserAchievements", 200, R"({"resp_code":1,"resp_det":["x",["12"]]})");
    manager()->callWebApi("user/getUserAchievements", GameManager::kPost, dataBody({"42"}), nullptr);
    ASSERT_TRUE(answerAll());
    // The new list replaces the old set instead of being added to it, so 5 is gone once 12 has
    // arrived.
    EXPECT_FALSE(manager()->isAchievementEarned(5));
    EXPECT_TRUE(manager()->isAchievementEarned(12));
}

TEST_F(ServerRepliesTest, TheProfileRefreshAsksForTheFiveInOrder) {
    store()->setStringForKey("uat", kToken);
    // One call sends five requests. None of them has a scripted reply, so the test covers the
    // sending alone.
    manager()->refreshUserProfile();
    ASSERT_TRUE(answerAll());

    const std::vector<RecordedRequest> requests = server_->requests();
    const Lines paths = {"user/getUserRank", "user/getUserAchievements", "user/getUserGameData", "user/getUserScore",
                         "user/getUserKillStreak"};
    // Stops here on a wrong count, since the loop below indexes the requests by the expected
    // paths.
    ASSERT_EQ(requests.size(), paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        EXPECT_EQ(requests[i].target, apiTarget(paths[i]));
        EXPECT_EQ(requests[i].body, R"({"data":["42"]})");
        EXPECT_EQ(requests[i].header("uat"), kToken);
    }
}

// ---- the runner ------------------------------------------------------------------

TEST(RunnerServerOptionsTest, ReadsBothAddressesAndRejectsOthers) {
    runner::RunnerOptions options;
    // Reused for each parse; its text is only looked at where a parse fails.
    std::string error;
    ASSERT_TRUE(runner::RunnerOptions::parse(
        {"--headless", "--server", "http://127.0.0.1:8080", "--pictures", "https://pictures.test/users"}, &options,
        &error))
        << error;
    EXPECT_EQ(options.serverAddress, "http://127.0.0.1:8080");
    EXPECT_EQ(options.pictureStoreAddress, "https://pictures.test/users");

    runner::RunnerOptions defaults;
    ASSERT_TRUE(runner::RunnerOptions::parse({"--headless"}, &defaults, &error));
    // An address that was not given stays empty, which tells it apart from any address parse()
    // accepts.
    EXPECT_EQ(defaults.serverAddress, "");
    EXPECT_EQ(defaults.pictureStoreAddress, "");

    // In turn: a scheme other than http or https, no scheme, no host, a path with an empty host,
    // and an option with nothing after it. The message has to name the option, or say that a value
    // is needed.
    const struct {
        std::vector<std::string> args;
        const char* messagePart;
    } wrong[] = {
        {{"--headless", "--server", "ftp://files.test"}, "--server"},
        {{"--headless", "--server", "127.0.0.1:8080"}, "--server"},
        {{"--headless", "--server", "http://"}, "--server"},
        {{"--headless", "--pictures", "https:///users"}, "--pictures"},
        {{"--headless", "--pictures"}, "needs a value"},
    };
    for (const auto& c : wrong) {
        // A fresh object for each case, so nothing of an earlier parse carries over.
        runner::RunnerOptions rejected;
        EXPECT_FALSE(runner::RunnerOptions::parse(c.args, &rejected, &error)) << c.messagePart;
        EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
    }
}

// A runner's addresses hold while it runs; the next runner in the process starts from the old ones.
TEST(RunnerServerOptionsTest, TheAddressesGoBackWhenTheRunnerGoes) {
    // Read instead of assumed, because this test has no fixture and other tests in the process set
    // the addresses too.
    const std::string server = serverBaseAddress(), pictures = pictureStoreBaseAddress();
    {
        // The inner block ends the runner's life; the checks after it see what its destruction put
        // back.
        runner::RunnerOptions options;
        options.echoLog = false;
        options.serverAddress = "http://127.0.0.1:9";
        options.pictureStoreAddress = "http://127.0.0.1:9/users";
        runner::Runner runner(options);
        ASSERT_TRUE(runner.boot()) << runner.lastError();
        EXPECT_EQ(serverBaseAddress(), "http://127.0.0.1:9");
        EXPECT_EQ(pictureStoreBaseAddress(), "http://127.0.0.1:9/users");
    }
    EXPECT_EQ(serverBaseAddress(), server);
    EXPECT_EQ(pictureStoreBaseAddress(), pictures);
}

// The token and the password show nowhere in a dump, whichever section would hold them.
TEST_F(ServerRepliesTest, TheRunnersDumpMasksTheTokenAndThePasswordInEverySection) {
    // Different from kToken, so the dump is searched for both the token set by the script and the
    // one the sign-in reply brings.
    const std::string newToken = "tok-fresh-0042";
    replyTo("user/signin", 200, R"({"resp_code":1,"resp_det":[0,[42,"Ann","ann.png"]],"uat":")" + newToken + R"("})");
    runner::RunnerOptions options;
    std::string error;
    ASSERT_TRUE(runner::RunnerOptions::parse({"--headless", "--server", server_->url("/")}, &options, &error)) << error;
    options.echoLog = false;
    runner::Runner runner(options);
    ASSERT_TRUE(runner.boot()) << runner.lastError();
    // Done after boot(), through the runner's own script command, so the sign-in below finds this
    // token in the store for its header.
    ASSERT_TRUE(runner.runScript(std::string("set uat ") + kToken + "\n"));

    manager()->callWebApi("user/signin", GameManager::kPost,
                          dataBody({"ann@example.com", kPassword, "pushNotPermitted", "IOS", "pushNotPermitted"}),
                          manager()->getAccessTokenHeader());
    ASSERT_TRUE(answerAll());
    // Here the token sits in the middle of a sentence, so masking by key name alone would not
    // catch it.
    engine::log("a careless line with the token %s in it", kToken);
    // The settings section is the third place a secret can come from, besides the posts and the
    // log.
    store()->setStringForKey("lastPassword", kPassword);

    // The first dump takes the posts and the log lines; the second shows the settings again.
    const std::string line = runner.dumpJson();
    const TempDir dir("dump-secrets");
    runner.writeDump(dir.file("dump.json"));
    // The line and the written file are produced by separate calls, so both are searched.
    for (const std::string& json : {line, dir.read("dump.json")}) {
        for (const std::string& secret : {std::string(kToken), newToken, std::string(kPassword)}) {
            EXPECT_EQ(json.find(secret), std::string::npos) << secret << " in " << json;
        }
    }
    // Parsing the file also shows that the masking leaves valid JSON behind.
    engine::RefPtr<engine::Dictionary> dump = engine::JsonConverter::dictionaryFromJson(dir.read("dump.json"));
    ASSERT_TRUE(dump);
    auto* settings = engine::dynamicCast<engine::Dictionary>(dump->objectForKey("settings"));
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->valueForKey("uat")->getString(), "***");
    EXPECT_EQ(settings->valueForKey("lastPassword")->getString(), "***");
    EXPECT_EQ(settings->valueForKey("coinsGuest")->getString(), "50") << "other values are left alone";
    // Only the token's value is replaced; the rest of the posted reply stays readable, as does the
    // log line checked next.
    EXPECT_NE(line.find(R"("object":{"resp_code":1,"resp_det":[0,[42,"Ann","ann.png"]],"uat":"***"})"),
              std::string::npos);
    EXPECT_NE(line.find("a careless line with the token *** in it"), std::string::npos);
}

TEST_F(ServerRepliesTest, TheRunnerPointedAtTheServerSendsAndReceives) {
    replyTo("user/getUserScore", 200, R"({"resp_code":1,"resp_det":[1200,300,45,9]})");
    // Kept by hand, because the fixture saves and restores only the server address.
    const std::string savedPictures = pictureStoreBaseAddress();
    runner::RunnerOptions options;
    std::string error;
    ASSERT_TRUE(runner::RunnerOptions::parse(
        {"--headless", "--server", server_->url("/"), "--pictures", server_->url("/users")}, &options, &error))
        << error;
    options.echoLog = false;
    {
        // The fixture has already pointed the address at the loopback server. Another address is
        // set first, so the check after boot() can pass only if the runner applied its option.
        setServerBaseAddress("https://elsewhere.test");
        runner::Runner runner(options);
        runner::addRequestSections(runner);
        ASSERT_TRUE(runner.boot()) << runner.lastError();
        // The option was given with a slash at the end and the address in use has none, which
        // keeps a double slash out of the joined URL.
        EXPECT_EQ(serverBaseAddress(), server_->url(""));
        EXPECT_EQ(pictureStoreBaseAddress(), server_->url("/users"));

        // Set after boot(), because a launch restores the login from the store and would overwrite
        // these.
        loggedIn = 1;
        zombieUserID = kUser;
        manager()->callWebApi("user/getUserScore", GameManager::kPost, dataBody({"42"}),
                              manager()->getAccessTokenHeader());
        ASSERT_TRUE(answerAll());
        // Exactly one, so the boot itself sent nothing to the server.
        EXPECT_EQ(server_->requests().size(), 1u);
        EXPECT_EQ(store()->getStringForKey("totalScore"), "1200");

        engine::RefPtr<engine::Dictionary> dump = runner.dump();
        // The section lists header names without their values, so no token can show here. The body
        // is kept as text, which is why its quotes are escaped inside the JSON.
        EXPECT_EQ(engine::JsonConverter::jsonFromObject(dump->objectForKey("http")),
                  R"([{"method":"POST","url":")" + server_->url(apiTarget("user/getUserScore")) +
                      R"(","tag":"user/getUserScore","headers":["uat"],"body":"{\"data\":[\"42\"]}"}])");
    }
    setPictureStoreBaseAddress(savedPictures);
}

}  // namespace
