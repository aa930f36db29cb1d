/*
 * Puts a fresh running scene on top of the engine fixture, and drops its own reference before the
 * base tears the engine down.
 */
#include "tests/support/SceneFixture.h"

#include "engine/scene/Director.h"

namespace testsupport {

void SceneFixture::SetUp() {
    EngineFixture::SetUp();
    scene_ = engine::Scene::create();
    engine::Director::sharedDirector()->runWithScene(scene_.get());
}

void SceneFixture::TearDown() {
    scene_.reset();
    EngineFixture::TearDown();
}

}  // namespace testsupport
