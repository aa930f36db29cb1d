/*
 * Drives one zombie from its climb out of the ground to its removal. Each frame
 * updateStateWithDeltaTime tries the cases in a fixed order: waiting for a revive, pause, sliding,
 * emerging, then weapons, friend, player, edges and the step itself. hitKind is the gate between
 * them: a new hit needs kHitNone, so a zombie answers to one hit at a time. A weapon hit starts an
 * action sequence whose last call is removeFromParentAfterFade, which removes the zombie or lets
 * it thaw. The counts of zombies on the field and killed are globals that zombies share.
 */
#include "Classes/play/Zombie.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "Classes/play/GameLevel.h"
#include "Classes/play/PowerUpTable.h"
#include "Classes/play/SpawnPoint.h"
#include "Classes/services/FrameAnimation.h"
#include "Classes/services/GameGlobals.h"
#include "Classes/services/GameManager.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintTo.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/Log.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/SystemSeam.h"

namespace {

using engine::Node;
using engine::Point;
using engine::Rect;
using engine::SystemSeam;

constexpr const char* kPicture = "zombie.png";

constexpr float kSpawnMargin = 20.f;  // reference units from the world's lower-left corner
constexpr float kStartStep = 5.f;
constexpr int kBounceStep = 5;

constexpr int kWalkFrames = 5;
constexpr float kWalkFrameDelay = 0.05f;
constexpr float kWalkLoopSeconds = 0.5f;
constexpr int kEmergeFrames = 12;
constexpr float kEmergeSeconds = 0.75f;
constexpr float kSpawnBlinkFadeSeconds = 0.1f;
constexpr uint8_t kSpawnBlinkOpacity = 50;
constexpr float kSpawnProtectionSeconds = 1.5f;
constexpr float kTurnSeconds = 0.01f;
constexpr float kFriendTurnSeconds = 0.5f;
constexpr float kDeflectSeconds = 0.2f;

constexpr int kLaserFrames = 9;
constexpr float kLaserSeconds = 0.5f;
constexpr int kBurnFrames = 19;
constexpr float kBurnSeconds = 1.5f;
constexpr int kSliceFrames = 12;
constexpr float kSliceSeconds = 1.5f;
constexpr int kFreezeFrames = 15;
constexpr float kFreezeSeconds = 1.5f;
constexpr float kFrozenSeconds = 7.0f;
constexpr int kIceBreakFrames = 6;
constexpr int kIceDeathFrames = 7;
constexpr float kIceEndSeconds = 1.5f;

constexpr float kWeaponReachFactor = 1.5f;
constexpr float kSlideSpeed = 50.f;
constexpr float kSlideDecay = 0.8f;

std::string numbered(const char* pattern, long number) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, static_cast<int>(number));
    return name;
}

int randomSign() { return SystemSeam::lrand48() % 2 == 0 ? 1 : -1; }

float larger(const engine::Size& size) { return std::max(size.width, size.height); }

}  // namespace

Zombie* Zombie::create(const std::string& file) {
    auto* zombie = new Zombie();
    if (!zombie->initWithFile(file)) {
        delete zombie;
        return nullptr;
    }
    zombie->autorelease();
    return zombie;
}

Zombie::~Zombie() = default;

void Zombie::setRunningAnim(engine::Animation* animation) { runningAnim = animation; }

// Movement goes by frames: the elapsed time is passed on, but no step is scaled by it.
void Zombie::update(float dt) { updateStateWithDeltaTime(dt, nullptr); }

// ---- set-up ---------------------------------------------------------------------

