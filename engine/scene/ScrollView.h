#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"

namespace engine {

class ScrollView;

// Hears a scroll view move or zoom its container. Not retained by the view.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // After every change of the container's position: each step of a drag, of
    // a glide and of an animated move, and a move made through the view.
    virtual void scrollViewDidScroll(ScrollView*) {}
    // After a change of the zoom scale.
    virtual void scrollViewDidZoom(ScrollView*) {}
};

// A window onto a larger container that the player drags.
//
// The view is the rectangle (0, 0) to the view size in the view's own space;
// its position places that rectangle's lower-left corner. The container is a
// child whose position is the content offset: where its lower-left corner sits
// in the view. The content size is the container's size (setting one sets the
// other). Only what lies inside the view shows (while clipping is on, as it is
// at first): the view is the node's clip rectangle, so drawing scissors to it
// and the menus inside miss touches outside it.
//
// The container's range, along each axis the view scrolls, runs from the view's
// length minus the scaled content's length up to 0, so the content's edges never
// come inside the view's. Content shorter than the view stays at the view's top
// (or left). Along an axis the view does not scroll the container stays where it
// is put. Clamping moves the container into the range, at once or in an
// animation of kAnimationDuration.
//
// Touches: the view is a targeted handler that does not swallow, at
// kDefaultPriority, so it sees each touch before the menus and edit boxes inside
// it; given another priority, it must still come before the controls it holds
// (a lower value than theirs) and after any modal layer over it. It claims a
// touch that starts inside the view while it is visible with its ancestors; the
// controls inside claim it too, and a tap is theirs. Once the finger has moved
// more than kDragThreshold along the directions the view scrolls, the drag is
// the view's: the controls inside the container lose the touch (cancelled: a
// pressed button is released without firing), the container follows the
// finger, and on release it glides on, slowing down, until it stops or meets an
// end. While bounceable (as at first) a drag may pull the content past its ends,
// at half the finger's speed, and it springs back on release; otherwise the drag
// stops at the ends.
class ScrollView : public Layer {
public:
    enum class Direction { Horizontal, Vertical, Both };

    static constexpr int kDefaultPriority = Menu::kDefaultPriority - 1;
    static constexpr float kDragThreshold = 10.f;
    static constexpr float kAnimationDuration = 0.15f;

    // A view of the window's size over an empty container.
    static ScrollView* create();
    // A null container gives an empty one.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);

    bool init() override;
    bool initWithViewSize(const Size& viewSize, Node* container);

    void setViewSize(const Size& size);
    const Size& getViewSize() const { return viewSize_; }
    // Sets the container's size; the offset is not clamped.
    void setContentSize(const Size& size) override;

    // The new container is anchored at its lower-left corner at the offset (0, 0)
    // and gives the content size; the old one is removed. A null one is refused.
    void setContainer(Node* container);
    Node* getContainer() const { return container_.get(); }

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }
    void setClippingToBounds(bool clipping) { clipping_ = clipping; }
    bool isClippingToBounds() const { return clipping_; }

    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    // The container's position. Moving it is clamped into the range; a move stops
    // any glide or animation under way.
    Point getContentOffset() const;
    void setContentOffset(const Point& offset, bool animated = false);
    // The lowest and highest offsets along the axes the view scrolls (along the
    // others, the current offset).
    Point minContainerOffset() const;
    Point maxContainerOffset() const;
    // Moves the container into its range, for instance after it was placed by hand.
    void clampContainer(bool animated);
    // Whether a glide or an animated move is under way.
    bool isMoving() const { return moving_ != Motion::None; }
    bool isDragging() const { return dragging_; }

    // The container's scale, kept between the smallest and largest zoom scales;
    // the offset is clamped again.
    void setZoomScale(float scale);
    float getZoomScale() const;
    void setMinScale(float scale) { minScale_ = scale; }
    void setMaxScale(float scale) { maxScale_ = scale; }

    // The view, while clipping is on.
    bool getClippingRect(Rect* rect) const override;
    // The view rectangle in world space.
    Rect viewRectInWorld() const;

    // Not swallowing, at the touch priority.
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    void onExit() override;
    void update(float dt) override;

    // Adds "viewSize", "contentSize", "contentOffset", "direction" and, while
    // they hold, "dragging" and "moving".
    void describeState(Dictionary* state) const override;

protected:
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
    ScrollView() = default;
    ~ScrollView() override;

private:
    enum class Motion { None, Animation, Glide };

    bool scrollsHorizontally() const { return direction_ != Direction::Vertical; }
    bool scrollsVertically() const { return direction_ != Direction::Horizontal; }
    // The offset moved into the range along the axes the view scrolls.
    Point clamped(const Point& offset) const;
    // Places the container and tells the delegate.
    void moveContainer(const Point& offset);
    void animateTo(const Point& offset);
    void stopMoving();
    // The finger's movement in the view's own space.
    Point touchDelta(const Touch* touch) const;
    // Takes the touch from every control inside the container.
    void cancelTouchInside(Node* node, Touch* touch);
    void endDrag(bool glide);

    Size viewSize_;
    RefPtr<Node> container_;
    Direction direction_ = Direction::Both;
    bool bounceable_ = true;
    bool clipping_ = true;
    ScrollViewDelegate* delegate_ = nullptr;
    float minScale_ = 1.f;
    float maxScale_ = 1.f;

    RefPtr<Touch> touch_;  // the finger the view follows
    bool dragging_ = false;
    Point velocity_;  // of the last drag step, per frame

    Motion moving_ = Motion::None;
    Point animationFrom_;
    Point animationTo_;
    float animationElapsed_ = 0.f;
};

}  // namespace engine
