/*
 * Runs the MoveTo blend over a line that shifts along with outside changes to the node's position.
 */
#include "engine/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Point& offset) {
    MoveBy* action = new MoveBy();
    action->initWithDuration(duration, offset);
    return static_cast<MoveBy*>(action->autorelease());
}

bool MoveBy::initWithDuration(float duration, const Point& offset) {
    offset_ = offset;
    return ActionInterval::initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    MoveTo::startWithTarget(target);
    end_ = start_ + offset_;
    previous_ = start_;
}

void MoveBy::update(float time) {
    // Whatever moved the node since the last step shifts both ends: on a move from 0 to 100, a
    // push of 10 makes it 10 to 110.
    const Point moved = target_->getPosition() - previous_;
    start_ = start_ + moved;
    end_ = end_ + moved;
    MoveTo::update(time);
    previous_ = target_->getPosition();
}

}  // namespace engine
