#pragma once

#include "engine/scene/KeypadDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine {

enum class TouchMode { AllAtOnce, OneByOne };

// A full-window node that can take touches and the back key. Its handlers are
// registered while it is part of the running scene: on entering with touch
// (or keypad) enabled, and at once when enabled while running. Leaving the
// running scene always unregisters both, so a subclass that registers itself
// in another way is covered too.
class Layer : public Node, public TargetedTouchDelegate, public StandardTouchDelegate, public KeypadDelegate {
public:
    static Layer* create();
    // Content size = the window, anchor (0.5, 0.5), the position placing its lower-left corner.
    bool init() override;

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    // AllAtOnce: a standard delegate; OneByOne: a targeted one that swallows
    // what it claims. Both at the touch priority.
    virtual void registerWithTouchDispatcher();

    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    // Stored only: there is no accelerometer input.
    void setAccelerometerEnabled(bool enabled) { accelerometerEnabled_ = enabled; }
    bool isAccelerometerEnabled() const { return accelerometerEnabled_; }

    // Claims nothing.
    bool onTouchBegan(Touch* touch) override;

    Ref* touchOwner() override { return this; }
    Ref* keypadOwner() override { return this; }

    void onEnter() override;
    void onExit() override;

protected:
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
    Layer() = default;
    ~Layer() override;

    // Registers the touch handler again while it is registered, so that a
    // change to how it registers takes effect.
    void reregisterTouches();

private:
    bool touchEnabled_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
    bool keypadEnabled_ = false;
    bool accelerometerEnabled_ = false;
};

}  // namespace engine
