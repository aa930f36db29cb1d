#pragma once

#include "engine/actions/RotateTo.h"

namespace engine {

// Turns the node by an angle (degrees, clockwise) from its angle at the start,
// the whole way: 720 is two full turns.
class RotateBy : public RotateTo {
public:
    static RotateBy* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);

    void startWithTarget(Node* target) override;

protected:
    RotateBy() = default;

    float angle_ = 0.f;
};

}  // namespace engine
