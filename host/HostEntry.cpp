#include "host/HostEntry.h"

#include <memory>

#include "Classes/services/AppDelegate.h"
#include "engine/base/Geometry.h"
#include "engine/render/GlesRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextInputDispatcher.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/JniAudioOutput.h"
#include "engine/services/JniKeyboard.h"
#include "engine/services/JniSupport.h"
#include "host/HostNames.h"

namespace harrowdale {

namespace {

// Draws with OpenGL ES when the host's context is current on this thread, and
// stays headless when none is (the JVM tests). A renderer that draws already
// is told that the context may be a new one.
void drawWithCurrentContext(engine::Director* director) {
    if (!engine::GlesRenderer::isContextCurrent()) return;
    engine::Renderer* renderer = director->getRenderer();
    if (renderer->drawsPixels()) {
        renderer->contextRecreated();
        return;
    }
    if (auto gles = engine::GlesRenderer::createForCurrentContext()) director->setRenderer(std::move(gles));
}

}  // namespace

jint onLoad(JavaVM* vm) {
    if (vm) {
        engine::JniSupport::setJavaVM(vm);
        // Typing goes through the host's own input field, sound through its players.
        engine::TextInputDispatcher::shared().setKeyboard(std::make_unique<engine::JniKeyboard>(kHostActivityClass));
        engine::AudioEngine::sharedEngine()->setOutput(std::make_unique<engine::JniAudioOutput>(kHostSoundClass));
    }
    return kJniVersion;
}

void nativeInit(int width, int height) {
    engine::Director* director = engine::Director::sharedDirector();
    drawWithCurrentContext(director);
    if (director->hasView()) return;
    director->setWinSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
    // The application object lives as long as the process.
    static AppDelegate* const application = new AppDelegate();
    application->run();
}

}  // namespace harrowdale
