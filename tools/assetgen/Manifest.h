#pragma once

#include <string>
#include <vector>

namespace assetgen {

// One line of the manifest: `kind name [first..last] args...`.
struct ManifestLine {
    int line = 0;
    std::string kind;
    std::string name;  // as written; holds one %d or %0Nd when the line is a range
    bool isRange = false;
    int first = 0;
    int last = 0;
    std::vector<std::string> args;

    // The file name of number n of a range (the name itself when the line is no range).
    std::string fileName(int n) const;
};

// The asset list: blank lines and comments ('#' at the start of a line, or a '#' standing alone
// as a word) are skipped; every other line is split into words at blanks.
class Manifest {
public:
    // Parses `text`; problems are appended to `errors` as "source:line: message".
    static Manifest parse(const std::string& text, const std::string& source, std::vector<std::string>& errors);
    // Reads and parses a file; a file that cannot be read is one error.
    static Manifest load(const std::string& path, std::vector<std::string>& errors);

    const std::vector<ManifestLine>& lines() const { return lines_; }
    const std::string& source() const { return source_; }

private:
    std::string source_;
    std::vector<ManifestLine> lines_;
};

}  // namespace assetgen
