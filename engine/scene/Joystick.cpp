/*
 * Turns one finger's touch into a thumb offset and a velocity. The touch callbacks funnel into two
 * private steps: follow() derives stickPosition_ and velocity_ from an offset, and letGo() zeroes
 * both and clears active_. touchId_ has meaning only while active_ is true, and follow() relies on
 * radius_ and deadRadius_ being set beforehand.
 */
#include "engine/scene/Joystick.h"

#include <algorithm>

#include "engine/base/Values.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine {

Joystick* Joystick::create(const Rect& rect) {
    auto* joystick = new Joystick();
    if (!joystick->initWithRect(rect)) {
        joystick->release();
        return nullptr;
    }
    return static_cast<Joystick*>(joystick->autorelease());
}

bool Joystick::initWithRect(const Rect& rect) {
    if (!Layer::init()) return false;
    setContentSize(rect.size);
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(Point(0.5f, 0.5f));
    radius_ = std::max(0.f, rect.size.width / 2.f);
    deadRadius_ = radius_ * kDefaultDeadZone;
    swallows_ = false;
    letGo();
    // Registration reads the priority and swallows_, so both are set before touches are enabled.
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kDefaultTouchPriority);
    setTouchEnabled(true);
    return true;
}

void Joystick::setJoystickRadius(float radius) {
    // A radius of 50 with a dead radius of 10 gives 0.2, so a new radius of 100 makes the dead
    // radius 20. A zero radius holds no fraction, so growing from it starts again at the default.
    const float fraction = radius_ > 0.f ? deadRadius_ / radius_ : kDefaultDeadZone;
    radius_ = std::max(0.f, radius);
    deadRadius_ = radius_ * fraction;
    if (active_) follow(stickPosition_);
}

void Joystick::setDeadRadius(float deadRadius) {
    deadRadius_ = std::clamp(deadRadius, 0.f, radius_);
    if (active_) follow(stickPosition_);
}

void Joystick::setSwallowsTouches(bool swallows) {
    if (swallows_ == swallows) return;
    swallows_ = swallows;
    reregisterTouches();
}

void Joystick::registerWithTouchDispatcher() {
    TouchDispatcher::shared().addTargetedDelegate(this, getTouchPriority(), swallows_);
}

Point Joystick::offsetOf(const Touch* touch) const { return convertToNodeSpaceAR(touch->getLocation()); }

bool Joystick::onTouchBegan(Touch* touch) {
    // The active_ test turns a second finger away, so touchId_ is not overwritten while the first
    // one holds the stick.
    if (active_ || !touch || !isRunning() || radius_ <= 0.f || !isVisibleWithAncestors()) return false;
    const Point offset = offsetOf(touch);
    if (offset.length() > radius_) return false;
    active_ = true;
    touchId_ = touch->getId();
    follow(offset);
    return true;
}

void Joystick::onTouchMoved(Touch* touch) {
    // touchId_ keeps its last value after letGo(), so matching the id alone would not be enough.
    if (active_ && touch && touch->getId() == touchId_) follow(offsetOf(touch));
}

void Joystick::onTouchEnded(Touch* touch) {
    if (touch && touch->getId() == touchId_) letGo();
}

void Joystick::onTouchCancelled(Touch* touch) { onTouchEnded(touch); }

void Joystick::onExit() {
    letGo();
    Layer::onExit();
}

void Joystick::follow(const Point& offset) {
    const float length = offset.length();
    // With radius 50, the offset (60, 80) has length 100 and becomes (30, 40), for a velocity of
    // (0.6, 0.8). The divisor is nonzero even for a zero radius, because this branch needs a
    // length above the radius.
    stickPosition_ = length > radius_ ? offset * (radius_ / length) : offset;
    // The dead zone silences only the velocity; the thumb still moves inside it.
    if (length < deadRadius_ || radius_ <= 0.f) {
        velocity_ = Point();
        return;
    }
    // Rounding may carry a clamped offset a hair past the radius.
    velocity_ =
        Point(std::clamp(stickPosition_.x / radius_, -1.f, 1.f), std::clamp(stickPosition_.y / radius_, -1.f, 1.f));
}

void Joystick::letGo() {
    active_ = false;
    stickPosition_ = Point();
    velocity_ = Point();
}

void Joystick::describeState(Dictionary* state) const {
    Layer::describeState(state);
    state->setObject(Boolean::create(active_), "active");
    state->setObject(numberList({velocity_.x, velocity_.y}), "velocity");
    state->setObject(numberList({stickPosition_.x, stickPosition_.y}), "stick");
    state->setObject(Number::create(radius_), "radius");
}

}  // namespace engine