bool Zombie::initWithTexture(engine::Texture2D* texture, const Rect& rect) {
    if (!GameCharacter::initWithTexture(texture, rect)) return false;
    spawned = false;
    engine::Animation* walk = framesOf({{"zombieRun%d.png", 1, kWalkFrames}});
    walk->setDelayPerUnit(kWalkFrameDelay);
    runningAnim = walk;
    setScreenSize(engine::Director::sharedDirector()->getWinSize());
    hitKind = kHitNone;
    waitingForRevive = 0;
    diesOfCold = 0;

    const float spawnX = static_cast<float>(spawnCoordinate(worldSizeWidth, worldStartPosX, scaleX, kSpawnMargin));
    const float spawnY = static_cast<float>(spawnCoordinate(worldSizeHeight, worldStartPosY, scaleY, kSpawnMargin));

    speedUnits = kBounceStep;
    dying = 0;
    walkStarted = 0;
    sliding = 0;
    spawnProtected = 1;

    const int xSign = randomSign();
    // The product is cut to an int: a scale of 1.5 gives 7 or -7, not 7.5.
    xMov = static_cast<int>(static_cast<float>(xSign) * kStartStep * scaleX);
    const int ySign = randomSign();
    yMov = static_cast<int>(static_cast<float>(ySign) * kStartStep * scaleY);
    setPosition(Point(spawnX, spawnY));
    turnToHeading();

    zombiesOnScreen += 1;

    // Until this sequence ends, spawned stays false and the update skips the zombie, so it cannot
    // walk, be hit or catch the player while it climbs out.
    runAction(engine::Sequence::create({framesOver({{"s%d.png", 1, kEmergeFrames}}, kEmergeSeconds),
                                        engine::CallFunc::create([this] { blinkOnSpawn(); })}));

    // The first zombie of a game climbs out silently.
    if (totalFriendsSaved != 0) playSound(numbered("zombie_spawns_%02d.mp3", SystemSeam::lrand48() % 4 + 1));

    friendTurnPending = 0;
    scheduleUpdate();
    return true;
}

void Zombie::blinkOnSpawn() {
    // From here the zombie walks and weapons can hit it. Only contact with the player waits for
    // the 1.5 s of protection to end.
    spawned = true;
    auto* blink = engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeTo::create(kSpawnBlinkFadeSeconds, kSpawnBlinkOpacity),
                                  engine::FadeTo::create(kSpawnBlinkFadeSeconds, 255)}));
    blink->setTag(kSpawnBlinkActionTag);
    runAction(blink);
    scheduleOnce(&Zombie::enableZombieToEatPlayers, kSpawnProtectionSeconds);
}

void Zombie::enableZombieToEatPlayers(float) {
    stopActionByTag(kSpawnBlinkActionTag);
    // The blink can stop anywhere between 50 and 255, here or earlier at a hit that stopped all
    // actions, so full opacity is set outright.
    setOpacity(255);
    spawnProtected = 0;
}

// ---- states and heading -----------------------------------------------------------

void Zombie::changeState(GameObjectStates state, GameObjectDirection direction) {
    // The direction is compared but not stored; turnToHeading and startHit set the stored one.
    // Asking for the same state with a different direction therefore restarts the walk loop.
    if (state == getCharacterState() && direction == getCharacterDirection()) return;
    setCharacterState(state);
    stopActionByTag(kWalkActionTag);
    if (state == kStateIdle) {
        stopAllActions();
        if (engine::Texture2D* picture = engine::TextureCache::shared().addImage(kPicture)) setTexture(picture);
    } else if (state == kStateWalking && runningAnim) {
        engine::Animate* loop = engine::Animate::create(runningAnim.get());
        loop->setDuration(kWalkLoopSeconds);
        auto* walk = engine::RepeatForever::create(loop);
        walk->setTag(kWalkActionTag);
        runAction(walk);
    }
}

void Zombie::turnToHeading() {
    if (yMov == 0) return;
    float degrees = 0.f;
    GameObjectDirection heading = kDirectionNone;
    // Angles run clockwise from a picture that faces right: steps of 7 and 7 give -45, up and to
    // the right, and -7 and -7 give 135, down and to the left. A horizontal step of 0 counts as
    // right.
    if (xMov >= 0) {
        degrees = yMov > 0 ? -45.f : 45.f;
        heading = yMov > 0 ? kDirectionUpRight : kDirectionDownRight;
    } else {
        degrees = yMov > 0 ? -135.f : 135.f;
        heading = yMov > 0 ? kDirectionUpLeft : kDirectionDownLeft;
    }
    runAction(engine::RotateTo::create(kTurnSeconds, degrees));
    setCharacterDirection(heading);
}

void Zombie::adjustVideoParameters(int units) {
    // The current steps keep their size; the new one applies from the next bounce off an edge.
    speedUnits = units;
    turnToHeading();
}

// ---- the frame ----------------------------------------------------------------------

