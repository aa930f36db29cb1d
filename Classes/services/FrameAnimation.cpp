/*
 * Expands each run into numbered file names, adds them to one animation, and lets framesOver wrap
 * that in an Animate of the given length.
 */
#include "Classes/services/FrameAnimation.h"

#include <cstdio>

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"

engine::Animation* framesOf(std::initializer_list<FrameRun> runs) {
    engine::Animation* animation = engine::Animation::create();
    for (const FrameRun& run : runs) {
        // Both ends count: 1 to 3 adds three pictures, while a last below first adds none.
        for (int number = run.first; number <= run.last; ++number) {
            char name[128];
            std::snprintf(name, sizeof name, run.pattern, number);
            animation->addSpriteFrameWithFileName(name);
        }
    }
    return animation;
}

engine::Animate* framesOver(std::initializer_list<FrameRun> runs, float seconds) {
    engine::Animate* animate = engine::Animate::create(framesOf(runs));
    animate->setDuration(seconds);
    return animate;
}
