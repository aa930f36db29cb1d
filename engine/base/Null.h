#pragma once

#include "engine/base/Ref.h"

namespace engine {

// Stands for JSON's null inside arrays and dictionaries, which hold no null pointers.
class Null : public Ref {
public:
    static Null* create();

private:
    Null() = default;
};

}  // namespace engine
