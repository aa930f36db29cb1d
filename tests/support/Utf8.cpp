/*
 * Walks the bytes one sequence at a time: the lead byte gives the length, the continuation bytes
 * add six bits each, and the resulting code point is checked for range.
 */
#include "tests/support/Utf8.h"

namespace testsupport {

bool isValidUtf8(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        int extra;
        unsigned long codePoint;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            codePoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            codePoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            codePoint = lead & 0x07;
        } else {
            // A continuation byte in lead position (0x80 to 0xBF) or a lead of 0xF8 and up.
            return false;
        }
        // Checked before the loop below, which reads up to bytes[i + extra].
        if (bytes.size() - i <= static_cast<std::size_t>(extra)) return false;  // cut short
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // The smallest code point that needs each length, indexed by `extra`. The bytes C1 81
        // decode to (1 << 6) | 1 = 0x41, which is below 0x80 and so overlong.
        static const unsigned long kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (codePoint < kSmallest[extra] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

}  // namespace testsupport
