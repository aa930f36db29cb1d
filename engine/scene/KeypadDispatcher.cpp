/*
 * Passes key presses to a list of delegates that may change while a press is being handed out.
 * Removal clears an entry's alive flag, and compact() erases dead entries only once dispatching_
 * is back at zero, so indexes stay valid throughout a walk.
 */
#include "engine/scene/KeypadDispatcher.h"

#include <algorithm>

#include "engine/base/RefPtr.h"

namespace engine {

KeypadDispatcher& KeypadDispatcher::shared() {
    static KeypadDispatcher dispatcher;
    return dispatcher;
}

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    if (!delegate || isDelegate(delegate)) return;
    // Appended: a press under way only walks the entries it started with.
    delegates_.push_back({delegate, true});
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    // A delegate removed and added again during one press has a dead entry and a live one, so the
    // search goes on past the first match.
    for (Entry& e : delegates_) {
        if (e.delegate == delegate) e.alive = false;
    }
    compact();
}

void KeypadDispatcher::removeAllDelegates() {
    for (Entry& e : delegates_) e.alive = false;
    compact();
}

bool KeypadDispatcher::isDelegate(const KeypadDelegate* delegate) const {
    return std::any_of(delegates_.begin(), delegates_.end(),
                       [&](const Entry& e) { return e.alive && e.delegate == delegate; });
}

std::size_t KeypadDispatcher::delegateCount() const {
    return static_cast<std::size_t>(
        std::count_if(delegates_.begin(), delegates_.end(), [](const Entry& e) { return e.alive; }));
}

void KeypadDispatcher::compact() {
    if (dispatching_ > 0) return;
    delegates_.erase(std::remove_if(delegates_.begin(), delegates_.end(), [](const Entry& e) { return !e.alive; }),
                     delegates_.end());
}

void KeypadDispatcher::reset() {
    removeAllDelegates();
    dispatchEvents_ = true;
}

void KeypadDispatcher::dispatchBackClicked() { dispatch(&KeypadDelegate::keyBackClicked); }

void KeypadDispatcher::dispatchMenuClicked() { dispatch(&KeypadDelegate::keyMenuClicked); }

void KeypadDispatcher::dispatch(void (KeypadDelegate::*key)()) {
    // Tested once per press: a handler that switches dispatch off does not stop the press under
    // way.
    if (!dispatchEvents_) return;
    // A count rather than a flag, since a handler may start another press, and the inner one must
    // not erase entries the outer one is still walking.
    ++dispatching_;
    const std::size_t count = delegates_.size();
    // All owners are held before the first handler runs, so one handler cannot cause a later
    // delegate's owner to be destroyed in mid-walk.
    std::vector<RefPtr<Ref>> owners;
    for (std::size_t i = 0; i < count; ++i) {
        if (delegates_[i].alive) owners.emplace_back(delegates_[i].delegate->keypadOwner());
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!delegates_[i].alive) continue;
        // Copied out of the entry first, because a handler that adds a delegate may make the
        // vector reallocate.
        KeypadDelegate* delegate = delegates_[i].delegate;
        (delegate->*key)();
    }
    --dispatching_;
    compact();
    // The owners go last: releasing one may destroy a layer, which unregisters.
}

}  // namespace engine
