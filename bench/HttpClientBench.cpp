// One request through the HTTP client to a loopback server and back to its
// callback on the main thread, which steps the scheduler as fast as it can
// (a game would pick the reply up at its next frame). Reported per request:
// the median round trip, the median time the server itself spent, and the
// median overhead of the client above it. Goal: overhead under 1 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Scheduler.h"
#include "engine/services/HttpClient.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"
#include "tests/support/LoopbackServer.h"

namespace {

using Clock = std::chrono::steady_clock;

double medianMicroseconds(std::vector<double> samples) {
    if (samples.empty()) return 0.0;
    auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

double microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

void BM_HttpRoundTrip(benchmark::State& state) {
    testsupport::LoopbackServer server;
    server.reply("/harrowdale/index.php/user/getUserScore",
                 {200, R"({"resp_code":1,"resp_det":[1200,3400,12,3]})", {"Content-Type: application/json"}, {}});
    engine::HttpClient* client = engine::HttpClient::getInstance();
    const std::string url = server.url("/harrowdale/index.php/user/getUserScore");
    const std::string body = R"({"data":["42"]})";

    bool answered = false;
    std::vector<double> roundTrips;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        engine::HttpRequest* request = engine::HttpRequest::create();
        request->setRequestType(engine::HttpRequest::Type::Post);
        request->setUrl(url);
        request->setTag("user/getUserScore");
        request->setHeaders({"uat: token"});
        request->setRequestData(body);
        answered = false;
        request->setResponseCallback(nullptr, [&](engine::HttpClient*, engine::HttpResponse* response) {
            answered = response->isSucceed();
            benchmark::DoNotOptimize(response->getResponseData().data());
        });
        client->send(request);
        engine::AutoreleasePool::shared().drain();
        while (!answered) engine::Scheduler::shared().update(0.f);
        engine::AutoreleasePool::shared().drain();
        roundTrips.push_back(microseconds(Clock::now() - start));
    }
    client->shutdown();

    const std::vector<testsupport::RecordedRequest> served = server.requests();
    std::vector<double> serverTimes;
    std::vector<double> overheads;
    for (std::size_t i = 0; i < served.size() && i < roundTrips.size(); ++i) {
        serverTimes.push_back(microseconds(served[i].serverTime));
        overheads.push_back(roundTrips[i] - serverTimes.back());
    }
    state.counters["median_us"] = medianMicroseconds(roundTrips);
    state.counters["server_us"] = medianMicroseconds(serverTimes);
    state.counters["overhead_us"] = medianMicroseconds(overheads);
    state.SetLabel("goal: overhead_us < 1000");
}
BENCHMARK(BM_HttpRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
