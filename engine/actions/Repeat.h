#pragma once

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an action a number of times in a row; its duration is theirs together.
// Every pass restarts the action (so a "By" action adds up, a "To" action only
// moves on the first pass) and ends with its final update, even when one frame
// covers several passes. The action is retained. Creating fails (null) on a
// null action or a RepeatForever, which never ends.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    bool initWithAction(FiniteTimeAction* action, unsigned int times);

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }
    unsigned int getTimes() const { return times_; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

protected:
    Repeat() = default;

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned int times_ = 0;
    float passLength_ = 0.f;
    unsigned int pass_ = 0;  // passes completed
    bool innerStarted_ = false;
};

}  // namespace engine
