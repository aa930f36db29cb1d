// One frame of a level late in a game: 40 zombies walking, the player, the
// friend and the HUD. Goal: under 100 microseconds per frame.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Classes/play/GameLevel.h"
#include "Classes/services/GameGlobals.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/ColourLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/Log.h"
#include "engine/services/UserDefault.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.f / 60;
constexpr int kZombies = 40;

// A 1024 x 768 device, a settings store of its own with touch and drag chosen.
class LevelFixture {
public:
    LevelFixture() {
        std::string pattern = (fs::temp_directory_path() / "level-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) folder_ = pattern;
        engine::Log::setEchoToStderr(false);
        engine::UserDefault::purge();
        engine::UserDefault::setDatabaseFolder(folder_);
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
        engine::UserDefault::purge();
        engine::UserDefault::setDatabaseFolder("");
        engine::Log::setEchoToStderr(true);
        if (!folder_.empty()) fs::remove_all(folder_);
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

    std::string folder_;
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
