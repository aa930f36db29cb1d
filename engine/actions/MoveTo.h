#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves the node in a straight line from where it is at the start to a position.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Point& position);
    bool initWithDuration(float duration, const Point& position);

    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    MoveTo() = default;

    Point start_;
    Point end_;
};

}  // namespace engine
