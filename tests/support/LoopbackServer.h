#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

// One request as the server read it.
struct RecordedRequest {
    std::string method;
    std::string target;                                        // as sent: the path and any query
    std::vector<std::pair<std::string, std::string>> headers;  // in the order sent
    std::string body;
    // Filled in once the request is over.
    bool finished = false;
    bool answered = false;                   // false when the client hung up (or the server stopped) first
    std::chrono::nanoseconds serverTime{0};  // from the whole request read to the reply written

    // The first header of that name, compared without case; "" when there is none.
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
};

// What the server answers.
struct ScriptedReply {
    int status = 200;
    std::string body;
    std::vector<std::string> headers;  // extra lines, "Name: value"
    // Waited before answering. Cut short when the client hangs up (the request
    // is then not answered) or the server stops.
    std::chrono::milliseconds delay{0};
    // The body is sent this many times over: a large reply without a large string.
    std::size_t repeat = 1;
    // Without a Content-Length the body ends when the server closes the connection.
    bool declareLength = true;
};

// A small HTTP/1.1 server for tests, on 127.0.0.1 and a port the kernel picks.
// Replies come from handlers set per path (the target without its query);
// other paths get 404. Connections are kept open between requests, one thread
// each. Bodies must come with a Content-Length. Every request is recorded.
class LoopbackServer {
public:
    using Handler = std::function<ScriptedReply(const RecordedRequest&)>;

    // Throws std::system_error when it cannot listen.
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::uint16_t port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by `target`.
    std::string url(const std::string& target) const;

    void reply(const std::string& path, ScriptedReply reply);
    void handle(const std::string& path, Handler handler);

    // In the order they were read.
    std::vector<RecordedRequest> requests() const;
    // True once `count` requests have been read, or finished; false after `timeout`.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;
    bool waitForFinished(std::size_t count, std::chrono::milliseconds timeout) const;

    // Closes every connection and joins every thread; the destructor does it too.
    void stop();

    // A loopback port with nothing listening: a connection to it is refused.
    static std::uint16_t refusingPort();

private:
    void acceptLoop();
    void serve(int fd);
    // Waits until the socket can be read; false when the server stops first.
    bool waitReadable(int fd) const;
    // Sleeps for the delay; false when the client hangs up or the server stops first.
    bool waitOut(int fd, std::chrono::milliseconds delay) const;
    ScriptedReply replyFor(const RecordedRequest& request) const;
    std::size_t record(RecordedRequest request);
    void finish(std::size_t index, bool answered, std::chrono::nanoseconds serverTime);

    int listenFd_ = -1;
    int wakeRead_ = -1;  // readable once the server stops
    int wakeWrite_ = -1;
    std::uint16_t port_ = 0;
    std::thread acceptor_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::map<std::string, Handler> handlers_;
    std::vector<RecordedRequest> requests_;
    std::vector<std::thread> connections_;
    bool stopped_ = false;
};

}  // namespace testsupport
