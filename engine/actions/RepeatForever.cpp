/*
 * Drives an inner action by elapsed seconds rather than by progress, since the repeat itself is
 * set up with zero duration. startWithTarget opens the first pass, step closes each finished pass
 * and opens the next, and stop closes the one in progress.
 */
#include "engine/actions/RepeatForever.h"

#include <algorithm>

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    RepeatForever* repeat = new RepeatForever();
    if (!repeat->initWithAction(action)) {
        repeat->release();
        return nullptr;
    }
    return static_cast<RepeatForever*>(repeat->autorelease());
}

bool RepeatForever::initWithAction(ActionInterval* action) {
    if (!action || dynamic_cast<RepeatForever*>(action)) return false;
    inner_ = action;
    return ActionInterval::initWithDuration(0.f);
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    passTime_ = 0.f;
    innerStarted_ = true;
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (innerStarted_) {
        innerStarted_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    passTime_ += std::max(0.f, dt);
    const float length = inner_->getDuration();
    while (passTime_ + kTimeTolerance >= length) {
        inner_->update(1.f);
        if (!target_) return;  // a call-back in the action stopped this repeat
        inner_->stop();
        inner_->startWithTarget(target_);
        if (length <= 0.f) {
            passTime_ = 0.f;
            return;
        }
        // The overrun is kept: with a length of 1 and 2.5 seconds gathered, two passes end here
        // and the third is updated at 0.5.
        passTime_ -= length;
    }
    // The tolerance can end a pass slightly early and leave passTime_ just below zero, hence the
    // lower bound.
    inner_->update(std::max(0.f, passTime_) / length);
}

}  // namespace engine
