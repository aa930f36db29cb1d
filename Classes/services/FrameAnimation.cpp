#include "Classes/services/FrameAnimation.h"

#include <cstdio>

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"

engine::Animate* framesOver(std::initializer_list<FrameRun> runs, float seconds) {
    engine::Animation* animation = engine::Animation::create();
    for (const FrameRun& run : runs) {
        for (int number = run.first; number <= run.last; ++number) {
            char name[128];
            std::snprintf(name, sizeof name, run.pattern, number);
            animation->addSpriteFrameWithFileName(name);
        }
    }
    engine::Animate* animate = engine::Animate::create(animation);
    animate->setDuration(seconds);
    return animate;
}
