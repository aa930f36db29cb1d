// The host entry draws with OpenGL ES when the host's context is current, stays
// headless without one, and after a lost context draws the same again.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/EglSurfacelessContext.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/services/Image.h"
#include "host/HostEntry.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/RunnerFixture.h"

namespace {

using engine::Director;
using testsupport::Picture;

class HostDrawingTest : public testsupport::RunnerFixture {
protected:
    void TearDown() override {
        // The renderer goes while a context is current, then the context.
        Director::sharedDirector()->setRenderer(nullptr);
        context_.reset();
    }

    void makeContext() {
        context_.reset();
        std::string error;
        context_ = engine::EglSurfacelessContext::create(1024, 768, &error);
        ASSERT_TRUE(context_) << error;
    }

    Picture frame() {
        Director::sharedDirector()->drawScene();
        return Picture(Director::sharedDirector()->getRenderer()->readPixels());
    }

    std::unique_ptr<engine::EglSurfacelessContext> context_;
};

TEST_F(HostDrawingTest, TheInitialiserDrawsWithTheHostsContextAndRemakesItAfterALoss) {
    run("scene 1\nwait 0.5\n");
    // Launched without a context: headless, like the JVM tests.
    engine::Renderer* headless = Director::sharedDirector()->getRenderer();
    EXPECT_FALSE(headless->drawsPixels());

    // The host's surface comes with a context: the same call now draws with it.
    makeContext();
    harrowdale::nativeInit(1024, 768);
    engine::Renderer* renderer = Director::sharedDirector()->getRenderer();
    ASSERT_TRUE(renderer->drawsPixels());
    EXPECT_STREQ(renderer->getName(), "gles2");
    const Picture before = frame();
    ASSERT_TRUE(before.hasInk(engine::Rect(0, 0, 1024, 768)));

    // Back from the background with a new context: the surface is made again.
    makeContext();
    harrowdale::nativeInit(1024, 768);
    EXPECT_EQ(Director::sharedDirector()->getRenderer(), renderer) << "the game keeps its renderer";
    EXPECT_EQ(frame().bytes(), before.bytes());
    EXPECT_EQ(engine::Director::sharedDirector()->getWinSize().width, 1024) << "nothing else changes";
}

}  // namespace
