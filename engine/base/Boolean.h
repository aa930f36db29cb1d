#pragma once

#include "engine/base/Ref.h"

namespace engine {

// A reference-counted true or false; JSON's true and false arrive as these.
class Boolean : public Ref {
public:
    static Boolean* create(bool value);

    bool getValue() const { return value_; }

private:
    explicit Boolean(bool value) : value_(value) {}

    const bool value_;
};

}  // namespace engine
