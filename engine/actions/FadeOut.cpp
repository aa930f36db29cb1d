/*
 * Reuses the FadeTo blend with the end opacity fixed at 0.
 */
#include "engine/actions/FadeOut.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    FadeOut* action = new FadeOut();
    action->initWithDuration(duration, 0);
    return static_cast<FadeOut*>(action->autorelease());
}

}  // namespace engine
