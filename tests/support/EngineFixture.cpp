/*
 * Resets the engine's shared singletons before and after each test through one common routine, so
 * a test neither inherits state nor passes it on.
 */
#include "tests/support/EngineFixture.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextureCache.h"

namespace testsupport {

namespace {

void startOver() {
    engine::Director::sharedDirector()->reset();
    engine::TextureCache::shared().removeAllTextures();
    // Drained last, so that objects autoreleased during the two steps above are let go as well.
    engine::AutoreleasePool::shared().drain();
}

}  // namespace

void EngineFixture::SetUp() {
    startOver();
    engine::Director::sharedDirector()->setWinSize(engine::Size(1024, 768));
}

void EngineFixture::TearDown() { startOver(); }

void EngineFixture::frames(int count) {
    for (int i = 0; i < count; ++i) engine::Director::sharedDirector()->mainLoop(kFrame);
}

}  // namespace testsupport
