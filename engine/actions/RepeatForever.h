#pragma once

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an action over and over until it is stopped; it is never done. Every
// pass restarts the action and ends with its final update; the time a frame
// runs past the end of a pass goes to the next one, so passes keep their
// rhythm whatever the frame times. An action of zero duration runs one pass
// per step. It is run on a node on its own: Sequence, Spawn and Repeat refuse
// it. The action is retained; creating fails (null) without one.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    bool initWithAction(ActionInterval* action);

    ActionInterval* getInnerAction() const { return inner_.get(); }

    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

protected:
    RepeatForever() = default;

private:
    RefPtr<ActionInterval> inner_;
    float passTime_ = 0.f;  // seconds into the current pass
    bool innerStarted_ = false;
};

}  // namespace engine
