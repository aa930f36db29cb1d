#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/services/HttpRequest.h"

namespace engine {

// What came back for one request. The client fills it in on the main thread just
// before the callback; the setters are public so tests can hand-make a response.
class HttpResponse : public Ref {
public:
    static HttpResponse* create(HttpRequest* request);

    HttpRequest* getHttpRequest() const { return request_.get(); }

    // True when the exchange completed and the status is 2xx. Whether the body
    // is what the caller wanted is the caller's business.
    bool isSucceed() const { return succeed_; }
    void setSucceed(bool succeed) { succeed_ = succeed; }

    // The final HTTP status after redirects; 0 when no reply arrived.
    long getResponseCode() const { return responseCode_; }
    void setResponseCode(long code) { responseCode_ = code; }

    // The body bytes as received (decoded when the server compressed them).
    const std::string& getResponseData() const { return data_; }
    void setResponseData(std::string bytes) { data_ = std::move(bytes); }

    // The final reply's header lines, "Name: value", without the status line.
    const std::vector<std::string>& getResponseHeaders() const { return headers_; }
    void setResponseHeaders(std::vector<std::string> headers) { headers_ = std::move(headers); }

    // Why it failed; "" on success.
    const std::string& getErrorBuffer() const { return error_; }
    void setErrorBuffer(std::string error) { error_ = std::move(error); }

private:
    explicit HttpResponse(HttpRequest* request) : request_(request) {}
    ~HttpResponse() override = default;

    RefPtr<HttpRequest> request_;
    bool succeed_ = false;
    long responseCode_ = 0;
    std::string data_;
    std::vector<std::string> headers_;
    std::string error_;
};

}  // namespace engine
