/*
 * Keeps running actions in one flat list, in starting order, and steps the live ones whose target
 * is not paused. Removal only marks an entry dead and releases its action; the entry itself is
 * erased once no loop is walking the list, so indexes stay valid while actions add or remove
 * others. Paused flags live in a map by target, and each entry points straight at its target's
 * flag.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

// Holds off compaction while a loop walks the entries; nested loops (a released
// action destroying a node that stops its own actions) stay safe.
class ActionManager::IterationGuard {
public:
    explicit IterationGuard(ActionManager& m) : m_(m) { ++m_.iterating_; }
    ~IterationGuard() {
        if (--m_.iterating_ == 0) m_.compact();
    }

private:
    ActionManager& m_;
};

ActionManager& ActionManager::shared() {
    static ActionManager manager;
    return manager;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    action->retain();
    Entry e;
    // A flag already stored for the target wins over the argument: a node paused earlier stays
    // paused even when false is passed. Map elements keep their address on rehash, so the pointer
    // holds until the flag is erased.
    e.paused = &paused_.try_emplace(target, paused).first->second;
    e.action = action;
    e.target = target;
    e.fresh = updating_;
    entries_.push_back(e);
    action->startWithTarget(target);
}

void ActionManager::kill(Entry& e) {
    if (!e.alive) return;
    e.alive = false;
    needsCompact_ = true;
    Action* a = e.action;
    // Cleared before the release, which may destroy the action and re-enter the manager; e is not
    // touched afterwards, as the list may have moved.
    e.action = nullptr;
    a->release();
}

void ActionManager::compact() {
    if (!needsCompact_ || iterating_ > 0) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.alive; }),
                   entries_.end());
    needsCompact_ = false;
}

void ActionManager::removeAction(Action* action) {
    IterationGuard guard(*this);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].alive && entries_[i].action == action) {
            action->stop();
            kill(entries_[i]);
            break;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    IterationGuard guard(*this);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.alive && e.target == target && e.action->getTag() == tag) {
            e.action->stop();
            // Looked up again by index, because stop is virtual and an entry added there could
            // reallocate the list and invalidate e.
            kill(entries_[i]);
            break;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    IterationGuard guard(*this);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].alive && entries_[i].target == target) {
            entries_[i].action->stop();
            kill(entries_[i]);
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& e : entries_) {
        if (e.alive && e.target == target && e.action->getTag() == tag) return e.action;
    }
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.alive && e.target == target; }));
}

std::size_t ActionManager::runningActionCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.alive; }));
}

void ActionManager::pauseTarget(Node* target) { paused_[target] = true; }

void ActionManager::resumeTarget(Node* target) { paused_[target] = false; }

bool ActionManager::isTargetPaused(const Node* target) const {
    auto it = paused_.find(target);
    return it != paused_.end() && it->second;
}

void ActionManager::forgetTarget(Node* target) {
    // Must come before the erase, since live entries point at the flag; dead ones are skipped
    // before it is read.
    removeAllActionsFromTarget(target);
    paused_.erase(target);
}

void ActionManager::update(float dt) {
    ++iterating_;
    updating_ = true;
    // Fixed up front, so entries appended by a step wait for the next update.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!entries_[i].alive || entries_[i].fresh || *entries_[i].paused) continue;
        // These references keep both objects alive until the end of this pass, even if the step
        // kills the entry or drops the node.
        RefPtr<Action> action(entries_[i].action);
        RefPtr<Node> target(entries_[i].target);
        action->step(dt);
        // The step may have removed this action (or all of the node's).
        if (entries_[i].alive && entries_[i].action == action.get() && action->isDone()) {
            action->stop();
            // stop may itself have removed the action, hence the second look at alive.
            if (entries_[i].alive) kill(entries_[i]);
        }
    }
    updating_ = false;
    for (Entry& e : entries_) e.fresh = false;
    --iterating_;
    // Does nothing while an outer loop is still walking the list; that loop compacts when it ends.
    compact();
}

void ActionManager::removeAllActions() {
    IterationGuard guard(*this);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].alive) {
            entries_[i].action->stop();
            kill(entries_[i]);
        }
    }
    paused_.clear();
}

}  // namespace engine
