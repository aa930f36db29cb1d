#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Base of every action. The action manager calls `startWithTarget` once, then
// `step(dt)` every frame until `isDone`, then `stop`.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const;
    virtual void step(float dt);
    // Progress from 0 to 1.
    virtual void update(float time);

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

// An action with a duration in seconds.
class FiniteTimeAction : public Action {
public:
    // Frame times summed in single precision fall a hair short of round
    // durations: a moment counts as reached within this many seconds.
    static constexpr float kTimeTolerance = 1e-5f;

    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }

protected:
    float duration_ = 0.f;
};

// A timed action. Elapsed time counts from its first step; the step on which
// the elapsed time reaches the duration calls `update(1)`, so it lands exactly
// on its end state. A zero duration completes on its first step.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);

    float getElapsed() const { return elapsed_; }
    bool isDone() const override;
    void step(float dt) override;
    void startWithTarget(Node* target) override;

protected:
    float elapsed_ = 0.f;
    bool started_ = false;
};

// An action that completes in the step it starts.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return done_; }
    void step(float dt) override;
    void startWithTarget(Node* target) override;

protected:
    bool done_ = false;
};

}  // namespace engine
