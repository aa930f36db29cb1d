/*
 * Runs the HTTP client against scripted servers on the loopback interface, so that both what was
 * sent and what came back can be checked. A request goes from send to a worker, which handles one
 * at a time; a finished response then waits until the scheduler or the Director's frame loop
 * steps, and its callback runs on the stepping thread and adds to `replies`. Tests therefore
 * script the server, send, step frames until enough replies are in, and only then compare. The
 * client, scheduler and autorelease pool are shared by the whole process, so each test has to
 * leave them ready for the next.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/services/HttpClient.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"
#include "tests/support/LoopbackServer.h"

using namespace engine;
using testsupport::LoopbackServer;
using testsupport::RecordedRequest;
using testsupport::ScriptedReply;
using namespace std::chrono_literals;

namespace {

constexpr float kFrame = 1.f / 60;
// How long a test waits for something that should happen at once; only a
// failing test ever waits this long.
constexpr auto kPatience = 10s;

// A target that notes when it goes away.
class Probe : public Ref {
public:
    // The pool is left with the only reference, so a probe outlives the next drain only if
    // something else has retained it by then.
    static Probe* create(bool* destroyed) {
        auto* probe = new Probe(destroyed);
        probe->autorelease();
        return probe;
    }

private:
    explicit Probe(bool* destroyed) : destroyed_(destroyed) {}
    // The flag belongs to the test and has to outlive the probe.
    ~Probe() override { *destroyed_ = true; }
    bool* destroyed_;
};

// What a callback saw; the response itself goes with the frame.
struct Reply {
    std::string tag;
    bool succeed = false;
    long code = 0;
    std::string body;
    std::string error;
    std::vector<std::string> headers;
    // The thread the callback ran on, to be compared with the test's own.
    std::thread::id thread;
};

class HttpClientTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The callbacks capture this fixture, so requests still under way must be dropped before
        // it is destroyed. The timeouts are put back because the client lives on into the next
        // test.
        client->shutdown();
        client->setTimeoutForConnect(HttpClient::kDefaultConnectTimeout);
        client->setTimeoutForRead(HttpClient::kDefaultReadTimeout);
        AutoreleasePool::shared().drain();
    }

    HttpRequest* makeRequest(HttpRequest::Type type, const std::string& url, const std::string& tag) {
        HttpRequest* request = HttpRequest::create();
        request->setRequestType(type);
        request->setUrl(url);
        request->setTag(tag);
        // Reply is filled by position, so the values must stay in the order of its members. They
        // are copied here because the response does not outlast the frame.
        request->setResponseCallback(nullptr, [this](HttpClient*, HttpResponse* response) {
            replies.push_back({response->getHttpRequest()->getTag(), response->isSucceed(), response->getResponseCode(),
                               response->getResponseData(), response->getErrorBuffer(), response->getResponseHeaders(),
                               std::this_thread::get_id()});
        });
        return request;
    }

    void get(const std::string& url, const std::string& tag) {
        client->send(makeRequest(HttpRequest::Type::Get, url, tag));
    }

    // Runs frames of the scheduler until `done` holds.
    bool stepUntil(const std::function<bool()>& done) {
        // The steady clock is used so that a change of the system time can neither cut the wait
        // short nor stretch it.
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        // The condition is tested before the first frame, so one that already holds runs no frame
        // at all.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(1ms);
            Scheduler::shared().update(kFrame);
            // Draining after each frame stands for the end of a real frame: what the callbacks
            // left in the pool is gone before `done` is asked again.
            AutoreleasePool::shared().drain();
        }
        return true;
    }
    bool stepUntilReplies(std::size_t count) {
        // More replies than asked for also end the wait, so a test that needs an exact number has
        // to check the size itself.
        return stepUntil([&] { return replies.size() >= count; });
    }

    // Waits, without running a frame, until the worker has finished `count` responses.
    bool waitUntilReady(std::size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        // With no frame running, nothing is delivered in the meantime, so finished responses pile
        // up here until the count is reached.
        while (client->readyCount() < count) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    std::vector<std::string> tags() const {
        std::vector<std::string> out;
        for (const Reply& reply : replies) out.push_back(reply.tag);
        return out;
    }

    // The client is the shared instance, while the server and the replies are new for each test,
    // so their counts start at zero.
    HttpClient* client = HttpClient::getInstance();
    LoopbackServer server;
    std::vector<Reply> replies;
};

TEST_F(HttpClientTest, PostArrivesAsSent) {
    server.reply("/harrowdale/index.php/user/getUserScore",
                 {200, R"({"resp_code":1})", {"Content-Type: application/json"}, {}});
    // Sent as bytes: the NUL and the high byte must come through as they are.
    const std::string body = std::string(R"({"data":["42"]})") + '\0' + "\xff";

    HttpRequest* request = makeRequest(HttpRequest::Type::Post, server.url("/harrowdale/index.php/user/getUserScore"),
                                       "user/getUserScore");
    request->setHeaders({"uat: token-123"});
    // The size is passed because of the NUL inside the body: read as a C string it would end after
    // 15 bytes instead of 17.
    request->setRequestData(body.data(), body.size());
    client->send(request);
    ASSERT_TRUE(stepUntilReplies(1));

    const std::vector<RecordedRequest> got = server.requests();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].target, "/harrowdale/index.php/user/getUserScore");
    EXPECT_EQ(got[0].header("uat"), "token-123");
    EXPECT_EQ(got[0].body, body);
    // With an Expect header the client would ask for an interim answer before sending the body,
    // which costs a round trip or a wait with servers that do not give one.
    EXPECT_FALSE(got[0].hasHeader("Expect"));

    // Asserted again because stepUntilReplies would also accept two replies to the one request.
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].tag, "user/getUserScore");
    EXPECT_TRUE(replies[0].succeed);
    EXPECT_EQ(replies[0].code, 200);
    EXPECT_EQ(replies[0].body, R"({"resp_code":1})");
    EXPECT_EQ(replies[0].error, "");
}

// A header the caller gives goes out even with nothing after its colon: a
// server that reads the header must see it there, empty.
TEST_F(HttpClientTest, AHeaderWithAnEmptyValueArrivesEmpty) {
    const std::string path = "/harrowdale/index.php/user/signin";
    server.reply(path, {200, "{}", {}, {}});
    // The value is a blank, missing, or blanks and a tab; the last set puts another header behind
    // the empty one, which must still arrive.
    const std::vector<std::string> lines[] = {{"uat: "}, {"uat:"}, {"uat:  \t"}, {"uat: ", "X-Other: 1"}};
    for (const std::vector<std::string>& headers : lines) {
        HttpRequest* request = makeRequest(HttpRequest::Type::Post, server.url(path), "user/signin");
        request->setHeaders(headers);
        request->setRequestData("{}", 2);
        client->send(request);
    }
    ASSERT_TRUE(stepUntilReplies(4));

    const std::vector<RecordedRequest> got = server.requests();
    ASSERT_EQ(got.size(), 4u);
    for (const RecordedRequest& request : got) {
        EXPECT_TRUE(request.hasHeader("uat"));
        EXPECT_EQ(request.header("uat"), "");
    }
    // Requests are recorded in the order they were sent, so the last one is that of the fourth
    // set.
    EXPECT_EQ(got[3].header("X-Other"), "1");
}

TEST_F(HttpClientTest, GetArrivesAsSentAndTheBodyComesBackWhole) {
    // The body has what text handling would spoil: a high byte, line breaks, and 3000 NULs. The
    // "end" behind them shows that nothing was cut off, 8 + 3000 + 3 = 3011 bytes in all.
    const std::string picture = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(3000, '\0') + "end";
    server.reply("/pictures/avatar.png", {200, picture, {"Content-Type: image/png", "X-Served-By: loopback"}, {}});

    HttpRequest* request = makeRequest(HttpRequest::Type::Get, server.url("/pictures/avatar.png?v=2"), "imagDownload");
    request->setRequestData("ignored for GET");
    client->send(request);
    ASSERT_TRUE(stepUntilReplies(1));

    const std::vector<RecordedRequest> got = server.requests();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "GET");
    EXPECT_EQ(got[0].target, "/pictures/avatar.png?v=2");
    EXPECT_EQ(got[0].body, "");

    EXPECT_TRUE(replies[0].succeed);
    EXPECT_EQ(replies[0].body, picture);
    const std::vector<std::string>& headers = replies[0].headers;
    // Headers are handed over as whole lines without their line breaks, so the search is for the
    // full text.
    EXPECT_NE(std::find(headers.begin(), headers.end(), "X-Served-By: loopback"), headers.end());
}

TEST_F(HttpClientTest, RepliesComeBackInTheOrderTheRequestsWereSent) {
    // The delay leaves the later requests ample time to overtake this one, should the client ever
    // send them side by side.
    server.reply("/slow", {200, "slow", {}, 200ms});
    // One request at a time: a fast request reaches the server only once the slow one is answered.
    server.handle("/fast", [this](const RecordedRequest&) {
        // /slow was sent first, so it is the first request on record. Its `answered` flag, read
        // while a /fast request is being handled, tells whether the two overlapped.
        const bool slowAnswered = server.requests().front().answered;
        return ScriptedReply{200, slowAnswered ? "after slow" : "overtook slow", {}, {}};
    });
    get(server.url("/slow"), "first");
    get(server.url("/fast"), "second");
    get(server.url("/fast"), "third");
    ASSERT_TRUE(stepUntilReplies(3));

    EXPECT_EQ(tags(), (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(replies[0].body, "slow");
    EXPECT_EQ(replies[1].body, "after slow");
    EXPECT_EQ(replies[2].body, "after slow");
}

TEST_F(HttpClientTest, CallbacksRunOnTheMainThreadOnlyWhenTheSchedulerSteps) {
    server.reply("/ping", {200, "pong", {}, {}});
    get(server.url("/ping"), "ping");
    ASSERT_TRUE(waitUntilReady(1));
    EXPECT_TRUE(replies.empty());
    // A response that is finished but not yet delivered still counts as pending; the count drops
    // only once its callback has run.
    EXPECT_EQ(client->pendingCount(), 1u);

    // One direct update instead of stepUntil, to show that a single frame is enough to deliver a
    // finished response.
    Scheduler::shared().update(kFrame);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].thread, std::this_thread::get_id());
    EXPECT_EQ(client->pendingCount(), 0u);
    // With nothing left to deliver, the client takes itself off the scheduler, so the next send
    // has to register it again.
    EXPECT_FALSE(Scheduler::shared().hasUpdate(client));
}

TEST_F(HttpClientTest, DirectorFrameLoopDeliversAndAPauseHoldsRepliesBack) {
    Director* director = Director::sharedDirector();
    director->reset();  // also drops the scheduler's entries: sending must register the client again
    server.reply("/ping", {200, "pong", {}, {}});

    // The pause only stops delivery. The worker does not depend on frames and finishes the
    // response all the same, which is why the wait below succeeds.
    director->pause();
    get(server.url("/ping"), "ping");
    ASSERT_TRUE(waitUntilReady(1));
    for (int frame = 0; frame < 5; ++frame) director->mainLoop(kFrame);
    EXPECT_TRUE(replies.empty());

    director->resume();
    director->mainLoop(kFrame);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].body, "pong");
    // TearDown does not touch the Director, so the test resets it here.
    director->reset();
}

TEST_F(HttpClientTest, TheStatusDecidesSuccessNotTheBody) {
    struct Case {
        std::string path;
        ScriptedReply reply;
        bool succeed;
        long code;
    };
    const std::vector<Case> cases = {
        {"/html", {200, "<html><body>Service moved</body></html>", {"Content-Type: text/html"}, {}}, true, 200},
        {"/empty", {204, "", {}, {}}, true, 204},
        {"/missing", {404, "not here", {}, {}}, false, 404},
        {"/broken", {500, R"({"resp_code":1})", {}, {}}, false, 500},
        {"/moved", {302, "", {"Location: /html"}, {}}, true, 200},
    };
    for (const Case& c : cases) server.reply(c.path, c.reply);
    for (const Case& c : cases) get(server.url(c.path), c.path);
    ASSERT_TRUE(stepUntilReplies(cases.size()));

    // Replies come in sending order, so replies[i] belongs to cases[i].
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].path);
        EXPECT_EQ(replies[i].succeed, cases[i].succeed);
        // For /moved this is the status of the page it led to, 200, and not the 302 on the way.
        EXPECT_EQ(replies[i].code, cases[i].code);
        // The error text is empty exactly when the request succeeded, so a caller may go by
        // either.
        EXPECT_EQ(replies[i].error.empty(), cases[i].succeed) << replies[i].error;
    }
    EXPECT_EQ(replies[0].body, "<html><body>Service moved</body></html>");
    EXPECT_EQ(replies[3].error, "HTTP status 500");
    // The body of a failed request is still handed over. This one even claims success in its text,
    // and the status overrules it.
    EXPECT_EQ(replies[3].body, R"({"resp_code":1})");
}

TEST_F(HttpClientTest, RefusedConnectionAndUnknownMethodFailWithAnErrorText) {
    get("http://127.0.0.1:" + std::to_string(LoopbackServer::refusingPort()) + "/user/signin", "refused");
    client->send(makeRequest(HttpRequest::Type::Unknown, server.url("/anything"), "unknown"));
    get("file:///etc/hostname", "not http");
    // Requests that cannot be carried out report through the same callback as the others, so a
    // caller is not left waiting for an answer.
    ASSERT_TRUE(stepUntilReplies(3));

    for (const Reply& reply : replies) {
        SCOPED_TRACE(reply.tag);
        EXPECT_FALSE(reply.succeed);
        // No HTTP status was received in any of these cases, unlike a 404 or 500, which fail with
        // their code.
        EXPECT_EQ(reply.code, 0);
        EXPECT_NE(reply.error, "");
        EXPECT_EQ(reply.body, "");
    }
    // The unknown method had a working address, so an empty record shows that it was turned down
    // before anything was sent.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(HttpClientTest, StalledReplyTimesOutAndTheQueueMovesOn) {
    // Far below the 60 seconds for which /stall holds its reply back, so that only the timeout can
    // end that request within kPatience. TearDown puts the default back.
    client->setTimeoutForRead(0.3);
    server.reply("/stall", {200, "too late", {}, 60s});
    server.reply("/fast", {200, "fast", {}, {}});
    get(server.url("/stall"), "stall");
    get(server.url("/fast"), "fast");
    ASSERT_TRUE(stepUntilReplies(2));

    EXPECT_EQ(tags(), (std::vector<std::string>{"stall", "fast"}));
    EXPECT_FALSE(replies[0].succeed);
    EXPECT_NE(replies[0].error, "");
    EXPECT_TRUE(replies[1].succeed);
    // The client hung up on the stalled request rather than waiting for it.
    ASSERT_TRUE(server.waitForFinished(2, kPatience));
    // Read only after both exchanges are finished at the server's end, since the server notices
    // the hang-up in its own time.
    EXPECT_FALSE(server.requests()[0].answered);
}

TEST_F(HttpClientTest, TargetIsRetainedUntilItsCallbackRan) {
    server.reply("/ping", {200, "pong", {}, {}});
    bool destroyed = false;
    bool aliveInCallback = false;
    HttpRequest* request = HttpRequest::create();
    request->setUrl(server.url("/ping"));
    request->setResponseCallback(Probe::create(&destroyed), [&](HttpClient*, HttpResponse*) {
        // Noted inside the callback, because after the frame the probe is already gone.
        aliveInCallback = !destroyed;
        // An empty reply, added only so that stepUntilReplies has something to count.
        replies.push_back({});
    });
    client->send(request);
    AutoreleasePool::shared().drain();  // our own references to the probe and the request go

    ASSERT_TRUE(waitUntilReady(1));
    // The test's own references went with the drain, so only the client's hold on the request and
    // its target can keep the probe alive here.
    EXPECT_FALSE(destroyed);
    ASSERT_TRUE(stepUntilReplies(1));
    EXPECT_TRUE(aliveInCallback);
    // Nothing may hold the target beyond the frame that delivered the reply, or it would leak.
    EXPECT_TRUE(destroyed);
}

TEST_F(HttpClientTest, ShutdownWithRequestsInFlightIsClean) {
    server.reply("/hang", {200, "never", {}, 60s});
    server.reply("/ping", {200, "pong", {}, {}});
    bool destroyed[3] = {};
    for (bool& flag : destroyed) {
        HttpRequest* request = makeRequest(HttpRequest::Type::Get, server.url("/hang"), "hang");
        // Only the target changes: the callback is the one makeRequest set, so if it ever ran it
        // would show up in `replies`.
        request->setResponseCallback(Probe::create(&flag), request->getCallback());
        client->send(request);
    }
    AutoreleasePool::shared().drain();
    // Without this wait the shutdown could come before the first request had reached the server,
    // and there would be no transfer in flight to cancel.
    ASSERT_TRUE(server.waitForRequests(1, kPatience));

    client->shutdown();
    EXPECT_EQ(client->pendingCount(), 0u);
    EXPECT_EQ(client->readyCount(), 0u);
    // Both the request in flight and the two still queued must have let go of their targets by the
    // time shutdown returns.
    for (bool flag : destroyed) EXPECT_TRUE(flag);
    // The transfer in flight was cancelled, not waited out; the queued ones never left.
    ASSERT_TRUE(server.waitForFinished(1, kPatience));
    EXPECT_FALSE(server.requests()[0].answered);
    EXPECT_EQ(server.requests().size(), 1u);

    // Frames after the shutdown must deliver nothing, neither a late reply nor one for the
    // cancelled requests.
    for (int frame = 0; frame < 5; ++frame) Scheduler::shared().update(kFrame);
    EXPECT_TRUE(replies.empty());

    // The client carries on afterwards.
    get(server.url("/ping"), "after");
    ASSERT_TRUE(stepUntilReplies(1));
    EXPECT_EQ(replies[0].tag, "after");
    EXPECT_TRUE(replies[0].succeed);
}

TEST_F(HttpClientTest, ExitWithARequestInFlightIsClean) {
    // This style starts the test program afresh for the death test instead of only forking it. A
    // forked child would have just the thread that called fork, and so none of the other threads
    // its copied objects count on.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // std::exit runs the exit handlers and the destructors of static objects while the request
    // still waits for its answer. An exit that waited for the peer would hang, and a crash would
    // end with a status other than 0.
    EXPECT_EXIT(
        {
            // The process must end with no thread of ours left but the client's,
            // so the peer here is a bare socket that never answers.
            server.stop();
            const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t length = sizeof(address);
            if (::bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(listener, 1) != 0 ||
                ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
                // The port was left at 0, so bind picks a free one and getsockname reads it back.
                // Failures in the setup end with 2 or 3 through _Exit, which skips the exit
                // handlers, so they cannot be mistaken for the exit under test.
                std::_Exit(2);
            }
            get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/hang", "hang");
            // Connected, and the request is on its way.
            char byte = 0;
            const int connection = ::accept(listener, nullptr, nullptr);
            if (connection < 0 || ::recv(connection, &byte, 1, 0) != 1) std::_Exit(3);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// What a request carries that no other server may see.
constexpr const char* kSecretHeader = "uat: secret-token";
constexpr const char* kSecretBody = R"({"data":["ann@example.com","secret-password"]})";

TEST_F(HttpClientTest, RedirectsElsewhereFailAndCarryNothingThere) {
    // The same machine but another port, which makes it a different server as far as the client is
    // concerned.
    LoopbackServer other;
    other.reply("/b", {200, "taken", {}, {}});
    const std::string port = std::to_string(server.port());
    const struct {
        const char* path;
        int status;
        std::string location;
    } cases[] = {
        {"/another-port", 307, other.url("/b")},
        {"/another-port-get", 302, other.url("/b")},
        {"/another-scheme", 308, "https://127.0.0.1:" + port + "/b"},
        {"/another-host", 307, "http://localhost:" + port + "/b"},
    };
    // Each case leaves the first server by one part of the address: the port, the scheme or the
    // host name. The 302 would drop the body as it turns the POST into a GET, but the header would
    // still go along, so it has to fail as well.
    for (const auto& c : cases) server.reply(c.path, {c.status, "", {"Location: " + c.location}, {}});
    // The first server answers /b too, so a client that followed the redirect to localhost would
    // get "taken" and the case would be seen to succeed.
    server.reply("/b", {200, "taken", {}, {}});
    for (const auto& c : cases) {
        HttpRequest* request = makeRequest(HttpRequest::Type::Post, server.url(c.path), c.path);
        request->setHeaders({kSecretHeader});
        request->setRequestData(kSecretBody);
        client->send(request);
    }
    ASSERT_TRUE(stepUntilReplies(std::size(cases)));

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].path);
        EXPECT_FALSE(replies[i].succeed);
        // The redirect was not followed, so its own status is the last one received.
        EXPECT_EQ(replies[i].code, cases[i].status);
        EXPECT_NE(replies[i].error.find("redirect"), std::string::npos) << replies[i].error;
    }
    EXPECT_TRUE(other.requests().empty());
    // Only the requests themselves reached the first server.
    EXPECT_EQ(server.requests().size(), std::size(cases));
}

TEST_F(HttpClientTest, RedirectsOnTheSameServerAreFollowed) {
    server.reply("/keep", {307, "", {"Location: /landing"}, {}});
    // A full address that leads back to the same server is followed just like a bare path.
    server.reply("/see-other", {303, "", {"Location: " + server.url("/landing")}, {}});
    server.reply("/moved", {301, "", {"Location: /landing"}, {}});
    server.reply("/landing", {200, "landed", {}, {}});
    for (const char* path : {"/keep", "/see-other", "/moved"}) {
        HttpRequest* request = makeRequest(HttpRequest::Type::Post, server.url(path), path);
        request->setHeaders({kSecretHeader});
        request->setRequestData(kSecretBody);
        client->send(request);
    }
    ASSERT_TRUE(stepUntilReplies(3));
    for (const Reply& reply : replies) {
        SCOPED_TRACE(reply.tag);
        EXPECT_TRUE(reply.succeed) << reply.error;
        EXPECT_EQ(reply.body, "landed");
    }

    const std::vector<RecordedRequest> got = server.requests();
    // Three requests, each followed at once by its landing: the redirected ones are at 0, 2 and 4,
    // the landings at 1, 3 and 5.
    ASSERT_EQ(got.size(), 6u);
    // 307 sends the same request again; 303 and 301 turn a POST into a GET without its body.
    const struct {
        const char* method;
        const char* body;
    } landings[] = {{"POST", kSecretBody}, {"GET", ""}, {"GET", ""}};
    for (std::size_t i = 0; i < 3; ++i) {
        const RecordedRequest& landing = got[2 * i + 1];
        SCOPED_TRACE(got[2 * i].target);
        EXPECT_EQ(landing.target, "/landing");
        EXPECT_EQ(landing.method, landings[i].method);
        EXPECT_EQ(landing.body, landings[i].body);
        // On the same server the caller's headers go along, even where the body is dropped.
        EXPECT_EQ(landing.header("uat"), "secret-token");
    }
}

TEST_F(HttpClientTest, EndlessRedirectsFail) {
    server.reply("/loop", {302, "", {"Location: /loop"}, {}});
    get(server.url("/loop"), "loop");
    ASSERT_TRUE(stepUntilReplies(1));
    EXPECT_FALSE(replies[0].succeed);
    EXPECT_EQ(replies[0].code, 302);
    // The first request and the redirects that were followed all reach the server, and the next
    // redirect is refused. With a limit of 5 it would see 6 requests.
    EXPECT_EQ(server.requests().size(), static_cast<std::size_t>(HttpClient::kMaxRedirects) + 1);
}

// The process's peak resident memory so far, in bytes.
std::size_t peakMemory() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes. It is a high-water mark that does not fall again, so the
    // difference between two readings shows only growth beyond the earlier peak.
    return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
}

// `size` zero bytes, gzip-compressed: a few hundred kilobytes that unpack to `size`.
std::string gzippedZeros(std::size_t size) {
    // Zeroed, so that zlib finds null allocator pointers and uses its own defaults.
    z_stream stream{};
    // Adding 16 to the window bits asks zlib for a gzip header and trailer in place of its own, as
    // a body with Content-Encoding: gzip needs.
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY), Z_OK);
    // One block of 1 MiB is fed in again and again, so the input never has to exist in full: 256
    // MiB takes 256 rounds.
    const std::string zeros(1 << 20, '\0');
    std::string out;
    char buffer[1 << 16];
    for (std::size_t left = size; left > 0 || stream.avail_in > 0;) {
        if (stream.avail_in == 0) {
            const std::size_t chunk = std::min(left, zeros.size());
            // next_in may be declared without const, but deflate only reads from it.
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
            stream.avail_in = static_cast<uInt>(chunk);
            left -= chunk;
        }
        // A buffer that comes back full may mean that more output is waiting, so deflate is called
        // again. Room left over means that it has taken in all of the input.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            deflate(&stream, Z_NO_FLUSH);
            out.append(buffer, sizeof buffer - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    int status;
    do {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        // Z_FINISH brings out what deflate has held back, and then the trailer. It returns Z_OK as
        // long as the buffer was too small for the rest, and Z_STREAM_END once the stream is
        // complete.
        status = deflate(&stream, Z_FINISH);
        out.append(buffer, sizeof buffer - stream.avail_out);
    } while (status == Z_OK);
    EXPECT_EQ(status, Z_STREAM_END);
    deflateEnd(&stream);
    return out;
}

TEST_F(HttpClientTest, OversizedRepliesFailAndTheirMemoryStaysBounded) {
    constexpr std::size_t kLimit = 1 << 20;
    constexpr std::size_t kHuge = 256u << 20;
    const std::string chunk(1 << 16, 'x');
    const std::string bomb = gzippedZeros(kHuge);
    // The bomb has to be small as sent: the case is about a short download that unpacks to 256
    // MiB.
    ASSERT_LT(bomb.size(), 2 * kLimit);
    // kHuge / chunk.size() is 2^28 / 2^16 = 4096 chunks of 64 KiB, 256 MiB in all. The same amount
    // comes with and without a declared length, so the limit cannot rest on the length header
    // alone.
    const struct {
        const char* path;
        ScriptedReply reply;
    } cases[] = {
        {"/declared", {200, chunk, {}, {}, kHuge / chunk.size()}},
        {"/undeclared", {200, chunk, {}, {}, kHuge / chunk.size(), false}},
        {"/bomb", {200, bomb, {"Content-Encoding: gzip"}, {}}},
    };
    for (const auto& c : cases) server.reply(c.path, c.reply);
    // Exactly as long as the limit, which is still allowed.
    server.reply("/fits", {200, std::string(kLimit, 'y'), {}, {}});

    // Read once the bomb is built and the replies are scripted, so that their memory is already
    // part of the baseline.
    const std::size_t before = peakMemory();
    for (const auto& c : cases) {
        HttpRequest* request = makeRequest(HttpRequest::Type::Get, server.url(c.path), c.path);
        request->setMaxResponseSize(kLimit);
        client->send(request);
    }
    HttpRequest* fits = makeRequest(HttpRequest::Type::Get, server.url("/fits"), "/fits");
    fits->setMaxResponseSize(kLimit);
    client->send(fits);
    ASSERT_TRUE(stepUntilReplies(std::size(cases) + 1));

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].path);
        EXPECT_FALSE(replies[i].succeed);
        EXPECT_NE(replies[i].error.find("larger than"), std::string::npos) << replies[i].error;
        // Some of an oversized body may have been kept before the transfer was cut off, but no
        // more than the limit.
        EXPECT_LE(replies[i].body.size(), kLimit);
    }
    // The request that fits was sent last, so its reply is the last one. It also shows that the
    // queue goes on after the three failures.
    EXPECT_TRUE(replies.back().succeed) << replies.back().error;
    EXPECT_EQ(replies.back().body.size(), kLimit);
    // Any of the oversized replies read whole would have taken hundreds of megabytes.
    EXPECT_LT(peakMemory() - before, 64u << 20);
}

}  // namespace
