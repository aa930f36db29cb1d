/*
 * Feeds one progress value to several actions, each measured on its own duration. running_ lies
 * parallel to actions_: startWithTarget sets each flag, and update or stop clears it before
 * stopping the action, so one that ended early is neither updated nor stopped again.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/actions/RepeatForever.h"

namespace engine {

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> kept;
    float longest = 0.f;
    for (FiniteTimeAction* action : actions) {
        if (!action || dynamic_cast<RepeatForever*>(action)) return false;
        longest = std::max(longest, action->getDuration());
        kept.emplace_back(action);
    }
    actions_ = std::move(kept);
    running_.assign(actions_.size(), false);
    length_ = longest;
    return ActionInterval::initWithDuration(longest);
}

FiniteTimeAction* Spawn::getActionAt(std::size_t index) const {
    return index < actions_.size() ? actions_[index].get() : nullptr;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        // Set before the call, so a stop made from inside it reaches this action too.
        running_[i] = true;
        actions_[i]->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (running_[i]) {
            running_[i] = false;
            actions_[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float time) {
    const float now = time * length_;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!running_[i]) continue;
        FiniteTimeAction* action = actions_[i].get();
        const float duration = action->getDuration();
        // With durations 1 and 4, progress 0.5 gives now = 2: the first action ends, the second
        // gets 2 / 4 = 0.5. A zero duration counts as ended and is never a divisor.
        const bool ends = time >= 1.f || now + kTimeTolerance >= duration;
        action->update(ends ? 1.f : now / duration);
        if (!target_) return;  // a call-back in the action stopped this spawn
        if (ends) {
            running_[i] = false;
            action->stop();
        }
    }
}

}  // namespace engine
