#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// Conversions between UTF-8, UTF-16 and code points. Decoding never fails: each
// maximal ill-formed subsequence (as the Unicode standard defines it: overlong
// forms, surrogates, code points past U+10FFFF, sequences that break off) and each
// lone surrogate becomes one U+FFFD.
namespace utf8 {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// The character whose bytes start at `at` (before the end of the text): its code
// point and its length in bytes, or, for an ill-formed sequence, U+FFFD over the
// maximal ill-formed subsequence, with `wellFormed` false.
struct Sequence {
    char32_t code = kReplacementCharacter;
    std::size_t length = 1;
    bool wellFormed = false;
};
Sequence next(const std::string& text, std::size_t at);

std::u32string decode(const std::string& text);
// The same, with the byte offset where each character starts, and one past the last.
std::u32string decode(const std::string& text, std::vector<std::size_t>* offsets);
std::string encode(const std::u32string& codePoints);
void append(std::string& out, char32_t codePoint);

std::u16string toUtf16(const std::string& text);
std::string fromUtf16(const std::u16string& text);

}  // namespace utf8

}  // namespace engine
