#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/scene/Node.h"
#include "engine/scene/Texture2D.h"

namespace engine {

class Dictionary;

// How emitted particles follow the emitter when it moves.
enum class ParticlePositionType {
    Free,      // they stay where they were emitted, in world space
    Relative,  // they follow the emitter's parent
    Grouped,   // they follow the emitter
};

enum class ParticleEmitterMode { Gravity, Radius };

// A particle emitter read from a property-list definition (".plist").
//
// The system keeps every setting of its definition and simulates what a game
// can observe, deterministically:
//   - emission runs from the (re)start for `duration` seconds, or until
//     stopSystem when the duration is kDurationInfinity (any negative value);
//   - the particle count at age t, with emission having run until e (e = t
//     while it runs), is rate x (e - max(0, t - life)), rounded down and capped
//     at the maximum: it grows with the emission rate, levels off at
//     rate x life, and falls to 0 one lifespan after the emission ends;
//     `life` is the mean lifespan (its variance is kept but not drawn);
//   - once emission has ended and the last particle is gone, a system set to
//     remove itself on finish leaves its parent (with clean-up).
// No random numbers are drawn. The clock is the per-frame update, which runs
// while the system is in the running scene.
//
// Drawing moves particles of its own (ParticleSimulation) only when the system
// is drawn, with a generator seeded per system from the frame it was made in
// and its definition: the game's random draws and counts stay as they are.
class ParticleSystem : public Node {
public:
    static constexpr float kDurationInfinity = -1.f;
    // finishParticleSize equal to this means "the start size".
    static constexpr float kStartSizeEqualToEndSize = -1.f;

    // The definition file, found through FileUtils; null (with a log line) when
    // it is missing, not a property list, or holds no "maxParticles" of at
    // least 1. The texture is looked for next to the definition, then as
    // given; a missing texture leaves the system without one.
    static ParticleSystem* create(const std::string& plistFile);
    // From a definition already read; `textureFolder` is where a relative
    // texture name is looked for first ("" for the asset folder).
    static ParticleSystem* createWithDictionary(Dictionary* definition, const std::string& textureFolder = "");
    virtual bool initWithFile(const std::string& plistFile);
    virtual bool initWithDictionary(Dictionary* definition, const std::string& textureFolder);

    // ---- life -------------------------------------------------------------
    // Ends the emission now; the particles alive fade out over their lifespan.
    void stopSystem();
    // Starts again from age 0, emitting, with no particles.
    void resetSystem();
    // Emitting.
    bool isActive() const { return active_; }
    // The particle count is at the maximum.
    bool isFull() const { return getParticleCount() >= totalParticles_; }
    unsigned int getParticleCount() const;
    // Seconds of emission so far (it stops growing when the emission ends).
    float getElapsed() const { return static_cast<float>(active_ ? age_ : emissionEnd_); }
    // Seconds since the (re)start.
    float getAge() const { return static_cast<float>(age_); }
    // Emission has ended and no particle is left.
    bool isFinished() const;

    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    void setPositionType(ParticlePositionType type) { positionType_ = type; }
    ParticlePositionType getPositionType() const { return positionType_; }

    // ---- emission ---------------------------------------------------------
    void setTotalParticles(unsigned int count) { totalParticles_ = count; }
    unsigned int getTotalParticles() const { return totalParticles_; }
    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }
    // Particles per second.
    void setEmissionRate(float rate) { emissionRate_ = rate; }
    float getEmissionRate() const { return emissionRate_; }
    void setLife(float seconds) { life_ = seconds; }
    float getLife() const { return life_; }
    void setLifeVar(float seconds) { lifeVar_ = seconds; }
    float getLifeVar() const { return lifeVar_; }
    ParticleEmitterMode getEmitterMode() const { return emitterMode_; }
    void setEmitterMode(ParticleEmitterMode mode) { emitterMode_ = mode; }

    // ---- emitter shape and motion -------------------------------------------
    // Degrees, 90 is up.
    void setAngle(float degrees) { angle_ = degrees; }
    float getAngle() const { return angle_; }
    void setAngleVar(float degrees) { angleVar_ = degrees; }
    float getAngleVar() const { return angleVar_; }
    // Where particles are born, around the emitter's origin.
    void setSourcePosition(const Point& p) { sourcePosition_ = p; }
    const Point& getSourcePosition() const { return sourcePosition_; }
    void setPosVar(const Point& variance) { posVar_ = variance; }
    const Point& getPosVar() const { return posVar_; }

    // Gravity mode.
    void setGravity(const Point& g) { gravity_ = g; }
    const Point& getGravity() const { return gravity_; }
    void setSpeed(float speed) { speed_ = speed; }
    float getSpeed() const { return speed_; }
    void setSpeedVar(float speed) { speedVar_ = speed; }
    float getSpeedVar() const { return speedVar_; }
    void setRadialAccel(float a) { radialAccel_ = a; }
    float getRadialAccel() const { return radialAccel_; }
    void setRadialAccelVar(float a) { radialAccelVar_ = a; }
    float getRadialAccelVar() const { return radialAccelVar_; }
    void setTangentialAccel(float a) { tangentialAccel_ = a; }
    float getTangentialAccel() const { return tangentialAccel_; }
    void setTangentialAccelVar(float a) { tangentialAccelVar_ = a; }
    float getTangentialAccelVar() const { return tangentialAccelVar_; }

