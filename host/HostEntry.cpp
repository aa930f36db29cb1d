#include "host/HostEntry.h"

#include "Classes/services/AppDelegate.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Director.h"
#include "engine/services/JniSupport.h"

namespace harrowdale {

jint onLoad(JavaVM* vm) {
    if (vm) engine::JniSupport::setJavaVM(vm);
    return kJniVersion;
}

void nativeInit(int width, int height) {
    engine::Director* director = engine::Director::sharedDirector();
    if (director->hasView()) return;
    director->setWinSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
    // The application object lives as long as the process.
    static AppDelegate* const application = new AppDelegate();
    application->run();
}

}  // namespace harrowdale
