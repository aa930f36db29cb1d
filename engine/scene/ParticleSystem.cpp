/*
 * Reads a particle emitter from a property list, keeps its clock and turns simulated particles
 * into textured quads. update moves age_ forward, and the particle count and the finished test are
 * computed by formula from age_, emissionEnd_, the rate and the lifespan. draw instead steps a
 * separate ParticleSimulation, seeded with drawSeed_, so drawing a system or leaving it undrawn
 * does not change those counts. Both initialisers go through initWithDictionary, which ends by
 * setting the clock to 0.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Values.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/services/PropertyList.h"

namespace engine {

namespace {

// Frame times summed up fall a hair short of round durations.
constexpr double kTimeTolerance = 1e-5;

// A definition may write a value as a number or as text; a value of any other type yields the
// fallback.
float number(const Dictionary* d, const char* key, float fallback = 0.f) {
    Ref* value = d->objectForKey(key);
    if (auto* n = dynamicCast<Number>(value)) return n->floatValue();
    if (auto* s = dynamicCast<String>(value)) return s->floatValue();
    return fallback;
}

// Keys are the prefix plus the channel name, as in "startColor" + "Red". Each channel falls back
// by itself, so a definition may give only some of them.
Color4F colour(const Dictionary* d, const std::string& prefix, const Color4F& fallback) {
    const auto part = [&](const char* name, float f) { return number(d, (prefix + name).c_str(), f); };
    return {part("Red", fallback.r), part("Green", fallback.g), part("Blue", fallback.b), part("Alpha", fallback.a)};
}

// Keeps the trailing slash, so a file name can be appended directly: "fx/fire.plist" gives "fx/".
// A path without a slash gives an empty folder.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

const char* positionTypeName(ParticlePositionType type) {
    switch (type) {
        case ParticlePositionType::Relative:
            return "relative";
        case ParticlePositionType::Grouped:
            return "grouped";
        case ParticlePositionType::Free:
            break;
    }
    return "free";
}

// FNV-1a, for mixing a name into a seed.
std::uint64_t hashText(const std::string& text, std::uint64_t hash = 0xcbf29ce484222325ull) {
    // The unsigned char matters: a plain char above 127 may be negative, and widening it would
    // flip the upper bits of the hash.
    for (unsigned char c : text) hash = (hash ^ c) * 0x100000001b3ull;
    return hash;
}

// The frame the last system was made in, and how many were made in it.
unsigned long long gSeedFrame = ~0ull;
std::uint64_t gMadeInSeedFrame = 0;

// The drawing seed of a new system: its definition's texture, the frame it is
// made in and how many were made before it in that frame. A seeded run makes
// the same systems in the same frames, so it draws the same particles.
std::uint64_t nextDrawSeed(const std::string& textureName) {
    const unsigned long long frame = Director::sharedDirector()->getTotalFrames();
    // The count starts over with each new frame. gSeedFrame begins at the largest value, so the
    // first system made also takes this branch.
    if (frame != gSeedFrame) {
        gSeedFrame = frame;
        gMadeInSeedFrame = 0;
    }
    // The frame and the count replace the usual starting hash. The shift leaves the low 16 bits to
    // the count: the second system of frame 3 starts from 196608 ^ 1 = 196609, so two systems with
    // the same texture still get different seeds.
    return hashText(textureName, (frame << 16) ^ gMadeInSeedFrame++);
}

}  // namespace

// Without this, a run repeated in the same process could reach the same frame number with the
// count already raised, and draw other particles.
void ParticleSystem::restartDrawSeeds() {
    gSeedFrame = ~0ull;
    gMadeInSeedFrame = 0;
}

ParticleSystem::~ParticleSystem() = default;

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* system = new ParticleSystem();
    // A failed init drops the reference taken by new; a successful one is handed to the
    // autorelease pool, so a caller that keeps the system must retain it or add it to a parent.
    if (!system->initWithFile(plistFile)) {
        system->release();
        return nullptr;
    }
    return static_cast<ParticleSystem*>(system->autorelease());
}

ParticleSystem* ParticleSystem::createWithDictionary(Dictionary* definition, const std::string& textureFolder) {
    auto* system = new ParticleSystem();
    if (!system->initWithDictionary(definition, textureFolder)) {
        system->release();
        return nullptr;
    }
    return static_cast<ParticleSystem*>(system->autorelease());
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    std::string error;
    Dictionary* definition = PropertyList::dictionaryFromFile(plistFile, &error);
    const std::string folder = folderOf(FileUtils::sharedFileUtils()->fullPathForFilename(plistFile));
    if (!definition || !initWithDictionary(definition, folder)) {
        // An empty error text is taken to mean that the file was read but its contents were
        // refused.
        log("ParticleSystem: cannot load %s (%s)", plistFile.c_str(),
            error.empty() ? "no \"maxParticles\" of at least 1" : error.c_str());
        return false;
    }
    // Set last, because initWithDictionary clears plistFile_.
    plistFile_ = plistFile;
    return true;
}

bool ParticleSystem::initWithDictionary(Dictionary* d, const std::string& textureFolder) {
    if (!d || !Node::init()) return false;
    const float maxParticles = number(d, "maxParticles");
    // Written as a negated test so that NaN is refused too.
    if (!(maxParticles >= 1.f)) return false;
    // The cap comes before the cast, since converting a float beyond the range of unsigned int is
    // undefined. Fractions are cut: 250.7 becomes 250.
    totalParticles_ = static_cast<unsigned int>(std::fmin(maxParticles, 1e9f));

    duration_ = number(d, "duration", kDurationInfinity);
    // Every negative duration becomes the one constant, so -5 also means "until stopped".
    if (duration_ < 0.f) duration_ = kDurationInfinity;
    // Read before the rate, which is derived from it when the definition has none: 100 particles
    // living 2 seconds give 50 per second, and a lifespan of 0 gives a rate of 0.
    life_ = number(d, "particleLifespan");
    lifeVar_ = number(d, "particleLifespanVariance");
    // Without a rate, the emitter keeps itself full.
    emissionRate_ = d->hasKey("emissionRate") ? number(d, "emissionRate")
                                              : (life_ > 0.f ? static_cast<float>(totalParticles_) / life_ : 0.f);
    // Only exactly 1 selects Radius; a missing or different value selects Gravity.
    emitterMode_ = number(d, "emitterType") == 1.f ? ParticleEmitterMode::Radius : ParticleEmitterMode::Gravity;

    angle_ = number(d, "angle");
    angleVar_ = number(d, "angleVariance");
    sourcePosition_ = Point(number(d, "sourcePositionx"), number(d, "sourcePositiony"));
    posVar_ = Point(number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey"));

    gravity_ = Point(number(d, "gravityx"), number(d, "gravityy"));
    speed_ = number(d, "speed");
    speedVar_ = number(d, "speedVariance");
    radialAccel_ = number(d, "radialAcceleration");
    radialAccelVar_ = number(d, "radialAccelVariance");
    tangentialAccel_ = number(d, "tangentialAcceleration");
    tangentialAccelVar_ = number(d, "tangentialAccelVariance");

    // The names cross over: particles start at the definition's maxRadius and end at its
    // minRadius.
    startRadius_ = number(d, "maxRadius");
    startRadiusVar_ = number(d, "maxRadiusVariance");
    endRadius_ = number(d, "minRadius");
    endRadiusVar_ = number(d, "minRadiusVariance");
    rotatePerSecond_ = number(d, "rotatePerSecond");
    rotatePerSecondVar_ = number(d, "rotatePerSecondVariance");

    const Color4F none{0.f, 0.f, 0.f, 0.f};
    startColor_ = colour(d, "startColor", Color4F());
    startColorVar_ = colour(d, "startColorVariance", none);
    endColor_ = colour(d, "finishColor", Color4F());
    endColorVar_ = colour(d, "finishColorVariance", none);
    startSize_ = number(d, "startParticleSize");
    startSizeVar_ = number(d, "startParticleSizeVariance");
    // The constant is stored as it is, not replaced by the start size here, so readers of endSize_
    // must handle it.
    endSize_ = number(d, "finishParticleSize", kStartSizeEqualToEndSize);
    endSizeVar_ = number(d, "finishParticleSizeVariance");
    startSpin_ = number(d, "rotationStart");
    startSpinVar_ = number(d, "rotationStartVariance");
    endSpin_ = number(d, "rotationEnd");
    endSpinVar_ = number(d, "rotationEndVariance");

    const BlendFunc defaults;
    blendFunc_.src = static_cast<uint32_t>(number(d, "blendFuncSource", static_cast<float>(defaults.src)));
    blendFunc_.dst = static_cast<uint32_t>(number(d, "blendFuncDestination", static_cast<float>(defaults.dst)));

    textureFileName_ = d->valueForKey("textureFileName")->getString();
    // Clears the texture of an earlier init, which would otherwise remain when the new definition
    // names none.
    texture_.reset();
    if (!textureFileName_.empty()) {
        FileUtils* files = FileUtils::sharedFileUtils();
        const bool relative = textureFileName_[0] != '/';
        // Plain concatenation, so textureFolder has to end in a slash, as the result of folderOf
        // does.
        const std::string beside = textureFolder + textureFileName_;
        const bool useBeside = relative && !textureFolder.empty() && files->isFileExist(beside);
        texture_ = TextureCache::shared().addImage(useBeside ? beside : textureFileName_);
    }

    positionType_ = ParticlePositionType::Free;
    autoRemoveOnFinish_ = false;
    plistFile_.clear();
    // Must follow the reading of textureFileName_, which is part of the seed. Dropping the
    // simulation afterwards makes the next draw build one from the new seed.
    drawSeed_ = nextDrawSeed(textureFileName_);
    simulation_.reset();
    resetSystem();
    return true;
}

// A second call changes nothing; otherwise emissionEnd_ would move forward and particles already
// gone would be counted again.
void ParticleSystem::stopSystem() {
    if (!active_) return;
    active_ = false;
    emissionEnd_ = age_;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    age_ = 0.0;
    emissionEnd_ = 0.0;
}

unsigned int ParticleSystem::getParticleCount() const {
    // Particles born in (age - life, emission end] are alive.
    const double emittedUntil = active_ ? age_ : emissionEnd_;
    // With rate 50 and life 2, an emitter at age 5 has a span of 5 - 3 = 2, so 100 particles. Had
    // emission ended at 4, the span would be 1 and the count 50, reaching 0 at age 6.
    const double span = emittedUntil - std::max(0.0, age_ - static_cast<double>(life_));
    if (span <= 0.0 || !(emissionRate_ > 0.f)) return 0;
    // The tolerance keeps a birth from being missed: at rate 10, a span summed to 0.0999999 would
    // floor to 0, but with it gives 1.
    const double count = std::floor(static_cast<double>(emissionRate_) * (span + kTimeTolerance));
    // Compared as a double before the cast, so a huge count is capped and cannot overflow.
    return count >= totalParticles_ ? totalParticles_ : static_cast<unsigned int>(count);
}

bool ParticleSystem::isFinished() const {
    return !active_ && age_ + kTimeTolerance >= emissionEnd_ + std::max(0.0, static_cast<double>(life_));
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// age_ is kept, so a system that enters a scene again goes on from where it stopped.
void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::update(float dt) {
    // NaN fails the first test. An infinite step is refused because age_ could not recover from
    // it.
    if (!(dt > 0.f) || !std::isfinite(dt)) return;
    age_ += dt;
    if (active_ && duration_ >= 0.f && age_ + kTimeTolerance >= duration_) {
        active_ = false;
        // The exact duration, not age_, so a long frame adds no extra emission: with a duration of
        // 1, a step from 0.99 to 1.05 still ends it at 1.
        emissionEnd_ = duration_;
    }
    // The scheduler keeps this node alive through the call.
    if (autoRemoveOnFinish_ && parent_ && isFinished()) removeFromParentAndCleanup(true);
}

void ParticleSystem::draw(DrawList& list, const AffineTransform& nodeToSurface) const {
    if (!simulation_) simulation_ = std::make_unique<ParticleSimulation>(drawSeed_);
    // Where the emitter is now, in the space its particles follow, and how that
    // space maps into the emitter's own.
    Point origin;
    AffineTransform originToNode = AffineTransform::identity();
    // Grouped takes neither branch: its particles are already in the emitter's own space, so they
    // need no mapping.
    if (positionType_ == ParticlePositionType::Free) {
        origin = nodeToSurface.apply(Point());
        originToNode = nodeToSurface.invert();
    } else if (positionType_ == ParticlePositionType::Relative) {
        origin = getPosition();
        originToNode = parentToNodeTransform();
    }
    simulation_->advanceTo(*this, origin);

    const float tint[3] = {displayedColor_.r / 255.f, displayedColor_.g / 255.f, displayedColor_.b / 255.f};
    const float fade = displayedOpacity_ / 255.f;
    // Clamping first keeps the narrowing cast from wrapping; 0.5 gives 127.5, which rounds to 128.
    const auto channel = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    for (const ParticleSimulation::Particle& p : simulation_->getParticles()) {
        if (p.size <= 0.f) continue;
        const float alpha = std::clamp(p.colour.a, 0.f, 1.f) * fade;
        // The colour channels are multiplied by alpha: full red at alpha 0.5, with white tint and
        // full opacity, is stored as red 128, alpha 128.
        const Color4B colour(channel(p.colour.r * tint[0] * alpha), channel(p.colour.g * tint[1] * alpha),
                             channel(p.colour.b * tint[2] * alpha), channel(alpha));
        // Only the origin is mapped. For a Free emitter moved from x = 10 to x = 30 without
        // scaling, an origin of 10 becomes -20 here, and nodeToSurface brings it back to 10. The
        // offset stays along the emitter's axes.
        const Point centre = originToNode.apply(p.origin) + p.offset;
        const float half = p.size / 2.f;
        // Negated so that positive rotation turns clockwise where y points up.
        const float r = -degreesToRadians(p.rotation);
        const float c = std::cos(r);
        const float s = std::sin(r);
        const Point corners[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
        const float us[4] = {0.f, 1.f, 1.f, 0.f};
        // v runs against y, so the corners at +half take v = 0.
        const float vs[4] = {1.f, 1.f, 0.f, 0.f};
        DrawVertex quad[4];
        for (int i = 0; i < 4; ++i) {
            const Point local(centre.x + c * corners[i].x - s * corners[i].y,
                              centre.y + s * corners[i].x + c * corners[i].y);
            // The corners are turned in node space first, so the node's own scale and rotation
            // apply to the finished square.
            const Point at = nodeToSurface.apply(local);
            quad[i] = DrawVertex{at.x, at.y, us[i], vs[i], colour.r, colour.g, colour.b, colour.a};
        }
        list.addQuad(texture_.get(), blendFunc_, quad);
    }
}

void ParticleSystem::describeState(Dictionary* state) const {
    Node::describeState(state);
    state->setObject(String::create(plistFile_), "plist");
    // A texture from the asset folder reads as its name there, so that a dump does
    // not depend on where the assets lie.
    std::string texture = texture_ ? texture_->getFileName() : textureFileName_;
    const std::string assets = FileUtils::sharedFileUtils()->getAssetPath();
    // Cut only when the path starts with the asset folder; other paths are written whole.
    if (!assets.empty() && texture.compare(0, assets.size(), assets) == 0) texture.erase(0, assets.size());
    state->setObject(String::create(texture), "texture");
    state->setObject(Boolean::create(active_), "active");
    state->setObject(Number::create(getParticleCount()), "particleCount");
    state->setObject(Number::create(totalParticles_), "totalParticles");
    state->setObject(Number::create(getElapsed()), "elapsed");
    state->setObject(Number::create(duration_), "duration");
    state->setObject(Number::create(emissionRate_), "emissionRate");
    state->setObject(String::create(positionTypeName(positionType_)), "positionType");
    state->setObject(numberList({static_cast<double>(blendFunc_.src), static_cast<double>(blendFunc_.dst)}), "blend");
    if (autoRemoveOnFinish_) state->setObject(Boolean::create(true), "autoRemoveOnFinish");
}

}  // namespace engine
