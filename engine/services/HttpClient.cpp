#include "engine/services/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/scene/Scheduler.h"
#include "engine/services/HttpResponse.h"

namespace engine {

namespace {

// How long the worker sleeps in one poll when nothing happens; a wake-up or
// socket activity ends the wait sooner.
constexpr int kPollMs = 1000;

long toMilliseconds(double seconds) { return std::lround(seconds * 1000.0); }

size_t appendBody(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// Called once per header line. A new status line (a redirect, or an interim
// 1xx reply) starts the list again, so only the final reply's headers remain.
size_t collectHeader(char* data, size_t size, size_t count, void* headers) {
    auto* lines = static_cast<std::vector<std::string>*>(headers);
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.compare(0, 5, "HTTP/") == 0) {
        lines->clear();
    } else if (!line.empty()) {
        lines->push_back(std::move(line));
    }
    return size * count;
}

// One easy handle with everything it points at, alive for one transfer.
class Transfer {
public:
    Transfer() : easy_(curl_easy_init()) {}
    ~Transfer() {
        if (easy_) curl_easy_cleanup(easy_);
        curl_slist_free_all(headerList_);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    CURL* easy() const { return easy_; }

    void configure(const std::string& url, HttpRequest::Type type, const std::vector<std::string>& headers,
                   const std::string& body, long connectTimeoutMs, long totalTimeoutMs) {
        curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs);
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, totalTimeoutMs);
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, error_);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, appendBody);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &body_);
        curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, collectHeader);
        curl_easy_setopt(easy_, CURLOPT_HEADERDATA, &headers_);

        if (type == HttpRequest::Type::Post) {
            curl_easy_setopt(easy_, CURLOPT_POST, 1L);
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, body.data());
        } else {
            curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
        }

        for (const std::string& line : headers) headerList_ = curl_slist_append(headerList_, line.c_str());
        // No "Expect: 100-continue" round trip before a large body.
        headerList_ = curl_slist_append(headerList_, "Expect:");
        curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headerList_);
    }

    long responseCode() const {
        long code = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &code);
        return code;
    }
    std::string takeBody() { return std::move(body_); }
    std::vector<std::string> takeHeaders() { return std::move(headers_); }
    std::string errorText(CURLcode code) const { return error_[0] ? error_ : curl_easy_strerror(code); }

private:
    CURL* easy_;
    curl_slist* headerList_ = nullptr;
    std::string body_;
    std::vector<std::string> headers_;
    char error_[CURL_ERROR_SIZE] = {};
};

}  // namespace

HttpClient* HttpClient::getInstance() {
    // Never destroyed: requests may still be pending when static objects go.
    static HttpClient* instance = [] {
        auto* client = new HttpClient();
        // Registered after curl's global set-up, which registers TLS's clean-up
        // at exit, so the worker is gone before that runs.
        std::atexit([] { getInstance()->stopWorker(); });
        return client;
    }();
    return instance;
}

HttpClient::HttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
    stopWorker();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpClient::setTimeoutForConnect(double seconds) {
    if (seconds > 0) connectTimeout_ = seconds;
}

void HttpClient::setTimeoutForRead(double seconds) {
    if (seconds > 0) readTimeout_ = seconds;
}

std::size_t HttpClient::readyCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return finished_.size();
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    Job job;
    job.url = request->getUrl();
    job.type = request->getRequestType();
    job.headers = request->getHeaders();
    job.body = request->getRequestData();
    job.connectTimeoutMs = std::max(1L, toMilliseconds(connectTimeout_));
    job.totalTimeoutMs = std::max(1L, toMilliseconds(readTimeout_));

    pending_.push_back({RefPtr<HttpRequest>(request), RefPtr<Ref>(request->getTarget())});
    // Checked on every send: a reset of the scheduler drops the step.
    Scheduler& scheduler = Scheduler::shared();
    if (!scheduler.hasUpdate(this)) {
        auto step = [this](float) { deliver(); };
        scheduler.scheduleUpdate(this, step, false);
    }

    startWorker();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void HttpClient::shutdown() {
    stopWorker();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.clear();
        finished_.clear();
    }
    ++generation_;
    Scheduler::shared().unscheduleUpdate(this);
    // Released last: a target's destructor may send again.
    std::deque<Pending> dropped;
    dropped.swap(pending_);
}

void HttpClient::startWorker() {
    if (worker_.joinable()) return;
    stopping_ = false;
    worker_ = std::thread(&HttpClient::run, this);
}

void HttpClient::stopWorker() {
    if (!worker_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    worker_.join();
}

void HttpClient::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        Result result = perform(job);
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;
        finished_.push_back(std::move(result));
    }
}

HttpClient::Result HttpClient::perform(const Job& job) {
    Result result;
    if (job.type == HttpRequest::Type::Unknown) {
        result.error = "unsupported request method";
        return result;
    }
    Transfer transfer;
    if (!transfer.easy()) {
        result.error = "cannot start a transfer";
        return result;
    }
    transfer.configure(job.url, job.type, job.headers, job.body, job.connectTimeoutMs, job.totalTimeoutMs);

    auto* multi = static_cast<CURLM*>(multi_);
    curl_multi_add_handle(multi, transfer.easy());
    CURLcode outcome = CURLE_OK;
    CURLMcode multiCode = CURLM_OK;
    bool done = false;
    while (!done && !stopping_) {
        int running = 0;
        multiCode = curl_multi_perform(multi, &running);
        if (multiCode != CURLM_OK) break;
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == transfer.easy()) {
                outcome = message->data.result;
                done = true;
            }
        }
        if (!done) curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
    }
    curl_multi_remove_handle(multi, transfer.easy());
    if (stopping_) return result;  // dropped by the caller

    result.code = transfer.responseCode();
    result.body = transfer.takeBody();
    result.headers = transfer.takeHeaders();
    if (!done) {
        result.error = curl_multi_strerror(multiCode);
    } else if (outcome != CURLE_OK) {
        result.error = transfer.errorText(outcome);
    } else if (result.code >= 200 && result.code < 300) {
        result.succeed = true;
    } else {
        result.error = "HTTP status " + std::to_string(result.code);
    }
    return result;
}

void HttpClient::deliver() {
    std::deque<Result> ready;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ready.swap(finished_);
    }
    const unsigned long long generation = generation_;
    for (Result& result : ready) {
        // A callback may have shut the client down; what is left was dropped with it.
        if (generation != generation_ || pending_.empty()) return;
        Pending pending = std::move(pending_.front());
        pending_.pop_front();

        HttpResponse* response = HttpResponse::create(pending.request.get());
        response->setSucceed(result.succeed);
        response->setResponseCode(result.code);
        response->setResponseData(std::move(result.body));
        response->setResponseHeaders(std::move(result.headers));
        response->setErrorBuffer(std::move(result.error));
        // A copy: the callback may replace the request's own.
        const HttpRequest::Callback callback = pending.request->getCallback();
        if (callback) callback(this, response);
    }
    if (pending_.empty()) Scheduler::shared().unscheduleUpdate(this);
}

}  // namespace engine
