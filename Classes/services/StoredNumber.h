#pragma once

#include <string>

// Stored numbers are decimal text. Reading takes the leading digits with an optional
// sign, gives 0 for an empty or non-numeric text, and clamps a value past the int
// range to INT_MIN / INT_MAX rather than overflowing.
int storedInt(const std::string& key);

// Stores `value` as decimal text ("%d").
void storeInt(const std::string& key, int value);

// `value` clamped to the int range.
int clampToInt(long long value);

// Adds `amount` to the stored number, the sum kept within the int range.
void addToStoredInt(const std::string& key, int amount);
