/*
 * Blends a percentage between two given values and hands it to the target through the
 * ProgressTarget interface; the target's own percentage is never read.
 */
#include "engine/actions/ProgressFromTo.h"

#include "engine/scene/Node.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    ProgressFromTo* action = new ProgressFromTo();
    action->initWithDuration(duration, fromPercentage, toPercentage);
    return static_cast<ProgressFromTo*>(action->autorelease());
}

bool ProgressFromTo::initWithDuration(float duration, float fromPercentage, float toPercentage) {
    from_ = fromPercentage;
    to_ = toPercentage;
    return ActionInterval::initWithDuration(duration);
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // A cast across to an interface Node itself need not have; null for other nodes, which update
    // then skips.
    progress_ = dynamic_cast<ProgressTarget*>(target);
}

void ProgressFromTo::stop() {
    progress_ = nullptr;
    ActionInterval::stop();
}

void ProgressFromTo::update(float time) {
    // From 20 to 80, progress 0.25 gives 35.
    if (progress_) progress_->setPercentage(from_ * (1.f - time) + to_ * time);
}

}  // namespace engine
