/*
 * Converts between JSON text and a tree of engine value objects, reading with cJSON and printing
 * with a recursive writer of its own. Parsed text first becomes a temporary cJSON tree, which
 * toObject rebuilds node by node before that tree is freed. Printing appends to one shared string
 * and gives up as a whole when the nesting is too deep, so partial output is never returned.
 */
#include "engine/services/JsonConverter.h"

#include <cjson/cJSON.h>

#include <cstdio>
#include <memory>

#include "engine/base/Utf8.h"
#include "engine/base/Values.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

using JsonPtr = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

// Recursion goes no deeper than cJSON's parser agreed to nest, since deeper text fails to parse.
Ref* toObject(const cJSON* item) {
    if (cJSON_IsObject(item)) {
        Dictionary* dict = Dictionary::create();
        for (const cJSON* child = item->child; child; child = child->next) {
            // cJSON keeps repeated keys as separate children, so setObject is called once for
            // each, in the order of the text.
            dict->setObject(toObject(child), child->string);
        }
        return dict;
    }
    if (cJSON_IsArray(item)) {
        Array* array = Array::create();
        for (const cJSON* child = item->child; child; child = child->next) array->addObject(toObject(child));
        return array;
    }
    if (cJSON_IsString(item)) return String::create(item->valuestring);
    // Numbers pass through a double, so whole numbers beyond 2^53 may be rounded: 9007199254740993
    // arrives as 9007199254740992.
    if (cJSON_IsNumber(item)) return Number::create(item->valuedouble);
    if (cJSON_IsBool(item)) return Boolean::create(cJSON_IsTrue(item));
    // A JSON null becomes a Null object rather than a null pointer, so it keeps its place in the
    // container.
    return Null::create();
}

void appendEscapedByte(unsigned char byte, std::string& out) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
    out += escaped;
}

// Every byte of the text has its place in the output: a NUL is escaped like any
// control character, and a byte that is not part of well-formed UTF-8 is written
// as the code point of the same number, so the output is always valid UTF-8.
void appendString(const std::string& text, std::string& out) {
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const utf8::Sequence sequence = utf8::next(text, i);
        // Well-formed multi-byte characters are copied whole and unescaped, as with the two bytes
        // C3 A9.
        if (sequence.wellFormed && sequence.length > 1) {
            out.append(text, i, sequence.length);
            i += sequence.length;
            continue;
        }
        // From here on c is either ASCII or an ill-formed byte. Only one byte is consumed, so the
        // bytes after a bad one are examined afresh and may still start a valid character.
        ++i;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || !sequence.wellFormed) {
                    appendEscapedByte(c, out);
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

// False when the tree is too deep to print.
bool appendJson(Ref* object, int depth, std::string& out) {
    // The root has depth 0, so a value kMaxDepth levels below it still prints and one level more
    // fails. The limit also ends the recursion when a container holds itself.
    if (depth > JsonConverter::kMaxDepth) return false;
    if (auto* dict = dynamicCast<Dictionary>(object)) {
        out += '{';
        bool first = true;
        for (const std::string& key : dict->allKeys()) {
            if (!first) out += ',';
            first = false;
            appendString(key, out);
            out += ':';
            // Failure leaves half-written text in out; jsonFromObject discards it.
            if (!appendJson(dict->objectForKey(key), depth + 1, out)) return false;
        }
        out += '}';
    } else if (auto* array = dynamicCast<Array>(object)) {
        out += '[';
        bool first = true;
        for (Ref* element : *array) {
            if (!first) out += ',';
            first = false;
            if (!appendJson(element, depth + 1, out)) return false;
        }
        out += ']';
    } else if (auto* text = dynamicCast<String>(object)) {
        appendString(text->getString(), out);
    } else if (auto* number = dynamicCast<Number>(object)) {
        out += number->jsonText();
    } else if (auto* boolean = dynamicCast<Boolean>(object)) {
        out += boolean->getValue() ? "true" : "false";
    } else {
        // Objects of a type not tested above also end here, so they print as null instead of
        // failing the whole tree.
        out += "null";
    }
    return true;
}

}  // namespace

Ref* JsonConverter::objectFromJson(const std::string& text) {
    const char* end = nullptr;
    // The last argument makes cJSON refuse anything but whitespace after the value, so "{} x"
    // fails while "{} " parses. On success end points at the terminator it stopped at.
    JsonPtr root(cJSON_ParseWithOpts(text.c_str(), &end, true), &cJSON_Delete);
    // A NUL inside the text would end the parse early; such text is not JSON.
    if (!root || end != text.c_str() + text.size()) return nullptr;
    return toObject(root.get());
}

Dictionary* JsonConverter::dictionaryFromJson(const std::string& text) {
    // Valid JSON whose root is not an object also gives null, so a caller cannot tell it from a
    // parse failure.
    return dynamicCast<Dictionary>(objectFromJson(text));
}

std::string JsonConverter::jsonFromObject(Ref* object) {
    std::string out;
    if (!appendJson(object, 0, out)) {
        log("JsonConverter: the tree nests deeper than %d levels", kMaxDepth);
        return std::string();
    }
    return out;
}

}  // namespace engine
