#include "engine/services/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    bool echo = true;
    bool capture = false;
    std::vector<std::string> captured;
    std::function<void(const std::string&)> sink;
};

// Never destroyed: destructors that run at exit may still log.
LogState& state() {
    static LogState* s = new LogState();
    return *s;
}

// Cuts to the limit. When the byte after the cut continues a UTF-8 sequence
// (10xxxxxx), the cut moves back to the sequence's first byte, so no half
// character is left at the end.
void cutToLimit(std::string& line) {
    if (line.size() <= Log::kMaxLineLength) return;
    const auto continues = [&line](std::size_t i) { return (static_cast<unsigned char>(line[i]) & 0xC0) == 0x80; };
    std::size_t end = Log::kMaxLineLength;
    for (int step = 0; step < 3 && end > 0 && continues(end); ++step) --end;
    line.resize(end);
}

}  // namespace

void log(const char* fmt, ...) {
    // A fixed buffer keeps an oversized line from overflowing anything: vsnprintf
    // never writes past the size it is given. It holds one byte past the limit, so
    // the cut can tell whether it splits a character.
    char buffer[Log::kMaxLineLength + 2];
    va_list args;
    va_start(args, fmt);
    const int written = std::vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    if (written < 0) return;
    Log::write(std::string(buffer, std::min(static_cast<std::size_t>(written), sizeof buffer - 1)));
}

void Log::write(std::string line) {
    cutToLimit(line);
    LogState& s = state();
    std::function<void(const std::string&)> sink;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.echo) {
            std::fwrite(line.data(), 1, line.size(), stderr);
            std::fputc('\n', stderr);
        }
        if (s.capture) s.captured.push_back(line);
        sink = s.sink;
    }
    if (sink) sink(line);
}

void Log::setEchoToStderr(bool echo) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().echo = echo;
}

void Log::setCaptureEnabled(bool enabled) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().capture = enabled;
    if (!enabled) state().captured.clear();
}

std::vector<std::string> Log::takeCapturedLines() {
    std::lock_guard<std::mutex> lock(state().mutex);
    std::vector<std::string> lines;
    lines.swap(state().captured);
    return lines;
}

void Log::setSink(std::function<void(const std::string&)> sink) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().sink = std::move(sink);
}

}  // namespace engine
