#include "host/HostNatives.h"

#include "Classes/services/GameManager.h"
#include "engine/scene/Director.h"
#include "engine/services/MainThreadQueue.h"

namespace harrowdale {

void changePauseStatus(int value) {
    engine::MainThreadQueue::shared().post([value] { GameManager::sharedGameManager()->changePauseStatus(value); });
}

void setGoogleLogInStatus(int value) {
    engine::MainThreadQueue::shared().post([value] { GameManager::sharedGameManager()->setGoogleLogInStatus(value); });
}

void onShareResult(int code) {
    engine::MainThreadQueue::shared().post([code] { GameManager::sharedGameManager()->onShareResult(code); });
}

void renderFrame() {
    engine::Director* director = engine::Director::sharedDirector();
    director->mainLoop(static_cast<float>(director->getAnimationInterval()));
}

}  // namespace harrowdale
