/*
 * Delivers touch events to registered delegates, targeted ones first and standard ones after.
 * dispatch() matches the event against active_, takes a snapshot of the live handlers and offers
 * the touches in priority order. A targeted delegate claims a touch when it begins and then hears
 * the rest of it; if it swallows, later handlers do not get that touch. Callbacks may register,
 * remove or dispatch again: while dispatching_ is above zero, changes to the handler lists wait in
 * pending_, so the Handler pointers of a running dispatch stay valid.
 */
#include "engine/scene/TouchDispatcher.h"

#include <algorithm>

namespace engine {

namespace {

// Keeps the delegates' owners alive while a dispatch runs.
class OwnerGuard {
public:
    void hold(Ref* owner) {
        // A delegate may have no owner, and then nothing is held for it.
        if (owner) owners_.emplace_back(owner);
    }

private:
    std::vector<RefPtr<Ref>> owners_;
};

bool claimsId(const std::vector<int>& claims, int id) {
    return std::find(claims.begin(), claims.end(), id) != claims.end();
}

}  // namespace

TouchDispatcher& TouchDispatcher::shared() {
    static TouchDispatcher dispatcher;
    return dispatcher;
}

// ---- registration -------------------------------------------------------------

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (!delegate) return;
    Change change{Change::Kind::AddTargeted};
    change.delegate = delegate;
    change.targeted = delegate;
    change.priority = priority;
    change.swallows = swallowsTouches;
    // A delegate added from a callback joins the list once the outermost dispatch has ended, so it
    // does not hear the current event.
    if (dispatching_ > 0) {
        pending_.push_back(change);
    } else {
        apply(change);
    }
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority) {
    if (!delegate) return;
    Change change{Change::Kind::AddStandard};
    change.delegate = delegate;
    change.standard = delegate;
    change.priority = priority;
    if (dispatching_ > 0) {
        pending_.push_back(change);
    } else {
        apply(change);
    }
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    if (!delegate) return;
    if (dispatching_ > 0) {
        // Silenced now, dropped when the dispatch ends.
        for (HandlerList* list : {&targeted_, &standard_}) {
            // The handler stays in its list because a running dispatch may hold a pointer to it;
            // alive = false is what stops further callbacks.
            if (Handler* h = find(*list, delegate)) h->alive = false;
        }
        Change change{Change::Kind::Remove};
        change.delegate = delegate;
        // Queued even when no handler was found, since an add from the same dispatch may be
        // waiting. The queue keeps its order: add then remove ends unregistered, remove then add
        // ends with a new handler.
        pending_.push_back(change);
    } else {
        apply({Change::Kind::Remove, delegate});
    }
}

void TouchDispatcher::removeAllDelegates() {
    if (dispatching_ > 0) {
        for (HandlerList* list : {&targeted_, &standard_}) {
            for (auto& h : *list) h->alive = false;
        }
        pending_.push_back({Change::Kind::RemoveAll});
    } else {
        apply({Change::Kind::RemoveAll});
    }
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
    if (!delegate) return;
    Change change{Change::Kind::SetPriority};
    change.delegate = delegate;
    change.priority = priority;
    if (dispatching_ > 0) {
        pending_.push_back(change);
    } else {
        apply(change);
    }
}

// False as soon as the delegate is removed, even in the middle of a dispatch; an add that is still
// queued does not count yet.
bool TouchDispatcher::isTargetedDelegate(const TouchDelegate* delegate) const {
    const Handler* h = find(targeted_, delegate);
    return h && h->alive;
}

bool TouchDispatcher::isStandardDelegate(const TouchDelegate* delegate) const {
    const Handler* h = find(standard_, delegate);
    return h && h->alive;
}

// The targeted list wins when a delegate is in both. 0 is also an ordinary priority, so it does
// not tell that a delegate is unregistered.
int TouchDispatcher::getPriority(const TouchDelegate* delegate) const {
    if (const Handler* h = find(targeted_, delegate)) return h->priority;
    if (const Handler* h = find(standard_, delegate)) return h->priority;
    return 0;
}

TouchDispatcher::Handler* TouchDispatcher::find(const HandlerList& list, const TouchDelegate* delegate) {
    for (const auto& h : list) {
        if (h->delegate == delegate) return h.get();
    }
    return nullptr;
}

// Takes ownership of the handler. Lower priority numbers come first, and equal ones follow the
// order of registration. Since order never changes, a handler registered first with priority 0 and
// then moved to 5 goes before one that was registered second with 5.
void TouchDispatcher::insertSorted(HandlerList& list, Handler* handler) {
    auto pos = std::upper_bound(list.begin(), list.end(), handler, [](const Handler* a, const auto& b) {
        return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
    });
    list.insert(pos, std::unique_ptr<Handler>(handler));
}

void TouchDispatcher::removeFrom(HandlerList& list, TouchDelegate* delegate) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& h) { return h->delegate == delegate; }),
               list.end());
}

