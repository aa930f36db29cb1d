#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

// A reference-counted number; JSON numbers arrive as these.
class Number : public Ref {
public:
    static Number* create(double value);

    double doubleValue() const { return value_; }
    float floatValue() const { return static_cast<float>(value_); }
    // Truncated toward zero and clamped to the int range; NaN gives 0.
    int intValue() const;
    // True for finite values without a fractional part.
    bool isIntegral() const;

    // The text the JSON printer writes for this number: integral values within
    // +-2^53 as plain integers ("3", never "3.0" or "-0"), other finite values in
    // the shortest of %.15g / %.17g that reads back exactly, "null" for NaN and
    // infinities (JSON has no such numbers).
    std::string jsonText() const;

private:
    explicit Number(double value) : value_(value) {}

    const double value_;
};

}  // namespace engine
