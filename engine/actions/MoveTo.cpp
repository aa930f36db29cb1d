/*
 * Blends the position linearly between two points, the first read from the node on starting.
 */
#include "engine/actions/MoveTo.h"

#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Point& position) {
    MoveTo* action = new MoveTo();
    action->initWithDuration(duration, position);
    return static_cast<MoveTo*>(action->autorelease());
}

bool MoveTo::initWithDuration(float duration, const Point& position) {
    end_ = position;
    return ActionInterval::initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read here rather than at creation, so a move that runs later in a sequence begins where the
    // node then is.
    start_ = target->getPosition();
}

void MoveTo::update(float time) {
    // Weighted so that time 1 gives the end position exactly.
    target_->setPosition(start_ * (1.f - time) + end_ * time);
}

}  // namespace engine
