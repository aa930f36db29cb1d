#pragma once

#include <string>

namespace engine {

// Conversions between UTF-8, UTF-16 and code points. Decoding never fails: each
// maximal ill-formed subsequence (as the Unicode standard defines it: overlong
// forms, surrogates, code points past U+10FFFF, sequences that break off) and each
// lone surrogate becomes one U+FFFD.
namespace utf8 {

constexpr char32_t kReplacementCharacter = 0xFFFD;

std::u32string decode(const std::string& text);
std::string encode(const std::u32string& codePoints);
void append(std::string& out, char32_t codePoint);

std::u16string toUtf16(const std::string& text);
std::string fromUtf16(const std::u16string& text);

}  // namespace utf8

}  // namespace engine