void TouchDispatcher::apply(const Change& change) {
    switch (change.kind) {
        case Change::Kind::AddTargeted:
        case Change::Kind::AddStandard: {
            const bool isTargeted = change.kind == Change::Kind::AddTargeted;
            HandlerList& list = isTargeted ? targeted_ : standard_;
            // A second add to the same list is ignored, and the first priority and swallow setting
            // stay.
            if (find(list, change.delegate)) return;
            auto* h = new Handler();
            h->delegate = change.delegate;
            h->targeted = change.targeted;
            h->standard = change.standard;
            h->priority = change.priority;
            h->swallows = change.swallows;
            h->order = nextOrder_++;
            insertSorted(list, h);
            return;
        }
        case Change::Kind::Remove:
            removeFrom(targeted_, change.delegate);
            removeFrom(standard_, change.delegate);
            return;
        case Change::Kind::RemoveAll:
            targeted_.clear();
            standard_.clear();
            return;
        case Change::Kind::SetPriority:
            for (HandlerList* list : {&targeted_, &standard_}) {
                auto it = std::find_if(list->begin(), list->end(),
                                       [&](const auto& h) { return h->delegate == change.delegate; });
                if (it == list->end() || (*it)->priority == change.priority) continue;
                // The handler itself is moved rather than made anew, so its claims and its order
                // survive. release() leaves an empty slot, which must be erased before the sorted
                // insert searches the list, as the comparison reads every handler it meets.
                Handler* h = it->release();
                list->erase(it);
                h->priority = change.priority;
                insertSorted(*list, h);
            }
            return;
    }
}

void TouchDispatcher::applyPendingChanges() {
    std::vector<Change> changes;
    changes.swap(pending_);
    for (const Change& change : changes) apply(change);
}

// Inside a dispatch the handlers are only silenced, and the queued RemoveAll also wipes adds
// queued before it. With active_ emptied, later moves and ends of fingers still down are ignored
// as unknown.
void TouchDispatcher::reset() {
    for (HandlerList* list : {&targeted_, &standard_}) {
        for (auto& h : *list) h->alive = false;
    }
    if (dispatching_ > 0) {
        pending_.push_back({Change::Kind::RemoveAll});
    } else {
        pending_.clear();
        targeted_.clear();
        standard_.clear();
    }
    active_.clear();
    dispatchEvents_ = true;
}

// ---- events -------------------------------------------------------------------

void TouchDispatcher::touchesBegan(const std::vector<Touch*>& touches) { dispatch(touches, Phase::Began); }

void TouchDispatcher::touchesMoved(const std::vector<Touch*>& touches) { dispatch(touches, Phase::Moved); }

void TouchDispatcher::touchesEnded(const std::vector<Touch*>& touches) { dispatch(touches, Phase::Ended); }

void TouchDispatcher::touchesCancelled(const std::vector<Touch*>& touches) { dispatch(touches, Phase::Cancelled); }

Touch* TouchDispatcher::activeTouch(int id) const {
    auto it = active_.find(id);
    return it == active_.end() ? nullptr : it->second.get();
}

bool TouchDispatcher::hasClaim(const TargetedTouchDelegate* delegate, const Touch* touch) const {
    if (!delegate || !touch) return false;
    const Handler* h = find(targeted_, delegate);
    return h && h->alive && claimsId(h->claims, touch->getId());
}

// Takes one delegate's claim away and tells it the touch was cancelled. The touch stays active, so
// other claimers go on hearing it, and this delegate no longer swallows its later events.
void TouchDispatcher::cancelTouch(Touch* touch, TargetedTouchDelegate* delegate) {
    if (!hasClaim(delegate, touch)) return;
    Handler* h = find(targeted_, delegate);
    const int id = touch->getId();
    // Dropped before the callback, so a nested cancelTouch() for the same touch finds no claim and
    // the delegate is told once.
    h->claims.erase(std::remove(h->claims.begin(), h->claims.end(), id), h->claims.end());
    const RefPtr<Ref> owner(delegate->touchOwner());
    const RefPtr<Touch> held(touch);
    delegate->onTouchCancelled(touch);
}

// Claims are kept by id, so one left behind would match a later touch that uses the same number.
void TouchDispatcher::dropClaims(int touchId) {
    for (auto& h : targeted_) {
        h->claims.erase(std::remove(h->claims.begin(), h->claims.end(), touchId), h->claims.end());
    }
}

