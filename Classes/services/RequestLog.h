#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace engine {
class HttpRequest;
}  // namespace engine

// The requests the game has sent to its server, kept for inspection (the runner's
// dump) with their secrets masked: a recorded request keeps only the names of its
// headers, and its body has every password and every text equal to the access token
// of a "uat" header replaced by kMask. A body that is not JSON is masked whole,
// since what it holds cannot be told. Past kCapacity the oldest are dropped.
// Main thread only.
class RequestLog {
public:
    struct Entry {
        std::string method;  // "POST", "GET" or "UNKNOWN"
        std::string url;
        std::string tag;
        std::vector<std::string> headerNames;
        std::string body;  // JSON text, "" without a body
    };

    static constexpr const char* kMask = "***";
    static constexpr std::size_t kCapacity = 1000;

    static RequestLog& shared();

    void record(const engine::HttpRequest& request);
    // The recorded requests, oldest first; taking them clears the log.
    std::vector<Entry> takeEntries();
    const std::deque<Entry>& entries() const { return entries_; }
    void clear() { entries_.clear(); }

    // The request as it is recorded.
    static Entry masked(const engine::HttpRequest& request);

private:
    RequestLog() = default;

    std::deque<Entry> entries_;
};
