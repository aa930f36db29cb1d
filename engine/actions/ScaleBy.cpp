/*
 * Turns factors into the absolute end scales that the inherited update blends towards.
 */
#include "engine/actions/ScaleBy.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    ScaleBy* action = new ScaleBy();
    action->initWithDuration(duration, factorX, factorY);
    return static_cast<ScaleBy*>(action->autorelease());
}

bool ScaleBy::initWithDuration(float duration, float factorX, float factorY) {
    factorX_ = factorX;
    factorY_ = factorY;
    return ActionInterval::initWithDuration(duration);
}

void ScaleBy::startWithTarget(Node* target) {
    // Must come first, as it reads the start scales used below. A scale of 2 with factor 1.5 ends
    // at 3, and a second run goes on from there.
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

}  // namespace engine
