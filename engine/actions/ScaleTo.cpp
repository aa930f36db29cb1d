/*
 * Reads the node's scale at each start and blends both axes linearly towards end scales fixed at
 * initialisation.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    ScaleTo* action = new ScaleTo();
    action->initWithDuration(duration, scaleX, scaleY);
    return static_cast<ScaleTo*>(action->autorelease());
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return ActionInterval::initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float time) {
    // Weighting both ends lands on endX_ itself at time 1. From 1 to 3, time 0.25 gives 0.75 +
    // 0.75 = 1.5.
    target_->setScaleX(startX_ * (1.f - time) + endX_ * time);
    target_->setScaleY(startY_ * (1.f - time) + endY_ * time);
}

}  // namespace engine
