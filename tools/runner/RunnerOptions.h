#pragma once

#include <ctime>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Application.h"

namespace runner {

// How a run is set up: what the command line of harrowdale-run says, and what a
// test fills in directly.
struct RunnerOptions {
    int width = 1024;  // the drawing surface, in pixels
    int height = 768;
    // The writable folder (settings store and files). Empty: a fresh temporary
    // folder, removed when the runner goes away. Two runs on one folder are two
    // launches of the game.
    std::string dataDir;
    engine::LanguageType language = engine::LanguageType::English;
    std::optional<long> seed;     // the random generators' seed; unset: left as they are
    std::optional<time_t> clock;  // the time of day at boot; unset: the real clock
    // The base addresses of the game server and of the picture store, set at boot
    // for the rest of the process; empty: left as they are (the game's own at first).
    std::string serverAddress;
    std::string pictureStoreAddress;
    bool echoLog = true;  // the debug log also goes to stderr
    // Every frame is drawn, off-screen (OpenGL ES on an EGL surfaceless context);
    // without it frames are headless and only `screenshot` draws.
    bool render = false;
    // Where `dump` without a file writes its JSON, one line per dump; null: nowhere
    // (the dumps are kept in Runner::dumps() either way).
    std::ostream* dumpStream = nullptr;

    // Command line only.
    std::string scriptPath;  // "-" reads standard input; empty runs no script
    std::string dumpPath;    // the final dump; empty writes none
    // Where `screenshot` puts a file named without a folder; empty: the current folder.
    std::string screenshotDir;
    bool helpRequested = false;

    // The program whose command line is read: harrowdale-run, which asks for
    // --headless, or the window, harrowdale-play, which takes the same options
    // without it.
    enum class Program { Runner, Window };

    // Reads the program's arguments (without the program name). False with a
    // message when they are wrong.
    static bool parse(const std::vector<std::string>& args, RunnerOptions* out, std::string* error,
                      Program program = Program::Runner);
    static std::string usage(Program program = Program::Runner);
    // "harrowdale-run" or "harrowdale-play".
    static const char* programName(Program program);

    // "YYYY-MM-DD HH:MM:SS" as local time; false when the text is not such a time.
    static bool parseClock(const std::string& text, time_t* out);
    // "en", "ar" or "ja".
    static bool parseLanguage(const std::string& text, engine::LanguageType* out);
    // "WxH" with both sides positive.
    static bool parseSize(const std::string& text, int* width, int* height);
    // "http://" or "https://" followed by a host.
    static bool isServerAddress(const std::string& text);
};

}  // namespace runner
