#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "engine/base/Ref.h"

namespace engine {

// The C library's atoi rule: optional leading whitespace, an optional sign, then
// the leading decimal digits; 0 when there are none. Unlike atoi, a value past the
// int range is clamped to INT_MIN / INT_MAX instead of overflowing.
int parseInt(const std::string& text);

// An immutable reference-counted text.
class String : public Ref {
public:
    static String* create(const std::string& text);
    static String* createWithFormat(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

    const std::string& getString() const { return text_; }
    const char* getCString() const { return text_.c_str(); }

    // parseInt's rule.
    int intValue() const;
    // strtod's rule on the leading text; 0 when no number starts it.
    double doubleValue() const;
    float floatValue() const;
    // False for "", "0" and "false" (exactly those, case-sensitive); true for any other text.
    bool boolValue() const;

    // In bytes.
    std::size_t length() const { return text_.size(); }
    bool isEqual(const std::string& other) const { return text_ == other; }

private:
    explicit String(std::string text) : text_(std::move(text)) {}

    const std::string text_;
};

}  // namespace engine
