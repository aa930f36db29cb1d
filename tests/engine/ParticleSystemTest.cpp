/*
 * Checks that particle systems load their settings from definition files or dictionaries, and that
 * they emit, age, stop and finish on time. Systems are placed in the fixture's running scene and
 * the director is stepped by a fixed amount, so particle counts can be worked out by hand as rate
 * times time. Definitions for the failure cases are written to the writable folder and deleted
 * again when the test ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

// The times used in the tests are whole multiples of this step. At 60 particles a second it makes
// 3 per step, so the expected counts are whole numbers.
constexpr float kStep = 0.05f;

class ParticleSystemTest : public testsupport::SceneFixture {
protected:
    // Deletes the files first and then hands over to the base class, whose own teardown would be
    // skipped without the explicit call.
    void TearDown() override {
        for (const std::string& path : written_) FileUtils::sharedFileUtils()->removeFile(path);
        SceneFixture::TearDown();
    }

    // A definition of just these numbers.
    static Dictionary* definition(std::initializer_list<std::pair<const char*, double>> values) {
        Dictionary* d = Dictionary::create();
        for (const auto& [key, value] : values) d->setObject(Number::create(value), key);
        return d;
    }

    // A system of the definition, in the running scene.
    ParticleSystem* inScene(Dictionary* d) {
        ParticleSystem* system = ParticleSystem::createWithDictionary(d);
        scene_->addChild(system);
        return system;
    }

    // Returns the full path, which is what the loader is given. The path is noted even if the
    // write failed, so teardown tries to delete it in any case.
    std::string writeFile(const std::string& name, const std::string& content) {
        const std::string path = FileUtils::sharedFileUtils()->getWritablePath() + name;
        EXPECT_TRUE(FileUtils::sharedFileUtils()->writeFileAtomically(path, content));
        written_.push_back(path);
        return path;
    }

    // Rounds to the nearest whole number of steps. A quotient such as 1.2 / 0.05 may come out just
    // below 24 in floats, and cutting it off would lose a step. Times shorter than half a step run
    // no frame at all.
    static void advance(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5f); i < n; ++i) {
            Director::sharedDirector()->mainLoop(kStep);
        }
    }

    std::vector<std::string> written_;
};

TEST_F(ParticleSystemTest, TheDefinitionFileSetsEverySetting) {
    ParticleSystem* fire = ParticleSystem::create("test_fire.plist");
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->getPlistFile(), "test_fire.plist");
    // Pairs each setting with its key in the definition, so that a failure below names the key.
    const struct {
        const char* key;
        float actual;
        float expected;
    } numbers[] = {
        {"maxParticles", static_cast<float>(fire->getTotalParticles()), 120.f},
        {"duration", fire->getDuration(), ParticleSystem::kDurationInfinity},
        {"emissionRate", fire->getEmissionRate(), 60.f},
        {"particleLifespan", fire->getLife(), 1.2f},
        {"particleLifespanVariance", fire->getLifeVar(), 0.4f},
        {"speed", fire->getSpeed(), 60.f},
        {"speedVariance", fire->getSpeedVar(), 20.f},
        {"angle", fire->getAngle(), 90.f},
        {"angleVariance", fire->getAngleVar(), 10.f},
        {"gravityx", fire->getGravity().x, 0.f},
        {"gravityy", fire->getGravity().y, 0.f},
        {"sourcePositionVariancex", fire->getPosVar().x, 20.f},
        {"sourcePositionVariancey", fire->getPosVar().y, 5.f},
        {"startColorRed", fire->getStartColor().r, 0.95f},
        {"startColorGreen", fire->getStartColor().g, 0.45f},
        {"startColorBlue", fire->getStartColor().b, 0.15f},
        {"startColorAlpha", fire->getStartColor().a, 1.f},
        {"startColorVarianceRed", fire->getStartColorVar().r, 0.05f},
        {"startColorVarianceGreen", fire->getStartColorVar().g, 0.1f},
        {"finishColorRed", fire->getEndColor().r, 0.6f},
        {"finishColorGreen", fire->getEndColor().g, 0.1f},
        {"finishColorAlpha", fire->getEndColor().a, 0.f},
        {"finishColorVarianceAlpha", fire->getEndColorVar().a, 0.f},
        {"startParticleSize", fire->getStartSize(), 40.f},
        {"startParticleSizeVariance", fire->getStartSizeVar(), 10.f},
        {"finishParticleSize", fire->getEndSize(), 10.f},
        {"finishParticleSizeVariance", fire->getEndSizeVar(), 0.f},
    };
    for (const auto& n : numbers) EXPECT_FLOAT_EQ(n.actual, n.expected) << n.key;
    EXPECT_EQ(fire->getEmitterMode(), ParticleEmitterMode::Gravity);
    EXPECT_EQ(fire->getBlendFunc().src, 770u);
    EXPECT_EQ(fire->getBlendFunc().dst, 1u);
    // The two factors checked above are the pair that counts as additive.
    EXPECT_TRUE(fire->isBlendAdditive());

    // The texture sits next to the definition.
    EXPECT_EQ(fire->getTextureFileName(), "test_particle.png");
    // Needed before the next check: two failed loads would both be null and compare as equal.
    ASSERT_NE(fire->getTexture(), nullptr);
    // The cache hands out the same object for the same name, so systems share one texture instead
    // of loading it again.
    EXPECT_EQ(fire->getTexture(), TextureCache::shared().addImage("test_particle.png"));

    // A fresh system emits, with nothing out yet.
    EXPECT_TRUE(fire->isActive());
    EXPECT_EQ(fire->getParticleCount(), 0u);
    EXPECT_EQ(fire->getElapsed(), 0.f);
}

TEST_F(ParticleSystemTest, DefinitionsThatCannotBeReadMakeNoSystem) {
    const std::string valid = "<plist><dict><key>maxParticles</key><integer>10</integer></dict></plist>";
    // The cases fail at successive stages: finding the file, parsing it, finding a dictionary at
    // the root, and finding a usable particle limit. The broken file is the valid one less its
    // last 10 characters, which cuts into the closing dict tag. maxParticles is the one key that
    // may not be missing, and zero is refused like a missing one.
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"missing file", "no_such_particles.plist"},
        {"not XML", writeFile("particles_text.plist", "fire, please")},
        {"broken XML", writeFile("particles_broken.plist", valid.substr(0, valid.size() - 10))},
        {"an array, not a dict", writeFile("particles_array.plist", "<plist><array/></plist>")},
        {"no maxParticles", writeFile("particles_nomax.plist",
                                      "<plist><dict><key>duration</key><real>1</real>"
                                      "</dict></plist>")},
        {"no room for particles", writeFile("particles_zero.plist",
                                            "<plist><dict><key>maxParticles</key>"
                                            "<integer>0</integer></dict></plist>")},
    };
    // Switched on after the files were written, so what is captured comes from the loading.
    Log::setCaptureEnabled(true);
    for (const auto& c : cases) {
        EXPECT_EQ(ParticleSystem::create(c.file), nullptr) << c.what;
        const std::vector<std::string> lines = Log::takeCapturedLines();
        ASSERT_FALSE(lines.empty()) << c.what;
        // A search from the back that may start no later than position 0 is a test for a prefix.
        // The last line has to name the file; the wording after it is left open.
        EXPECT_EQ(lines.back().rfind("ParticleSystem: cannot load " + c.file, 0), 0u) << lines.back();
    }
    Log::setCaptureEnabled(false);

    // The smallest readable definition, with a texture that is not there.
    ParticleSystem* bare = ParticleSystem::create(writeFile("particles_bare.plist", valid));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getTotalParticles(), 10u);
    EXPECT_EQ(bare->getDuration(), ParticleSystem::kDurationInfinity);
    // With no end size given, particles keep the size they started with; the constant stands for
    // that instead of a real size.
    EXPECT_EQ(bare->getEndSize(), ParticleSystem::kStartSizeEqualToEndSize);
    // A texture that cannot be found does not make the load fail, unlike the cases above.
    EXPECT_EQ(bare->getTexture(), nullptr);
}

TEST_F(ParticleSystemTest, WithoutARateTheEmitterKeepsItselfFull) {
    ParticleSystem* system =
        ParticleSystem::createWithDictionary(definition({{"maxParticles", 50}, {"particleLifespan", 2}}));
    // The missing rate is the maximum divided by the lifespan: 50 / 2 = 25 a second. With each
    // particle living 2 s, births and deaths then balance at exactly 50.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 25.f);
    ParticleSystem* radius = ParticleSystem::createWithDictionary(
        definition({{"maxParticles", 5}, {"emitterType", 1}, {"maxRadius", 80}, {"minRadius", 10}}));
    EXPECT_EQ(radius->getEmitterMode(), ParticleEmitterMode::Radius);
    // In radius mode the maximum is where particles start and the minimum where they end, so these
    // move inwards from 80 to 10.
    EXPECT_EQ(radius->getStartRadius(), 80.f);
    EXPECT_EQ(radius->getEndRadius(), 10.f);
}

TEST_F(ParticleSystemTest, TheCountFollowsTheRateForOneLifespanUpToTheMaximum) {
    // 60 a second living 1.2 s level off at 72; capped at 50 they stop there.
    const struct {
        unsigned int max;
        float at;
        unsigned int count;
    } cases[] = {
        {120, 0.5f, 30}, {120, 1.f, 60}, {120, 1.2f, 72}, {120, 3.f, 72}, {50, 0.5f, 30}, {50, 1.f, 50},
    };
    // With 3 new particles per step, 0.5 s is 10 steps and 30 particles. At 1.2 s the count
    // reaches 60 * 1.2 = 72 with none dead yet, and at 3 s deaths match births. With a limit of 50
    // the count stands at the limit by 1 s, when 60 would otherwise be out.
    for (const auto& c : cases) {
        ParticleSystem* system = inScene(
            definition({{"maxParticles", c.max}, {"duration", -1}, {"emissionRate", 60}, {"particleLifespan", 1.2}}));
        advance(c.at);
        EXPECT_EQ(system->getParticleCount(), c.count) << c.max << " at " << c.at;
        EXPECT_EQ(system->isFull(), c.count == c.max) << c.max << " at " << c.at;
        // Being full holds back new particles but does not end the emission.
        EXPECT_TRUE(system->isActive());
        // The elapsed time is a sum of up to 60 float steps, so it drifts a little from the exact
        // value.
        EXPECT_NEAR(system->getElapsed(), c.at, 1e-4);
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, TheDurationEndsTheEmissionAndAutoRemoveTakesTheFinishedSystemAway) {
    // Half a second of 100 a second living 1 s: 50 out, gone by 1.5 s.
    for (bool autoRemove : {false, true}) {
        ParticleSystem* system = ParticleSystem::createWithDictionary(
            definition({{"maxParticles", 500}, {"duration", 0.5}, {"emissionRate", 100}, {"particleLifespan", 1}}));
        system->setAutoRemoveOnFinish(autoRemove);
        // Keeps the system alive after the scene has dropped it, so its state can still be read.
        const RefPtr<ParticleSystem> keep(system);

        // Off the stage its clock stands still.
        advance(1.f);
        // The second that has just passed must not count, or the timeline below would start late.
        EXPECT_EQ(system->getAge(), 0.f);

        scene_->addChild(system);
        // Five particles leave per step. The emission ends at 0.5 s with 50 out, and the elapsed
        // time stops there while the particles live on. The first half of them is gone by 1.25 s,
        // and at 1.45 s the five from the last emitting step remain.
        const struct {
            float until;
            bool active;
            unsigned int count;
            float elapsed;
        } timeline[] = {
            {0.25f, true, 25, 0.25f}, {0.5f, false, 50, 0.5f}, {1.f, false, 50, 0.5f},
            {1.25f, false, 25, 0.5f}, {1.45f, false, 5, 0.5f},
        };
        float now = 0.f;
        for (const auto& t : timeline) {
            // The timeline holds absolute times, so only the difference to the previous entry is
            // run.
            advance(t.until - now);
            now = t.until;
            EXPECT_EQ(system->isActive(), t.active) << t.until;
            EXPECT_EQ(system->getParticleCount(), t.count) << t.until;
            EXPECT_FLOAT_EQ(system->getElapsed(), t.elapsed) << t.until;
            // No longer active is not yet finished: that takes an empty system. Until then
            // auto-remove must leave it in the scene as well.
            EXPECT_FALSE(system->isFinished()) << t.until;
            EXPECT_EQ(system->getParent(), scene_.get()) << t.until;
        }
        // One more step reaches 1.5 s and ends the last five particles, which is what makes the
        // system finished.
        advance(0.05f);
        EXPECT_TRUE(system->isFinished());
        EXPECT_EQ(system->getParticleCount(), 0u);
        EXPECT_EQ(system->getParent() == nullptr, autoRemove);
        // On the second pass the system has already left the scene, so this call has to cope with
        // having no parent.
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, StopAndResetControlTheEmission) {
    ParticleSystem* system =
        inScene(definition({{"maxParticles", 200}, {"duration", -1}, {"emissionRate", 40}, {"particleLifespan", 0.5}}));
    // The system must still be in the scene after it has finished, as it is reset and used again
    // below.
    system->setAutoRemoveOnFinish(false);
    advance(2.f);
    // Two particles per step living 0.5 s settle at 40 * 0.5 = 20, far below the maximum, so the
    // limit plays no part here.
    EXPECT_EQ(system->getParticleCount(), 20u);

    // A system that runs until stopped fades out one lifespan after the stop.
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    advance(0.25f);
    // Half a lifespan after the stop the older half has died and nothing has replaced it.
    EXPECT_EQ(system->getParticleCount(), 10u);
    // The clock stopped with the emission at 2 s, though the particles go on ageing.
    EXPECT_FLOAT_EQ(system->getElapsed(), 2.f);
    advance(0.25f);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_TRUE(system->isFinished());
    EXPECT_EQ(system->getParent(), scene_.get());

    // A reset starts over: emitting, from nothing, the clock at zero.
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(system->getElapsed(), 0.f);
    advance(0.25f);
    EXPECT_EQ(system->getParticleCount(), 10u);

    // Stopping a stopped system keeps the first stop.
    system->stopSystem();
    advance(0.1f);
    system->stopSystem();
    // The first stop came 0.25 s after the reset. The 0.1 s that followed and the second stop must
    // not move that time.
    EXPECT_FLOAT_EQ(system->getElapsed(), 0.25f);
}

TEST_F(ParticleSystemTest, DescribesWhatAGameCanSee) {
    ParticleSystem* fire = ParticleSystem::create("test_fire.plist");
    fire->setPositionType(ParticlePositionType::Grouped);
    fire->setAutoRemoveOnFinish(true);
    scene_->addChild(fire);
    advance(0.5f);

    Dictionary* state = Dictionary::create();
    fire->describeState(state);
    EXPECT_EQ(state->valueForKey("plist")->getString(), "test_fire.plist");
    // Named as in the asset folder, wherever that lies.
    EXPECT_EQ(state->valueForKey("texture")->getString(), "test_particle.png");
    EXPECT_TRUE(dynamicCast<Boolean>(state->objectForKey("active"))->getValue());
    // Half a second at 60 a second, with none old enough to have died.
    EXPECT_EQ(state->valueForKey("particleCount")->intValue(), 30);
    EXPECT_EQ(state->valueForKey("totalParticles")->intValue(), 120);
    // An endless duration is written out as -1, the same number a definition uses for it.
    EXPECT_EQ(state->valueForKey("duration")->intValue(), -1);
    EXPECT_EQ(state->valueForKey("emissionRate")->intValue(), 60);
    // The position type is described by a word, not by the number of the enum value.
    EXPECT_EQ(state->valueForKey("positionType")->getString(), "grouped");
    EXPECT_TRUE(dynamicCast<Boolean>(state->objectForKey("autoRemoveOnFinish"))->getValue());
    auto* blend = dynamicCast<Array>(state->objectForKey("blend"));
    // The blend entry is read as an array with the source factor first, so its absence has to end
    // the test here.
    ASSERT_NE(blend, nullptr);
    EXPECT_EQ(dynamicCast<Number>(blend->objectAtIndex(0))->intValue(), 770);
}

}  // namespace
