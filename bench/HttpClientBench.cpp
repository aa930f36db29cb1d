// Requests through the HTTP client to a loopback server and back to their callback
// on the main thread.
// - Warm and cold connection: the main thread steps the scheduler as fast as it
//   can; a warm request reuses the connection the one before it left open, a cold
//   one opens its own (the server asks to close each). Reported per request: the
//   median round trip, the median time the server itself spent, and the median
//   overhead of the client above it. Goal: overhead under 1 ms.
// - Reply to handler at 60 frames per second: the main thread runs frames as a game
//   does, sending the request in a frame and sleeping to the next; the time is from
//   the server's answering to the callback, which runs at the first frame after the
//   reply is in, so it is up to one frame (16.7 ms).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Scheduler.h"
#include "engine/services/HttpClient.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"
#include "tests/support/LoopbackServer.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kPath = "/harrowdale/index.php/user/getUserScore";
constexpr const char* kReply = R"({"resp_code":1,"resp_det":[1200,3400,12,3]})";

double medianMicroseconds(std::vector<double> samples) {
    if (samples.empty()) return 0.0;
    auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

double microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Sends the game's score request; `answered` is set by its callback on the main thread.
void sendScoreRequest(const testsupport::LoopbackServer& server, bool* answered) {
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setRequestType(engine::HttpRequest::Type::Post);
    request->setUrl(server.url(kPath));
    request->setTag("user/getUserScore");
    request->setHeaders({"uat: token"});
    request->setRequestData(R"({"data":["42"]})");
    *answered = false;
    request->setResponseCallback(nullptr, [answered](engine::HttpClient*, engine::HttpResponse* response) {
        *answered = response->isSucceed();
        benchmark::DoNotOptimize(response->getResponseData().data());
    });
    engine::HttpClient::getInstance()->send(request);
    engine::AutoreleasePool::shared().drain();
}

void roundTrips(benchmark::State& state, bool closeEachConnection) {
    testsupport::LoopbackServer server;
    testsupport::ScriptedReply reply{200, kReply, {"Content-Type: application/json"}, {}};
    if (closeEachConnection) reply.headers.push_back("Connection: close");
    server.reply(kPath, reply);

    bool answered = false;
    std::vector<double> times;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        sendScoreRequest(server, &answered);
        while (!answered) engine::Scheduler::shared().update(0.f);
        engine::AutoreleasePool::shared().drain();
        times.push_back(microseconds(Clock::now() - start));
    }
    engine::HttpClient::getInstance()->shutdown();

    const std::vector<testsupport::RecordedRequest> served = server.requests();
    std::vector<double> serverTimes;
    std::vector<double> overheads;
    for (std::size_t i = 0; i < served.size() && i < times.size(); ++i) {
        serverTimes.push_back(microseconds(served[i].serverTime));
        overheads.push_back(times[i] - serverTimes.back());
    }
    state.counters["median_us"] = medianMicroseconds(times);
    state.counters["server_us"] = medianMicroseconds(serverTimes);
    state.counters["overhead_us"] = medianMicroseconds(overheads);
    state.SetLabel("goal: overhead_us < 1000");
}

void BM_HttpRoundTripWarmConnection(benchmark::State& state) { roundTrips(state, false); }
BENCHMARK(BM_HttpRoundTripWarmConnection)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Each request a connection (and a server thread) of its own: a bounded count.
void BM_HttpRoundTripColdConnection(benchmark::State& state) { roundTrips(state, true); }
BENCHMARK(BM_HttpRoundTripColdConnection)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(400);

void BM_HttpReplyToHandlerAt60Fps(benchmark::State& state) {
    testsupport::LoopbackServer server;
    std::atomic<Clock::rep> answeredAt{0};
    server.handle(kPath, [&answeredAt](const testsupport::RecordedRequest&) {
        answeredAt = Clock::now().time_since_epoch().count();
        return testsupport::ScriptedReply{200, kReply, {"Content-Type: application/json"}, {}};
    });
    constexpr auto kFrame = std::chrono::nanoseconds(1000000000 / 60);

    bool answered = false;
    std::vector<double> waits;
    Clock::time_point nextFrame = Clock::now();
    for (auto _ : state) {
        // Sent from a frame, like a game's request.
        sendScoreRequest(server, &answered);
        while (!answered) {
            nextFrame += kFrame;
            std::this_thread::sleep_until(nextFrame);
            engine::Scheduler::shared().update(1.f / 60);
            engine::AutoreleasePool::shared().drain();
        }
        const Clock::duration wait = Clock::now() - Clock::time_point(Clock::duration(answeredAt.load()));
        waits.push_back(microseconds(wait));
        state.SetIterationTime(std::chrono::duration<double>(wait).count());
    }
    engine::HttpClient::getInstance()->shutdown();
    state.counters["median_us"] = medianMicroseconds(waits);
    state.counters["max_us"] = waits.empty() ? 0.0 : *std::max_element(waits.begin(), waits.end());
}
BENCHMARK(BM_HttpReplyToHandlerAt60Fps)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60);

}  // namespace
