/*
 * Finds a text by binary search over entries sorted by id.
 */
#include "Classes/text/TextTable.h"

#include <algorithm>

namespace localized {

const char* TextTable::find(int id) const {
    const TextEntry* end = entries_ + size_;
    const TextEntry* it =
        std::lower_bound(entries_, end, id, [](const TextEntry& entry, int wanted) { return entry.id < wanted; });
    // With ids 3 and 7, searching 5 stops at 7, giving null.
    return it != end && it->id == id ? it->text : nullptr;
}

}  // namespace localized
