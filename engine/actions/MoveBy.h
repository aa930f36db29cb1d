#pragma once

#include "engine/actions/MoveTo.h"

namespace engine {

// Moves the node by an offset from where it is at the start. Moves add up: a
// change of the node's position made meanwhile (by the player's finger, another
// move) is kept, and the rest of the offset is added to it.
class MoveBy : public MoveTo {
public:
    static MoveBy* create(float duration, const Point& offset);
    bool initWithDuration(float duration, const Point& offset);

    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    MoveBy() = default;

    Point offset_;
    Point previous_;  // where the last step put the node
};

}  // namespace engine
