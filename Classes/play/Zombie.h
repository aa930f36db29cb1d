#pragma once

#include <string>

#include "Classes/services/GameCharacter.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Animation;
class Array;
class Dictionary;
class Node;
class Texture2D;
}  // namespace engine

// What has hit a zombie. Every power-up test needs kHitNone.
enum ZombieHitKind : int {
    kHitNone = 0,
    kHitDeflected = 1,  // bounced off the shield; back to none after 0.2 s
    kHitFreezeGun = 2,  // thaws
    kHitFireGun = 3,    // dies
    kHitSliced = 4,     // laser beam or chainsaw; dies
    kHitTornado = 5,    // thaws or dies of cold
    kHitFireWave = 6,   // dies
};

// The enemy. It climbs out of the ground, walks diagonally through the world
// layer, bounces off its edges, turns away from the friend, reacts to every
// power-up, and catches the player or is deflected by the shield. It runs
// itself from its own per-frame hook and removes itself when it dies.
//
// It finds the others through the tree, once at the start of each frame: the
// friend, the laser beam and the freeze tornado among its parent's children, the
// player and the fire wave among its parent's parent's. Steps are per frame,
// divided by zombieSpeed.
class Zombie : public GameCharacter {
public:
    static constexpr int kWalkActionTag = 111;
    static constexpr int kSpawnBlinkActionTag = 1234;

    // A zombie set up from the picture, at a random spawn point; null when the
    // picture cannot be loaded.
    static Zombie* create(const std::string& file);

    // Forwards to updateStateWithDeltaTime.
    void update(float dt) override;
    // Reached through initWithFile: spawn point, heading, emergence, counters.
    bool initWithTexture(engine::Texture2D* texture, const engine::Rect& rect) override;
    using GameCharacter::initWithTexture;
    // The state machine, once per frame; dt and the array are not used.
    void updateStateWithDeltaTime(float dt, engine::Array* objects) override;

    // A layer of obstacles, not owned; kept for subclasses, the game never sets it.
    virtual engine::Node* getObstacleLayer() const { return obstacleLayer; }
    virtual void setObstacleLayer(engine::Node* layer) { obstacleLayer = layer; }
    // The steps per frame before division by zombieSpeed; their signs give the heading.
    virtual int getxMov() const { return xMov; }
    virtual void setxMov(int steps) { xMov = steps; }
    virtual int getyMov() const { return yMov; }
    virtual void setyMov(int steps) { yMov = steps; }
    virtual engine::Animation* getRunningAnim() const { return runningAnim.get(); }
    virtual void setRunningAnim(engine::Animation* animation);

    // Stores the state (not the direction) unless both match the stored pair;
    // state 0 stops everything and shows "zombie.png", state 4 walks.
    void changeState(GameObjectStates state, GameObjectDirection direction);
    // For the touch-and-drag demo: the step after an edge bounce, and the
    // heading of the current steps.
    void adjustVideoParameters(int units);

    // One-shot steps run by the zombie's own actions and timers.
    void blinkOnSpawn();
    void enableZombieToEatPlayers(float dt);
    void friendCollision(float dt);
    void undoDeflect(float dt);
    void removeFromParentAfterFade();

    ZombieHitKind getHitKind() const { return hitKind; }
    bool isDying() const { return dying != 0; }
    bool isSpawned() const { return spawned; }
    bool isWalkStarted() const { return walkStarted != 0; }
    bool isSpawnProtected() const { return spawnProtected != 0; }
    bool isSliding() const { return sliding != 0; }
    engine::Point getSlideVelocity() const { return engine::Point(slideVelocityX, slideVelocityY); }
    bool isFriendTurnPending() const { return friendTurnPending != 0; }
    bool isWaitingForRevive() const { return waitingForRevive != 0; }
    bool diesOfColdWhenThawed() const { return diesOfCold != 0; }
    int getSpeedUnits() const { return speedUnits; }

    // Adds "hitKind", "xMov", "yMov", "state", "direction", and "emerging",
    // "dying", "spawnProtected", "sliding", ... when they are set.
    void describeState(engine::Dictionary* state) const override;

protected:
    Zombie() = default;
    ~Zombie() override;

private:
    struct WorldBounds {
        int minX, maxX, minY, maxY;
    };

    // What a frame meets, each null when it is not there: every test skips a
    // node that is missing. None of them comes or goes during the zombie's frame.
    struct Surroundings {
        const engine::Node* player = nullptr;    // the level's
        const engine::Node* fireWave = nullptr;  // the level's
        const engine::Node* buddy = nullptr;     // the world layer's friend
        const engine::Node* beam = nullptr;
        const engine::Node* tornado = nullptr;
    };
    Surroundings lookAround() const;

    // The rotation and direction of the signs of xMov and yMov; nothing while yMov is 0.
    void turnToHeading();
    WorldBounds worldBounds() const;

    // Steps of the state machine; a true result ends the frame.
    void slideStep(const engine::Node* player);
    bool testAreaHits(const Surroundings& around);
    void turnFromFriend(const engine::Node* buddy);
    bool testWeaponReach(const engine::Node* player);
    bool testContact(const engine::Node* player);
    void bounceOffEdges();

    // The shared opening of every hit: the kind, dying, state 0 hit by a power-up, all actions stopped.
    void startHit(ZombieHitKind kind);
    void runDeathFrames(const char* pattern, int last, float duration);
    void runFreezeSequence(int firstFrame, bool diesAtEnd);
    void slideMe(const engine::Node* player);

    void playSound(const std::string& file) const;
    void playDeathSound() const;
    void playFreezeSound() const;

    int xMov = 0;
    int yMov = 0;
    engine::RefPtr<engine::Animation> runningAnim;
    engine::Node* obstacleLayer = nullptr;
    ZombieHitKind hitKind = kHitNone;
    int dying = 0;
    bool spawned = false;
    int walkStarted = 0;
    int speedUnits = 5;
    int sliding = 0;
    float slideVelocityX = 0.f;
    float slideVelocityY = 0.f;
    int friendTurnPending = 0;
    int waitingForRevive = 0;
    int diesOfCold = 0;
    int spawnProtected = 0;
};
