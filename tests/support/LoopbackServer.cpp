#include "tests/support/LoopbackServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <system_error>

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

// Checked before each read, so the buffer can pass this by up to one chunk before serve gives up
// and closes the connection without a reply.
constexpr std::size_t kMaxHead = 64 * 1024;

[[noreturn]] void throwErrno(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

bool equalNoCase(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal is given no end for b and would read past a
    // shorter one.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values other than EOF, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    // A text of blanks alone has no first character to keep, and substr would throw on npos.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

const char* reasonPhrase(int status) {
    switch (status) {
        case 100:
            return "Continue";
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 204:
            return "No Content";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 303:
            return "See Other";
        case 307:
            return "Temporary Redirect";
        case 308:
            return "Permanent Redirect";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

bool sendAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        // MSG_NOSIGNAL turns a write to a connection the client has closed into an error return;
        // without it SIGPIPE would end the whole test process.
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // send may take only part of the data, so the loop goes on from the first byte not yet
        // sent.
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

sockaddr_in loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

// After a bind to port 0 the kernel has chosen the port, and this asks which one it was.
std::uint16_t boundPort(int fd) {
    sockaddr_in address{};
    socklen_t length = sizeof(address);
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) throwErrno("getsockname");
    return ntohs(address.sin_port);
}

// Parses the request line and headers; false when they are not HTTP.
bool parseHead(const std::string& head, RecordedRequest* request) {
    std::istringstream lines(head);
    std::string line;
    if (!std::getline(lines, line)) return false;
    // getline splits at the line feed and leaves the carriage return of the CRLF at the end.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream requestLine(line);
    std::string version;
    // "GET /a?b=1 HTTP/1.1" gives the method "GET", the target "/a?b=1" and a version that must
    // start with "HTTP/".
    if (!(requestLine >> request->method >> request->target >> version) || version.compare(0, 5, "HTTP/") != 0) {
        return false;
    }
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) break;
        const auto colon = line.find(':');
        if (colon == std::string::npos) return false;
        request->headers.emplace_back(line.substr(0, colon), trim(line.substr(colon + 1)));
    }
    return true;
}

}  // namespace

std::string RecordedRequest::header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (equalNoCase(key, name)) return value;
    }
    return "";
}

// Tells a header sent with an empty value from one not sent, which header() cannot do.
bool RecordedRequest::hasHeader(const std::string& name) const {
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return equalNoCase(h.first, name); });
}

LoopbackServer::LoopbackServer() {
    int wake[2];
    if (::pipe2(wake, O_CLOEXEC) != 0) throwErrno("pipe2");
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];

    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) throwErrno("socket");
    const sockaddr_in address = loopback(0);
    if (::bind(listenFd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) throwErrno("bind");
    if (::listen(listenFd_, 64) != 0) throwErrno("listen");
    port_ = boundPort(listenFd_);
    // Started last, and in the body rather than an initialiser: the new thread uses the sockets at
    // once, and also mutex_, which is declared after acceptor_.
    acceptor_ = std::thread(&LoopbackServer::acceptLoop, this);
}

LoopbackServer::~LoopbackServer() {
    // The threads poll these descriptors, so they must be joined before the descriptors are
    // closed.
    stop();
    ::close(listenFd_);
    ::close(wakeRead_);
    ::close(wakeWrite_);
}

std::string LoopbackServer::url(const std::string& target) const {
    return "http://127.0.0.1:" + std::to_string(port_) + target;
}

void LoopbackServer::reply(const std::string& path, ScriptedReply reply) {
    // A fixed reply becomes a handler that returns a copy of it each time, so replyFor has one
    // kind of entry to deal with.
    handle(path, [reply = std::move(reply)](const RecordedRequest&) { return reply; });
}

void LoopbackServer::handle(const std::string& path, Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Setting a path again replaces its handler; a request already being answered goes on with the
    // copy it took.
    handlers_[path] = std::move(handler);
}

std::vector<RecordedRequest> LoopbackServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

bool LoopbackServer::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(mutex_);
    // The count runs from the server's start, not from this call, so it returns at once when
    // enough requests are already in.
    return changed_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
}

bool LoopbackServer::waitForFinished(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] {
        // Requests whose client hung up count too: finished says that the server is done with
        // them, not that they were answered.
        return std::count_if(requests_.begin(), requests_.end(), [](const auto& r) { return r.finished; }) >=
               static_cast<std::ptrdiff_t>(count);
    });
}

void LoopbackServer::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Makes a second call harmless, as when the destructor runs after a test's own stop. The
        // lock is let go before the joins because connection threads may still need it in record
        // and finish.
        if (stopped_) return;
        stopped_ = true;
    }
    // The pipe is never read, so every wait sees it readable from now on.
    const char byte = 0;
    while (::write(wakeWrite_, &byte, 1) < 0 && errno == EINTR) {
    }
    acceptor_.join();
    // No thread is added once the acceptor is gone.
    for (std::thread& connection : connections_) connection.join();
}

std::uint16_t LoopbackServer::refusingPort() {
    // Bound but not listening: the kernel refuses connections to it, and nobody
    // else can take the port while it stays bound.
    static const int fd = [] {
        const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_in address = loopback(0);
        if (s < 0 || ::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
            throwErrno("refusing port");
        }
        return s;
    }();
    // The socket is made on the first call only, so each later call gives the same port.
    return boundPort(fd);
}

void LoopbackServer::acceptLoop() {
    for (;;) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Looked at before accepting, so a stop wins over a connection that is waiting.
        if (fds[1].revents) return;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        // A reply goes out as written, head and body, as a web server sends it: with
        // Nagle's wait the body would sit until the client's delayed acknowledgement
        // of the head, some 40 ms on a connection kept open.
        const int noDelay = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
        std::lock_guard<std::mutex> lock(mutex_);
        // A thread whose connection has ended stays in this list until stop joins it.
        connections_.emplace_back(&LoopbackServer::serve, this, fd);
    }
}

