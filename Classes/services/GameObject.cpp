/*
 * Creates arena sprites without a picture and works out their reduced hit boxes from boundingBox()
 * anew on each call, keeping no copy.
 */
#include "Classes/services/GameObject.h"

#include "engine/scene/Director.h"
#include "engine/services/Log.h"

namespace {

constexpr float kHitWidthFactor = 0.35f;
constexpr float kHitHeightFactor = 0.45f;
constexpr float kWorldBoxFactor = 0.8f;

}  // namespace

GameObject::~GameObject() = default;

GameObject* GameObject::create() {
    auto* object = new GameObject();
    if (!object->init()) {
        delete object;
        return nullptr;
    }
    // The caller gets no ownership: it must add the object to a parent or retain it to keep it.
    object->autorelease();
    return object;
}

bool GameObject::init() {
    if (!Sprite::init()) return false;
    engine::log("GameObject init");
    screenSize = engine::Director::sharedDirector()->getWinSize();
    gameObjectType = kObjectTypeNone;
    return true;
}

void GameObject::updateStateWithDeltaTime(float, engine::Array*) {}

engine::Rect GameObject::adjustedBoundingBox() const {
    const engine::Rect box = boundingBox();
    // A box of 100 by 200 gives 35 by 90; the cut comes off the right and the top.
    return engine::Rect(box.origin, engine::Size(box.size.width * kHitWidthFactor, box.size.height * kHitHeightFactor));
}

engine::Rect GameObject::adjustedBoundingBoxWorldCordinates() const {
    const engine::Rect box = boundingBox();
    const engine::Point origin = getParent() ? getParent()->convertToWorldSpace(box.origin) : box.origin;
    return engine::Rect(origin, box.size * kWorldBoxFactor);
}
