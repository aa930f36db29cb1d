/*
 * Checks how calls to the game's web API are built, logged and recorded, and that the token and
 * passwords stay out of both the log and the record. A test usually sends a call through the
 * shared manager, then takes the resulting entries out of the shared request log and compares
 * method, address, body and header names. The masking and capacity tests skip the manager and hand
 * the log requests built here. The manager, the request log and the server address live for the
 * whole process, so the fixture clears or restores what a test touches. Reading the record also
 * empties it, so a test that needs several looks at the same entries keeps them in a variable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/services/GameManager.h"
#include "Classes/services/RequestLog.h"
#include "Classes/services/ServerAddresses.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/JsonConverter.h"
#include "engine/services/UserDefault.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/DataBody.h"
#include "tests/support/RunnerFixture.h"
#include "tests/support/TempStore.h"
#include "tools/runner/RequestSections.h"
#include "tools/runner/Runner.h"

namespace {

using testsupport::dataBody;
using Lines = std::vector<std::string>;

// Has no slash at its end; an expected address is this text, then "/harrowdale/index.php/", then
// the path of the call.
const char* const kBase = "https://game.test";
const char* const kToken = "tok-5ecret-7781";
const char* const kPassword = "hunter2!";

GameManager* manager() { return GameManager::sharedGameManager(); }

engine::String* text(const std::string& value) { return engine::String::create(value); }

// Builds a request by hand, so a test can pick header lines and bodies that the manager would not
// produce, such as one that is not JSON. The tag doubles as the path, as it does for calls sent by
// the manager.
engine::HttpRequest* request(const std::string& tag, const std::vector<std::string>& headers, const std::string& body) {
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setRequestType(engine::HttpRequest::Type::Post);
    request->setUrl("https://game.test/harrowdale/index.php/" + tag);
    request->setTag(tag);
    request->setHeaders(headers);
    request->setRequestData(body);
    return request;
}

// A fresh store, a known server address, an empty request log and a captured log.
class WebApiRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be read before the override below: TearDown puts this value back, and the test of
        // the default address checks it.
        savedBase_ = serverBaseAddress();
        setServerBaseAddress(kBase);
        // Asked for before the clearing that follows, so that anything the manager records or logs
        // while it is being created is not counted as a test's own.
        manager();
        RequestLog::shared().clear();
        log_.take();  // the set-up's own lines
    }

    void TearDown() override {
        RequestLog::shared().clear();
        setServerBaseAddress(savedBase_);
        // Frees the autoreleased objects a test made, so they do not pile up across tests.
        engine::AutoreleasePool::shared().drain();
    }

    // Taking empties the log, so a second call returns only what was recorded since the first.
    static std::vector<RequestLog::Entry> recorded() { return RequestLog::shared().takeEntries(); }

    // Every text a recorded request holds, in one.
    static std::string everything(const RequestLog::Entry& entry) {
        // The line breaks between the parts keep a search from matching text that runs from the
        // end of one part into the next.
        std::string all = entry.method + "\n" + entry.url + "\n" + entry.tag + "\n" + entry.body;
        for (const std::string& name : entry.headerNames) all += "\n" + name;
        return all;
    }

    // Members are built before SetUp runs, so the temporary store and the log capture are in place
    // when SetUp asks for the manager.
    testsupport::TempStore store_{"web-api"};
    testsupport::CapturedLog log_;
    std::string savedBase_;
};

TEST_F(WebApiRequestTest, BuildsTheRequestFromPathBodyAndHeader) {
    manager()->callWebApi("user/getUserScore", GameManager::kPost, dataBody({"42"}), text("uat: abc"));

    const auto requests = recorded();
    // Stops the test here when nothing was recorded, since indexing an empty vector is undefined.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].url, "https://game.test/harrowdale/index.php/user/getUserScore");
    EXPECT_EQ(requests[0].tag, "user/getUserScore");
    EXPECT_EQ(requests[0].body, R"({"data":["42"]})");
    // The header line was "uat: abc"; the part before the colon is kept and its value is not.
    EXPECT_EQ(requests[0].headerNames, Lines{"uat"});
}

TEST_F(WebApiRequestTest, LogsTheUrlAndThePathOnly) {
    manager()->callWebApi("friends/list_", GameManager::kPost, dataBody({"0"}), text("uat: abc"));

    // The call logs one entry with line breaks inside it. Comparing the whole list means that an
    // extra entry, say one with the body or the header, fails the test.
    EXPECT_EQ(log_.take(), Lines{"<<<<<<<<<<<<<<< API CALL >>>>>>>>>>>>>>>>>>\n"
                                 "URL:   https://game.test/harrowdale/index.php/friends/list_\n"
                                 "API TYPE:   friends/list_"});
}

TEST_F(WebApiRequestTest, NumbersInTheBodyArePrintedAsIntegers) {
    engine::Array* data = engine::Array::create();
    data->addObject(engine::Number::create(0));
    data->addObject(engine::Number::create(500));
    engine::Dictionary* body = engine::Dictionary::create();
    body->setObject(data, "data");

    manager()->callWebApi("friends/list_", GameManager::kPost, body, text("uat: abc"));

    // A 500 has to appear as 500, neither with a decimal point nor in quotes; the text "42" in the
    // test above does keep its quotes.
    EXPECT_EQ(recorded().at(0).body, R"({"data":[0,500]})");
}

TEST_F(WebApiRequestTest, WithoutBodyOrHeaderNeitherIsSent) {
    manager()->callWebApi("user/signup", GameManager::kPost, nullptr, nullptr);

    const auto requests = recorded();
    ASSERT_EQ(requests.size(), 1u);
    // A null body becomes empty text rather than an empty JSON object.
    EXPECT_EQ(requests[0].body, "");
    EXPECT_TRUE(requests[0].headerNames.empty());
}

TEST_F(WebApiRequestTest, TheKindChoosesTheMethod) {
    const struct {
        GameManager::POSTTYPES type;
        const char* method;
    } cases[] = {{GameManager::kPost, "POST"}, {GameManager::kGet, "GET"}, {GameManager::kUnknownMethod, "UNKNOWN"}};
    for (const auto& c : cases) {
        manager()->callWebApi("user/getUserRank", c.type, nullptr, nullptr);
        // Each pass takes the record empty again, so entry 0 is the request just sent.
        EXPECT_EQ(recorded().at(0).method, c.method) << "kind " << c.type;
    }
}

TEST_F(WebApiRequestTest, TheBaseAddressIsASettingWithAnHttpsDefault) {
    // Undoes the override made in SetUp, so the checks below see the address that was in force
    // before the fixture.
    setServerBaseAddress(savedBase_);
    // A search with rfind from position 0 can match only at the start, so 0 means "begins with"
    // and anything else is a failure.
    EXPECT_EQ(serverBaseAddress().rfind("https://", 0), 0u) << serverBaseAddress();
    EXPECT_EQ(pictureStoreBaseAddress().rfind("https://", 0), 0u) << pictureStoreBaseAddress();

    // Trailing slashes are dropped, so the path never doubles one.
    setServerBaseAddress("http://127.0.0.1:8080//");
    manager()->callWebApi("user/signout", GameManager::kPost, nullptr, nullptr);
    EXPECT_EQ(recorded().at(0).url, "http://127.0.0.1:8080/harrowdale/index.php/user/signout");

    // The fixture restores the server address but not this one, so the test does it. The check in
    // between is an EXPECT, which lets the restore run even when it fails.
    const std::string savedPictures = pictureStoreBaseAddress();
    setPictureStoreBaseAddress("https://pictures.test/users/");
    EXPECT_EQ(pictureStoreBaseAddress(), "https://pictures.test/users");
    setPictureStoreBaseAddress(savedPictures);
}

TEST_F(WebApiRequestTest, TheAccessTokenHeaderCarriesTheStoredToken) {
    EXPECT_EQ(manager()->getAccessTokenHeader()->getString(), "uat: ");
    // The manager reads the store on each call: the header made after this line carries the new
    // token, though the one before it did not.
    engine::UserDefault::sharedUserDefault()->setStringForKey("uat", kToken);
    EXPECT_EQ(manager()->getAccessTokenHeader()->getString(), std::string("uat: ") + kToken);
}

// Signing in and up sends the password; every request but sign-up sends the token.
TEST_F(WebApiRequestTest, NeitherTheLogNorTheRecordHoldsTheTokenOrAPassword) {
    engine::UserDefault::sharedUserDefault()->setStringForKey("uat", kToken);
    GameManager* gm = manager();
    gm->callWebApi("user/signin", GameManager::kPost,
                   dataBody({"ann@example.com", kPassword, "pushNotPermitted", "IOS", "pushNotPermitted"}),
                   gm->getAccessTokenHeader());
    gm->callWebApi("user/signup", GameManager::kPost,
                   dataBody({"ann@example.com", kPassword, "Ann", "pushNotPermitted", "IOS", "pushNotPermitted"}),
                   nullptr);
    gm->callWebApi("user/getUserRank", GameManager::kPost, dataBody({"42"}), gm->getAccessTokenHeader());

    for (const std::string& line : log_.take()) {
        EXPECT_EQ(line.find(kToken), std::string::npos) << line;
        EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
    }
    const auto requests = recorded();
    // The count is checked first, because the loop below would pass on an empty record.
    ASSERT_EQ(requests.size(), 3u);
    for (const RequestLog::Entry& entry : requests) {
        EXPECT_EQ(everything(entry).find(kToken), std::string::npos) << everything(entry);
        EXPECT_EQ(everything(entry).find(kPassword), std::string::npos) << everything(entry);
    }
    // Only the password is masked; the rest of the body stays readable.
    EXPECT_EQ(requests[0].body, R"({"data":["ann@example.com","***","pushNotPermitted","IOS","pushNotPermitted"]})");
    EXPECT_EQ(requests[0].headerNames, Lines{"uat"});
    EXPECT_EQ(requests[1].body,
              R"({"data":["ann@example.com","***","Ann","pushNotPermitted","IOS","pushNotPermitted"]})");
    EXPECT_TRUE(requests[1].headerNames.empty());
    EXPECT_EQ(requests[2].body, R"({"data":["42"]})");
}

TEST_F(WebApiRequestTest, RecordedBodiesHaveTheirSecretsMasked) {
    // The token to hide comes from the request's own header, not from the store: none is stored
    // here, yet tok-1 is masked, also inside nested objects. The password is the second element of
    // a sign-in's data. With one element there is nothing to mask, and a sign-in body that cannot
    // be parsed is replaced whole.
    const struct {
        const char* name;
        const char* tag;
        std::vector<std::string> headers;
        const char* body;
        const char* recorded;
    } cases[] = {
        {"token in the body",
         "user/getUserRank",
         {"uat: tok-1"},
         R"({"data":["tok-1","x",{"k":"tok-1"}]})",
         R"({"data":["***","x",{"k":"***"}]})"},
        {"header name in any case", "user/getUserRank", {"UAT:tok-1"}, R"({"data":["tok-1"]})", R"({"data":["***"]})"},
        {"empty token masks nothing", "user/getUserRank", {"uat: "}, R"({"data":["",""]})", R"({"data":["",""]})"},
        {"a body that is not JSON", "user/signin", {}, "password=hunter2", "***"},
        {"a short sign-in body", "user/signin", {}, R"({"data":["a"]})", R"({"data":["a"]})"},
    };
    for (const auto& c : cases) {
        const RequestLog::Entry entry = RequestLog::masked(*request(c.tag, c.headers, c.body));
        EXPECT_EQ(entry.body, c.recorded) << c.name;
    }
}

TEST_F(WebApiRequestTest, TheRecordKeepsTheNewestRequestsAndIsTakenOnce) {
    // The tags run from "0" to kCapacity + 4. The five oldest, "0" to "4", are pushed out, which
    // leaves "5" in front.
    for (std::size_t i = 0; i < RequestLog::kCapacity + 5; ++i) {
        RequestLog::shared().record(*request(std::to_string(i), {}, ""));
    }
    const auto requests = recorded();
    ASSERT_EQ(requests.size(), RequestLog::kCapacity);
    EXPECT_EQ(requests.front().tag, "5");
    EXPECT_EQ(requests.back().tag, std::to_string(RequestLog::kCapacity + 4));
    EXPECT_TRUE(recorded().empty());
}

TEST_F(WebApiRequestTest, TheRunnerDumpsTheRequestsSinceTheLastDump) {
    // Recorded ahead of the runner to show that older requests do not turn up in the dump compared
    // below; the dump right after start-up is thrown away.
    RequestLog::shared().record(*request("before/theRunner", {}, ""));
    runner::Runner runner(testsupport::quietOptions());
    runner::addRequestSections(runner);
    ASSERT_TRUE(runner.boot()) << runner.lastError();
    runner.dump();  // what start-up sent

    engine::UserDefault::sharedUserDefault()->setStringForKey("uat", kToken);
    manager()->callWebApi("user/getUserRank", GameManager::kPost, dataBody({"42"}), manager()->getAccessTokenHeader());
    // The references keep both dumps alive until they are compared at the end.
    engine::RefPtr<engine::Dictionary> first = runner.dump();
    engine::RefPtr<engine::Dictionary> second = runner.dump();

    // The recorded body is itself JSON held as text, so its quotes come out escaped in the dump.
    EXPECT_EQ(engine::JsonConverter::jsonFromObject(first->objectForKey("http")),
              R"([{"method":"POST","url":"https://game.test/harrowdale/index.php/user/getUserRank",)"
              R"("tag":"user/getUserRank","headers":["uat"],"body":"{\"data\":[\"42\"]}"}])");
    // With nothing new sent, the section is still there, as an empty list.
    EXPECT_EQ(engine::JsonConverter::jsonFromObject(second->objectForKey("http")), "[]");
}

}  // namespace
