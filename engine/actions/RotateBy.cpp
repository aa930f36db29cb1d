/*
 * Fills in the start, turn and end angles that the inherited update reads.
 */
#include "engine/actions/RotateBy.h"

#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) {
    RotateBy* action = new RotateBy();
    action->initWithDuration(duration, degrees);
    return static_cast<RotateBy*>(action->autorelease());
}

bool RotateBy::initWithDuration(float duration, float degrees) {
    angle_ = degrees;
    return ActionInterval::initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    // Goes past RotateTo's version, which would reduce the turn to -180..180 and so lose full
    // turns.
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    turn_ = angle_;
    end_ = start_ + angle_;
}

}  // namespace engine
