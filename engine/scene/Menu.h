#pragma once

#include <initializer_list>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

namespace engine {

class Array;

// A layer of menu items that turns touches into item activations.
//
// Like every layer it covers the window and its position places its lower-left
// corner; by default that is the window centre, so an item at (0, 0) sits in
// the middle of the screen. A menu placed at (0, 0) takes its items' positions
// as window points.
//
// It takes one touch at a time, as a targeted handler that swallows the touches
// it claims, at kDefaultPriority unless setHandlerPriority says otherwise. A
// touch is claimed when it starts on an enabled, visible item of an enabled
// menu that is visible with all its ancestors. The item is selected while the
// finger is over it and activated when the finger lifts there; a cancelled
// touch only unselects it. The hit area is the item's content rectangle in its
// own space, so its scale, rotation and a content size set larger than its
// picture all count; a touch outside the clip of an item's ancestor (the view of
// a scroll view holding the menu) misses it.
//
// An item's callback may remove the item (a switch that puts a new item in its
// place), its menu or the menu's parent: the item and the menu stay alive until
// the callback returns.
class Menu : public Layer {
public:
    static constexpr int kDefaultPriority = -128;
    static constexpr float kDefaultPadding = 5.f;

    static Menu* create();
    // Null items are skipped.
    static Menu* create(std::initializer_list<MenuItem*> items);
    // The array's menu items, in order.
    static Menu* createWithArray(Array* items);

    bool init() override;

    // Stacks the items from the top down, centred on x = 0 and on y = 0 as a
    // whole, each item's scaled height apart plus the padding.
    void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
    void alignItemsVerticallyWithPadding(float padding);
    // The same from left to right, centred on y = 0.
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);

    // Lower values see touches first.
    void setHandlerPriority(int priority) { setTouchPriority(priority); }
    int getHandlerPriority() const { return getTouchPriority(); }
    // A disabled menu claims no touch, and activates nothing on a touch it tracks.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The topmost enabled, visible item under the touch; null when there is none.
    MenuItem* itemForTouch(Touch* touch) const;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    // A tracked item that leaves the menu, or a menu that leaves the stage, ends the tracking.
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void onExit() override;

    // Adds "enabled".
    void describeState(Dictionary* state) const override;

protected:
    Menu() = default;
    ~Menu() override;

private:
    enum class State { Waiting, TrackingTouch };

    // Back to waiting; the tracked item, if any, is unselected.
    void stopTracking();

    State state_ = State::Waiting;
    RefPtr<MenuItem> selectedItem_;
    bool enabled_ = true;
};

}  // namespace engine
