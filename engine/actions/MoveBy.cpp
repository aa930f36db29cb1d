#include "engine/actions/MoveBy.h"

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
}

}  // namespace engine
