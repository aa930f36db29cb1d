/*
 * Turns signed channel shifts into the absolute end colour that the inherited update blends
 * towards.
 */
#include "engine/actions/TintBy.h"

#include <algorithm>

namespace engine {

namespace {
// The sum is an int, so nothing wraps before the clamp: 200 + 100 gives 255, and 50 - 80 gives 0.
uint8_t shifted(uint8_t channel, int16_t delta) { return static_cast<uint8_t>(std::clamp(channel + delta, 0, 255)); }
}  // namespace

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    TintBy* action = new TintBy();
    action->initWithDuration(duration, deltaRed, deltaGreen, deltaBlue);
    return static_cast<TintBy*>(action->autorelease());
}

bool TintBy::initWithDuration(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    deltaRed_ = deltaRed;
    deltaGreen_ = deltaGreen;
    deltaBlue_ = deltaBlue;
    return ActionInterval::initWithDuration(duration);
}

void TintBy::startWithTarget(Node* target) {
    // Must run first, as it fills start_, from which the end colour is built.
    TintTo::startWithTarget(target);
    end_ = Color3B(shifted(start_.r, deltaRed_), shifted(start_.g, deltaGreen_), shifted(start_.b, deltaBlue_));
}

}  // namespace engine
