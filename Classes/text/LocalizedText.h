#pragma once

#include "engine/base/String.h"

// Texts by id. Interface texts have the ids 0-110; the title of achievement n (1-50)
// has the id formed by the digits "200" followed by n (2001-2009, 20010-20050).
// Every lookup returns a new autoreleased string, never null; an id that no table
// holds gives the empty text.

// The text of `id` in the language stored under "userLanguage", read at each call:
// "1" Arabic, "2" Japanese, anything else English.
engine::String* localizedText(int id);

// The text of `id` from one table, without reading the store.
engine::String* localizedTextEnglish(int id);
engine::String* localizedTextArabic(int id);
engine::String* localizedTextJapanese(int id);
