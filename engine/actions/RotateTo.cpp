/*
 * Works out a signed turn at the start; update then adds a share of it to the start angle.
 */
#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
    RotateTo* action = new RotateTo();
    action->initWithDuration(duration, degrees);
    return static_cast<RotateTo*>(action->autorelease());
}

bool RotateTo::initWithDuration(float duration, float degrees) {
    end_ = degrees;
    return ActionInterval::initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // fmod keeps the sign, so both sides need a check: from 10 to 350 leaves 340, which becomes
    // -20.
    turn_ = std::fmod(end_ - start_, 360.f);
    if (turn_ > 180.f) {
        turn_ -= 360.f;
    } else if (turn_ < -180.f) {
        turn_ += 360.f;
    }
}

void RotateTo::update(float time) { target_->setRotation(time >= 1.f ? end_ : start_ + turn_ * time); }

}  // namespace engine
