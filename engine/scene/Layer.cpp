/*
 * Keeps a layer's touch and keypad registrations in step with its settings and with the running
 * scene. The setters store the new value first and go to the shared dispatchers only while the
 * layer runs; for a stopped layer, onEnter registers later from the stored values. Mode and
 * priority take effect at registration, so changing either on a running layer removes its delegate
 * and adds it again.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace engine {

Layer::~Layer() {
    // Never leave a dangling handler behind, whatever the path to here.
    TouchDispatcher::shared().removeDelegate(this);
    KeypadDispatcher::shared().removeDelegate(this);
}

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
    if (!Node::init()) return false;
    setContentSize(Director::sharedDirector()->getWinSize());
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    // A stopped layer only keeps the flag: onEnter reads it and registers then.
    if (!running_) return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        TouchDispatcher::shared().removeDelegate(this);
    }
}

void Layer::setTouchMode(TouchMode mode) {
    if (touchMode_ == mode) return;
    touchMode_ = mode;
    reregisterTouches();
}

void Layer::setTouchPriority(int priority) {
    if (touchPriority_ == priority) return;
    touchPriority_ = priority;
    reregisterTouches();
}

void Layer::reregisterTouches() {
    // A layer that is stopped or has touch disabled must not be added here, or it would be
    // registered against its own settings.
    if (!touchEnabled_ || !running_) return;
    TouchDispatcher::shared().removeDelegate(this);
    registerWithTouchDispatcher();
}

void Layer::registerWithTouchDispatcher() {
    TouchDispatcher& dispatcher = TouchDispatcher::shared();
    if (touchMode_ == TouchMode::AllAtOnce) {
        dispatcher.addStandardDelegate(this, touchPriority_);
    } else {
        dispatcher.addTargetedDelegate(this, touchPriority_, true);
    }
}

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) return;
    keypadEnabled_ = enabled;
    // As with touch, onEnter picks the flag up later.
    if (!running_) return;
    if (enabled) {
        KeypadDispatcher::shared().addDelegate(this);
    } else {
        KeypadDispatcher::shared().removeDelegate(this);
    }
}

bool Layer::onTouchBegan(Touch*) { return false; }

void Layer::onEnter() {
    // Before the children, so a layer's handlers come before those of the
    // layers it holds when their priorities are equal.
    if (touchEnabled_) registerWithTouchDispatcher();
    if (keypadEnabled_) KeypadDispatcher::shared().addDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    // Removed whatever the flags say, before the base class handles the exit.
    TouchDispatcher::shared().removeDelegate(this);
    KeypadDispatcher::shared().removeDelegate(this);
    Node::onExit();
}

}  // namespace engine
