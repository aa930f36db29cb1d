/*
 * Keeps ints as text in the user defaults, with reading, writing and adding built on the same pair
 * of functions.
 */
#include "Classes/services/StoredNumber.h"

#include <algorithm>
#include <climits>

#include "engine/base/String.h"
#include "engine/services/UserDefault.h"

int storedInt(const std::string& key) {
    return engine::parseInt(engine::UserDefault::sharedUserDefault()->getStringForKey(key));
}

void storeInt(const std::string& key, int value) {
    engine::UserDefault::sharedUserDefault()->setStringForKey(key, std::to_string(value));
}

int clampToInt(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

void addToStoredInt(const std::string& key, int amount) {
    // The sum is made in long long, so 2147483647 + 5 is clamped to 2147483647 instead of
    // overflowing.
    storeInt(key, clampToInt(static_cast<long long>(storedInt(key)) + amount));
}
