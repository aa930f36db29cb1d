#pragma once

#include "engine/actions/Action.h"

namespace engine {

// A node whose fill is set as a percentage (progress timers).
class ProgressTarget {
public:
    virtual ~ProgressTarget() = default;
    virtual void setPercentage(float percentage) = 0;
    virtual float getPercentage() const = 0;
};

// Moves a progress target's percentage from one value to another; a target
// that is not a ProgressTarget is left alone.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    bool initWithDuration(float duration, float fromPercentage, float toPercentage);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

protected:
    ProgressFromTo() = default;

private:
    float from_ = 0.f;
    float to_ = 0.f;
    ProgressTarget* progress_ = nullptr;
};

}  // namespace engine
