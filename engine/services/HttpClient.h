#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/services/HttpRequest.h"

namespace engine {

// Sends HTTP requests over libcurl on one worker thread, first in first out,
// and hands each response to its callback on the main thread, in the order the
// requests were sent. Responses are delivered by a per-frame step of the
// Scheduler, so a callback runs only when the frame loop does (and not while
// the director is paused).
//
// http and https only; TLS certificates and host names are always verified.
// Redirects are followed only within the same scheme, host and port, so a
// request's headers and body never reach another server: a redirect elsewhere
// fails the request. 301, 302 and 303 turn a POST into a GET without its body;
// 307 and 308 send it again as it was.
//
// Every request is bounded by the client's connect and total time-outs, so a
// dead server fails its own request and the queue moves on, and by its largest
// reply (HttpRequest::setMaxResponseSize): a longer body, as it arrives or once
// decoded, is cut off and the request fails, so no reply can take more memory
// than that (libcurl bounds the headers).
//
// The instance is never destroyed. At exit the worker is woken, whatever is in
// flight is dropped, and the thread is joined. Main thread only, but for
// readyCount.
class HttpClient : public Ref {
public:
    static HttpClient* getInstance();

    // Queues a copy of the request and retains its target until its callback
    // has run. Null is ignored.
    void send(HttpRequest* request);

    static constexpr double kDefaultConnectTimeout = 10.0;
    static constexpr double kDefaultReadTimeout = 30.0;
    // For a request that sets no largest reply of its own.
    static constexpr std::size_t kDefaultMaxResponseSize = 8 * 1024 * 1024;
    static constexpr int kMaxRedirects = 5;

    // Both apply to requests sent afterwards, in seconds; a value that is not
    // positive is ignored.
    void setTimeoutForConnect(double seconds);
    double getTimeoutForConnect() const { return connectTimeout_; }
    // The whole exchange, connecting included.
    void setTimeoutForRead(double seconds);
    double getTimeoutForRead() const { return readTimeout_; }

    // Requests sent whose callback has not run yet.
    std::size_t pendingCount() const { return pending_.size(); }
    // Responses the worker has finished that wait for the next frame. Any thread.
    std::size_t readyCount() const;

    // Drops every pending request without calling back (releasing their
    // targets), cancels the one in flight and joins the worker. The client stays
    // usable: the next send starts a new worker.
    void shutdown();

private:
    // A request as the worker sees it: copied at send, no engine objects.
    struct Job {
        std::string url;
        HttpRequest::Type type = HttpRequest::Type::Get;
        std::vector<std::string> headers;
        std::string body;
        long connectTimeoutMs = 0;
        long totalTimeoutMs = 0;
        std::size_t maxResponseSize = 0;
    };
    struct Result {
        bool succeed = false;
        long code = 0;
        std::string body;
        std::vector<std::string> headers;
        std::string error;
    };
    struct Pending {
        RefPtr<HttpRequest> request;
        RefPtr<Ref> target;
    };

    HttpClient();
    ~HttpClient() override;

    void startWorker();
    void stopWorker();
    void run();
    Result perform(Job job);
    // One exchange, redirects not followed; `redirect` gets where a 3xx points.
    Result performOnce(const Job& job, std::string* redirect);
    void deliver();

    // Main thread.
    std::deque<Pending> pending_;
    double connectTimeout_ = kDefaultConnectTimeout;
    double readTimeout_ = kDefaultReadTimeout;
    unsigned long long generation_ = 0;  // bumped by shutdown, so a delivery in progress stops
    std::thread worker_;

    // Shared with the worker, under mutex_.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::deque<Result> finished_;
    std::atomic<bool> stopping_{false};  // also read by the worker between polls

    void* multi_ = nullptr;  // the CURLM handle, which also keeps the open connections
};

}  // namespace engine
