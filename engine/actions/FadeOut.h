#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the node out, from its opacity at the start to fully transparent (0).
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

protected:
    FadeOut() = default;
};

}  // namespace engine
