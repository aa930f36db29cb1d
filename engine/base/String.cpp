/*
 * Holds immutable, autoreleased text and reads numbers and flags from its beginning. Integer
 * reading goes through parseInt, which clamps; the floating-point readers go through strtod.
 */
#include "engine/base/String.h"

#include <cctype>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace engine {

int parseInt(const std::string& text) {
    const char* p = text.c_str();
    while (std::isspace(static_cast<unsigned char>(*p))) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = (*p++ == '-');

    // Accumulate as a negative number: its range reaches INT_MIN.
    long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 - (*p - '0');
        // Checked after each digit, so the long long never grows far past the int range, however
        // many digits follow.
        if (value < INT_MIN) return negative ? INT_MIN : INT_MAX;
    }
    // "2147483648" reaches exactly INT_MIN and passes the check in the loop, but has no positive
    // int, so it is clamped here.
    if (!negative) return value < -static_cast<long long>(INT_MAX) ? INT_MAX : static_cast<int>(-value);
    return static_cast<int>(value);
}

String* String::create(const std::string& text) {
    auto* s = new String(text);
    s->autorelease();
    return s;
}

String* String::createWithFormat(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list sizing;
    // A va_list can be walked only once, so the measuring pass gets its own copy.
    va_copy(sizing, args);
    const int needed = std::vsnprintf(nullptr, 0, fmt, sizing);
    va_end(sizing);

    std::string text;
    // A formatting error (negative) and an empty result both give an empty string.
    if (needed > 0) {
        text.resize(static_cast<std::size_t>(needed));
        // The buffer of a std::string always has room for the terminating NUL.
        std::vsnprintf(text.data(), text.size() + 1, fmt, args);
    }
    va_end(args);
    return create(text);
}

int String::intValue() const { return parseInt(text_); }

double String::doubleValue() const {
    const char* begin = text_.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    // strtod leaves `end` at the start when it finds no number.
    return end == begin ? 0.0 : value;
}

float String::floatValue() const { return static_cast<float>(doubleValue()); }

bool String::boolValue() const { return !(text_.empty() || text_ == "0" || text_ == "false"); }

}  // namespace engine
