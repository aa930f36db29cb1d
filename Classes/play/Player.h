#pragma once

#include <string>

#include "Classes/services/GameCharacter.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Animation;
class Array;
class Dictionary;
class Sprite;
class Texture2D;
}  // namespace engine

// The character the user steers. The level moves and turns it (GameLevelControl)
// and steps it once per frame; the player itself spawns, shows the timed
// power-ups with the timers that end them, and blinks while it is protected.
//
// Power-up phases follow activePowerUp, which only stopShield clears:
//   shield and freeze gun: running from the first step that sees them, blinking
//   from 5 s, ended at 7 s; fire gun and chainsaw: blinking from 4 s, ended at 6 s.
// A blink protects for 5 s (playerBlinking), so it runs 3 s past the end.
class Player : public GameCharacter {
public:
    // Null when the picture cannot be loaded.
    static Player* create(const std::string& file);

    // Forwards to updateStateWithDeltaTime; the level does not schedule it.
    void update(float dt) override;
    // The spawn: reseeds lrand48 from the time of day, puts the player at a
    // random point of the world, state (1, 3), and greets the first player of a
    // game with "user_spawns_01.mp3". Runs again whenever stopShield restores
    // the plain picture.
    bool initWithTexture(engine::Texture2D* texture, const engine::Rect& rect) override;
    using GameCharacter::initWithTexture;
    // One step, driven by the level's frame with dt 1: stands still while the
    // revive offer is up, starts the shield or the gun animation that
    // activePowerUp asks for, and keeps the shield sprite on the player.
    void updateStateWithDeltaTime(float dt, engine::Array* objects) override;
    // The level's shield picture (a sibling of the player, not owned).
    virtual engine::Sprite* getshieldSprite() const { return shieldSprite; }
    virtual void setshieldSprite(engine::Sprite* sprite) { shieldSprite = sprite; }
    // Made empty at every set-up; nothing runs it.
    virtual engine::Animation* getRunningAnim() const { return runningAnim.get(); }
    virtual void setRunningAnim(engine::Animation* animation);

    // Stores the pair; the same pair changes nothing. No animation goes with a state.
    void changeState(GameObjectStates state, GameObjectDirection direction);

    // The protective blink: slow for 2 s, then fast for 3 s, then visible again.
    void startRevivePower();
    void fasterFade(float dt);
    void letTheZombiesSeeMe(float dt);
    // Ends the timed power-up in activePowerUp: back to the plain picture where
    // the player stands, at scale 0.4.
    void stopShield(float dt);

    // 1 from the start of a gun animation until stopShield.
    bool isGunAnimating() const { return gunAnimating != 0; }

    // Adds "state", "direction" and "gunAnimating".
    void describeState(engine::Dictionary* state) const override;

protected:
    Player() = default;
    ~Player() override;

private:
    // Steps 2 and 3 of the frame: the shield.
    void startShieldIfAsked();
    // Step 4: the freeze gun, fire gun or chainsaw.
    void startGunIfAsked();
    // Both power-up ends are timed from the moment the effect starts.
    void scheduleEnd(float blinkAfter, float endAfter);

    engine::Sprite* shieldSprite = nullptr;
    engine::RefPtr<engine::Animation> runningAnim;
    int gunAnimating = 0;
};
