/*
 * Turns command-line arguments into a RunnerOptions for one of two programs, and builds the usage
 * text each of them prints. The parser walks the arguments once, filling a local copy and passing
 * sizes, clocks, languages and addresses to small checkers that answer true or false. The first
 * bad argument stops the walk with a message in the error string. The caller's options are written
 * only on success or on a help request, so a failed parse leaves them as they were.
 */
#include "tools/runner/RunnerOptions.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace runner {

namespace {

// Accepts a decimal number only if it fills the whole text: "12" passes, "12a" stops at the "a"
// and fails. The empty text needs its own test, because strtol would return 0 with the end pointer
// already on the terminator.
bool parseLong(const std::string& text, long* out) {
    if (text.empty()) return false;
    // strtol sets errno on overflow but never clears it, so an old ERANGE would otherwise reject a
    // good number.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE) return false;
    *out = value;
    return true;
}

}  // namespace

const char* RunnerOptions::programName(Program program) {
    return program == Program::Runner ? "harrowdale-run" : "harrowdale-play";
}

std::string RunnerOptions::usage(Program program) {
    const std::string name = std::string("usage: ") + programName(program) + " ";
    // As wide as the first line's prefix, so that the continuation lines align under the options.
    const std::string indent(name.size(), ' ');
    return name + (program == Program::Runner ? "--headless [--render] " : "") +
           "[--size WxH] [--data DIR] [--language en|ar|ja] [--seed N]\n" + indent +
           "[--clock \"YYYY-MM-DD HH:MM:SS\"] [--server URL] [--pictures URL]\n" + indent +
           "[--script FILE|-] [--dump FILE] [--screenshots DIR]\n";
}

bool RunnerOptions::parse(const std::vector<std::string>& args, RunnerOptions* out, std::string* error,
                          Program program) {
    RunnerOptions options;
    bool headless = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Help wins at once: later arguments go unread and the headless check below is skipped.
        if (arg == "--help" || arg == "-h") {
            options.helpRequested = true;
            *out = options;
            return true;
        }
        // For the other program this falls through and is reported as an unknown option, as is
        // --render.
        if (arg == "--headless" && program == Program::Runner) {
            headless = true;
            continue;
        }
        // Drawn off-screen: no window either.
        if (arg == "--render" && program == Program::Runner) {
            headless = true;
            options.render = true;
            continue;
        }
        const bool takesValue = arg == "--size" || arg == "--data" || arg == "--language" || arg == "--seed" ||
                                arg == "--clock" || arg == "--server" || arg == "--pictures" || arg == "--script" ||
                                arg == "--dump" || arg == "--screenshots";
        if (!takesValue) {
            *error = "unknown option \"" + arg + "\"";
            return false;
        }
        if (i + 1 == args.size()) {
            *error = arg + " needs a value";
            return false;
        }
        // Advancing the index consumes the value, so even one that starts with "--" is never read
        // as an option. A repeated option keeps its last value.
        const std::string& value = args[++i];
        if (arg == "--size") {
            if (!parseSize(value, &options.width, &options.height)) {
                *error = "--size takes WxH with positive sides, not \"" + value + "\"";
                return false;
            }
        } else if (arg == "--data") {
            options.dataDir = value;
        } else if (arg == "--language") {
            if (!parseLanguage(value, &options.language)) {
                *error = "--language takes en, ar or ja, not \"" + value + "\"";
                return false;
            }
        } else if (arg == "--seed") {
            long seed = 0;
            if (!parseLong(value, &seed)) {
                *error = "--seed takes a whole number, not \"" + value + "\"";
                return false;
            }
            options.seed = seed;
        } else if (arg == "--clock") {
            time_t clock = 0;
            if (!parseClock(value, &clock)) {
                *error = "--clock takes a local time \"YYYY-MM-DD HH:MM:SS\", not \"" + value + "\"";
                return false;
            }
            options.clock = clock;
        } else if (arg == "--server" || arg == "--pictures") {
            if (!isServerAddress(value)) {
                *error = arg + " takes an http:// or https:// address, not \"" + value + "\"";
                return false;
            }
            (arg == "--server" ? options.serverAddress : options.pictureStoreAddress) = value;
        } else if (arg == "--script") {
            options.scriptPath = value;
        } else if (arg == "--screenshots") {
            options.screenshotDir = value;
        } else {
            // Only --dump is left here, since takesValue has let through no other name.
            options.dumpPath = value;
        }
    }
    if (program == Program::Runner && !headless) {
        *error = "only headless runs are supported: pass --headless";
        return false;
    }
    *out = options;
    return true;
}

bool RunnerOptions::parseClock(const std::string& text, time_t* out) {
    struct tm fields = {};
    int consumed = 0;
    // %n is not counted in the result, hence 6 for six fields. The consumed count rejects trailing
    // text, and the length of 19 rejects unpadded fields such as "2024-1-2 3:4:5".
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &fields.tm_year, &fields.tm_mon, &fields.tm_mday,
                    &fields.tm_hour, &fields.tm_min, &fields.tm_sec, &consumed) != 6 ||
        consumed != static_cast<int>(text.size()) || text.size() != 19) {
        return false;
    }
    // struct tm counts years from 1900 and months from 0, so 2024-04 becomes 124 and 3.
    fields.tm_year -= 1900;
    fields.tm_mon -= 1;
    // A negative value lets mktime work out whether daylight saving time applies.
    fields.tm_isdst = -1;
    // mktime rewrites its argument, so it gets a copy and the fields as typed remain for the
    // comparison.
    struct tm normalised = fields;
    const time_t time = std::mktime(&normalised);
    // mktime moves 31 April to 1 May; such a date is not one.
    if (time == static_cast<time_t>(-1) || normalised.tm_year != fields.tm_year || normalised.tm_mon != fields.tm_mon ||
        normalised.tm_mday != fields.tm_mday || normalised.tm_hour != fields.tm_hour ||
        normalised.tm_min != fields.tm_min || normalised.tm_sec != fields.tm_sec) {
        return false;
    }
    *out = time;
    return true;
}

bool RunnerOptions::parseLanguage(const std::string& text, engine::LanguageType* out) {
    if (text == "en") {
        *out = engine::LanguageType::English;
    } else if (text == "ar") {
        *out = engine::LanguageType::Arabic;
    } else if (text == "ja") {
        *out = engine::LanguageType::Japanese;
    } else {
        return false;
    }
    return true;
}

// Splits at the first "x": "1280x720" gives 1280 and 720, while "x720" and "1x2x3" fail in
// parseLong. Both sides are checked before either output is written.
bool RunnerOptions::parseSize(const std::string& text, int* width, int* height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    long w = 0;
    long h = 0;
    if (!parseLong(text.substr(0, x), &w) || !parseLong(text.substr(x + 1), &h)) return false;
    // A long can be wider than an int, so the upper bound must be tested before the casts.
    if (w <= 0 || h <= 0 || w > INT_MAX || h > INT_MAX) return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

bool RunnerOptions::isServerAddress(const std::string& text) {
    for (const std::string scheme : {"http://", "https://"}) {
        // Searching backwards from position 0 can match only there, which makes this a prefix
        // test.
        if (text.rfind(scheme, 0) != 0) continue;
        const std::string host = text.substr(scheme.size());
        return !host.empty() && host.front() != '/';
    }
    return false;
}

}  // namespace runner