void Zombie::updateStateWithDeltaTime(float, engine::Array*) {
    // testContact sets this flag at a catch. The zombie stands until pauseZombie is cleared, then
    // spends one frame on starting its walk again.
    if (waitingForRevive == 1) {
        if (pauseZombie == 1) return;
        changeState(kStateWalking, kDirectionHitByPowerUp);
        waitingForRevive = 0;
        return;
    }
    if (pauseVisible == 1) {
        // The level's resume restarts the zombie.
        pauseSchedulerAndActions();
        return;
    }
    const Surroundings around = lookAround();
    if (sliding == 1) {
        slideStep(around.player);
        return;
    }
    // A zombie turning away from a friend stands still, and no weapon is tested against it for
    // that half second.
    if (!spawned || friendTurnPending == 1 || !isVisible()) return;

    // Only a frozen zombie can be pushed. The slide moves it from the next frame on; for the rest
    // of this one, hitKind and dying hold back the hit tests and the step.
    if (hitKind == kHitFreezeGun || hitKind == kHitTornado) slideMe(around.player);
    if (walkStarted == 0) {
        changeState(kStateWalking, kDirectionNeutral);
        walkStarted = 1;
    }
    if (testAreaHits(around)) return;
    turnFromFriend(around.buddy);
    if (testWeaponReach(around.player)) return;
    if (testContact(around.player)) return;
    bounceOffEdges();
    // dying is 1 from any weapon hit on, which keeps struck and frozen zombies in place. A larger
    // zombieSpeed makes the step shorter.
    if (dying != 1) setPosition(getPosition() + Point(xMov / zombieSpeed, yMov / zombieSpeed));
}

// The friend, the beam and the tornado are looked up among the children of the zombie's parent,
// the player and the fire wave among those of its grandparent. The search is repeated each frame
// because the pointers are not owned and a node may be gone by the next one. The tests that use
// them accept null.
Zombie::Surroundings Zombie::lookAround() const {
    Surroundings around;
    const Node* world = getParent();
    if (!world) return around;
    around.buddy = world->getChildByTag(tagFriend);
    around.beam = world->getChildByTag(tagLaserBeam);
    around.tornado = world->getChildByTag(tagFreezeTornado);
    if (const Node* level = world->getParent()) {
        around.player = level->getChildByTag(tagPlayer);
        around.fireWave = level->getChildByTag(tagFireBomb);
    }
    return around;
}

// Must run before the hit's own animation starts, because it stops every action, the walk loop and
// the spawn blink included. The state is set directly, since changeState would also put the
// standing picture back.
void Zombie::startHit(ZombieHitKind kind) {
    hitKind = kind;
    dying = 1;
    setCharacterState(kStateIdle);
    setCharacterDirection(kDirectionHitByPowerUp);
    stopAllActions();
}

bool Zombie::testAreaHits(const Surroundings& around) {
    const Rect box = adjustedBoundingBox();
    // hitKind is read at each call and the first match returns, so a zombie touching several
    // weapons takes the beam before the fire wave and the fire wave before the tornado.
    auto meets = [this, &box](const Node* other) {
        return other && hitKind == kHitNone && box.intersectsRect(other->boundingBox());
    };
    if (meets(around.beam)) {
        startHit(kHitSliced);
        playDeathSound();
        userLaserfy += 1;
        runDeathFrames("zombieLaser%d.png", kLaserFrames, kLaserSeconds);
        return true;
    }
    if (meets(around.fireWave)) {
        startHit(kHitFireWave);
        userBurn += 1;
        playSound("zombieFire.mp3");
        runDeathFrames("burnt%d.png", kBurnFrames, kBurnSeconds);
        return true;
    }
    if (meets(around.tornado)) {
        startHit(kHitTornado);
        userFreeze += 1;
        playFreezeSound();
        // The cold rule: while fewer have died of cold since the tornado started
        // than are left on the field, this one dies too.
        const bool diesAtEnd = zombiesKilledOfCold < zombiesOnScreen;
        // With 5 on the field and none killed, the tests run 0 < 5, 1 < 4, 2 < 3 and then 3 < 2:
        // three die and two thaw. Counting at the hit, not at the removal 10 s later, lets the
        // next zombie see the new numbers.
        if (diesAtEnd) {
            zombiesKilledOfCold += 1;
            diesOfCold = 1;
            zombiesOnScreen -= 1;
        }
        runFreezeSequence(1, diesAtEnd);
        return true;
    }
    return false;
}

