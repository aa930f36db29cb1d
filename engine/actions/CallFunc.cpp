/*
 * Creates autoreleased actions that run a stored callback on update; create goes through
 * createWithOwner with no owner, and an empty callback is skipped.
 */
#include "engine/actions/CallFunc.h"

#include <utility>

namespace engine {

CallFunc* CallFunc::create(Callback callback) { return createWithOwner(std::move(callback), nullptr); }

CallFunc* CallFunc::createWithOwner(Callback callback, Ref* owner) {
    CallFunc* action = new CallFunc();
    action->callback_ = std::move(callback);
    action->owner_ = owner;
    return static_cast<CallFunc*>(action->autorelease());
}

void CallFunc::update(float) {
    if (callback_) callback_();
}

}  // namespace engine
