/*
 * Reuses the FadeTo blend with the end opacity fixed at 255.
 */
#include "engine/actions/FadeIn.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    FadeIn* action = new FadeIn();
    action->initWithDuration(duration, 255);
    return static_cast<FadeIn*>(action->autorelease());
}

}  // namespace engine
