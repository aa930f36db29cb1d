#include "host/HostNatives.h"

#include "Classes/services/GameManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextInputDispatcher.h"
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

void onTextInputChanged(const std::string& text) {
    engine::MainThreadQueue::shared().post([text] { engine::TextInputDispatcher::shared().replaceText(text); });
}

void onTextInputReturn() {
    engine::MainThreadQueue::shared().post([] { engine::TextInputDispatcher::shared().pressReturn(); });
}

void onTextInputClosed() {
    engine::MainThreadQueue::shared().post([] { engine::TextInputDispatcher::shared().keyboardClosed(); });
}

void renderFrame() {
    engine::Director* director = engine::Director::sharedDirector();
    director->mainLoop(static_cast<float>(director->getAnimationInterval()));
}

}  // namespace harrowdale
