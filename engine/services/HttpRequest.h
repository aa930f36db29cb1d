#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

// One request for the HttpClient: where, how, what to send and who hears back.
// The client copies everything at `send`, so a request may be changed or sent
// again afterwards without touching the copy in flight. Main thread only.
class HttpRequest : public Ref {
public:
    // Unknown is the catch-all: the client fails it in its turn without sending anything.
    enum class Type { Post, Get, Unknown };
    using Callback = std::function<void(HttpClient* client, HttpResponse* response)>;

    static HttpRequest* create();

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }

    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }

    // A free label handed back with the response.
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }

    // Whole header lines, "Name: value". A line with an empty value ("Name: ")
    // still goes out, as the name with an empty value.
    void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
    const std::vector<std::string>& getHeaders() const { return headers_; }

    // The body, as bytes; sent with POST only.
    void setRequestData(const char* data, std::size_t size) { data_.assign(data, size); }
    void setRequestData(const std::string& bytes) { data_ = bytes; }
    const std::string& getRequestData() const { return data_; }

    // The most a reply's body may be, in bytes, as it arrives and once decoded; a
    // larger reply is cut off and fails. Zero means the client's default.
    void setMaxResponseSize(std::size_t bytes) { maxResponseSize_ = bytes; }
    std::size_t getMaxResponseSize() const { return maxResponseSize_; }

    // The client retains the target from `send` until the callback has run, so
    // the target cannot go away while it waits. The request itself keeps only a
    // plain pointer, so a target that holds its own request makes no cycle.
    void setResponseCallback(Ref* target, Callback callback);
    // Calls target->method; the method may belong to a base class of T.
    template <class T, class C>
    void setResponseCallback(T* target, void (C::*method)(HttpClient*, HttpResponse*)) {
        static_assert(std::is_base_of_v<C, T>, "the method must belong to the target's class");
        setResponseCallback(static_cast<Ref*>(target), [target, method](HttpClient* client, HttpResponse* response) {
            (target->*method)(client, response);
        });
    }
    Ref* getTarget() const { return target_; }
    const Callback& getCallback() const { return callback_; }

private:
    HttpRequest() = default;
    ~HttpRequest() override = default;

    std::string url_;
    Type type_ = Type::Get;
    std::string tag_;
    std::vector<std::string> headers_;
    std::string data_;
    std::size_t maxResponseSize_ = 0;
    Ref* target_ = nullptr;
    Callback callback_;
};

}  // namespace engine
