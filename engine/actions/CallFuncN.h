#pragma once

#include <functional>
#include <type_traits>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Calls a function with the node the action runs on, once, at its moment in a
// sequence (or on the first step when run on its own). The function may stop
// the action that runs it, remove the node from the tree or drop the last
// reference to it.
class CallFuncN : public ActionInstant {
public:
    using Callback = std::function<void(Node*)>;

    static CallFuncN* create(Callback callback);
    // Calls target->method(node). A target that is a Ref is kept alive for as
    // long as the action exists, so an endless action calling back into its own
    // node holds the node until it is stopped (clean-up on removal does that).
    template <typename T, typename M>
    static CallFuncN* create(T* target, void (M::*method)(Node*)) {
        static_assert(std::is_base_of_v<M, T>, "the method must belong to the target's class");
        Ref* owner = nullptr;
        if constexpr (std::is_base_of_v<Ref, T>) owner = target;
        return createWithOwner([target, method](Node* node) { (target->*method)(node); }, owner);
    }

    void update(float time) override;

protected:
    CallFuncN() = default;

private:
    static CallFuncN* createWithOwner(Callback callback, Ref* owner);

    Callback callback_;
    RefPtr<Ref> owner_;
};

}  // namespace engine
