#pragma once

// The particles of one particle system, simulated for drawing only. The system node keeps the
// definition and the counts the game can observe; this moves particles to show it, in gravity
// or radius mode, with their colours, sizes, spins, lives and variances. CPU only.
//
// Deterministic and apart from the game: every random draw comes from the simulation's own
// generator, seeded per system, never from the game's lrand48 or arc4random streams, so turning
// drawing on changes no game result and a seeded run draws the same particles every time.
//
// The simulation runs in fixed steps of 1/60 s of the system's age, and catches up when it is
// drawn: a system first drawn late starts one longest lifespan before its age, since no particle
// born earlier could still be alive. A system restarted (its age went back) starts again.

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class ParticleSystem;

class ParticleSimulation {
public:
    static constexpr float kStep = 1.f / 60;

    struct Particle {
        Point origin;  // where the emitter was at birth, in the space its position type follows
        Point offset;  // from the origin, in the emitter's space
        // Gravity mode.
        Point velocity;
        float radialAccel = 0.f;
        float tangentialAccel = 0.f;
        // Radius mode: the circle's centre (in offset's space), angle (radians) and radius.
        Point centre;
        float angle = 0.f;
        float angularSpeed = 0.f;  // radians per second
        float radius = 0.f;
        float radiusSpeed = 0.f;
        // Look.
        Color4F colour;
        Color4F colourSpeed{0.f, 0.f, 0.f, 0.f};
        float size = 0.f;
        float sizeSpeed = 0.f;
        float rotation = 0.f;  // degrees, clockwise
        float rotationSpeed = 0.f;
        float timeToLive = 0.f;
    };

    explicit ParticleSimulation(std::uint64_t seed);

    // Brings the particles up to the system's age. New particles take `origin`: where the
    // emitter is now, in the space its position type follows.
    void advanceTo(const ParticleSystem& system, const Point& origin);
    const std::vector<Particle>& getParticles() const { return particles_; }
    // Seconds of the system's age simulated so far.
    double getTime() const { return time_; }

private:
    // Uniform in -1..1.
    float spread();
    void emit(const ParticleSystem& system, const Point& origin);
    void step(const ParticleSystem& system, const Point& origin, float dt);
    void restart(double time);

    std::uint64_t seed_;
    std::uint64_t state_;
    unsigned int restarts_ = 0;
    double time_ = 0.0;
    float emitCredit_ = 0.f;
    std::vector<Particle> particles_;
};

}  // namespace engine
