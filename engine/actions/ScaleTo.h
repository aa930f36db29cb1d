#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Scales the node from its scale at the start to a scale, each axis on its own.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    ScaleTo() = default;

    float startX_ = 1.f;
    float startY_ = 1.f;
    float endX_ = 1.f;
    float endY_ = 1.f;
};

}  // namespace engine
