#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the node in, from its opacity at the start to fully opaque (255).
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

protected:
    FadeIn() = default;
};

}  // namespace engine