bool LoopbackServer::waitReadable(int fd) const {
    for (;;) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (fds[1].revents) return false;
        // A hang-up or a socket error also counts as readable; the recv that follows then reports
        // it, and readMore returns false.
        return fds[0].revents != 0;
    }
}

bool LoopbackServer::waitOut(int fd, std::chrono::milliseconds delay) const {
    // The end is fixed once, so a poll cut short by a signal does not lengthen the delay.
    const auto end = Clock::now() + delay;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        // A delay of zero returns here without a poll, even when the client has already gone. Less
        // than a whole millisecond left is rounded down to 0 and counts as over.
        if (left.count() <= 0) return true;
        // POLLRDHUP: the client closed its side, so nobody waits for the answer.
        pollfd fds[2] = {{fd, POLLRDHUP, 0}, {wakeRead_, POLLIN, 0}};
        const int ready = ::poll(fds, 2, static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR) return false;
        if (ready > 0) return false;
    }
}

ScriptedReply LoopbackServer::replyFor(const RecordedRequest& request) const {
    // "/a?b=1" looks up "/a"; with no '?' find gives npos and the whole target is the path.
    const std::string path = request.target.substr(0, request.target.find('?'));
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto it = handlers_.find(path);
        // Copied so that it can run after the lock is released: a handler that itself calls
        // requests() or handle() would otherwise lock the same mutex twice.
        if (it != handlers_.end()) handler = it->second;
    }
    if (!handler) return ScriptedReply{404, "no handler for " + path, {}, {}};
    // Runs on the connection's thread, so a handler may be called from several threads at once and
    // must guard what it shares with the test.
    return handler(request);
}

std::size_t LoopbackServer::record(RecordedRequest request) {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(std::move(request));
    changed_.notify_all();
    // The index stays good for finish because records are only added, never removed. A reference
    // would not do: another connection's push_back can move the vector.
    return requests_.size() - 1;
}

void LoopbackServer::finish(std::size_t index, bool answered, std::chrono::nanoseconds serverTime) {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_[index].finished = true;
    requests_[index].answered = answered;
    requests_[index].serverTime = serverTime;
    changed_.notify_all();
}

void LoopbackServer::serve(int fd) {
    // Kept across requests: what was read beyond one body is the start of the next request on this
    // connection.
    std::string buffer;
    char chunk[16 * 1024];
    // Reads more into the buffer; false at the end of the connection.
    auto readMore = [&] {
        if (!waitReadable(fd)) return false;
        const ssize_t n = ::recv(fd, chunk, sizeof(chunk), 0);
        if (n <= 0) return false;
        buffer.append(chunk, static_cast<std::size_t>(n));
        return true;
    };

    for (;;) {
        std::size_t headEnd;
        while ((headEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
            if (buffer.size() > kMaxHead || !readMore()) {
                ::close(fd);
                return;
            }
        }
        RecordedRequest request;
        if (!parseHead(buffer.substr(0, headEnd + 4), &request)) {
            sendAll(fd, "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            ::close(fd);
            return;
        }
        buffer.erase(0, headEnd + 4);
        // The end of a body is known from Content-Length alone; a chunked body would be taken for
        // the next request, so it is refused.
        if (request.hasHeader("Transfer-Encoding")) {
            sendAll(fd, "HTTP/1.1 501 Not Implemented\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            ::close(fd);
            return;
        }
        // Such a client may hold its body back until it gets this line, and the read below would
        // wait for it.
        if (equalNoCase(request.header("Expect"), "100-continue")) sendAll(fd, "HTTP/1.1 100 Continue\r\n\r\n");
        // A missing header gives "" and so 0, meaning no body.
        const std::size_t length = std::strtoull(request.header("Content-Length").c_str(), nullptr, 10);
        // When the connection ends in the middle of a body, the request is dropped without being
        // recorded.
        while (buffer.size() < length) {
            if (!readMore()) {
                ::close(fd);
                return;
            }
        }
        request.body = buffer.substr(0, length);
        buffer.erase(0, length);

        const auto start = Clock::now();
        const bool closeAfter = equalNoCase(request.header("Connection"), "close");
        // Recorded before the handler and the delay, so waitForRequests can return while the
        // client is still waiting for its reply.
        const std::size_t index = record(request);
        const ScriptedReply reply = replyFor(request);
        if (!waitOut(fd, reply.delay)) {
            finish(index, false, Clock::now() - start);
            ::close(fd);
            return;
        }
        // With no declared length, closing is the only way to show the client where the body ends.
        const bool closing = closeAfter || !reply.declareLength;
        std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonPhrase(reply.status) + "\r\n";
        // A body of 1000 bytes with repeat 3 declares 3000, which the loop below sends as three
        // writes of the same string.
        if (reply.declareLength) head += "Content-Length: " + std::to_string(reply.body.size() * reply.repeat) + "\r\n";
        for (const std::string& line : reply.headers) head += line + "\r\n";
        if (closing) head += "Connection: close\r\n";
        head += "\r\n";
        bool sent = sendAll(fd, head);
        for (std::size_t i = 0; sent && i < reply.repeat; ++i) sent = sendAll(fd, reply.body);
        // On a kept-open connection the client can have the whole reply before this line runs, so
        // a test that reads the finished fields should go through waitForFinished first.
        finish(index, sent, Clock::now() - start);
        if (!sent || closing) {
            ::close(fd);
            return;
        }
    }
}

}  // namespace testsupport
