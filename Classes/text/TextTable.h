#pragma once

#include <cstddef>

namespace localized {

struct TextEntry {
    int id;
    const char* text;
};

// One language's texts, listed by strictly rising id.
class TextTable {
public:
    template <std::size_t N>
    constexpr explicit TextTable(const TextEntry (&entries)[N]) : entries_(entries), size_(N) {}

    // The text held for `id`, or null when the table holds none.
    const char* find(int id) const;

private:
    const TextEntry* entries_;
    std::size_t size_;
};

// Whether the ids rise strictly from entry to entry, as `TextTable::find` needs.
template <std::size_t N>
constexpr bool idsStrictlyRise(const TextEntry (&entries)[N]) {
    for (std::size_t i = 1; i < N; ++i) {
        if (entries[i - 1].id >= entries[i].id) return false;
    }
    return true;
}

const TextTable& englishTexts();
const TextTable& arabicTexts();
const TextTable& japaneseTexts();

}  // namespace localized
