#pragma once

#include <vector>

namespace engine {

class Ref;

// Hears the device's back and menu keys. The owner is kept alive while a key
// press is dispatched.
class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual Ref* keypadOwner() = 0;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

// Hands each key press to every registered delegate, in registration order.
// A delegate added during a press does not hear that press; one removed during
// a press does not hear it if it has not been reached yet. While dispatch is
// off (during a scene transition) presses are dropped. Main thread only.
class KeypadDispatcher {
public:
    static KeypadDispatcher& shared();

    // Adding a delegate that is registered already is ignored.
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates();
    bool isDelegate(const KeypadDelegate* delegate) const;
    std::size_t delegateCount() const;

    void setDispatchEvents(bool on) { dispatchEvents_ = on; }
    bool isDispatchEvents() const { return dispatchEvents_; }

    void dispatchBackClicked();
    void dispatchMenuClicked();

    // No delegates, dispatch on (tests, a fresh start).
    void reset();

private:
    struct Entry {
        KeypadDelegate* delegate;
        bool alive;
    };

    KeypadDispatcher() = default;

    void dispatch(void (KeypadDelegate::*key)());
    void compact();

    std::vector<Entry> delegates_;
    int dispatching_ = 0;
    bool dispatchEvents_ = true;
};

}  // namespace engine
