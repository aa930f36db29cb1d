/*
 * Turns script text into numbered commands and checks the words of their arguments. Text goes from
 * read to parse, which hands each line to parseLine and keeps those that hold a command; the
 * argument helpers are called apart from that path. No state is kept between calls. An unreadable
 * file or a skipped line gives false, a bad argument throws ScriptError.
 */
#include "tools/runner/ScriptParser.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "tools/runner/ScriptError.h"

namespace runner {

namespace {

const char* const kBlanks = " \t\r\n\f\v";

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos) return std::string();
    const std::size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

}  // namespace

// Appends to *script without clearing it; a read that fails midway leaves the part already read
// there.
bool ScriptParser::read(const std::string& path, std::string* script) {
    // A folder opens, but reading it fails: only a read to the end counts.
    std::FILE* in = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
    if (!in) return false;
    char buffer[1 << 16];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) script->append(buffer, n);
    const bool whole = !std::ferror(in);
    if (in != stdin) std::fclose(in);
    return whole;
}

std::vector<ScriptLine> ScriptParser::parse(const std::string& script) {
    std::vector<ScriptLine> lines;
    std::istringstream in(script);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ScriptLine line;
        // The number goes up for skipped lines too, so it matches the script: after a comment and
        // a blank line, the first command gets 3.
        if (parseLine(raw, ++number, &line)) lines.push_back(std::move(line));
    }
    return lines;
}

bool ScriptParser::parseLine(const std::string& raw, int number, ScriptLine* out) {
    const std::string text = trimmed(raw);
    if (text.empty() || text[0] == '#') return false;
    // For a one-word line end is npos, and substr(0, npos) takes the whole text as the command.
    const std::size_t end = text.find_first_of(kBlanks);
    out->number = number;
    out->text = text;
    out->command = text.substr(0, end);
    out->argument = end == std::string::npos ? std::string() : trimmed(text.substr(end));
    return true;
}

std::vector<std::string> ScriptParser::words(const std::string& argument) {
    std::vector<std::string> result;
    std::istringstream in(argument);
    std::string word;
    while (in >> word) result.push_back(word);
    return result;
}

std::vector<std::string> ScriptParser::expectWords(const std::string& argument, std::size_t count, const char* what) {
    std::vector<std::string> result = words(argument);
    if (result.size() != count) {
        throw ScriptError("expected " + std::string(what) + ", got " +
                          (result.empty() ? std::string("nothing") : "\"" + argument + "\""));
    }
    return result;
}

double ScriptParser::number(const std::string& word, const char* what) {
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    // strtod stops at the first character it can't use, so "12px" leaves end at 'p' and is
    // refused; "inf" and "nan" parse whole, hence isfinite.
    if (word.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(value)) {
        throw ScriptError(std::string(what) + " must be a number, not \"" + word + "\"");
    }
    return value;
}

long long ScriptParser::count(const std::string& word, const char* what) {
    // strtoll alone would accept a sign, so "-1" and "+5" are refused here; digits too big for
    // long long show up as ERANGE.
    const bool digits = !word.empty() && word.find_first_not_of("0123456789") == std::string::npos;
    errno = 0;
    const long long value = digits ? std::strtoll(word.c_str(), nullptr, 10) : 0;
    if (!digits || errno == ERANGE) {
        throw ScriptError(std::string(what) + " must be a whole number of 0 or more, not \"" + word + "\"");
    }
    return value;
}

}  // namespace runner
