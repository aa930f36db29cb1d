/*
 * Wraps a double in an immutable, autoreleased object and turns it back into an int or JSON text
 * without undefined casts or lost digits.
 */
#include "engine/base/Number.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

Number* Number::create(double value) {
    auto* n = new Number(value);
    n->autorelease();
    return n;
}

int Number::intValue() const {
    if (std::isnan(value_)) return 0;
    // The limits are tested before the cast, because casting a double outside the int range is
    // undefined; infinities end here too.
    if (value_ >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value_ <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value_);
}

bool Number::isIntegral() const { return std::isfinite(value_) && std::trunc(value_) == value_; }

std::string Number::jsonText() const {
    if (!std::isfinite(value_)) return "null";

    char buffer[32];
    constexpr double kLargestExactInteger = 9007199254740992.0;  // 2^53
    if (isIntegral() && std::fabs(value_) <= kLargestExactInteger) {
        // Going through an integer drops the sign of -0.0, which prints as "0".
        std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(value_));
        return buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%1.15g", value_);
    // 0.1 reads back from 15 digits; 1.0 / 3 does not and is printed with 17.
    if (std::strtod(buffer, nullptr) != value_) std::snprintf(buffer, sizeof buffer, "%1.17g", value_);
    return buffer;
}

}  // namespace engine
