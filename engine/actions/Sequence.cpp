/*
 * Lays the actions end to end as steps with begin and end moments, then maps progress onto them
 * with a cursor that only moves forward during a run. update starts, drives and stops the step
 * under the cursor; startWithTarget just rewinds, and stop closes a step left running.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

#include "engine/actions/RepeatForever.h"

namespace engine {

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    // Built aside, so a rejected list leaves the present steps untouched.
    std::vector<Step> steps;
    float time = 0.f;
    for (FiniteTimeAction* action : actions) {
        if (!action || dynamic_cast<RepeatForever*>(action)) return false;
        const float begin = time;
        time += action->getDuration();
        // Durations 1, 0 and 2 give the steps 0..1, 1..1 and 1..3.
        steps.push_back({action, begin, time});
    }
    steps_ = std::move(steps);
    length_ = time;
    return ActionInterval::initWithDuration(time);
}

FiniteTimeAction* Sequence::getActionAt(std::size_t index) const {
    return index < steps_.size() ? steps_[index].action.get() : nullptr;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (currentStarted_) {
        currentStarted_ = false;
        steps_[current_].action->stop();
    }
    ActionInterval::stop();
}

void Sequence::update(float time) {
    // Moments are measured on the actions' own time line, so a changed duration
    // stretches the whole sequence evenly.
    const float now = time * length_;
    while (current_ < steps_.size()) {
        const Step& step = steps_[current_];
        if (!currentStarted_) {
            currentStarted_ = true;
            step.action->startWithTarget(target_);
        }
        // At time 1 every remaining step ends, whatever the rounding. A zero-length step ends as
        // soon as it is reached, so its length is never used as a divisor.
        const bool ends = time >= 1.f || now + kTimeTolerance >= step.end;
        step.action->update(ends ? 1.f : std::clamp((now - step.begin) / (step.end - step.begin), 0.f, 1.f));
        if (!target_) return;  // a call-back in the action stopped this sequence
        if (!ends) return;
        currentStarted_ = false;
        step.action->stop();
        ++current_;
    }
}

}  // namespace engine
