// One frame of a level late in a game: N zombies walking, the player, the friend
// and the HUD; and the same with a laser beam and a freeze tornado sweeping 40
// zombies. "per_zombie" is the frame's time divided by its zombies. Goals: the
// cost per zombie flat within 1.5x from 10 to 640 zombies, and a 40-zombie frame
// under 8 microseconds.

#include <benchmark/benchmark.h>

#include "Classes/play/GameLevel.h"
#include "Classes/play/PowerUpTable.h"
#include "Classes/play/Zombie.h"
#include "Classes/services/GameGlobals.h"
#include "engine/scene/ColourLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/Log.h"
#include "engine/services/UserDefault.h"
#include "tests/support/TempStore.h"

namespace {

constexpr float kFrame = 1.f / 60;

// A 1024 x 768 device, a settings store of its own with touch and drag chosen, and
// a level whose friend never times out and whose player is never caught.
class LevelFixture {
public:
    LevelFixture() {
        engine::Log::setEchoToStderr(false);
        engine::UserDefault::sharedUserDefault()->setStringForKey("controllerOption", "0");
        scaleX = scaleY = scaleX4 = scaleY4 = 1.f;
        currentDevice = 2;

        director()->reset();
        director()->setWinSize(engine::Size(1024, 768));
        director()->runWithScene(GameLevel::scene());
        director()->mainLoop(kFrame);
        engine::Scene* scene = director()->getRunningScene();
        level_ = scene ? dynamic_cast<GameLevel*>(scene->getChildren().front()) : nullptr;
        if (level_) level_->unschedule(&GameLevel::timeConsumption);
    }
    ~LevelFixture() {
        director()->reset();
        engine::Log::setEchoToStderr(true);
    }

    bool ready() const { return level_ != nullptr; }
    GameLevel* level() const { return level_; }

    // Each rescue brings one more zombie; then every one has emerged and stopped blinking.
    void growTo(int zombies) {
        while (walkingZombies() < zombies) rescue();
        for (int frame = 0; frame < 180; ++frame) step();
    }
    void rescue() {
        totalFriendsSaved += 1;
        friendSaved = 1;
        step();
    }
    void step() {
        playerBlinking = 1;
        director()->mainLoop(kFrame);
    }
    // Zombies on the field that are neither hit nor dying.
    int walkingZombies() const {
        int count = 0;
        for (engine::Node* child : level_->getWorldLayer()->getChildren()) {
            const auto* zombie = child->getTag() == tagZombie ? dynamic_cast<const Zombie*>(child) : nullptr;
            count += zombie && zombie->getHitKind() == kHitNone && !zombie->isDying();
        }
        return count;
    }
    bool has(int tag) const { return level_->getWorldLayer()->getChildByTag(tag) != nullptr; }

private:
    static engine::Director* director() { return engine::Director::sharedDirector(); }

    testsupport::TempStore store_{"level-bench"};
    GameLevel* level_ = nullptr;
};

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
