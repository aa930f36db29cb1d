#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Steps every running action once per frame, in the order the actions were
// started. A finished action is stopped and released. Actions and their
// targets are retained while they step, so an action may stop itself, stop
// others or remove its node from the tree.
class ActionManager {
public:
    static ActionManager& shared();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;
    std::size_t runningActionCount() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    // Forgets the target's paused state (called when it is destroyed).
    void forgetTarget(Node* target);

    void update(float dt);
    void removeAllActions();

private:
    class IterationGuard;
    struct Entry {
        Action* action = nullptr;  // retained
        Node* target = nullptr;
        bool alive = true;
        bool fresh = false;
        // The target's paused flag in paused_, which outlives every live entry of it.
        const bool* paused = nullptr;
    };
    void kill(Entry& e);
    void compact();

    std::vector<Entry> entries_;
    std::unordered_map<const Node*, bool> paused_;
    int iterating_ = 0;
    bool updating_ = false;
    bool needsCompact_ = false;
};

}  // namespace engine
