/*
 * Creates autoreleased actions that pass their current target to a stored callback on update.
 */
#include "engine/actions/CallFuncN.h"

#include <utility>

namespace engine {

CallFuncN* CallFuncN::create(Callback callback) { return createWithOwner(std::move(callback), nullptr); }

CallFuncN* CallFuncN::createWithOwner(Callback callback, Ref* owner) {
    CallFuncN* action = new CallFuncN();
    action->callback_ = std::move(callback);
    action->owner_ = owner;
    return static_cast<CallFuncN*>(action->autorelease());
}

void CallFuncN::update(float) {
    // Calling an empty std::function would throw, hence the test.
    if (callback_) callback_(target_);
}

}  // namespace engine
