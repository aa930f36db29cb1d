/*
 * Places a sparkling crystal at a random spot and waits for the player's box to touch it. The
 * pick-up test runs whenever updateStateWithDeltaTime is called; its first hit sets the collected
 * flag and starts one action sequence, a shrinking flight to the HUD icon followed by
 * hideFromParent. That last step reports to the level, plays the sound, pulses the icon and
 * removes the crystal, so it relies on the parent still being there when the flight ends.
 */
#include "Classes/play/Crystals.h"

#include "Classes/play/GameLevel.h"
#include "Classes/play/SpawnPoint.h"
#include "Classes/services/FrameAnimation.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Values.h"
#include "engine/scene/Director.h"

namespace {

constexpr int kSparkleFrames = 3;
constexpr float kSparkleFrameDelay = 0.25f;
// Overrides the frame delay for the running loop: three frames would take 3 * 0.25 = 0.75 s, but
// the loop is set to 0.45 s, which is 0.15 s a frame.
constexpr float kSparkleLoopSeconds = 0.45f;
constexpr float kSpawnMargin = 20.f;

// The shape it flies in, and the icon's pulse when it arrives.
constexpr float kFlightScaleX = 0.2f;
constexpr float kFlightScaleY = 0.4f;
constexpr float kPulseSeconds = 0.15f;
constexpr float kPulseScale = 1.8f;
constexpr float kPulseRestScale = 1.6f;

GameManager* manager() { return GameManager::sharedGameManager(); }

}  // namespace

Crystals* Crystals::create(const std::string& file) {
    auto* crystal = new Crystals();
    if (!crystal->initWithFile(file)) {
        delete crystal;
        return nullptr;
    }
    crystal->autorelease();
    return crystal;
}

Crystals::~Crystals() = default;

// Swaps only the animation held here; the sparkle started in initWithTexture is not restarted.
void Crystals::setCrystalAnim(engine::Animation* animation) { crystalAnim = animation; }

void Crystals::update(float) {}

bool Crystals::initWithTexture(engine::Texture2D* texture, const engine::Rect& rect) {
    if (!GameCharacter::initWithTexture(texture, rect)) return false;
    engine::Animation* sparkle = framesOf({{"crystalAnim%d.png", 1, kSparkleFrames}});
    sparkle->setDelayPerUnit(kSparkleFrameDelay);
    crystalAnim = sparkle;
    setScreenSize(engine::Director::sharedDirector()->getWinSize());
    collected = 0;

    const int x = spawnCoordinate(worldSizeWidth, worldStartPosX, scaleX, kSpawnMargin);
    const int y = spawnCoordinate(worldSizeHeight, worldStartPosY, scaleY, kSpawnMargin);
    setPosition(engine::Point(static_cast<float>(x), static_cast<float>(y)));
    manager()->flurryLogEvents("Bonus Crystal Spawned Inside Game");

    engine::Animate* loop = engine::Animate::create(crystalAnim.get());
    loop->setDuration(kSparkleLoopSeconds);
    runAction(engine::RepeatForever::create(loop));
    scheduleUpdate();
    return true;
}

// Null when the crystal has no parent, or the parent has no HUD or no icon; both callers carry on
// without it.
engine::Node* Crystals::crystalIcon() const {
    const engine::Node* hud = getParent() ? getParent()->getChildByTag(tagHudMenu) : nullptr;
    return hud ? hud->getChildByTag(tagHudCrystalIcon) : nullptr;
}

void Crystals::updateStateWithDeltaTime(float, engine::Array*) {
    if (crystalScreenDisplayed == 1 || collected == 1) return;
    const engine::Node* player = getParent() ? getParent()->getChildByTag(tagPlayer) : nullptr;
    if (!player || !adjustedBoundingBoxWorldCordinates().intersectsRect(player->boundingBox())) return;

    // Set before the flight starts: the boxes still overlap on the next frames, and each would
    // otherwise start another flight and another count.
    collected = 1;
    // Without an icon the crystal shrinks where it lies and is still handed in.
    engine::Point target = getPosition();
    if (const engine::Node* icon = crystalIcon()) {
        // MoveTo works in the space of the crystal's parent, so the icon's position goes through
        // world space. With an unscaled level shifted to (-100, 0), an icon at world (50, 300)
        // becomes the target (150, 300).
        target = getParent()->convertToNodeSpace(icon->getParent()->convertToWorldSpace(icon->getPosition()));
    }
    runAction(engine::Sequence::create(
        {engine::Spawn::create(
             {engine::ScaleTo::create(kFlightSeconds, kFlightScaleX * scaleX4, kFlightScaleY * scaleY4),
              engine::MoveTo::create(kFlightSeconds, target)}),
         engine::CallFunc::create([this] { hideFromParent(0); })}));
}

void Crystals::hideFromParent(float) {
    // Under a parent that is not a GameLevel nothing is counted, but the crystal still leaves.
    if (auto* level = dynamic_cast<GameLevel*>(getParent())) level->crystalCollected();
    manager()->playSoundEffect("pickup_crystal_01.mp3");
    if (engine::Node* icon = crystalIcon()) {
        // Run by the icon and not by the crystal, so the 0.3 s pulse plays on after the crystal is
        // gone.
        icon->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(kPulseSeconds, kPulseScale * scaleX4, kPulseScale * scaleY4),
             engine::ScaleTo::create(kPulseSeconds, kPulseRestScale * scaleX4, kPulseRestScale * scaleY4)}));
    }
    // Must stay last, because the steps above reach the level and the icon through the parent.
    removeFromParentAndCleanup(true);
}

void Crystals::describeState(engine::Dictionary* state) const {
    GameCharacter::describeState(state);
    if (collected != 0) state->setObject(engine::Number::create(collected), "collected");
}
