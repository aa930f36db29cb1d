/*
 * Keeps a background, a thumb and a joystick as children and copies the stick's offset to the
 * thumb. The setters go through swapChild(), and placeThumb() runs after a thumb or joystick
 * change and on the updates scheduled between onEnter() and onExit().
 */
#include "engine/scene/JoystickHolder.h"

#include "engine/base/Values.h"

namespace engine {

namespace {

constexpr int kBackgroundZ = 0;
constexpr int kThumbZ = 1;
constexpr int kJoystickZ = 2;

// Puts `node` in `slot`'s place among the holder's children, at the origin.
template <typename T>
void swapChild(Node* holder, RefPtr<T>& slot, T* node, int zOrder) {
    if (slot.get() == node) return;
    // A previous node that has since moved to another parent is left there.
    if (slot && slot->getParent() == holder) holder->removeChild(slot.get(), true);
    // The slot takes its reference before the node leaves its old parent, which may have held the
    // last one.
    slot = node;
    if (!node) return;
    if (node->getParent()) node->removeFromParentAndCleanup(false);
    node->setPosition(Point());
    holder->addChild(node, zOrder);
}

}  // namespace

JoystickHolder* JoystickHolder::create() { return createAutoreleased<JoystickHolder>(); }

bool JoystickHolder::init() {
    if (!Layer::init()) return false;
    setContentSize(Size());
    return true;
}

void JoystickHolder::setBackgroundSprite(Sprite* sprite) { swapChild(this, background_, sprite, kBackgroundZ); }

void JoystickHolder::setThumbSprite(Sprite* sprite) {
    // swapChild() leaves the new thumb at the origin, so a stick that is already held needs
    // placeThumb() straight after.
    swapChild(this, thumb_, sprite, kThumbZ);
    placeThumb();
}

void JoystickHolder::setJoystick(Joystick* joystick) {
    swapChild(this, joystick_, joystick, kJoystickZ);
    placeThumb();
}

void JoystickHolder::onEnter() {
    Layer::onEnter();
    scheduleUpdate();
}

void JoystickHolder::onExit() {
    unscheduleUpdate();
    Layer::onExit();
}

void JoystickHolder::update(float) { placeThumb(); }

void JoystickHolder::placeThumb() {
    // Thumb and joystick both sit at the holder's origin, so the offset serves as a position
    // without conversion.
    if (thumb_) thumb_->setPosition(joystick_ ? joystick_->getStickPosition() : Point());
}

void JoystickHolder::describeState(Dictionary* state) const {
    Layer::describeState(state);
    state->setObject(Boolean::create(isActive()), "active");
    const Point velocity = getVelocity();
    state->setObject(numberList({velocity.x, velocity.y}), "velocity");
}

}  // namespace engine
