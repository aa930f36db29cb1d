#pragma once

#include "engine/actions/MoveTo.h"

namespace engine {

// Moves the node by an offset from where it is at the start.
class MoveBy : public MoveTo {
public:
    static MoveBy* create(float duration, const Point& offset);
    bool initWithDuration(float duration, const Point& offset);

    void startWithTarget(Node* target) override;

protected:
    MoveBy() = default;

    Point offset_;
};

}  // namespace engine