void TouchDispatcher::dispatch(const std::vector<Touch*>& touches, Phase phase) {
    // The touches of this event that the dispatcher follows, held for the call.
    std::vector<RefPtr<Touch>> set;
    for (Touch* touch : touches) {
        if (!touch) continue;
        const int id = touch->getId();
        if (phase == Phase::Began) {
            auto stale = active_.find(id);
            if (stale != active_.end()) {
                // Its end was lost: its claimers hear it was cancelled.
                RefPtr<Touch> old = stale->second;
                // The nested dispatch erases the entry from active_, so old keeps the touch alive
                // and stale must not be used afterwards.
                dispatch({old.get()}, Phase::Cancelled);
            }
            // One that begins while dispatch is off is ignored to its end.
            if (!dispatchEvents_) continue;
            active_[id] = touch;
        } else {
            auto it = active_.find(id);
            // The object must match as well as the id: an event for a touch that was since
            // replaced must not move or end the new one.
            if (it == active_.end() || it->second != touch) continue;
        }
        set.emplace_back(touch);
    }
    const bool ending = phase == Phase::Ended || phase == Phase::Cancelled;
    auto finishTouches = [&] {
        if (!ending) return;
        for (const RefPtr<Touch>& touch : set) {
            const int id = touch->getId();
            dropClaims(id);
            auto it = active_.find(id);
            // A callback may have begun a new touch with this id in the meantime, and its entry
            // has to stay.
            if (it != active_.end() && it->second == touch) active_.erase(it);
        }
    };
    if (set.empty()) return;
    if (!dispatchEvents_) {
        // With dispatch off nobody is called, but ended touches still lose their claims and their
        // active_ entries.
        finishTouches();
        return;
    }

    // A counter rather than a flag, because a callback can start another dispatch; only the
    // outermost one may change the lists.
    ++dispatching_;
    OwnerGuard owners;
    std::vector<Handler*> targeted;
    std::vector<Handler*> standard;
    for (auto& h : targeted_) {
        if (!h->alive) continue;
        // Held up front for every live handler, so a delegate whose owner is let go by an earlier
        // callback still exists when its turn comes.
        owners.hold(h->delegate->touchOwner());
        targeted.push_back(h.get());
    }
    for (auto& h : standard_) {
        if (!h->alive) continue;
        owners.hold(h->delegate->touchOwner());
        standard.push_back(h.get());
    }

    std::vector<RefPtr<Touch>> remaining = set;
    for (Handler* h : targeted) {
        if (remaining.empty()) break;
        // Checked again here, as an earlier callback may have removed this handler after the
        // snapshot was taken.
        if (h->alive) deliverTargeted(h, remaining, phase);
    }
    if (!remaining.empty()) {
        std::vector<Touch*> left;
        for (const RefPtr<Touch>& touch : remaining) left.push_back(touch.get());
        for (Handler* h : standard) {
            if (h->alive) deliverStandard(h, left, phase);
        }
    }

    // Runs after the last callback, so activeTouch() still finds an ending touch while delegates
    // are being told about it.
    finishTouches();
    if (--dispatching_ == 0) applyPendingChanges();
}

void TouchDispatcher::deliverTargeted(Handler* h, std::vector<RefPtr<Touch>>& remaining, Phase phase) {
    // A copy to walk over, because swallowing erases from remaining inside the loop.
    const std::vector<RefPtr<Touch>> offered = remaining;
    for (const RefPtr<Touch>& touch : offered) {
        if (!h->alive) return;
        const int id = touch->getId();
        bool claimed = false;
        if (phase == Phase::Began) {
            claimed = h->targeted->onTouchBegan(touch.get());
            // A delegate removed during its own onTouchBegan() records no claim, though a
            // swallowing one still keeps this touch from the later handlers.
            if (claimed && h->alive) h->claims.push_back(id);
        } else if (claimsId(h->claims, id)) {
            claimed = true;
            if (phase == Phase::Moved) {
                h->targeted->onTouchMoved(touch.get());
            } else {
                // Dropped before the last callback, so hasClaim() is already false inside it and
                // cancelTouch() does nothing.
                h->claims.erase(std::remove(h->claims.begin(), h->claims.end(), id), h->claims.end());
                if (phase == Phase::Ended) {
                    h->targeted->onTouchEnded(touch.get());
                } else {
                    h->targeted->onTouchCancelled(touch.get());
                }
            }
        }
        // With touches 1 and 2 offered, a swallowing delegate that claims 1 leaves only 2 for the
        // handlers after it. Without swallowing both go on, and several delegates can claim the
        // same touch.
        if (claimed && h->swallows) {
            remaining.erase(std::find(remaining.begin(), remaining.end(), touch));
        }
    }
}

// Standard delegates make no claims: each gets all the touches left over from the targeted ones in
// a single call.
void TouchDispatcher::deliverStandard(Handler* h, const std::vector<Touch*>& touches, Phase phase) {
    switch (phase) {
        case Phase::Began:
            h->standard->onTouchesBegan(touches);
            break;
        case Phase::Moved:
            h->standard->onTouchesMoved(touches);
            break;
        case Phase::Ended:
            h->standard->onTouchesEnded(touches);
            break;
        case Phase::Cancelled:
            h->standard->onTouchesCancelled(touches);
            break;
    }
}

}  // namespace engine
