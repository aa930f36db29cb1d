/*
 * Parses an XML property list into a tree of value objects in one forward pass. Reader moves a
 * single position through the text: nextValue reads a start tag, value picks the code for that
 * element, and dictionary and array call nextValue again for what they hold. The first failure
 * records its line and reason, and null or false then passes up through the callers, so parse
 * gives a whole tree or nothing.
 */
#include "engine/services/PropertyList.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "engine/base/Values.h"
#include "engine/services/FileUtils.h"

namespace engine {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string trimmed(const std::string& s) {
    std::size_t begin = 0;
    std::size_t end = s.size();
    while (begin < end && isSpace(s[begin])) ++begin;
    while (end > begin && isSpace(s[end - 1])) --end;
    return s.substr(begin, end - begin);
}

// Writes one code point as one to four bytes, six bits in each byte after the first. U+00E9 takes
// the second branch: 0xE9 >> 6 is 3, giving C3, and the low six bits 0x29 give A9.
void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A number that must fill the whole (trimmed) text; a leading '+' is allowed.
template <typename T>
bool readWhole(const std::string& text, T& out) {
    std::string s = trimmed(text);
    // std::from_chars takes a minus but no plus, so the plus is dropped here. "+5" reads as 5,
    // while "+-5" keeps its plus and is refused.
    if (s.size() > 1 && s[0] == '+' && s[1] != '-') s.erase(0, 1);
    const char* end = s.data() + s.size();
    const auto result = std::from_chars(s.data(), end, out);
    // The end check refuses trailing characters, such as "12px", and the error code refuses empty
    // text and values out of range for T.
    return result.ec == std::errc() && result.ptr == end;
}

// A recursive-descent reader over the whole text.
class Reader {
public:
    explicit Reader(const std::string& text) : text_(text) {}

    // Reads the outer plist element and exactly one value in it. Whatever follows that value must
    // be the end tag, so a second value fails there.
    Ref* document() {
        skipMisc();
        Tag root;
        if (!readTag(root) || root.closing || root.name != "plist") return fail("expected <plist>");
        if (root.empty) return fail("the <plist> holds no value");
        Ref* value = nextValue(0);
        if (!value) return nullptr;
        skipMisc();
        Tag end;
        if (!readTag(end) || !end.closing || end.name != "plist") return fail("expected </plist>");
        skipMisc();
        if (pos_ != text_.size()) return fail("content after </plist>");
        return value;
    }

    const std::string& error() const { return error_; }

private:
    struct Tag {
        std::string name;
        bool closing = false;  // </name>
        bool empty = false;    // <name/>
    };

    // Compares without moving. pos_ must not exceed the text's size, or compare throws; near the
    // end it just compares the shorter rest, which does not match.
    bool startsWith(const char* s) const { return text_.compare(pos_, std::char_traits<char>::length(s), s) == 0; }

    // Skips white space, comments, the XML declaration and a DOCTYPE.
    void skipMisc() {
        for (;;) {
            while (pos_ < text_.size() && isSpace(text_[pos_])) ++pos_;
            if (startsWith("<!--")) {
                skipPast("-->");
            } else if (startsWith("<?")) {
                skipPast("?>");
            } else if (startsWith("<!DOCTYPE")) {
                skipDoctype();
            } else {
                return;
            }
        }
    }

    void skipPast(const char* terminator) {
        const std::size_t at = text_.find(terminator, pos_);
        // Without a terminator the position goes to the end of the text, which also ends the
        // callers' loops.
        pos_ = at == std::string::npos ? text_.size() : at + std::char_traits<char>::length(terminator);
    }

    void skipDoctype() {
        // A DOCTYPE may carry declarations in square brackets, each with its own '>'. Only a '>'
        // outside the brackets ends it.
        int brackets = 0;
        for (; pos_ < text_.size(); ++pos_) {
            const char c = text_[pos_];
            if (c == '[') ++brackets;
            if (c == ']') --brackets;
            if (c == '>' && brackets <= 0) {
                ++pos_;
                return;
            }
        }
    }

