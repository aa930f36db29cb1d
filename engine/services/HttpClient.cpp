/*
 * Runs queued HTTP exchanges on a worker thread through a libcurl multi handle and hands the
 * outcomes back on the main thread. send copies a request into a Job and keeps the request and its
 * target in pending_; run takes one job at a time, perform follows redirects by repeating
 * performOnce, and deliver turns results into responses for the callbacks. Results carry no id:
 * the front of pending_ belongs to the next result, so the queues must keep the order of sending.
 * mutex_ guards jobs_ and finished_, while pending_ stays on the main thread.
 */
#include "engine/services/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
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

// What one transfer keeps of the reply, within its bounds.
struct Received {
    std::size_t maxBody = 0;
    std::string body;
    std::vector<std::string> headers;
    bool bodyTooLarge = false;
};

// Returning less than it was given stops the transfer.
size_t appendBody(char* data, size_t size, size_t count, void* userdata) {
    auto* received = static_cast<Received*>(userdata);
    const size_t bytes = size * count;
    // The body never grows past maxBody, so the subtraction cannot wrap. With maxBody 10 and 8
    // bytes held, a piece of 3 is refused whole, since only 2 fit.
    if (bytes > received->maxBody - received->body.size()) {
        received->bodyTooLarge = true;
        return 0;
    }
    received->body.append(data, bytes);
    return bytes;
}

// The body's bytes as they arrive, before any decoding.
int checkArrived(void* userdata, curl_off_t, curl_off_t arrived, curl_off_t, curl_off_t) {
    auto* received = static_cast<Received*>(userdata);
    if (arrived < 0 || static_cast<std::size_t>(arrived) <= received->maxBody) return 0;
    received->bodyTooLarge = true;
    return 1;
}

// Called once per header line. A new status line (an interim 1xx reply) starts
// the list again, so only the final reply's headers remain.
size_t collectHeader(char* data, size_t size, size_t count, void* userdata) {
    auto* received = static_cast<Received*>(userdata);
    const size_t bytes = size * count;
    std::string line(data, bytes);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.compare(0, 5, "HTTP/") == 0) {
        received->headers.clear();
    } else if (!line.empty()) {
        received->headers.push_back(std::move(line));
    }
    // The full count is returned even for lines that are not kept, because a smaller one would
    // make libcurl fail the transfer.
    return bytes;
}

// libcurl drops a header whose value is empty ("Name:" or "Name: ") and sends one
// written "Name;" as "Name:" with no value; a header the caller gives must go out
// even when its value is empty.
std::string curlHeaderLine(const std::string& line) {
    // "X-Tag: " becomes "X-Tag;", which libcurl sends as "X-Tag:". "X-Tag: a" and lines without a
    // name before the colon pass unchanged.
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0) return line;
    const bool emptyValue = line.find_first_not_of(" \t", colon + 1) == std::string::npos;
    return emptyValue ? line.substr(0, colon) + ";" : line;
}

bool isRedirect(long code) { return code == 301 || code == 302 || code == 303 || code == 307 || code == 308; }

// Scheme, host and port; two URLs with the same origin reach the same server.
struct Origin {
    std::string scheme;
    std::string host;
    std::string port;
    bool operator==(const Origin& other) const {
        return scheme == other.scheme && host == other.host && port == other.port;
    }
};

// Lower-cases the part, so that origins compare without regard to case. A part that is absent or
// cannot be read gives "". The text belongs to libcurl and is released with curl_free.
std::string urlPart(CURLU* url, CURLUPart part, unsigned int flags) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, flags) != CURLUE_OK) return std::string();
    std::string value(text);
    curl_free(text);
    for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return value;
}

Origin originOf(const std::string& address) {
    Origin origin;
    CURLU* url = curl_url();
    if (url && curl_url_set(url, CURLUPART_URL, address.c_str(), 0) == CURLUE_OK) {
        origin = {urlPart(url, CURLUPART_SCHEME, 0), urlPart(url, CURLUPART_HOST, 0),
                  urlPart(url, CURLUPART_PORT, CURLU_DEFAULT_PORT)};
    }
    curl_url_cleanup(url);
    return origin;
}

bool sameOrigin(const std::string& from, const std::string& to) {
    const Origin origin = originOf(from);
    // An address that cannot be parsed yields an empty origin; without the host test, two such
    // addresses would count as equal.
    return !origin.host.empty() && origin == originOf(to);
}