void Zombie::turnFromFriend(const Node* buddy) {
    // A dying zombie plays its death out: turning would stop it and leave the
    // zombie on the field for good.
    if (dying == 1 || !buddy) return;
    // A 60 by 40 zombie and a friend 30 wide meet when their positions are less than 30 + 15 = 45
    // apart.
    const float reach = larger(boundingBox().size) / 2 + buddy->boundingBox().size.width / 2;
    if (getPosition().distance(buddy->getPosition()) >= reach) return;

    const float dx = getPositionX() - buddy->getPositionX();
    const float dy = getPositionY() - buddy->getPositionY();
    const GameObjectDirection heading = getCharacterDirection();
    // Without this test a zombie already walking away would be turned back while still within
    // reach. With the friend up and to the right, dx and dy are negative and only an up-right
    // heading counts.
    const bool towardFriend =
        (dx < 0 && dy < 0 && heading == kDirectionUpRight) || (dx < 0 && dy > 0 && heading == kDirectionDownRight) ||
        (dx > 0 && dy < 0 && heading == kDirectionUpLeft) || (dx > 0 && dy > 0 && heading == kDirectionDownLeft);
    if (!towardFriend) return;

    xMov = -xMov;
    yMov = -yMov;
    if (heading == kDirectionUpRight) {
        stopActionByTag(kWalkActionTag);
    } else {
        stopAllActions();
    }
    // The zombie pauses for 0.5 s before friendCollision turns the picture to match the reversed
    // steps.
    friendTurnPending = 1;
    changeState(kStateActive, kDirectionDownLeft);
    scheduleOnce(&Zombie::friendCollision, kFriendTurnSeconds);
}

void Zombie::friendCollision(float) {
    turnToHeading();
    friendTurnPending = 0;
    changeState(kStateWalking, kDirectionDownRight);
}

bool Zombie::testWeaponReach(const Node* player) {
    if (!player || hitKind != kHitNone) return false;
    const float playerHalfWidth = player->boundingBox().size.width / 2;
    // A 60 by 40 zombie and a player 40 wide give 30 + 30 = 60, well outside the 20 at which
    // testContact catches. An active gun or chainsaw therefore strikes before the zombie can reach
    // the player.
    const float reach = larger(boundingBox().size) / 2 + kWeaponReachFactor * playerHalfWidth;
    if (getPosition().distance(player->getPosition()) >= reach) return false;

    // The freeze gun ends the frame here. The fire gun and the chainsaw return false and the frame
    // goes on, but hitKind is already set, so no catch can follow.
    switch (activePowerUp) {
        case kKindFreezeGun:
            startHit(kHitFreezeGun);
            playSound("fire_freeze_gun_01.mp3");
            playFreezeSound();
            userFreeze += 1;
            runFreezeSequence(2, false);
            return true;
        case kKindFireGun:
            startHit(kHitFireGun);
            playSound("zombieFire.mp3");
            userBurn += 1;
            playDeathSound();
            runDeathFrames("burnt%d.png", kBurnFrames, kBurnSeconds);
            return false;
        case kKindChainsaw:
            startHit(kHitSliced);
            userSliced += 1;
            playSound("chainsaw_attack_01.mp3");
            playSound(numbered("zombie_sliced_%02d.mp3", SystemSeam::arc4random() % 3 + 1));
            runDeathFrames("zombieSliceed%d.png", kSliceFrames, kSliceSeconds);
            return false;
        default:
            return false;
    }
}

bool Zombie::testContact(const Node* player) {
    if (!player) return false;
    const float playerHalfWidth = player->boundingBox().size.width / 2;
    if (getPosition().distance(player->getPosition()) >= playerHalfWidth) return false;
    if (walkStarted != 1 || spawnProtected != 0 || zombieInsideVideo != 0 || playerBlinking != 0 ||
        gameEndStopKillingPlayer == 1 || hitKind != kHitNone) {
        return false;
    }

    if (hiddenFromZombie == 0) {
        // With the revive offer already up after a time-up, a catch would post a
        // second "showRevive": the zombie walks on instead.
        if (crystalScreenDisplayed == 1) return false;
        // Set before the notification goes out, so that another zombie touching the player cannot
        // post a second offer.
        gameEndStopKillingPlayer = 1;
        killedByZombie = 0;
        engine::Dictionary* death = engine::Dictionary::create();
        death->setObject(engine::String::create("1"), "deathType");
        engine::NotificationCenter::sharedNotificationCenter()->postNotification("showRevive", death);
        waitingForRevive = 1;
        pauseZombie = 1;
        changeState(kStateIdle, kDirectionCaught);
        return true;
    }
    if (hiddenFromZombie == 1) {
        xMov = -xMov;
        yMov = -yMov;
        turnToHeading();
        // For 0.2 s this mark keeps the next frames from reversing the steps again, which would
        // hold the zombie at the shield. Weapon hits need kHitNone too, so none can start
        // meanwhile and undoDeflect clears nothing but this mark.
        hitKind = kHitDeflected;
        userDeflect += 1;
        scheduleOnce(&Zombie::undoDeflect, kDeflectSeconds);
    }
    return false;
}

