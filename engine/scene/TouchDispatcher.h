#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Touch.h"

namespace engine {

// Something that takes touches. The owner is kept alive while a dispatch runs.
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    virtual Ref* touchOwner() = 0;
};

// Sees one touch at a time and claims the ones it wants.
class TargetedTouchDelegate : public virtual TouchDelegate {
public:
    // True claims the touch: its moved, ended and cancelled events then come here.
    virtual bool onTouchBegan(Touch* touch) = 0;
    virtual void onTouchMoved(Touch*) {}
    virtual void onTouchEnded(Touch*) {}
    virtual void onTouchCancelled(Touch*) {}
};

// Sees the whole set of touches of each event.
class StandardTouchDelegate : public virtual TouchDelegate {
public:
    virtual void onTouchesBegan(const std::vector<Touch*>&) {}
    virtual void onTouchesMoved(const std::vector<Touch*>&) {}
    virtual void onTouchesEnded(const std::vector<Touch*>&) {}
    virtual void onTouchesCancelled(const std::vector<Touch*>&) {}
};

// Hands the touch events of the window to the registered delegates.
//
// Targeted delegates come first, by priority (lower value first; equal
// priorities in registration order). Each one is offered every touch that
// begins; the ones it claims send it their later events. A claim by a delegate
// that swallows takes the touch out of the set for every later targeted
// delegate and for all standard ones. The standard delegates then get what is
// left of the set, by priority.
//
// A touch is active from its began event to its ended or cancelled one; events
// for touches that are not active are dropped. A touch that begins with the id
// of an active one first cancels the stale one.
//
// Delegates added, removed or re-prioritised during a dispatch take effect when
// it ends, except that a removed delegate gets nothing more at once. While
// dispatch is off no delegate is called: a touch that begins then is ignored
// to its end, and the claims on touches that end then are dropped.
//
// A delegate may be registered both as a targeted and as a standard one;
// adding one again as the same kind is ignored. Main thread only.
class TouchDispatcher {
public:
    static TouchDispatcher& shared();

    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
    // Removes the delegate from both kinds.
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(int priority, TouchDelegate* delegate);

    bool isTargetedDelegate(const TouchDelegate* delegate) const;
    bool isStandardDelegate(const TouchDelegate* delegate) const;
    // The registered priority (of the targeted registration when it has both), 0 if none.
    int getPriority(const TouchDelegate* delegate) const;

    void setDispatchEvents(bool on) { dispatchEvents_ = on; }
    bool isDispatchEvents() const { return dispatchEvents_; }

    void touchesBegan(const std::vector<Touch*>& touches);
    void touchesMoved(const std::vector<Touch*>& touches);
    void touchesEnded(const std::vector<Touch*>& touches);
    void touchesCancelled(const std::vector<Touch*>& touches);

    // Takes a touch away from a targeted delegate that claimed it, as when a
    // scroll view starts dragging under a button: the delegate hears the touch
    // cancelled at once and nothing more of it. A delegate without that claim
    // hears nothing. Other claims on the touch stay.
    void cancelTouch(Touch* touch, TargetedTouchDelegate* delegate);
    // Whether the delegate has claimed the touch as a targeted one.
    bool hasClaim(const TargetedTouchDelegate* delegate, const Touch* touch) const;

    // The touch with this id that is down, or null.
    Touch* activeTouch(int id) const;
    std::size_t activeTouchCount() const { return active_.size(); }

    // No delegates, no active touches, dispatch on (tests, a fresh start).
    void reset();

private:
    enum class Phase { Began, Moved, Ended, Cancelled };

    struct Handler {
        TouchDelegate* delegate = nullptr;
        TargetedTouchDelegate* targeted = nullptr;  // set for a targeted handler
        StandardTouchDelegate* standard = nullptr;  // set for a standard handler
        int priority = 0;
        bool swallows = false;
        unsigned long long order = 0;
        std::vector<int> claims;  // ids of the touches claimed
        bool alive = true;
    };
    using HandlerList = std::vector<std::unique_ptr<Handler>>;

    // A change asked for during a dispatch.
    struct Change {
        enum class Kind { AddTargeted, AddStandard, Remove, RemoveAll, SetPriority } kind;
        TouchDelegate* delegate = nullptr;
        TargetedTouchDelegate* targeted = nullptr;
        StandardTouchDelegate* standard = nullptr;
        int priority = 0;
        bool swallows = false;
    };

    TouchDispatcher() = default;

    void apply(const Change& change);
    void insertSorted(HandlerList& list, Handler* handler);
    static Handler* find(const HandlerList& list, const TouchDelegate* delegate);
    void removeFrom(HandlerList& list, TouchDelegate* delegate);
    void dispatch(const std::vector<Touch*>& touches, Phase phase);
    void deliverTargeted(Handler* handler, std::vector<RefPtr<Touch>>& remaining, Phase phase);
    void deliverStandard(Handler* handler, const std::vector<Touch*>& touches, Phase phase);
    void dropClaims(int touchId);
    void applyPendingChanges();

    HandlerList targeted_;
    HandlerList standard_;
    std::vector<Change> pending_;
    std::map<int, RefPtr<Touch>> active_;
    unsigned long long nextOrder_ = 0;
    int dispatching_ = 0;
    bool dispatchEvents_ = true;
};

}  // namespace engine
