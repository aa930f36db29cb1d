// One frame of a level late in a game: 40 zombies walking, the player, the
// friend and the HUD. Goal: under 100 microseconds per frame.

#include <benchmark/benchmark.h>

#include "bench/FortyZombieLevel.h"

namespace {

void BM_LevelFrameWithFortyZombies(benchmark::State& state) {
    bench::FortyZombieLevel level;
    if (!level.ready()) {
        state.SkipWithError("the level could not be built (are the assets generated?)");
        return;
    }
    for (auto _ : state) level.step();
    state.counters["zombies"] = static_cast<double>(level.zombies());
}
BENCHMARK(BM_LevelFrameWithFortyZombies)->Unit(benchmark::kMicrosecond);

}  // namespace