// One easy handle with everything it points at, alive for one transfer.
class Transfer {
public:
    Transfer() : easy_(curl_easy_init()) {}
    ~Transfer() {
        // The easy handle goes first, because it still points at the header list.
        if (easy_) curl_easy_cleanup(easy_);
        curl_slist_free_all(headerList_);
    }
    // libcurl holds the addresses of error_ and received_, and the destructor frees both handles,
    // so a transfer must stay where it was made.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    CURL* easy() const { return easy_; }

    // Needs a handle that is not null, which performOnce checks first. The body is not copied, so
    // it must outlive the transfer; the caller's job does.
    void configure(const std::string& url, HttpRequest::Type type, const std::vector<std::string>& headers,
                   const std::string& body, long connectTimeoutMs, long totalTimeoutMs, std::size_t maxBody) {
        curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
        // The client follows redirects itself, after checking where they lead.
        curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
        // 2 makes libcurl check that the certificate names the host in the URL.
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs);
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, totalTimeoutMs);
        // Keeps libcurl from using signals for time-outs, which are not fit for a program with
        // several threads.
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, error_);

        received_.maxBody = maxBody;
        // A declared length over the bound fails before the body is read.
        curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBody));
        // libcurl calls checkArrived only when progress reporting is switched on.
        curl_easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, checkArrived);
        curl_easy_setopt(easy_, CURLOPT_XFERINFODATA, &received_);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, appendBody);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &received_);
        curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, collectHeader);
        curl_easy_setopt(easy_, CURLOPT_HEADERDATA, &received_);

        if (type == HttpRequest::Type::Post) {
            curl_easy_setopt(easy_, CURLOPT_POST, 1L);
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, body.data());
        } else {
            curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
        }

        for (const std::string& line : headers) {
            // curl_slist_append copies the text, so the temporary string may go at once. The list
            // itself must live until the transfer ends, which is why it is a member.
            headerList_ = curl_slist_append(headerList_, curlHeaderLine(line).c_str());
        }
        // No "Expect: 100-continue" round trip before a large body.
        headerList_ = curl_slist_append(headerList_, "Expect:");
        curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headerList_);
    }

    long responseCode() const {
        long code = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &code);
        return code;
    }
    // Where a redirect points, resolved against the request's URL; "" when nowhere.
    std::string redirectUrl() const {
        char* url = nullptr;
        curl_easy_getinfo(easy_, CURLINFO_REDIRECT_URL, &url);
        return url ? url : "";
    }
    std::string takeBody() { return std::move(received_.body); }
    std::vector<std::string> takeHeaders() { return std::move(received_.headers); }
    std::string errorText(CURLcode code) const {
        // Checked first, because a callback that stops the transfer shows up in libcurl only as a
        // general write or abort error.
        if (received_.bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            return "the reply is larger than " + std::to_string(received_.maxBody) + " bytes";
        }
        // libcurl does not fill the buffer for every failure, so the general text for the code
        // stands in when it is empty.
        return error_[0] ? error_ : curl_easy_strerror(code);
    }

private:
    CURL* easy_;
    curl_slist* headerList_ = nullptr;
    Received received_;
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
    // libcurl's global set-up must come before the first handle is made.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
    stopWorker();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpClient::setTimeoutForConnect(double seconds) {
    // Zero, negative values and NaN all fail this test and leave the time-out as it was.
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
    // libcurl reads 0 as its own default for connecting and as no limit for the whole transfer, so
    // a tiny value is raised to 1 ms: 0.0004 s would round to 0.
    job.connectTimeoutMs = std::max(1L, toMilliseconds(connectTimeout_));
    job.totalTimeoutMs = std::max(1L, toMilliseconds(readTimeout_));
    // A largest size of 0 means the request set none, so the client's default applies.
    job.maxResponseSize = request->getMaxResponseSize() ? request->getMaxResponseSize() : kDefaultMaxResponseSize;

    // Added in the same order as the jobs, since deliver pairs results with requests by position
    // alone.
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
        // Only the queue access is locked; deliver also runs on the main thread, so it cannot see
        // the request pending without its job.
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void HttpClient::shutdown() {
    // The worker is joined first, so it can add no result after the queues are cleared.
    stopWorker();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.clear();
        finished_.clear();
    }
    // Tells a deliver that is on the stack, when a callback called shutdown, that its remaining
    // results are void.
    ++generation_;
    Scheduler::shared().unscheduleUpdate(this);
    // Released last: a target's destructor may send again.
    std::deque<Pending> dropped;
    dropped.swap(pending_);
}

