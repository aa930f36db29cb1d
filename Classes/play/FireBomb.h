#pragma once

#include "engine/scene/ColourLayer.h"

namespace engine {
class Dictionary;
class ParticleSystem;
}  // namespace engine

// The fire wave of the fire blast: a square, transparent layer carrying fire, which
// leaves the player diagonally in the quarter the player faces, bounces off the
// world's edges for 6 s and then removes itself. Zombies it touches burn (they
// test it as the level's child 110). Its steps are per frame, divided by zombieSpeed.
class FireBomb : public engine::ColourLayer {
public:
    static constexpr float kLifetime = 6.f;

    static FireBomb* create();
    bool init() override;
    // Aims on the first frame, then bounces and moves.
    void update(float dt) override;
    // 6 s after set-up: off the level.
    void endFire();

    int getWaveStepX() const { return waveStepX; }
    int getWaveStepY() const { return waveStepY; }
    bool isAimPending() const { return aimPending != 0; }
    engine::ParticleSystem* getWaveParticles() const { return waveParticles; }

    // Adds "waveStep" [x, y] and "aimPending".
    void describeState(engine::Dictionary* state) const override;

protected:
    template <typename T, typename... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    FireBomb() = default;
    ~FireBomb() override = default;

private:
    // The diagonal of the quarter into which the player (the parent's child 80) faces.
    void aim();
    void bounceOffEdges();

    engine::ParticleSystem* waveParticles = nullptr;
    int waveStepX = 0;
    int waveStepY = 0;
    int waveStepUnits = 50;
    int aimPending = 0;
};
