#pragma once

#include <cstddef>
#include <vector>

#include "engine/actions/ActionGroup.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs actions together, all started at once; its duration is the longest of
// theirs, and each shorter one holds its end state once it is over. The
// actions are retained. Creating fails (null) on a null action, an array
// element that is not a timed action, or a RepeatForever, which never ends.
class Spawn : public ActionGroup<Spawn> {
public:
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    std::size_t getActionCount() const { return actions_.size(); }
    FiniteTimeAction* getActionAt(std::size_t index) const;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

protected:
    friend class ActionGroup<Spawn>;
    Spawn() = default;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> running_;  // started and not yet ended, by action
    float length_ = 0.f;         // the longest duration
};

}  // namespace engine