    // A tag at the current position; its attributes are skipped.
    bool readTag(Tag& tag) {
        // pos_ moves only when a whole tag was read, so after a failure the reported line is the
        // one where the tag began.
        if (pos_ >= text_.size() || text_[pos_] != '<') return false;
        std::size_t p = pos_ + 1;
        tag.closing = p < text_.size() && text_[p] == '/';
        if (tag.closing) ++p;
        const std::size_t nameStart = p;
        while (p < text_.size() && !isSpace(text_[p]) && text_[p] != '>' && text_[p] != '/') ++p;
        tag.name = text_.substr(nameStart, p - nameStart);
        if (tag.name.empty()) return false;
        // Holds the quote character while inside an attribute value, so a '>' between quotes does
        // not end the tag and the other kind of quote is plain text.
        char quote = 0;
        for (; p < text_.size(); ++p) {
            const char c = text_[p];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                // The name is not empty, so p - 1 is still inside this tag. A closing tag is never
                // marked empty.
                tag.empty = !tag.closing && text_[p - 1] == '/';
                pos_ = p + 1;
                return true;
            }
        }
        return false;
    }

    // Character data up to the next tag: entities decoded, CDATA kept as is,
    // comments dropped.
    bool readText(std::string& out) {
        // Stops in front of the next tag without reading it, and running out of text also counts
        // as success. The caller's readTag then decides whether the right end tag is there.
        while (pos_ < text_.size()) {
            if (startsWith("<![CDATA[")) {
                // 9 is the length of the opening marker, and the 3 below that of the closing one.
                const std::size_t begin = pos_ + 9;
                const std::size_t end = text_.find("]]>", begin);
                if (end == std::string::npos) return failed("unterminated CDATA");
                out.append(text_, begin, end - begin);
                pos_ = end + 3;
            } else if (startsWith("<!--")) {
                skipPast("-->");
            } else if (text_[pos_] == '<') {
                return true;
            } else if (text_[pos_] == '&') {
                if (!readEntity(out)) return false;
            } else {
                out += text_[pos_++];
            }
        }
        return true;
    }