void Zombie::undoDeflect(float) { hitKind = kHitNone; }

Zombie::WorldBounds Zombie::worldBounds() const {
    const engine::Size size = boundingBox().size;
    // The limits are drawn in by a third of the zombie's size: with a start of 0, a world size of
    // 900 and a zombie 60 wide, x may run from 20 to 880.
    return WorldBounds{static_cast<int>(static_cast<float>(worldStartPosX) + size.width / 3),
                       static_cast<int>(static_cast<float>(worldSizeWidth) - size.width / 3),
                       static_cast<int>(static_cast<float>(worldStartPosY) + size.height / 3),
                       static_cast<int>(static_cast<float>(worldSizeHeight) - size.height / 3)};
}

void Zombie::bounceOffEdges() {
    const WorldBounds bounds = worldBounds();
    Point at = getPosition();
    if (at.x < bounds.minX || at.x > bounds.maxX) {
        // The new step takes its size from speedUnits, so 5 at a scale of 1.5 gives 7, and its
        // sign from the old step. That is why the position is put back inside the limits: a zombie
        // still outside on the next frame would be reversed again and stick to the edge.
        const int step = static_cast<int>(static_cast<float>(speedUnits) * scaleX);
        xMov = xMov < 0 ? step : -step;
        at.x = static_cast<float>(at.x < bounds.minX ? bounds.minX + 1 : bounds.maxX - 2);
        setPosition(at);
        turnToHeading();
    }
    // In a corner both blocks run. The point keeps the corrected x, and the second turn sees both
    // new steps.
    if (at.y < bounds.minY || at.y > bounds.maxY) {
        const int step = static_cast<int>(static_cast<float>(speedUnits) * scaleY);
        yMov = yMov < 0 ? step : -step;
        at.y = static_cast<float>(at.y < bounds.minY ? bounds.minY + 1 : bounds.maxY - 2);
        setPosition(at);
        turnToHeading();
    }
}

// ---- frozen zombies ------------------------------------------------------------------

void Zombie::slideMe(const Node* player) {
    const auto* pusher = dynamic_cast<const GameObject*>(player);
    if (!pusher || !adjustedBoundingBox().intersectsRect(pusher->adjustedBoundingBox())) return;

    const float rotation = pusher->getRotation();
    engine::log("Player Rotation.......    %f", static_cast<double>(rotation));
    // Stays set until the zombie thaws, even after the speed has died away.
    sliding = 1;
    playSound(SystemSeam::lrand48() % 2 == 0 ? "ice_slide_01a.mp3" : "ice_slide_02a.mp3");

    // The push follows the player's heading (degrees, clockwise); a rotation
    // outside -180..180 leaves the velocity as it was.
    const float across = kSlideSpeed * scaleX;
    const float up = kSlideSpeed * scaleY;
    // A player turned to 45, down and to the right, pushes the zombie right and down. The ranges
    // meet without a gap: exactly 90 still pushes right and down, exactly -90 right and up.
    if (rotation >= 0.f && rotation <= 90.f) {
        engine::log("Player Rotation.......   Quad 4");
        slideVelocityX = across;
        slideVelocityY = -up;
    } else if (rotation > 90.f && rotation <= 180.f) {
        engine::log("Player Rotation.......   Quad 3");
        slideVelocityX = -across;
        slideVelocityY = -up;
    } else if (rotation >= -180.f && rotation < -90.f) {
        engine::log("Player Rotation.......   Quad 2");
        slideVelocityX = -across;
        slideVelocityY = up;
    } else if (rotation >= -90.f && rotation < 0.f) {
        engine::log("Player Rotation.......   Quad 1");
        slideVelocityX = across;
        slideVelocityY = up;
    }
}

