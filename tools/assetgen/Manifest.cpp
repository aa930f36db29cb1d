/*
 * Turns the text of an asset list into ManifestLine records and reports problems by source and
 * line number instead of stopping at the first. load reads a file and hands its text to parse,
 * which splits each line into words, checks the name, its number slot and its range, and keeps the
 * remaining words as args. A line with a problem adds one message and is left out of the result,
 * so a caller has to look at the errors as well as the lines. fileName later expands a numbered
 * name and relies on the slot check done in parse.
 */
#include "tools/assetgen/Manifest.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace assetgen {

namespace {

// The one "%d" or "%0Nd" of a numbered name.
struct NumberSlot {
    // Half-open range of the slot within the name: "frame_%02d.png" gives begin 6, end 10 and
    // width 2. A plain %d has width 0.
    std::size_t begin = 0;
    std::size_t end = 0;
    int width = 0;
};

// Finds the number slot; false with a message when the name has a '%' that is not exactly one slot.
bool findNumberSlot(const std::string& name, NumberSlot& slot, std::string& error) {
    int found = 0;
    for (std::size_t i = name.find('%'); i != std::string::npos; i = name.find('%', i + 1)) {
        std::size_t j = i + 1;
        int width = 0;
        if (j < name.size() && name[j] == '0') {
            ++j;
            if (j < name.size() && name[j] >= '1' && name[j] <= '9') width = name[j++] - '0';
        }
        // The length test comes first, so name[i + 1] is read only when it exists. The last part
        // refuses "%0d", where a zero was seen but no digit from 1 to 9 came after it.
        if (j >= name.size() || name[j] != 'd' || (name[i + 1] == '0' && width == 0)) {
            error = "'" + name + "': a number is written %d or %0Nd (N from 1 to 9)";
            return false;
        }
        slot = {i, j + 1, width};
        ++found;
    }
    if (found > 1) {
        error = "'" + name + "': a name holds one number at most";
        return false;
    }
    // A name without any '%' also succeeds and leaves the slot untouched; parse tells the two
    // cases apart by looking for the '%' itself.
    return true;
}

bool parseRange(const std::string& word, int& first, int& last) {
    int a = 0, b = 0;
    char tail = 0;
    // The %c catches leftovers: "1..8" converts two values, "1..8x" three and "1.." one, so only
    // the first is accepted.
    if (std::sscanf(word.c_str(), "%d..%d%c", &a, &b, &tail) != 2) return false;
    if (a < 0 || b < a || b > 9999) return false;
    first = a;
    last = b;
    return true;
}

// Looser than parseRange on purpose: after a plain name, a mistyped range such as "1..x" is
// reported too and does not slip through as an argument.
bool looksLikeRange(const std::string& word) {
    return word.find("..") != std::string::npos && !word.empty() && word[0] >= '0' && word[0] <= '9';
}

// Asset names are relative paths inside the asset folder.
bool validName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.back() == '/' || name.find('\\') != std::string::npos) return false;
    std::size_t start = 0;
    // The last part has no slash after it, so the name's length stands in and start then passes
    // the end. "a//b" fails on its empty part, "a/../b" on the "..".
    while (start <= name.size()) {
        std::size_t slash = name.find('/', start);
        if (slash == std::string::npos) slash = name.size();
        const std::string part = name.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = slash + 1;
    }
    return true;
}

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) {
        // Comparing the whole word lets a colour such as #3a7bd5 through as an argument.
        if (w == "#") break;
        words.push_back(w);
    }
    return words;
}

}  // namespace

std::string ManifestLine::fileName(int n) const {
    if (!isRange) return name;
    NumberSlot slot;
    std::string ignored;
    findNumberSlot(name, slot, ignored);
    std::string digits = std::to_string(n);
    // Pads but never cuts: with width 2, 7 becomes "07" and 123 stays "123".
    if (static_cast<int>(digits.size()) < slot.width) digits.insert(0, slot.width - digits.size(), '0');
    return name.substr(0, slot.begin) + digits + name.substr(slot.end);
}

Manifest Manifest::parse(const std::string& text, const std::string& source, std::vector<std::string>& errors) {
    Manifest manifest;
    manifest.source_ = source;
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++lineNo;
        // The '\r' makes the empty lines of a file with Windows line ends count as blank, since
        // load reads in binary mode.
        const std::size_t firstChar = raw.find_first_not_of(" \t\r");
        if (firstChar == std::string::npos || raw[firstChar] == '#') continue;
        std::vector<std::string> words = splitWords(raw);
        const std::string where = source + ":" + std::to_string(lineNo) + ": ";

        ManifestLine line;
        line.line = lineNo;
        line.kind = words[0];
        if (words.size() < 2) {
            errors.push_back(where + "'" + line.kind + "' needs a file name");
            continue;
        }
        line.name = words[1];
        std::size_t next = 2;
        if (!validName(line.name)) {
            errors.push_back(where + "'" + line.name + "' is not a file name inside the asset folder");
            continue;
        }
        NumberSlot slot;
        std::string error;
        if (!findNumberSlot(line.name, slot, error)) {
            errors.push_back(where + error);
            continue;
        }
        const bool numbered = line.name.find('%') != std::string::npos;
        if (numbered) {
            if (words.size() < 3 || !parseRange(words[2], line.first, line.last)) {
                errors.push_back(where + "'" + line.name + "' needs a range of numbers after it, such as 1..8");
                continue;
            }
            line.isRange = true;
            next = 3;
        } else if (words.size() > 2 && looksLikeRange(words[2])) {
            errors.push_back(where + "the range " + words[2] + " needs a numbered name, such as frame_%02d.png");
            continue;
        }
        line.args.assign(words.begin() + static_cast<std::ptrdiff_t>(next), words.end());
        manifest.lines_.push_back(std::move(line));
    }
    return manifest;
}

Manifest Manifest::load(const std::string& path, std::vector<std::string>& errors) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        errors.push_back(path + ": cannot read the manifest");
        Manifest empty;
        empty.source_ = path;
        return empty;
    }
    std::ostringstream text;
    // An empty file inserts no characters; the string stays empty and parses to no lines and no
    // error.
    text << file.rdbuf();
    return parse(text.str(), path, errors);
}

}  // namespace assetgen
