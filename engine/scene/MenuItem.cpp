/*
 * Holds the callback and the enabled and selected flags that a Menu drives. selected() and
 * unselected() only record the state here; subclasses override them to show it and call these
 * versions to keep the flag right. activate() leaves the selected flag alone and runs the callback
 * while holding a reference to the item.
 */
#include "engine/scene/MenuItem.h"

#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"

namespace engine {

MenuItem::MenuItem() { setAnchorPoint(Point(0.5f, 0.5f)); }

MenuItem::~MenuItem() = default;

MenuItem* MenuItem::create() { return create(Callback()); }

MenuItem* MenuItem::create(Callback callback) {
    MenuItem* item = new MenuItem();
    if (item->initWithCallback(std::move(callback))) return static_cast<MenuItem*>(item->autorelease());
    item->release();
    return nullptr;
}

bool MenuItem::init() { return initWithCallback(Callback()); }

bool MenuItem::initWithCallback(Callback callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    callback_ = std::move(callback);
    enabled_ = true;
    selected_ = false;
    return true;
}

void MenuItem::activate() {
    // Calling an empty std::function would throw, so an item without a callback stops here.
    if (!enabled_ || !callback_) return;
    RefPtr<MenuItem> keepAlive(this);
    // A copy, so the callback may replace itself while it runs.
    const Callback callback = callback_;
    callback(this);
}

void MenuItem::selected() { selected_ = true; }

void MenuItem::unselected() { selected_ = false; }

void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

Rect MenuItem::rect() const { return boundingBox(); }

void MenuItem::describeState(Dictionary* state) const {
    Node::describeState(state);
    state->setObject(Boolean::create(enabled_), "enabled");
    state->setObject(Boolean::create(selected_), "selected");
}

}  // namespace engine