void Zombie::slideStep(const Node* player) {
    const WorldBounds bounds = worldBounds();
    // At a scale of 1 a push of 50 moves the zombie 40, then 32, then 25.6 units, about 200 in all
    // along each axis if it meets no edge.
    slideVelocityX *= kSlideDecay;
    slideVelocityY *= kSlideDecay;
    Point at = getPosition();
    if (at.x < bounds.minX || at.x > bounds.maxX) {
        slideVelocityX = -slideVelocityX;
        at.x = static_cast<float>(at.x < bounds.minX ? bounds.minX + 1 : bounds.maxX - 2);
    }
    if (at.y < bounds.minY || at.y > bounds.maxY) {
        slideVelocityY = -slideVelocityY;
        at.y = static_cast<float>(at.y < bounds.minY ? bounds.minY + 1 : bounds.maxY - 2);
    }
    setPosition(at + Point(slideVelocityX, slideVelocityY));
    // Still touched: pushed anew.
    slideMe(player);
}

void Zombie::runFreezeSequence(int firstFrame, bool diesAtEnd) {
    engine::Animate* end = diesAtEnd ? framesOver({{"iceDeath%d.png", 1, kIceDeathFrames}}, kIceEndSeconds)
                                     : framesOver({{"iceBreak%d.png", 1, kIceBreakFrames}}, kIceEndSeconds);
    // The freeze takes 1.5 s, the frozen time 7 s and the ending 1.5 s, 10 s in all. The tint to
    // white serves as the wait, since it changes nothing on a sprite that is already white.
    runAction(engine::Sequence::create({framesOver({{"zombieFreeze%d.png", firstFrame, kFreezeFrames}}, kFreezeSeconds),
                                        engine::TintTo::create(kFrozenSeconds, 255, 255, 255), end,
                                        engine::CallFunc::create([this] { removeFromParentAfterFade(); })}));
}

// ---- the end of a hit ----------------------------------------------------------------

void Zombie::runDeathFrames(const char* pattern, int last, float duration) {
    runAction(engine::Sequence::create({framesOver({{pattern, 1, last}}, duration),
                                        engine::CallFunc::create([this] { removeFromParentAfterFade(); })}));
}

void Zombie::removeFromParentAfterFade() {
    dying = 0;
    // Tested before the thaw: such a zombie also carries kHitTornado and would otherwise walk on
    // after its death was counted.
    if (diesOfCold == 1) {
        // The cold rule has settled the counters already.
        removeFromParentAndCleanup(true);
        return;
    }
    if (hitKind == kHitTornado || hitKind == kHitFreezeGun) {
        // Thawed: walks on with its old steps.
        hitKind = kHitNone;
        sliding = 0;
        changeState(kStateWalking, kDirectionNeutral);
        return;
    }
    // Beam, fire and chainsaw deaths are counted here, once their frames have played. They also
    // raise the number the cold rule compares, so such kills during a tornado leave it fewer
    // zombies to take.
    zombiesOnScreen -= 1;
    zombiesKilledOfCold += 1;
    // Kept last, since the removal may destroy the zombie.
    removeFromParentAndCleanup(true);
}

// ---- sounds --------------------------------------------------------------------------

void Zombie::playSound(const std::string& file) const {
    GameManager::sharedGameManager()->playSoundEffect(file.c_str());
}

void Zombie::playDeathSound() const { playSound(numbered("zombie_death_%02d.mp3", SystemSeam::arc4random() % 9 + 1)); }

void Zombie::playFreezeSound() const {
    playSound(SystemSeam::lrand48() % 2 == 0 ? "zombie_freeze_01.mp3" : "zombie_freeze_02.mp3");
}

// ---- the dump ------------------------------------------------------------------------

void Zombie::describeState(engine::Dictionary* state) const {
    GameCharacter::describeState(state);
    state->setObject(engine::Number::create(hitKind), "hitKind");
    state->setObject(engine::Number::create(xMov), "xMov");
    state->setObject(engine::Number::create(yMov), "yMov");
    state->setObject(engine::Number::create(getCharacterState()), "state");
    state->setObject(engine::Number::create(getCharacterDirection()), "direction");
    const struct {
        const char* key;
        int value;
    } flags[] = {{"dying", dying},
                 {"spawnProtected", spawnProtected},
                 {"sliding", sliding},
                 {"friendTurnPending", friendTurnPending},
                 {"waitingForRevive", waitingForRevive},
                 {"diesOfCold", diesOfCold}};
    // Flags at 0 are left out, so a reader of the dump must take a missing key as 0.
    for (const auto& flag : flags) {
        if (flag.value != 0) state->setObject(engine::Number::create(flag.value), flag.key);
    }
    if (!spawned) state->setObject(engine::Number::create(1), "emerging");
}
