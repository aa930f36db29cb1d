#pragma once

#include <string>
#include <vector>

namespace runner {

// One command of a script: the first word and the rest of the line.
struct ScriptLine {
    int number = 0;        // 1-based line number in the script
    std::string text;      // the line as written, without surrounding spaces
    std::string command;   // the first word
    std::string argument;  // the rest, without surrounding spaces; may contain spaces
};

// Splits runner scripts into commands. A script has one command per line; blank
// lines and lines whose first non-blank character is '#' are skipped. A '#' later
// in a line is part of the argument (a text may contain one). The parser knows no
// command names: the runner looks them up.
class ScriptParser {
public:
    // Reads a script file; "-" reads standard input. False when it cannot be read.
    static bool read(const std::string& path, std::string* script);
    static std::vector<ScriptLine> parse(const std::string& script);
    // False for a blank or comment line.
    static bool parseLine(const std::string& line, int number, ScriptLine* out);

    // Argument helpers; each throws ScriptError naming `what` on bad input.
    static std::vector<std::string> words(const std::string& argument);
    // Exactly `count` whitespace-separated words.
    static std::vector<std::string> expectWords(const std::string& argument, std::size_t count, const char* what);
    // A finite decimal number, the whole word.
    static double number(const std::string& word, const char* what);
    // A whole number >= 0, the whole word.
    static long long count(const std::string& word, const char* what);
};

}  // namespace runner
