/*
 * Moves a fire-carrying square diagonally across the world and turns it back at the edges. The
 * step is kept per axis in scaled units; init gives it a default, the first update aims it by the
 * player's rotation, and bounceOffEdges later flips its signs. Each update corrects the position
 * before moving on, until the timer set in init calls endFire.
 */
#include "Classes/play/FireBomb.h"

#include "Classes/play/GameLevel.h"
#include "Classes/services/GameGlobals.h"
#include "engine/base/Values.h"
#include "engine/scene/ParticleSystem.h"

namespace {

constexpr int kStepUnits = 50;
constexpr float kSide = 100.f;
constexpr int kParticlesZ = 600;
// The larger fire on the biggest screens.
constexpr float kLargeFireScale = 2.f;

// Drops the fraction: 50 units at a scale of 1.25 give 62, not 62.5.
int scaled(int units, float scale) { return static_cast<int>(static_cast<float>(units) * scale); }

}  // namespace

FireBomb* FireBomb::create() { return engine::createAutoreleased<FireBomb>(); }

bool FireBomb::init() {
    if (!ColourLayer::initWithColor(engine::Color4B(0, 0, 0, 0), kSide * scaleX, kSide * scaleY)) return false;
    // Placed by its centre.
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Point(0.5f, 0.5f));

    waveStepUnits = kStepUnits;
    waveStepX = scaled(waveStepUnits, scaleX);
    waveStepY = scaled(waveStepUnits, scaleY);

    waveParticles = engine::ParticleSystem::create(scaleX >= kLargeFireScale ? "fireWave.plist" : "fireWave1.plist");
    // Without its particles the wave still moves, bounces and ends on time.
    if (waveParticles) {
        const engine::Size size = getContentSize();
        waveParticles->setPosition(engine::Point(size.width / 2, size.height / 2));
        addChild(waveParticles, kParticlesZ);
    }

    // Aiming waits for the first update because the layer has no parent during init, and so no way
    // to find the player.
    aimPending = 1;
    scheduleUpdate();
    scheduleOnce([this](float) { endFire(); }, "endFire", kLifetime);
    return true;
}

void FireBomb::update(float) {
    if (aimPending == 1) {
        aimPending = 0;
        aim();
    }
    bounceOffEdges();
    // A larger zombieSpeed slows the wave: a step of 50 with a zombieSpeed of 25 moves it 2 points
    // a frame. The value must not be 0 here.
    setPosition(getPosition() + engine::Point(waveStepX / zombieSpeed, waveStepY / zombieSpeed));
}

// Without a player, or with a rotation outside -180 to 180, the step from init stays: up and to
// the right.
void FireBomb::aim() {
    const engine::Node* player = getParent() ? getParent()->getChildByTag(tagPlayer) : nullptr;
    if (!player) return;
    // Degrees, clockwise: 0 faces right, 90 down.
    const float facing = player->getRotation();
    const int across = scaled(waveStepUnits, scaleX);
    const int up = scaled(waveStepUnits, scaleY);
    // The y axis points up, so facing down needs a negative step: 45 degrees gives (across, -up),
    // while -135 gives (-across, up).
    if (facing >= 0.f && facing <= 90.f) {
        waveStepX = across;
        waveStepY = -up;
    } else if (facing > 90.f && facing <= 180.f) {
        waveStepX = -across;
        waveStepY = -up;
    } else if (facing >= -180.f && facing < -90.f) {
        waveStepX = -across;
        waveStepY = up;
    } else if (facing >= -90.f && facing < 0.f) {
        waveStepX = across;
        waveStepY = up;
    }
}

void FireBomb::bounceOffEdges() {
    const engine::Size size = boundingBox().size;
    // The limits apply to the centre and lie a third of the size inside the edge, so a square 100
    // wide overhangs by about 17 before it turns.
    const int minX = static_cast<int>(static_cast<float>(worldStartPosX) + size.width / 3);
    const int maxX = static_cast<int>(static_cast<float>(worldSizeWidth) - size.width / 3);
    const int minY = static_cast<int>(static_cast<float>(worldStartPosY) + size.height / 3);
    const int maxY = static_cast<int>(static_cast<float>(worldSizeHeight) - size.height / 3);
    engine::Point at = getPosition();
    if (at.x < minX || at.x > maxX) {
        const int step = scaled(waveStepUnits, scaleX);
        waveStepX = waveStepX < 0 ? step : -step;
        // Put back inside the limit, or the next frame could find it still outside and flip it
        // outward again. With a world width of 1000 and a size of 100, maxX is 966, so 970 becomes
        // 964.
        at.x = static_cast<float>(at.x < minX ? minX + 1 : maxX - 2);
    }
    if (at.y < minY || at.y > maxY) {
        const int step = scaled(waveStepUnits, scaleY);
        waveStepY = waveStepY < 0 ? step : -step;
        at.y = static_cast<float>(at.y < minY ? minY + 1 : maxY - 2);
    }
    setPosition(at);
}

void FireBomb::endFire() {
    // Also cancels the pending timer if the wave is ended early; removal comes last because it may
    // free this object.
    unscheduleAllSelectors();
    removeFromParentAndCleanup(true);
}

void FireBomb::describeState(engine::Dictionary* state) const {
    ColourLayer::describeState(state);
    engine::Array* step = engine::Array::create();
    // The steps are recorded before the division by zombieSpeed.
    step->addObject(engine::Number::create(waveStepX));
    step->addObject(engine::Number::create(waveStepY));
    state->setObject(step, "waveStep");
    if (aimPending != 0) state->setObject(engine::Number::create(aimPending), "aimPending");
}
