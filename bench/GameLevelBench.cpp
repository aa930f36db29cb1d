// One frame of a level late in a game: 40 zombies walking, the player, the
// friend and the HUD. Goal: under 100 microseconds per frame.

#include <benchmark/benchmark.h>

#include "Classes/play/GameLevel.h"
#include "Classes/services/GameGlobals.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/ColourLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/Log.h"
#include "engine/services/UserDefault.h"
#include "tests/support/TempStore.h"

namespace {

constexpr float kFrame = 1.f / 60;
constexpr int kZombies = 40;

// A 1024 x 768 device, a settings store of its own with touch and drag chosen.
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
        if (!level_) return;

        // No time-up and no catch: the game runs on as long as the benchmark does.
        level_->unschedule(&GameLevel::timeConsumption);
        // Each rescue brings one more zombie.
        while (zombiesOnScreen < kZombies) {
            playerBlinking = 1;
            totalFriendsSaved += 1;
            friendSaved = 1;
            director()->mainLoop(kFrame);
        }
        // Past every zombie's emergence and spawn blink.
        for (int frame = 0; frame < 180; ++frame) step();
    }
    ~LevelFixture() {
        director()->reset();
        engine::Log::setEchoToStderr(true);
    }

    bool ready() const { return level_ != nullptr; }
    void step() {
        playerBlinking = 1;
        director()->mainLoop(kFrame);
    }
    std::size_t zombies() const {
        std::size_t count = 0;
        for (engine::Node* child : level_->getWorldLayer()->getChildren()) count += child->getTag() == tagZombie;
        return count;
    }

private:
    static engine::Director* director() { return engine::Director::sharedDirector(); }

    testsupport::TempStore store_{"level-bench"};
    GameLevel* level_ = nullptr;
};

void BM_LevelFrameWithFortyZombies(benchmark::State& state) {
    LevelFixture fixture;
    if (!fixture.ready()) {
        state.SkipWithError("the level could not be built (are the assets generated?)");
        return;
    }
    for (auto _ : state) fixture.step();
    state.counters["zombies"] = static_cast<double>(fixture.zombies());
}
BENCHMARK(BM_LevelFrameWithFortyZombies)->Unit(benchmark::kMicrosecond);

}  // namespace
