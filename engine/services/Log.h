#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Writes one line to the debug log: stderr (unless switched off), the capture
// (when switched on) and the sink (when set). The text is cut at Log::kMaxLineLength
// bytes. Safe to call from any thread.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Where the debug log goes. Defaults: echo to stderr on, capture off, no sink.
class Log {
public:
    static constexpr std::size_t kMaxLineLength = 16 * 1024;

    static void setEchoToStderr(bool echo);
    // Off by default, so a long run does not pile up lines; switching it off drops
    // what was captured.
    static void setCaptureEnabled(bool enabled);
    // Returns the captured lines, oldest first, and clears them.
    static std::vector<std::string> takeCapturedLines();
    // Receives every line; an empty function removes the sink. It is called outside
    // the log's lock, so it may log itself.
    static void setSink(std::function<void(const std::string&)> sink);

    // What log() does once the line is formatted; the text is cut here too.
    static void write(std::string line);
};

}  // namespace engine
