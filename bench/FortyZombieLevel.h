#pragma once

// A level late in a game, for benchmarks: a 1024 x 768 device, a settings store
// of its own with touch and drag chosen, 40 zombies walking, the player, the
// friend and the HUD; nobody dies and time never runs out.

#include <cstddef>

#include "tests/support/TempStore.h"

class GameLevel;

namespace engine {
class Scene;
}

namespace bench {

class FortyZombieLevel {
public:
    static constexpr int kZombies = 40;
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;

    FortyZombieLevel();
    ~FortyZombieLevel();
    FortyZombieLevel(const FortyZombieLevel&) = delete;
    FortyZombieLevel& operator=(const FortyZombieLevel&) = delete;

    bool ready() const { return level_ != nullptr; }
    // One frame of the game (the player blinks, so no zombie catches it).
    void step();
    std::size_t zombies() const;
    engine::Scene* scene() const;

private:
    testsupport::TempStore store_{"level-bench"};
    GameLevel* level_ = nullptr;
};

}  // namespace bench
