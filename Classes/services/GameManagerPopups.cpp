#include "Classes/services/GameManager.h"

#include "Classes/services/GameGlobals.h"
#include "Classes/services/PopUpMessageLayer.h"
#include "engine/base/String.h"
#include "engine/scene/Node.h"

namespace {

// Above everything a screen adds.
constexpr int kPopUpZOrder = 200000;

}  // namespace

void GameManager::presentPopUp(PopUpMessageLayer* popUp, engine::Node* parent) {
    popUp->retain();
    popUpLayer = popUp;
    popUp->setPosition(engine::Point(0, 0));
    popUp->setContentSize(parent->getContentSize());
    parent->addChild(popUp, kPopUpZOrder);
    popUpMenuDisplayed = 1;
}

void GameManager::showPopUp(MessagePopUpTypes, engine::Node* parent, engine::String* message, engine::String* title) {
    // Nothing to show it on (no screen built yet): no popup, so no flag that
    // would leave the back key dead.
    if (!parent) return;
    hidePopUp();
    PopUpMessageLayer* popUp = PopUpMessageLayer::create();
    if (!popUp) return;
    popUp->setText(message, title);
    presentPopUp(popUp, parent);
}

void GameManager::showPopUpQuit() {
    engine::Node* scene = getCurrentSceneOpen();
    // No scene open yet: nothing to show it on, as in showPopUp.
    if (!scene) return;
    hidePopUp();
    PopUpMessageLayer* popUp = PopUpMessageLayer::createForQuit();
    if (!popUp) return;
    presentPopUp(popUp, scene);
}

void GameManager::hidePopUp() {
    popUpMenuDisplayed = 0;
    if (!popUpLayer) return;
    // Forgotten first, so the layer leaving the stage below finds nothing to hide.
    PopUpMessageLayer* popUp = popUpLayer;
    popUpLayer = nullptr;
    popUp->removeAllChildren();
    popUp->removeFromParentAndCleanup(true);
    popUp->release();
}
