/*
 * Builds a running game level and fills it with zombies by faking rescues through the game's
 * global variables. The constructor sets the globals and the director first, then runs frames
 * until the count is reached, then lets the field settle for 180 frames, three seconds of game
 * time. Afterwards the caller advances it with step().
 */
#include "bench/FortyZombieLevel.h"

#include "Classes/play/GameLevel.h"
#include "Classes/services/GameGlobals.h"
#include "engine/scene/ColourLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/Log.h"
#include "engine/services/UserDefault.h"

namespace bench {

namespace {

constexpr float kFrame = 1.f / 60;

engine::Director* director() { return engine::Director::sharedDirector(); }

}  // namespace

FortyZombieLevel::FortyZombieLevel() {
    engine::Log::setEchoToStderr(false);
    engine::UserDefault::sharedUserDefault()->setStringForKey("controllerOption", "0");
    scaleX = scaleY = scaleX4 = scaleY4 = 1.f;
    currentDevice = 2;

    director()->reset();
    director()->setWinSize(engine::Size(kWidth, kHeight));
    director()->runWithScene(GameLevel::scene());
    director()->mainLoop(kFrame);
    engine::Scene* running = director()->getRunningScene();
    // Stays null when no scene runs or its first child is not a GameLevel; ready() then reports
    // false, and zombies() must not be called.
    level_ = running ? dynamic_cast<GameLevel*>(running->getChildren().front()) : nullptr;
    if (!level_) return;

    // No time-up and no catch: the game runs on as long as the benchmark does.
    level_->unschedule(&GameLevel::timeConsumption);
    // Each rescue brings one more zombie.
    while (zombiesOnScreen < kZombies) {
        // Set again before each frame, here as in step(), so that no zombie catches the player
        // while the field fills.
        playerBlinking = 1;
        totalFriendsSaved += 1;
        friendSaved = 1;
        director()->mainLoop(kFrame);
    }
    // Past every zombie's emergence and spawn blink.
    for (int frame = 0; frame < 180; ++frame) step();
}

// The body runs before store_ is destroyed, so the director is reset while the settings store
// still exists.
FortyZombieLevel::~FortyZombieLevel() {
    director()->reset();
    engine::Log::setEchoToStderr(true);
}

void FortyZombieLevel::step() {
    playerBlinking = 1;
    director()->mainLoop(kFrame);
}

std::size_t FortyZombieLevel::zombies() const {
    std::size_t count = 0;
    for (engine::Node* child : level_->getWorldLayer()->getChildren()) count += child->getTag() == tagZombie;
    return count;
}

engine::Scene* FortyZombieLevel::scene() const { return director()->getRunningScene(); }

}  // namespace bench
