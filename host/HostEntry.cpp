#include "host/HostEntry.h"

#include "Classes/services/AppDelegate.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Director.h"

namespace harrowdale {

int onLoad() { return kJniVersion; }

void nativeInit(int width, int height) {
    engine::Director* director = engine::Director::sharedDirector();
    if (director->hasView()) return;
    director->setWinSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
    director->setViewCreated(true);
    // The application object lives as long as the process.
    static AppDelegate* const application = new AppDelegate();
    application->run();
}

}  // namespace harrowdale