    // Radius mode.
    void setStartRadius(float r) { startRadius_ = r; }
    float getStartRadius() const { return startRadius_; }
    void setStartRadiusVar(float r) { startRadiusVar_ = r; }
    float getStartRadiusVar() const { return startRadiusVar_; }
    void setEndRadius(float r) { endRadius_ = r; }
    float getEndRadius() const { return endRadius_; }
    void setEndRadiusVar(float r) { endRadiusVar_ = r; }
    float getEndRadiusVar() const { return endRadiusVar_; }
    // Degrees per second.
    void setRotatePerSecond(float degrees) { rotatePerSecond_ = degrees; }
    float getRotatePerSecond() const { return rotatePerSecond_; }
    void setRotatePerSecondVar(float degrees) { rotatePerSecondVar_ = degrees; }
    float getRotatePerSecondVar() const { return rotatePerSecondVar_; }

    // ---- look ---------------------------------------------------------------
    void setStartColor(const Color4F& c) { startColor_ = c; }
    const Color4F& getStartColor() const { return startColor_; }
    void setStartColorVar(const Color4F& c) { startColorVar_ = c; }
    const Color4F& getStartColorVar() const { return startColorVar_; }
    void setEndColor(const Color4F& c) { endColor_ = c; }
    const Color4F& getEndColor() const { return endColor_; }
    void setEndColorVar(const Color4F& c) { endColorVar_ = c; }
    const Color4F& getEndColorVar() const { return endColorVar_; }
    void setStartSize(float size) { startSize_ = size; }
    float getStartSize() const { return startSize_; }
    void setStartSizeVar(float size) { startSizeVar_ = size; }
    float getStartSizeVar() const { return startSizeVar_; }
    void setEndSize(float size) { endSize_ = size; }
    float getEndSize() const { return endSize_; }
    void setEndSizeVar(float size) { endSizeVar_ = size; }
    float getEndSizeVar() const { return endSizeVar_; }
    // Degrees.
    void setStartSpin(float degrees) { startSpin_ = degrees; }
    float getStartSpin() const { return startSpin_; }
    void setStartSpinVar(float degrees) { startSpinVar_ = degrees; }
    float getStartSpinVar() const { return startSpinVar_; }
    void setEndSpin(float degrees) { endSpin_ = degrees; }
    float getEndSpin() const { return endSpin_; }
    void setEndSpinVar(float degrees) { endSpinVar_ = degrees; }
    float getEndSpinVar() const { return endSpinVar_; }

    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    // Additive blending: the destination factor is ONE.
    bool isBlendAdditive() const { return blendFunc_.dst == 1; }

    void setTexture(Texture2D* texture) { texture_ = texture; }
    Texture2D* getTexture() const { return texture_.get(); }
    // The name the definition gave ("" when none).
    const std::string& getTextureFileName() const { return textureFileName_; }
    // The definition file as it was asked for ("" when made from a dictionary).
    const std::string& getPlistFile() const { return plistFile_; }

    // ---- node -----------------------------------------------------------------
    // The clock runs while the system is in the running scene.
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // Adds "plist", "texture", "active", "particleCount", "totalParticles",
    // "elapsed", "duration", "emissionRate", "positionType" ("free" /
    // "relative" / "grouped"), "blend" [src, dst], and "autoRemoveOnFinish" when set.
    void describeState(Dictionary* state) const override;

    // Drawing seeds start again, as in a new process (the director's reset).
    static void restartDrawSeeds();

    // The simulated particles, each a square of its size turned by its spin, in
    // its colour times the displayed colour and opacity.
    void draw(DrawList& list, const AffineTransform& nodeToSurface) const override;

protected:
    ParticleSystem() = default;
    ~ParticleSystem() override;

private:
    std::string plistFile_;
    std::string textureFileName_;
    RefPtr<Texture2D> texture_;

    bool active_ = true;
    double age_ = 0.0;
    double emissionEnd_ = 0.0;  // the age at which emission ended, once it has
    bool autoRemoveOnFinish_ = false;
    ParticlePositionType positionType_ = ParticlePositionType::Free;

    unsigned int totalParticles_ = 0;
    float duration_ = kDurationInfinity;
    float emissionRate_ = 0.f;
    float life_ = 0.f;
    float lifeVar_ = 0.f;
    ParticleEmitterMode emitterMode_ = ParticleEmitterMode::Gravity;

    float angle_ = 0.f;
    float angleVar_ = 0.f;
    Point sourcePosition_;
    Point posVar_;

    Point gravity_;
    float speed_ = 0.f;
    float speedVar_ = 0.f;
    float radialAccel_ = 0.f;
    float radialAccelVar_ = 0.f;
    float tangentialAccel_ = 0.f;
    float tangentialAccelVar_ = 0.f;

    float startRadius_ = 0.f;
    float startRadiusVar_ = 0.f;
    float endRadius_ = 0.f;
    float endRadiusVar_ = 0.f;
    float rotatePerSecond_ = 0.f;
    float rotatePerSecondVar_ = 0.f;

    Color4F startColor_;
    Color4F startColorVar_{0.f, 0.f, 0.f, 0.f};
    Color4F endColor_;
    Color4F endColorVar_{0.f, 0.f, 0.f, 0.f};
    float startSize_ = 0.f;
    float startSizeVar_ = 0.f;
    float endSize_ = 0.f;
    float endSizeVar_ = 0.f;
    float startSpin_ = 0.f;
    float startSpinVar_ = 0.f;
    float endSpin_ = 0.f;
    float endSpinVar_ = 0.f;

    BlendFunc blendFunc_;

    std::uint64_t drawSeed_ = 0;
    mutable std::unique_ptr<ParticleSimulation> simulation_;  // made at the first draw
};

}  // namespace engine
