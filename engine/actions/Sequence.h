#pragma once

#include <cstddef>
#include <vector>

#include "engine/actions/ActionGroup.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs actions one after another; its duration is the sum of theirs. Each
// action starts when the one before it has ended, so a "By" action builds on
// what the earlier ones did. However long a frame is, every action that ends
// in it gets its final update, in order, and an instant action fires in the
// step that reaches its moment: three call-backs in a row all fire in one step.
// The actions are retained. Creating fails (null) on a null action, an array
// element that is not a timed action, or a RepeatForever, which never ends;
// an empty sequence ends at once.
class Sequence : public ActionGroup<Sequence> {
public:
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    std::size_t getActionCount() const { return steps_.size(); }
    FiniteTimeAction* getActionAt(std::size_t index) const;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

protected:
    friend class ActionGroup<Sequence>;
    Sequence() = default;

private:
    struct Step {
        RefPtr<FiniteTimeAction> action;
        float begin;  // seconds from the start of the sequence
        float end;
    };

    std::vector<Step> steps_;
    float length_ = 0.f;       // the sum of the actions' durations
    std::size_t current_ = 0;  // the step running or due next
    bool currentStarted_ = false;
};

}  // namespace engine
