#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Turns the node to an angle (degrees, clockwise) the short way: the difference
// from the start angle is brought into -180..180 first, so 350 -> 10 turns 20
// degrees forward through 360. The last step sets the given angle itself.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    RotateTo() = default;

    float start_ = 0.f;
    float turn_ = 0.f;
    float end_ = 0.f;
};

}  // namespace engine
