#pragma once

#include "engine/actions/ScaleTo.h"

namespace engine {

// Multiplies the node's scale at the start by a factor, each axis on its own.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    bool initWithDuration(float duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;

protected:
    ScaleBy() = default;

    float factorX_ = 1.f;
    float factorY_ = 1.f;
};

}  // namespace engine
