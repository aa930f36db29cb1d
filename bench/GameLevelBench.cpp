// One frame of a level late in a game: N zombies walking, the player, the friend
// and the HUD; and the same with a laser beam and a freeze tornado sweeping 40
// zombies. "per_zombie" is the frame's time divided by its zombies. Goals: the
// cost per zombie flat within 1.5x from 10 to 640 zombies, and a 40-zombie frame
// under 8 microseconds.

#include <benchmark/benchmark.h>

#include "Classes/play/GameLevel.h"
#include "Classes/play/PowerUpTable.h"
#include "Classes/services/GameGlobals.h"
#include "bench/LevelFixture.h"

namespace {

using bench::LevelFixture;

void BM_LevelFrameWalkingZombies(benchmark::State& state) {
    LevelFixture fixture;
    if (!fixture.ready()) {
        state.SkipWithError("the level could not be built (are the assets generated?)");
        return;
    }
    const int zombies = static_cast<int>(state.range(0));
    fixture.growTo(zombies);
    for (auto _ : state) fixture.step();
    const double zombieFrames = static_cast<double>(state.iterations()) * fixture.walkingZombies();
    state.counters["zombies"] = fixture.walkingZombies();
    state.counters["per_zombie"] =
        benchmark::Counter(zombieFrames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LevelFrameWalkingZombies)->Arg(10)->Arg(40)->Arg(160)->Arg(640)->Unit(benchmark::kMicrosecond);

// One sweep: a beam and a tornado launched together cross 40 walking zombies
// (freezing, killing and pushing them) until both have left the arena; between
// sweeps, untimed, rescues bring the field back to 40. Times are per sweep;
// "per_frame" and "per_zombie" divide them by its frames and by its zombies
// (those not yet killed) in each frame.
void BM_LevelFrameBeamAndTornadoSweepingFortyZombies(benchmark::State& state) {
    LevelFixture fixture;
    if (!fixture.ready()) {
        state.SkipWithError("the level could not be built (are the assets generated?)");
        return;
    }
    constexpr int kZombies = 40;
    double frames = 0;
    double zombieFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fixture.growTo(kZombies);
        state.ResumeTiming();
        fixture.level()->usePowerUpBonus(kPowerUpLaserBlast);
        fixture.level()->usePowerUpBonus(kPowerUpFreezeBlast);
        while (fixture.has(tagLaserBeam) || fixture.has(tagFreezeTornado)) {
            zombieFrames += zombiesOnScreen;
            frames += 1;
            fixture.step();
        }
    }
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
    state.counters["zombies"] = zombieFrames / frames;
    state.counters["per_frame"] = benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["per_zombie"] =
        benchmark::Counter(zombieFrames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LevelFrameBeamAndTornadoSweepingFortyZombies)->Unit(benchmark::kMillisecond);

}  // namespace
