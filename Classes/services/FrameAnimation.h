#pragma once

#include <initializer_list>

namespace engine {
class Animate;
}  // namespace engine

// Pictures numbered first to last by a pattern with one "%d" ("zombieRun%d.png");
// a pattern without one names the same picture last - first + 1 times.
struct FrameRun {
    const char* pattern;
    int first;
    int last;
};

// One pass over the runs' pictures in order, spread evenly over `seconds`.
// Pictures that cannot be loaded are left out.
engine::Animate* framesOver(std::initializer_list<FrameRun> runs, float seconds);
