/*
 * Maps one progress value onto successive runs of an inner action. startWithTarget only resets the
 * pass counter; update starts the inner action, drives it and stops it, looping so that one call
 * can finish several passes. stop closes a pass left open, guided by the same started flag that
 * update keeps.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>

#include "engine/actions/RepeatForever.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    Repeat* repeat = new Repeat();
    if (!repeat->initWithAction(action, times)) {
        repeat->release();
        return nullptr;
    }
    return static_cast<Repeat*>(repeat->autorelease());
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned int times) {
    if (!action || dynamic_cast<RepeatForever*>(action)) return false;
    inner_ = action;
    times_ = times;
    passLength_ = action->getDuration();
    return ActionInterval::initWithDuration(passLength_ * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    pass_ = 0;
    innerStarted_ = false;
}

void Repeat::stop() {
    if (innerStarted_) {
        innerStarted_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(float time) {
    // With 3 passes of 2 seconds, time 0.5 gives now = 3: pass 0 ends and pass 1 gets (3 - 2) / 2
    // = 0.5.
    const float now = time * passLength_ * static_cast<float>(times_);
    while (pass_ < times_) {
        if (!innerStarted_) {
            innerStarted_ = true;
            inner_->startWithTarget(target_);
        }
        const float begin = passLength_ * static_cast<float>(pass_);
        // A pass of zero length counts as ended, so the division below is not reached with a zero
        // divisor.
        const bool ends = time >= 1.f || now + kTimeTolerance >= begin + passLength_;
        inner_->update(ends ? 1.f : std::clamp((now - begin) / passLength_, 0.f, 1.f));
        if (!target_) return;  // a call-back in the action stopped this repeat
        if (!ends) return;
        innerStarted_ = false;
        inner_->stop();
        ++pass_;
    }
}

}  // namespace engine
