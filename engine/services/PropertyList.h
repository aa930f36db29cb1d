#pragma once

#include <string>

namespace engine {

class Dictionary;
class Ref;

// Reads XML property lists, the format of particle definitions.
//
// The root <plist> holds one value:
//   <dict>     a Dictionary: <key>name</key> followed by the value, repeated
//   <array>    an Array of values
//   <string>   a String (the text as written, entities decoded, CDATA kept)
//   <real>     a Number
//   <integer>  a Number (whole)
//   <true/>, <false/>  a Boolean
// Empty forms such as <dict/> and <string/> are allowed. The XML declaration,
// a DOCTYPE and comments are skipped. Anything else (another element, text
// between elements, a number that does not read whole, a key without a value,
// a mismatched end tag, content after </plist>) makes the list unreadable.
// A key given twice keeps its first place and its last value.
class PropertyList {
public:
    static constexpr int kMaxDepth = 64;

    // The root value, autoreleased; null when the text is not such a list.
    // `error`, when given, receives the line and the reason.
    static Ref* parse(const std::string& xml, std::string* error = nullptr);

    // The root dictionary of a file found through FileUtils; null when the file
    // cannot be read, is not a list, or its root is not a <dict>.
    static Dictionary* dictionaryFromFile(const std::string& path, std::string* error = nullptr);

    PropertyList() = delete;
};

}  // namespace engine
