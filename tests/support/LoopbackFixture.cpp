/*
 * Runs HTTP tests against a local server, with the client and director as shared singletons that
 * are reset around each test. Replies arrive while answerAll turns the director's loop, so a test
 * sends its requests first and then calls it.
 */
#include "tests/support/LoopbackFixture.h"

#include <chrono>
#include <thread>

#include "Classes/services/RequestLog.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/services/HttpClient.h"

namespace testsupport {

namespace {


engine::HttpClient* client() { return engine::HttpClient::getInstance(); }

}  // namespace

ScriptedReply scriptedReply(int status, const std::string& body) {
    ScriptedReply reply;
    reply.status = status;
    reply.body = body;
    return reply;
}

void LoopbackFixture::SetUp() {
    store_.emplace("loopback");
    engine::Director::sharedDirector()->reset();
    client()->shutdown();  // nothing of an earlier test is still on its way
    server_ = std::make_unique<LoopbackServer>();
    RequestLog::shared().clear();
}

void LoopbackFixture::TearDown() {
    // The client stops while the server still runs, so no request is left facing a closed server.
    client()->shutdown();
    client()->setTimeoutForRead(engine::HttpClient::kDefaultReadTimeout);
    server_->stop();
    RequestLog::shared().clear();
    engine::AutoreleasePool::shared().drain();
    store_.reset();
}

bool LoopbackFixture::answerAll() {
    // Each round sleeps at least 1 ms, so giving up takes 20 seconds or more.
    for (int frame = 0; frame < 20000; ++frame) {
        if (client()->pendingCount() == 0) return true;
        engine::Director::sharedDirector()->mainLoop(1 / 60.f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Counts a reply that came in during the very last frame.
    return client()->pendingCount() == 0;
}

}  // namespace testsupport
