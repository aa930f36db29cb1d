/*
 * Creates a timed action that keeps the inherited empty update, so only time passes.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    DelayTime* action = new DelayTime();
    action->initWithDuration(duration);
    return static_cast<DelayTime*>(action->autorelease());
}

}  // namespace engine
