/*
 * Runs a game level under a benchmark's control, with a zombie count that can be raised again
 * between measurements. The constructor prepares globals, director and level; growTo() then
 * repeats rescue() until enough zombies walk, and every frame passes through step(). Callers check
 * ready() first, since the counting methods use the level without a null test.
 */
#include "bench/LevelFixture.h"

#include "Classes/play/GameLevel.h"
#include "Classes/play/Zombie.h"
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

LevelFixture::LevelFixture() {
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

LevelFixture::~LevelFixture() {
    director()->reset();
    engine::Log::setEchoToStderr(true);
}

engine::Scene* LevelFixture::scene() const { return director()->getRunningScene(); }

// Only adds: with 40 walking, asking for 10 removes none. Hit or dying zombies don't count, so 40
// with 3 dying is 37 and rescues follow. The 180 settling frames run even when no rescue was
// needed.
void LevelFixture::growTo(int zombies) {
    while (walkingZombies() < zombies) rescue();
    for (int frame = 0; frame < 180; ++frame) step();
}

void LevelFixture::rescue() {
    // Both globals are set before the frame that is to act on them.
    totalFriendsSaved += 1;
    friendSaved = 1;
    step();
}

void LevelFixture::step() {
    playerBlinking = 1;
    director()->mainLoop(kFrame);
}

int LevelFixture::walkingZombies() const {
    int count = 0;
    for (engine::Node* child : level_->getWorldLayer()->getChildren()) {
        const auto* zombie = child->getTag() == tagZombie ? dynamic_cast<const Zombie*>(child) : nullptr;
        // The bool adds 1 or 0; a child with another tag leaves zombie null and adds 0.
        count += zombie && zombie->getHitKind() == kHitNone && !zombie->isDying();
    }
    return count;
}

bool LevelFixture::has(int tag) const { return level_->getWorldLayer()->getChildByTag(tag) != nullptr; }

}  // namespace bench
