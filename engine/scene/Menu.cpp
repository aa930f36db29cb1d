/*
 * Follows one touch from start to lift with two states. onTouchBegan picks an item and starts
 * tracking, onTouchMoved shifts the selection as the finger moves, and onTouchEnded or
 * stopTracking goes back to waiting. While tracking, selectedItem_ is null whenever the finger is
 * over no item. Removing the tracked item, clearing the children and leaving the scene all pass
 * through stopTracking first, so the menu does not hold on to an item that has gone.
 */
#include "engine/scene/Menu.h"

#include "engine/base/Values.h"
#include "engine/scene/Director.h"
#include "engine/scene/Touch.h"

namespace engine {

Menu::~Menu() = default;

Menu* Menu::create() { return create({}); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    Menu* menu = new Menu();
    if (!menu->init()) {
        menu->release();
        return nullptr;
    }
    for (MenuItem* item : items) {
        if (item) menu->addChild(item);
    }
    return static_cast<Menu*>(menu->autorelease());
}

Menu* Menu::createWithArray(Array* items) {
    Menu* menu = create();
    if (menu && items) {
        for (Ref* object : *items) {
            // The cast gives null for a null entry or another kind of object, and both are
            // skipped.
            if (auto* item = dynamic_cast<MenuItem*>(object)) menu->addChild(item);
        }
    }
    return menu;
}

bool Menu::init() {
    if (!Layer::init()) return false;
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kDefaultPriority);
    setTouchEnabled(true);
    const Size window = Director::sharedDirector()->getWinSize();
    setPosition(Point(window.width / 2.f, window.height / 2.f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    enabled_ = true;
    state_ = State::Waiting;
    return true;
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    // Starts one padding short because the loop adds one for each child, the last included. Two
    // items 40 high with padding 5 give -5 + 45 + 45 = 85, so y starts at 42.5 and the items go to
    // 22.5 and -22.5. These are item centres as long as the anchor is (0.5, 0.5).
    float height = -padding;
    for (const Node* child : children_) height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2.f;
    for (Node* child : children_) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(Point(0.f, y - h / 2.f));
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    float width = -padding;
    for (const Node* child : children_) width += child->getContentSize().width * child->getScaleX() + padding;
    // Widths 30 and 50 with padding 10 give 90, so x starts at -45 and the centres land at -30 and
    // 20.
    float x = -width / 2.f;
    for (Node* child : children_) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(Point(x + w / 2.f, 0.f));
        x += w + padding;
    }
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
    if (!touch) return nullptr;
    const Point location = touch->getLocation();
    // Backwards, so that where items overlap the one later in children_ wins.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (!item->isInsideClips(location)) continue;  // scrolled out of its view
        const AffineTransform toWorld = item->nodeToWorldTransform();
        // A zero determinant has no inverse, so the touch could not be brought into the item's
        // space.
        if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0.f) continue;  // scaled to nothing
        const Size& size = item->getContentSize();
        if (Rect(0, 0, size.width, size.height).containsPoint(toWorld.invert().apply(location))) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // A second finger is refused while one is tracked, so it cannot take over the selection.
    if (state_ != State::Waiting || !enabled_ || !isVisibleWithAncestors()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    selectedItem_ = item;
    state_ = State::TrackingTouch;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (state_ != State::TrackingTouch) return;
    MenuItem* current = itemForTouch(touch);
    // Moves within the same item stop here; otherwise each one would call selected() again and
    // restart a label's zoom.
    if (current == selectedItem_.get()) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = current;
    if (current) current->selected();
}

void Menu::onTouchEnded(Touch*) {
    if (state_ != State::TrackingTouch) return;
    // The callback may remove the item, or this menu.
    const RefPtr<Menu> keepAlive(this);
    const RefPtr<MenuItem> item = selectedItem_;
    // Cleared before the callback runs: if it removes the item or makes the menu leave the scene,
    // stopTracking finds nothing left to unselect.
    selectedItem_.reset();
    state_ = State::Waiting;
    if (!item) return;
    item->unselected();
    if (enabled_) item->activate();
}

void Menu::onTouchCancelled(Touch*) { stopTracking(); }

void Menu::stopTracking() {
    // The local reference keeps the item alive for unselected() after the member has been reset.
    const RefPtr<MenuItem> item = selectedItem_;
    selectedItem_.reset();
    state_ = State::Waiting;
    if (item) item->unselected();
}

void Menu::removeChild(Node* child, bool cleanup) {
    if (child && selectedItem_.get() == child) stopTracking();
    Layer::removeChild(child, cleanup);
}

void Menu::removeAllChildrenWithCleanup(bool cleanup) {
    stopTracking();
    Layer::removeAllChildrenWithCleanup(cleanup);
}

void Menu::onExit() {
    stopTracking();
    Layer::onExit();
}

void Menu::describeState(Dictionary* state) const {
    Layer::describeState(state);
    state->setObject(Boolean::create(enabled_), "enabled");
}

}  // namespace engine
