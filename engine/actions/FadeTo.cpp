/*
 * Blends opacity linearly from the value read when the action starts, not when it is created.
 */
#include "engine/actions/FadeTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    FadeTo* action = new FadeTo();
    action->initWithDuration(duration, opacity);
    return static_cast<FadeTo*>(action->autorelease());
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    end_ = opacity;
    return ActionInterval::initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float time) {
    // Rounded, as the cast alone would truncate: from 255 to 0 at progress 0.5, 127.5 becomes 128.
    target_->setOpacity(static_cast<uint8_t>(std::lround(start_ * (1.f - time) + end_ * time)));
}

}  // namespace engine
