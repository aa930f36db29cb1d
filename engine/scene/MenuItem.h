#pragma once

#include <functional>
#include <utility>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {

// Something a Menu can select and activate. It is enabled and unselected at
// first, anchored at its centre, and cascades its colour and opacity to its
// children (its pictures or label).
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create();
    static MenuItem* create(Callback callback);
    // Calls target->method(sender); the target is not retained.
    template <class T, class M>
    static MenuItem* create(T* target, void (M::*method)(Ref*)) {
        return create(bind(target, method));
    }

    bool init() override;
    bool initWithCallback(Callback callback);

    // An empty callback makes activation do nothing.
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    template <class T, class M>
    void setTarget(T* target, void (M::*method)(Ref*)) {
        setCallback(bind(target, method));
    }

    // Calls the callback with this item as the sender, when the item is enabled.
    // The callback may remove the item, or its menu: both stay alive until it returns.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }

    // The content rectangle in the parent's space (the axis-aligned box around it
    // when the item is rotated). Menus hit-test the exact, transformed rectangle.
    Rect rect() const;

    // Adds "enabled" and "selected".
    void describeState(Dictionary* state) const override;

protected:
    MenuItem();
    ~MenuItem() override;

    template <class T, class M>
    static Callback bind(T* target, void (M::*method)(Ref*)) {
        if (!target || !method) return nullptr;
        return [target, method](Ref* sender) { (target->*method)(sender); };
    }

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine
