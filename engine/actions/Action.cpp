/*
 * Supplies the do-nothing defaults of the action base and the timing of its two kinds: intervals
 * turn summed seconds into progress for update, instants finish in one step.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    originalTarget_ = target;
    target_ = target;
}

void Action::stop() { target_ = nullptr; }

bool Action::isDone() const { return true; }

void Action::step(float) {}

void Action::update(float) {}

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(0.f, duration);
    elapsed_ = 0.f;
    started_ = false;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.f;
    started_ = true;
}

bool ActionInterval::isDone() const { return started_ && elapsed_ + kTimeTolerance >= duration_; }

void ActionInterval::step(float dt) {
    elapsed_ += std::max(0.f, dt);
    // Keeps zero out of the division below; isDone still holds, as 0 plus the tolerance reaches a
    // duration of 0.
    if (duration_ <= 0.f) {
        elapsed_ = 0.f;
        update(1.f);
        return;
    }
    // With duration 0.5, 0.2 elapsed seconds give progress 0.4.
    update(elapsed_ + kTimeTolerance >= duration_ ? 1.f : std::clamp(elapsed_ / duration_, 0.f, 1.f));
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    done_ = true;
    update(1.f);
}

}  // namespace engine
