/*
 * Moves a particle system's particles forward to the system's age in fixed steps, so the result
 * does not hang on the frame rate. advanceTo drives it: it restarts when the age went back or
 * jumped far ahead, then runs step until less than a step is left. Each step first emits, then
 * moves every particle and removes the dead. All variation is drawn from one random state through
 * spread, so adding, dropping or reordering a draw changes everything that follows.
 */
#include "engine/render/ParticleSimulation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/ParticleSystem.h"

namespace engine {

namespace {

// SplitMix64: small, fast, and the same numbers on every machine.
std::uint64_t nextRandom(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

}  // namespace

ParticleSimulation::ParticleSimulation(std::uint64_t seed) : seed_(seed), state_(seed) {}

float ParticleSimulation::spread() {
    // The top 24 bits as a fraction in 0..1, then onto -1..1.
    const float unit = static_cast<float>(nextRandom(state_) >> 40) / static_cast<float>(1u << 24);
    return unit * 2.f - 1.f;
}

void ParticleSimulation::restart(double time) {
    // The count goes into the state, so each restart plays a different sequence, yet the same seed
    // and number of restarts give the same one again.
    ++restarts_;
    state_ = seed_ + restarts_ * 0x632BE59BD9B4E019ull;
    particles_.clear();
    time_ = time;
    emitCredit_ = 0.f;
}

void ParticleSimulation::advanceTo(const ParticleSystem& system, const Point& origin) {
    const double age = system.getAge();
    // The small tolerance keeps rounding from passing for an age that went back.
    if (age + 1e-9 < time_) restart(0.0);
    // Nothing born more than a longest life ago is alive now.
    const double longestLife = std::max(0.f, system.getLife()) + std::max(0.f, system.getLifeVar()) + kStep;
    // Skips steps whose particles would all be dead by now. With a life of 2, a variance of 0.5
    // and a step of 0.25, the longest life is 2.75; at age 100 the simulation restarts at 97.25
    // and runs 11 steps. Rounding down keeps the time on whole steps.
    if (age - time_ > longestLife) restart(std::floor((age - longestLife) / kStep) * kStep);
    while (time_ + kStep <= age + 1e-6) step(system, origin, kStep);
}

void ParticleSimulation::emit(const ParticleSystem& system, const Point& origin) {
    Particle p;
    p.timeToLive = std::max(0.f, system.getLife() + system.getLifeVar() * spread());
    // Only a divisor for the speeds below: a life of zero would divide by zero. The particle's own
    // timeToLive stays as drawn.
    const float life = std::max(p.timeToLive, 1e-3f);
    p.origin = origin;
    const Point& var = system.getPosVar();
    p.offset = system.getSourcePosition() + Point(var.x * spread(), var.y * spread());
    p.centre = p.offset;

    // Each channel draws its own number, so a variance shifts the hue as well as the brightness.
    const auto pick = [this](const Color4F& base, const Color4F& variance) {
        Color4F c;
        c.r = clamp01(base.r + variance.r * spread());
        c.g = clamp01(base.g + variance.g * spread());
        c.b = clamp01(base.b + variance.b * spread());
        c.a = clamp01(base.a + variance.a * spread());
        return c;
    };
    p.colour = pick(system.getStartColor(), system.getStartColorVar());
    const Color4F end = pick(system.getEndColor(), system.getEndColorVar());
    // Speeds are per second: red going from 1 to 0.2 over a life of 2 changes by -0.4.
    p.colourSpeed = {(end.r - p.colour.r) / life, (end.g - p.colour.g) / life, (end.b - p.colour.b) / life,
                     (end.a - p.colour.a) / life};

    p.size = std::max(0.f, system.getStartSize() + system.getStartSizeVar() * spread());
    // With the special value the size speed becomes zero, and no random number is drawn for the
    // end size.
    const float endSize = system.getEndSize() == ParticleSystem::kStartSizeEqualToEndSize
                              ? p.size
                              : std::max(0.f, system.getEndSize() + system.getEndSizeVar() * spread());
    p.sizeSpeed = (endSize - p.size) / life;
    p.rotation = system.getStartSpin() + system.getStartSpinVar() * spread();
    const float endSpin = system.getEndSpin() + system.getEndSpinVar() * spread();
    p.rotationSpeed = (endSpin - p.rotation) / life;

    const float angle = degreesToRadians(system.getAngle() + system.getAngleVar() * spread());
    if (system.getEmitterMode() == ParticleEmitterMode::Gravity) {
        const float speed = system.getSpeed() + system.getSpeedVar() * spread();
        p.velocity = Point(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = system.getRadialAccel() + system.getRadialAccelVar() * spread();
        p.tangentialAccel = system.getTangentialAccel() + system.getTangentialAccelVar() * spread();
    } else {
        p.radius = system.getStartRadius() + system.getStartRadiusVar() * spread();
        const float endRadius = system.getEndRadius() + system.getEndRadiusVar() * spread();
        p.radiusSpeed = (endRadius - p.radius) / life;
        p.angle = angle;
        p.angularSpeed = degreesToRadians(system.getRotatePerSecond() + system.getRotatePerSecondVar() * spread());
        // The particle sits opposite its angle: at angle 0 and radius 10 it starts 10 to the left
        // of the centre. step uses the same formula, so the first move does not jump.
        p.offset = p.centre + Point(-std::cos(p.angle), -std::sin(p.angle)) * p.radius;
    }
    particles_.push_back(p);
}

void ParticleSimulation::step(const ParticleSystem& system, const Point& origin, float dt) {
    // Emission, while the system emits at this age.
    const double emissionEnd = system.isActive() ? std::numeric_limits<double>::infinity() : system.getElapsed();
    const float rate = system.getEmissionRate();
    // A system that has stopped still emits in steps before its elapsed time, so catching up from
    // an earlier time gives the particles born before the stop.
    if (time_ < emissionEnd && rate > 0.f) {
        const float interval = 1.f / rate;
        emitCredit_ += dt;
        // Credit is time not yet spent on particles: at 20 a second the interval is 0.05, so a
        // step of 0.1 pays for about two, and any remainder carries over.
        while (emitCredit_ >= interval && particles_.size() < system.getTotalParticles()) {
            emit(system, origin);
            emitCredit_ -= interval;
        }
        // A full system does not save up a burst for later.
        emitCredit_ = std::min(emitCredit_, interval);
    }

    const bool gravity = system.getEmitterMode() == ParticleEmitterMode::Gravity;
    const Point& pull = system.getGravity();
    // Particles born in this step are moved and aged by it as well.
    for (Particle& p : particles_) {
        p.timeToLive -= dt;
        if (gravity) {
            const float length = p.offset.length();
            // At the emitter's own position there is no outward direction, so radial and
            // tangential pulls are zero there instead of dividing by zero.
            const Point radial = length > 0.f ? p.offset / length : Point();
            const Point tangential(-radial.y, radial.x);
            // Velocity changes before the offset uses it; swapping the two would alter every path.
            p.velocity += (radial * p.radialAccel + tangential * p.tangentialAccel + pull) * dt;
            p.offset += p.velocity * dt;
        } else {
            p.angle += p.angularSpeed * dt;
            p.radius += p.radiusSpeed * dt;
            // Worked out afresh from angle and radius, so rounding in the position does not build
            // up.
            p.offset = p.centre + Point(-std::cos(p.angle), -std::sin(p.angle)) * p.radius;
        }
        p.colour.r += p.colourSpeed.r * dt;
        p.colour.g += p.colourSpeed.g * dt;
        p.colour.b += p.colourSpeed.b * dt;
        p.colour.a += p.colourSpeed.a * dt;
        // The last step can run past the end of the life, where a shrinking size would fall below
        // zero.
        p.size = std::max(0.f, p.size + p.sizeSpeed * dt);
        p.rotation += p.rotationSpeed * dt;
    }
    // Removal waits until the loop is over, and makes room for new particles in the next step.
    particles_.erase(
        std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.timeToLive <= 0.f; }),
        particles_.end());
    time_ += dt;
}

}  // namespace engine
