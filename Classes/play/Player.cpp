#include "Classes/play/Player.h"

#include <sys/time.h>

#include <cstdint>

#include "Classes/play/PowerUpTable.h"
#include "Classes/play/SpawnPoint.h"
#include "Classes/services/FrameAnimation.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/services/SystemSeam.h"

namespace {

constexpr float kShieldBlinkAfter = 5.f;
constexpr float kShieldEndAfter = 7.f;

// The gun power-ups: the frames that loop while one runs, and its timers.
struct GunLook {
    int powerUp;
    const char* framePattern;
    int frameCount;
    float loopSeconds;
    float blinkAfter;
    float endAfter;
};

constexpr GunLook kGuns[] = {
    {kKindFreezeGun, "freezGun%d.png", 3, 0.5f, 5.f, 7.f},
    {kKindFireGun, "fireGun%d.png", 4, 0.5f, 4.f, 6.f},
    {kKindChainsaw, "msaw%d.png", 5, 1.25f, 4.f, 6.f},
};

constexpr float kGunFrameDelay = 0.5f;
constexpr float kGunScale = 0.6f;
constexpr float kPlainScale = 0.4f;

// The blink: opacity between 255 and 50, slow and then fast.
constexpr uint8_t kBlinkOpacity = 50;
constexpr float kSlowBlinkHalf = 0.4f;
constexpr float kFastBlinkHalf = 0.1f;
constexpr float kSlowBlinkSeconds = 2.f;
constexpr float kFastBlinkSeconds = 3.f;

constexpr float kSpawnMargin = 40.f;

const char* const kStartRevivePowerKey = "startRevivePower";

GameManager* manager() { return GameManager::sharedGameManager(); }

engine::RepeatForever* blink(float halfPeriod) {
    return engine::RepeatForever::create(engine::Sequence::create(
        {engine::FadeTo::create(halfPeriod, kBlinkOpacity), engine::FadeTo::create(halfPeriod, 255)}));
}

const GunLook* gunFor(int powerUp) {
    for (const GunLook& gun : kGuns) {
        if (gun.powerUp == powerUp) return &gun;
    }
    return nullptr;
}

}  // namespace

Player::~Player() = default;

Player* Player::create(const std::string& file) {
    auto* player = new Player();
    if (!player->initWithFile(file)) {
        delete player;
        return nullptr;
    }
    player->autorelease();
    return player;
}

bool Player::initWithTexture(engine::Texture2D* texture, const engine::Rect& rect) {
    if (!GameCharacter::initWithTexture(texture, rect)) return false;

    // Assigning drops the animation of an earlier set-up (stopShield runs this again).
    runningAnim = engine::Animation::create();
    setScreenSize(engine::Director::sharedDirector()->getWinSize());
    gunAnimating = 0;

    // Seconds x 1000 overflows 32 bits: the seed is formed in 64 bits.
    struct timeval now {};
    engine::SystemSeam::gettimeofday(&now);
    engine::SystemSeam::srand48(static_cast<long>(static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_usec / 1000));
    playerBlinking = 0;

    const int x = spawnCoordinate(worldSizeWidth, worldStartPosX, scaleX, kSpawnMargin);
    const int y = spawnCoordinate(worldSizeHeight, worldStartPosY, scaleY, kSpawnMargin);
    setPosition(engine::Point(static_cast<float>(x), static_cast<float>(y)));

    changeState(kStateActive, kDirectionNeutral);
    if (totalFriendsSaved == 0) manager()->playSoundEffect("user_spawns_01.mp3");
    return true;
}

void Player::update(float dt) { updateStateWithDeltaTime(dt, nullptr); }

void Player::updateStateWithDeltaTime(float, engine::Array*) {
    if (crystalScreenDisplayed == 1) {
        // The revive offer is up: stand, and leave the shield alone.
        changeState(kStateIdle, kDirectionNeutral);
    } else {
        startShieldIfAsked();
    }
    startGunIfAsked();
}

void Player::startShieldIfAsked() {
    // The level hands the shield over at set-up; without it there is nothing to show.
    if (!shieldSprite) return;
    if (activePowerUp == kKindDeflectShield && !shieldSprite->isVisible()) {
        shieldSprite->setVisible(true);
        hiddenFromZombie = 1;
        manager()->playSoundEffect("shield_01.mp3");
        scheduleEnd(kShieldBlinkAfter, kShieldEndAfter);
    }
    shieldSprite->setPosition(getPosition());
}

void Player::startGunIfAsked() {
    const GunLook* gun = gunFor(activePowerUp);
    if (!gun || gunAnimating != 0) return;
    gunAnimating = 1;

    engine::Animation* animation = framesOf({{gun->framePattern, 1, gun->frameCount}});
    animation->setDelayPerUnit(kGunFrameDelay);
    // Evenly spaced frames, one loop in the gun's own time.
    engine::Animate* loop = engine::Animate::create(animation);
    loop->setDuration(gun->loopSeconds);

    manager()->setScaleMain(this, kGunScale);
    runAction(engine::RepeatForever::create(loop));
    scheduleEnd(gun->blinkAfter, gun->endAfter);
}

void Player::scheduleEnd(float blinkAfter, float endAfter) {
    scheduleOnce([this](float) { startRevivePower(); }, kStartRevivePowerKey, blinkAfter);
    scheduleOnce(&Player::stopShield, endAfter);
}

void Player::changeState(GameObjectStates state, GameObjectDirection direction) {
    if (state == getCharacterState() && direction == getCharacterDirection()) return;
    setCharacterState(state);
    setCharacterDirection(direction);
}

void Player::startRevivePower() {
    runAction(blink(kSlowBlinkHalf));
    scheduleOnce(&Player::fasterFade, kSlowBlinkSeconds);
    playerBlinking = 1;
}

void Player::fasterFade(float) {
    stopAllActions();
    runAction(blink(kFastBlinkHalf));
    playerBlinking = 1;
    scheduleOnce(&Player::letTheZombiesSeeMe, kFastBlinkSeconds);
}

void Player::letTheZombiesSeeMe(float) {
    stopAllActions();
    setOpacity(255);
    // A blink that ends while the deflect shield still shows leaves the player
    // hidden: the shield protects until its own end clears the flag.
    if (!(shieldSprite && shieldSprite->isVisible())) hiddenFromZombie = 0;
    playerBlinking = 0;
    gameEndStopKillingPlayer = 0;
}

// An end that falls due while the revive offer is up completes at once as well:
// nothing would schedule it again, and the level accepts no launch while
// activePowerUp is set.
void Player::stopShield(float) {
    hiddenFromZombie = 0;
    gunAnimating = 0;
    activePowerUp = 0;
    if (shieldSprite) shieldSprite->setVisible(false);
    stopAllActions();

    const engine::Point standing = getPosition();
    initWithFile(manager()->getLastCharacterUsed()->getString());
    setPosition(standing);

    // 0.4 on every device, also where the level started the player at 0.36.
    manager()->setScaleMain(this, kPlainScale);
}

void Player::setRunningAnim(engine::Animation* animation) { runningAnim = animation; }

void Player::describeState(engine::Dictionary* state) const {
    GameCharacter::describeState(state);
    state->setObject(engine::Number::create(getCharacterState()), "state");
    state->setObject(engine::Number::create(getCharacterDirection()), "direction");
    state->setObject(engine::Number::create(gunAnimating), "gunAnimating");
}
