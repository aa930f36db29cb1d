#pragma once

#include <cstdint>

#include "Classes/services/GameObject.h"

// What a character is doing. Each character's changeState gives the values their effect.
enum GameObjectStates : int32_t {
    kStateIdle = 0,            // standing or stopped: the player on its target, a zombie stopped or hit
    kStateActive = 1,          // moving without an animation of its own
    kStateCallingForHelp = 2,  // a friend or the bonus crystal waiting to be reached
    kStateWalking = 4,         // a zombie with its walk animation
};

// Where a character heads, or why it stopped.
enum GameObjectDirection : int32_t {
    kDirectionNone = 0,  // not set yet
    kDirectionHitByPowerUp = 1,
    kDirectionCaught = 2,  // a zombie that caught the player; the player while the level steers it
    kDirectionNeutral = 3,
    kDirectionUpRight = 4,    // +x, +y
    kDirectionDownRight = 5,  // +x, -y
    kDirectionUpLeft = 6,     // -x, +y
    kDirectionDownLeft = 7,   // -x, -y
};

// Kept for subclasses; no enemy state is used.
enum EnemyStates : int32_t {
    kEnemyStateNone = 0,
};

enum FriendStates : int32_t {
    kFriendNotSaved = 0,
    kFriendSaved = 1,
};

// A game object with a state, a heading and a rescue state: the base of the
// player, the zombies, the friend, the bonus crystal and the menus' buttons.
// Everything starts at 0.
class GameCharacter : public GameObject {
public:
    static GameCharacter* create();

    GameObjectStates getCharacterState() const { return characterState; }
    void setCharacterState(GameObjectStates state) { characterState = state; }
    GameObjectDirection getCharacterDirection() const { return characterDirection; }
    void setCharacterDirection(GameObjectDirection direction) { characterDirection = direction; }
    EnemyStates getenemyStates() const { return enemyStates; }
    void setenemyStates(EnemyStates states) { enemyStates = states; }
    FriendStates getfriendStates() const { return friendStates; }
    void setfriendStates(FriendStates states) { friendStates = states; }

    // Kept for subclasses; does nothing.
    virtual void checkAndClampSpritePosition();

protected:
    GameCharacter() = default;
    ~GameCharacter() override;

private:
    GameObjectStates characterState = kStateIdle;
    GameObjectDirection characterDirection = kDirectionNone;
    EnemyStates enemyStates = kEnemyStateNone;
    FriendStates friendStates = kFriendNotSaved;
};
