#pragma once

// A level for benchmarks: a 1024 x 768 device, a settings store of its own with
// touch and drag chosen, and a level whose friend never times out and whose
// player is never caught.

#include "tests/support/TempStore.h"

class GameLevel;

namespace engine {
class Scene;
}

namespace bench {

class LevelFixture {
public:
    LevelFixture();
    ~LevelFixture();
    LevelFixture(const LevelFixture&) = delete;
    LevelFixture& operator=(const LevelFixture&) = delete;

    bool ready() const { return level_ != nullptr; }
    GameLevel* level() const { return level_; }
    engine::Scene* scene() const;

    // Each rescue brings one more zombie; then every one has emerged and stopped blinking.
    void growTo(int zombies);
    void rescue();
    // One frame; the player blinks, so no zombie catches it.
    void step();
    // Zombies on the field that are neither hit nor dying.
    int walkingZombies() const;
    bool has(int tag) const;

private:
    testsupport::TempStore store_{"level-bench"};
    GameLevel* level_ = nullptr;
};

}  // namespace bench