    bool readEntity(std::string& out) {
        const std::size_t semi = text_.find(';', pos_);
        // At most nine characters may stand between '&' and ';', so a stray '&' does not swallow
        // text up to some distant semicolon.
        if (semi == std::string::npos || semi - pos_ > 10) return failed("bad entity");
        const std::string name = text_.substr(pos_ + 1, semi - pos_ - 1);
        pos_ = semi + 1;
        static const std::pair<const char*, char> kNamed[] = {
            {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        for (const auto& [entity, c] : kNamed) {
            if (name == entity) {
                out += c;
                return true;
            }
        }
        if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            // Skips "#x" or "#". For "&#x41;" the digits "41" read in base 16 give 65, the letter
            // A.
            const char* first = name.data() + (hex ? 2 : 1);
            const char* last = name.data() + name.size();
            uint32_t cp = 0;
            const auto result = std::from_chars(first, last, cp, hex ? 16 : 10);
            // Needs at least one digit and nothing after the digits. Zero, surrogates (D800 to
            // DFFF) and values past 10FFFF are refused, so appendUtf8 gets only code points it can
            // encode.
            if (first != last && result.ec == std::errc() && result.ptr == last && cp != 0 && cp <= 0x10FFFF &&
                (cp < 0xD800 || cp > 0xDFFF)) {
                appendUtf8(out, cp);
                return true;
            }
        }
        return failed("bad entity &" + name + ";");
    }

    // The text of a simple element whose start tag was just read.
    bool elementText(const Tag& start, std::string& out) {
        // An empty element has no end tag to read; out stays as the caller passed it.
        if (start.empty) return true;
        if (!readText(out)) return false;
        Tag end;
        // A child element inside simple text fails here too, since its start tag is not a closing
        // one.
        if (!readTag(end) || !end.closing || end.name != start.name) {
            return failed("expected </" + start.name + ">");
        }
        return true;
    }

    // The next value, after any white space and comments.
    Ref* nextValue(int depth) {
        skipMisc();
        Tag tag;
        if (!readTag(tag) || tag.closing) return fail("expected a value");
        return value(tag, depth);
    }

    Ref* value(const Tag& tag, int depth) {
        // Bounds the recursion. The root has depth 0 and each container adds one, so with a limit
        // of 64 the depths 0 to 63 are accepted.
        if (depth >= PropertyList::kMaxDepth) return fail("nested deeper than the limit");
        if (tag.name == "dict") return dictionary(tag, depth);
        if (tag.name == "array") return array(tag, depth);
        if (tag.name == "true" || tag.name == "false") {
            std::string text;
            if (!elementText(tag, text)) return nullptr;
            // White space between the start and end tags is tolerated; anything else is an error.
            if (!trimmed(text).empty()) return fail("<" + tag.name + "> holds text");
            return Boolean::create(tag.name == "true");
        }
        std::string text;
        if (tag.name == "string") {
            if (!elementText(tag, text)) return nullptr;
            return String::create(text);
        }
        if (tag.name == "real") {
            if (!elementText(tag, text)) return nullptr;
            double number = 0.0;
            // An empty element also ends up here, because empty text holds no number.
            if (!readWhole(text, number)) return fail("bad <real> \"" + text + "\"");
            return Number::create(number);
        }
        if (tag.name == "integer") {
            if (!elementText(tag, text)) return nullptr;
            long long number = 0;
            if (!readWhole(text, number)) return fail("bad <integer> \"" + text + "\"");
            // Read as a 64-bit integer first, so a fraction or exponent is refused. The conversion
            // to double is exact for sizes up to 2^53.
            return Number::create(static_cast<double>(number));
        }
        return fail("unknown element <" + tag.name + ">");
    }

    Ref* dictionary(const Tag& start, int depth) {
        Dictionary* dict = Dictionary::create();
        if (start.empty) return dict;
        for (;;) {
            skipMisc();
            Tag tag;
            if (!readTag(tag)) return fail("expected <key> or </dict>");
            if (tag.closing) {
                if (tag.name != "dict") return fail("expected </dict>");
                return dict;
            }
            if (tag.name != "key") return fail("expected <key>, found <" + tag.name + ">");
            std::string key;
            if (!elementText(tag, key)) return nullptr;
            skipMisc();
            // Checked before nextValue, which would fail as well but with a reason that does not
            // name the key.
            if (startsWith("</")) return fail("the key \"" + key + "\" has no value");
            Ref* item = nextValue(depth + 1);
            if (!item) return nullptr;
            dict->setObject(item, key);
        }
    }

    Ref* array(const Tag& start, int depth) {
        Array* list = Array::create();
        if (start.empty) return list;
        for (;;) {
            skipMisc();
            // Only peeks, because nextValue must read the start tag of an item itself.
            if (startsWith("</")) {
                Tag end;
                if (!readTag(end) || end.name != "array") return fail("expected </array>");
                return list;
            }
            Ref* item = nextValue(depth + 1);
            if (!item) return nullptr;
            list->addObject(item);
        }
    }

    // Lets methods that return a value record a reason and return null in one statement.
    Ref* fail(const std::string& reason) {
        failed(reason);
        return nullptr;
    }

    bool failed(const std::string& reason) {
        // Only the first reason is kept, so a later, more general failure cannot hide the one
        // nearest the cause.
        if (error_.empty()) {
            const std::size_t at = std::min(pos_, text_.size());
            const auto line = 1 + std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(at), '\n');
            error_ = "line " + std::to_string(line) + ": " + reason;
        }
        return false;
    }

    // A reference, so the text must outlive the reader; in parse both last for the whole call.
    const std::string& text_;
    std::size_t pos_ = 0;
    std::string error_;
};

}  // namespace

Ref* PropertyList::parse(const std::string& xml, std::string* error) {
    Reader reader(xml);
    Ref* root = reader.document();
    // Success clears the caller's string, so an old message does not remain in it.
    if (error) *error = root ? std::string() : reader.error();
    return root;
}

Dictionary* PropertyList::dictionaryFromFile(const std::string& path, std::string* error) {
    bool ok = false;
    const std::string text = FileUtils::sharedFileUtils()->getFileData(path, &ok);
    if (!ok) {
        if (error) *error = "cannot read the file";
        return nullptr;
    }
    Ref* root = parse(text, error);
    auto* dict = dynamicCast<Dictionary>(root);
    // When root is null, parse has already stored its own reason, which stays.
    if (root && !dict && error) *error = "the root is not a <dict>";
    return dict;
}

}  // namespace engine