void HttpClient::startWorker() {
    // A thread stays joinable until stopWorker joins it, so there is at most one worker.
    if (worker_.joinable()) return;
    // Must be cleared before the thread starts, or run would return at once.
    stopping_ = false;
    worker_ = std::thread(&HttpClient::run, this);
}

void HttpClient::stopWorker() {
    if (!worker_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so the worker cannot test the flag, miss the notification and then
        // go to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    // The condition variable wakes a worker waiting for a job; this wakes one waiting in
    // curl_multi_poll. A wake-up sent just before the poll still ends it.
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
        // Runs without the lock, so the main thread can send and deliver while a transfer is under
        // way.
        Result result = perform(job);
        std::lock_guard<std::mutex> lock(mutex_);
        // A transfer cut short by stopWorker has no valid result, so it is dropped here.
        if (stopping_) return;
        finished_.push_back(std::move(result));
    }
}

HttpClient::Result HttpClient::perform(Job job) {
    // One deadline for the request, its redirects included.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(job.totalTimeoutMs);
    for (int redirects = 0;; ++redirects) {
        std::string redirect;
        Result result = performOnce(job, &redirect);
        if (redirect.empty() || stopping_) return result;
        // Tested after the exchange, so five redirects are followed and a sixth one fails. The
        // result keeps the code and body of that last redirect.
        if (redirects == kMaxRedirects) {
            result.error = "more than " + std::to_string(kMaxRedirects) + " redirects";
            return result;
        }
        if (!sameOrigin(job.url, redirect)) {
            result.error = "refused a redirect to another server";
            return result;
        }
        // With 30000 ms in all and 12000 ms spent on the first exchange, the next one gets 18000
        // ms. Without this, each redirect would start a full time-out again.
        const long left = static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
        if (left <= 0) {
            result.error = "timed out following a redirect";
            return result;
        }
        job.totalTimeoutMs = left;
        job.connectTimeoutMs = std::min(job.connectTimeoutMs, left);
        if (result.code == 303 || (job.type == HttpRequest::Type::Post && (result.code == 301 || result.code == 302))) {
            job.type = HttpRequest::Type::Get;
            job.body.clear();
        }
        job.url = std::move(redirect);
    }
}

HttpClient::Result HttpClient::performOnce(const Job& job, std::string* redirect) {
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
    transfer.configure(job.url, job.type, job.headers, job.body, job.connectTimeoutMs, job.totalTimeoutMs,
                       job.maxResponseSize);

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
        // The outcome is copied out at once, because the message is no longer valid after the
        // handle is removed from the multi handle.
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == transfer.easy()) {
                outcome = message->data.result;
                done = true;
            }
        }
        // Skipped once done, as there would be nothing to wait for and the result would come up to
        // a second late.
        if (!done) curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
    }
    // The easy handle must leave the multi handle before the Transfer's destructor cleans it up.
    curl_multi_remove_handle(multi, transfer.easy());
    if (stopping_) return result;  // dropped by the caller

    // Filled in for failures too: a callback may get a partial body, and the code is 0 when no
    // reply came.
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
        if (isRedirect(result.code)) *redirect = transfer.redirectUrl();
        // A redirect counts as an error here as well; perform throws this result away when it
        // follows the redirect.
        result.error = "HTTP status " + std::to_string(result.code);
    }
    return result;
}

void HttpClient::deliver() {
    std::deque<Result> ready;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Takes the whole batch in one step, so no callback runs with the lock held and the worker
        // is not held up by them.
        ready.swap(finished_);
    }
    const unsigned long long generation = generation_;
    for (Result& result : ready) {
        // A callback may have shut the client down; what is left was dropped with it.
        if (generation != generation_ || pending_.empty()) return;
        // Taken off the queue before the callback, so pendingCount no longer includes it and the
        // callback can send or shut down. The local copy keeps the request and its target alive
        // until the callback returns.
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
    // A callback that sent a new request leaves pending_ filled, so the step stays scheduled for
    // it.
    if (pending_.empty()) Scheduler::shared().unscheduleUpdate(this);
}

}  // namespace engine
