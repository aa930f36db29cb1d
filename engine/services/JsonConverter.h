#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Dictionary;

// Converts between JSON text and the engine's value objects: objects become
// Dictionary (keys in document order; a repeated key keeps its first place and
// its last value), arrays Array, strings String, numbers Number, true/false
// Boolean, null Null.
class JsonConverter {
public:
    // An autoreleased tree, or null when the text is not one whole JSON value.
    static Ref* objectFromJson(const std::string& text);
    // As objectFromJson, but null unless the value is an object.
    static Dictionary* dictionaryFromJson(const std::string& text);
    // Unformatted JSON, always valid UTF-8. Keys in insertion order; numbers as
    // Number::jsonText writes them; strings whole, a NUL included, with any byte
    // that is not part of well-formed UTF-8 written as \u00XX (its own value as a
    // code point). A null pointer, Null and objects of other types print as null.
    // "" when the tree nests deeper than kMaxDepth (a cycle does).
    static std::string jsonFromObject(Ref* object);

    static constexpr int kMaxDepth = 1000;
};

}  // namespace engine
