#pragma once

#include <initializer_list>

namespace engine {
class Animate;
class Animation;
}  // namespace engine

// Pictures numbered first to last by a pattern with one "%d" ("zombieRun%d.png");
// a pattern without one names the same picture last - first + 1 times.
struct FrameRun {
    const char* pattern;
    int first;
    int last;
};

// The runs' pictures in order as the frames of an animation, with no delay set.
// Pictures that cannot be loaded are left out.
engine::Animation* framesOf(std::initializer_list<FrameRun> runs);

// One pass over the runs' pictures in order, spread evenly over `seconds`.
engine::Animate* framesOver(std::initializer_list<FrameRun> runs, float seconds);
