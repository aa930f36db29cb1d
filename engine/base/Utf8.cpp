/*
 * Converts text between UTF-8, UTF-16 and code points, replacing ill-formed input instead of
 * failing. All UTF-8 reading goes through next, which decode calls until the text is used up. All
 * UTF-8 writing goes through append, which encode and fromUtf16 call for each character. The
 * functions share no state.
 */
#include "engine/base/Utf8.h"

namespace engine::utf8 {

namespace {

// Expects a code point that is not a surrogate and is at most U+10FFFF, which decode guarantees.
void appendUtf16(std::u16string& out, char32_t code) {
    if (code < 0x10000) {
        out.push_back(static_cast<char16_t>(code));
        return;
    }
    // The remaining 20 bits are split in two halves: U+1F600 leaves 0xF600, which gives 0xD83D and
    // 0xDE00.
    code -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
}

}  // namespace

// The well-formed sequences are those of the Unicode standard's table 3-7: the
// second byte's range depends on the first, which rules out overlong forms,
// surrogates and code points past U+10FFFF. A sequence that breaks off is replaced
// up to the byte that breaks it, which is then read afresh.
Sequence next(const std::string& text, std::size_t at) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    Sequence sequence;
    const unsigned char lead = bytes[at];
    if (lead < 0x80) return Sequence{lead, 1, true};
    int trailing = 0;
    char32_t code = 0;
    unsigned char low = 0x80;  // the range of the next byte
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 are left out, as they could only start overlong forms of ASCII. Like stray
    // trailing bytes, they fall to the last branch and are replaced one byte at a time.
    if (lead >= 0xC2 && lead <= 0xDF) {
        trailing = 1;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trailing = 2;
        code = lead & 0x0F;
        // After 0xE0 a smaller second byte would be an overlong form; after 0xED a larger one
        // would encode a surrogate.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trailing = 3;
        code = lead & 0x07;
        // The same for four bytes: below 0x90 the code would fit in three, and above 0x8F it would
        // pass U+10FFFF.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return sequence;
    }
    std::size_t end = at + 1;
    for (int k = 0; k < trailing; ++k, ++end) {
        if (end >= size || bytes[end] < low || bytes[end] > high) {
            // The offending byte is not counted. In E2 82 41 the length is 2, so one U+FFFD is
            // followed by a normal "A".
            sequence.length = end - at;
            return sequence;
        }
        code = (code << 6) | (bytes[end] & 0x3F);
        // Only the second byte has a narrowed range; later ones take any trailing byte.
        low = 0x80;
        high = 0xBF;
    }
    return Sequence{code, end - at, true};
}

std::u32string decode(const std::string& text, std::vector<std::size_t>* offsets) {
    std::u32string out;
    // Enough for any input, since each character uses at least one byte.
    out.reserve(text.size());
    if (offsets) {
        offsets->clear();
        offsets->reserve(text.size() + 1);
    }
    for (std::size_t i = 0; i < text.size();) {
        if (offsets) offsets->push_back(i);
        const Sequence sequence = next(text, i);
        out.push_back(sequence.code);
        // The length is at least 1 even for ill-formed bytes, so the loop always ends.
        i += sequence.length;
    }
    // With this last entry, character i spans offsets[i] to offsets[i + 1], the final one
    // included.
    if (offsets) offsets->push_back(text.size());
    return out;
}

std::u32string decode(const std::string& text) { return decode(text, nullptr); }

void append(std::string& out, char32_t code) {
    // Replacing these keeps the output well-formed whatever the caller passes.
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = kReplacementCharacter;
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        // U+20AC becomes E2 82 AC: its top 4 bits, then 6 and 6.
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

std::string encode(const std::u32string& codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t code : codePoints) append(out, code);
    return out;
}

std::u16string toUtf16(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    for (char32_t code : decode(text)) appendUtf16(out, code);
    return out;
}

std::string fromUtf16(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // Undoes the split in appendUtf16: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 =
            // U+1F600.
            append(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            // The low half has been used; without this step it would be read again as a lone
            // surrogate.
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            append(out, kReplacementCharacter);  // a lone surrogate
        } else {
            append(out, unit);
        }
    }
    return out;
}

}  // namespace engine::utf8
