#pragma once

#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

// Blends the node's colour from its colour at the start to a colour.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    bool initWithDuration(float duration, const Color3B& color);

    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    TintTo() = default;

    Color3B start_;
    Color3B end_;
};

}  // namespace engine
