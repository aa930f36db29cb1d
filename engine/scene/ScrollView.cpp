/*
 * Moves a container node under a finger, in a short animation or in a glide. A touch passes from
 * onTouchBegan to onTouchMoved, which makes it a drag once it has gone far enough; endDrag then
 * springs back, starts a glide or leaves the container at rest. update() advances whichever motion
 * moving_ names, and velocity_ carries the last drag step over into the glide. Offsets, zoom and
 * drags use container_ without a check, so initWithViewSize must have run first.
 */
#include "engine/scene/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Values.h"
#include "engine/scene/Director.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine {

namespace {

// A glide loses this share of its speed every frame and ends below kGlideStop
// points a frame.
constexpr float kGlideDecay = 0.95f;
constexpr float kGlideStop = 1.f;

// Past its ends, a bounceable view moves at this share of the finger's speed.
constexpr float kOverpullResistance = 0.5f;

const char* directionName(ScrollView::Direction direction) {
    switch (direction) {
        case ScrollView::Direction::Horizontal:
            return "horizontal";
        case ScrollView::Direction::Vertical:
            return "vertical";
        case ScrollView::Direction::Both:
            break;
    }
    return "both";
}

// Maps 0 to 0 and 1 to 1, fast at first: at half the time, t = 0.5 gives 1 - 0.5 * 0.5 = 0.75 of
// the way.
float easeOut(float t) { return 1.f - (1.f - t) * (1.f - t); }

}  // namespace

ScrollView::~ScrollView() = default;

ScrollView* ScrollView::create() { return createAutoreleased<ScrollView>(); }

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new ScrollView();
    if (!view->initWithViewSize(viewSize, container)) {
        delete view;
        return nullptr;
    }
    return static_cast<ScrollView*>(view->autorelease());
}

bool ScrollView::init() { return initWithViewSize(Director::sharedDirector()->getWinSize(), nullptr); }

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    setAnchorPoint(Point(0.f, 0.f));
    viewSize_ = viewSize;
    setContainer(container ? container : Node::create());
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kDefaultPriority);
    setTouchEnabled(true);
    return true;
}

// ---- sizes and the container --------------------------------------------------

void ScrollView::setViewSize(const Size& size) { viewSize_ = size; }

void ScrollView::setContentSize(const Size& size) {
    Layer::setContentSize(size);
    // Until setContainer has run there is no container, and only the layer's own size is set.
    if (container_) container_->setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == container_.get()) return;
    stopMoving();
    if (container_) removeChild(container_.get());
    container_ = container;
    container->ignoreAnchorPointForPosition(false);
    container->setAnchorPoint(Point(0.f, 0.f));
    container->setPosition(Point(0.f, 0.f));
    addChild(container);
    // The size comes from the container here, so the base version is called; this class's own
    // would write it back to the container.
    Layer::setContentSize(container->getContentSize());
}

// ---- the offset ---------------------------------------------------------------

Point ScrollView::getContentOffset() const { return container_->getPosition(); }

// With a view 300 high, content 500 high gives a lowest y of -200. Content 200 high gives 100, and
// maxContainerOffset gives 100 too, so its one allowed place is against the top. Horizontally,
// short content gets 0 from both. The low end never exceeds the high one, as std::clamp in
// clamped() requires.
Point ScrollView::minContainerOffset() const {
    const Size& content = container_->getContentSize();
    const Point offset = getContentOffset();
    const float width = content.width * container_->getScaleX();
    const float height = content.height * container_->getScaleY();
    // Shorter content keeps to the left and to the top.
    return Point(scrollsHorizontally() ? std::min(viewSize_.width - width, 0.f) : offset.x,
                 scrollsVertically() ? viewSize_.height - height : offset.y);
}

Point ScrollView::maxContainerOffset() const {
    const Size& content = container_->getContentSize();
    const Point offset = getContentOffset();
    const float height = content.height * container_->getScaleY();
    return Point(scrollsHorizontally() ? 0.f : offset.x,
                 scrollsVertically() ? std::max(viewSize_.height - height, 0.f) : offset.y);
}

// An axis that does not scroll passes through unchanged, so a caller may place the container
// freely along it.
Point ScrollView::clamped(const Point& offset) const {
    const Point low = minContainerOffset();
    const Point high = maxContainerOffset();
    return Point(scrollsHorizontally() ? std::clamp(offset.x, low.x, high.x) : offset.x,
                 scrollsVertically() ? std::clamp(offset.y, low.y, high.y) : offset.y);
}

void ScrollView::setContentOffset(const Point& offset, bool animated) {
    stopMoving();
    const Point target = clamped(offset);
    if (animated) {
        animateTo(target);
    } else {
        moveContainer(target);
    }
}

void ScrollView::clampContainer(bool animated) { setContentOffset(getContentOffset(), animated); }

void ScrollView::moveContainer(const Point& offset) {
    container_->setPosition(offset);
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::animateTo(const Point& offset) {
    if (offset == getContentOffset()) {
        moveContainer(offset);
        return;
    }
    moving_ = Motion::Animation;
    animationFrom_ = getContentOffset();
    animationTo_ = offset;
    animationElapsed_ = 0.f;
    scheduleUpdate();
}

void ScrollView::stopMoving() {
    if (moving_ == Motion::None) return;
    moving_ = Motion::None;
    unscheduleUpdate();
}

void ScrollView::update(float dt) {
    if (moving_ == Motion::Animation) {
        animationElapsed_ += dt;
        const float t = std::min(animationElapsed_ / kAnimationDuration, 1.f);
        // Stopping comes before the move, so a new motion that the delegate starts from
        // scrollViewDidScroll is not cancelled here. The last step takes animationTo_ itself, free
        // of rounding.
        if (t >= 1.f) stopMoving();
        moveContainer(t >= 1.f ? animationTo_ : animationFrom_ + (animationTo_ - animationFrom_) * easeOut(t));
    } else if (moving_ == Motion::Glide) {
        // The speed is per frame and dt plays no part: a release at 10 points a frame moves 9.5,
        // then 9.025, and so on until the speed is under kGlideStop.
        velocity_ = velocity_ * kGlideDecay;
        const Point next = clamped(getContentOffset() + velocity_);
        // Reaching an end stops the glide along that axis.
        if (next.x != getContentOffset().x + velocity_.x) velocity_.x = 0.f;
        if (next.y != getContentOffset().y + velocity_.y) velocity_.y = 0.f;
        if (velocity_.length() < kGlideStop) stopMoving();
        moveContainer(next);
    }
}

// ---- zoom ---------------------------------------------------------------------

float ScrollView::getZoomScale() const { return container_->getScale(); }

void ScrollView::setZoomScale(float scale) {
    // The limits are set one at a time and may be in either order, while std::clamp needs the
    // lower first. Both start at 1, which holds the scale at 1 until one is changed.
    const float next = std::clamp(scale, std::min(minScale_, maxScale_), std::max(minScale_, maxScale_));
    if (next == container_->getScaleX() && next == container_->getScaleY()) return;
    container_->setScale(next);
    if (delegate_) delegate_->scrollViewDidZoom(this);
    // The range depends on the scale. This call also stops any motion and sends
    // scrollViewDidScroll after scrollViewDidZoom.
    clampContainer(false);
}

// ---- clipping -------------------------------------------------------------------

Rect ScrollView::viewRectInWorld() const {
    return nodeToWorldTransform().apply(Rect(0, 0, viewSize_.width, viewSize_.height));
}

bool ScrollView::getClippingRect(Rect* rect) const {
    if (!clipping_) return false;
    if (rect) *rect = Rect(0, 0, viewSize_.width, viewSize_.height);
    return true;
}

// ---- touches ----------------------------------------------------------------------

void ScrollView::registerWithTouchDispatcher() {
    TouchDispatcher::shared().addTargetedDelegate(this, getTouchPriority(), false);
}

bool ScrollView::onTouchBegan(Touch* touch) {
    // One finger at a time: while touch_ is held, further touches are refused. A refused touch
    // leaves a glide running, as stopMoving comes after the checks.
    if (touch_ || !isVisibleWithAncestors()) return false;
    const Point location = touch->getLocation();
    if (!viewRectInWorld().containsPoint(location) || !isInsideClips(location)) return false;
    // A finger on a gliding list holds it where it is.
    stopMoving();
    touch_ = touch;
    dragging_ = false;
    velocity_ = Point();
    return true;
}

// Before the drag starts, the movement is measured from where the finger went down, so the first
// step covers the whole distance and the content catches up. Both points are converted before
// subtracting, so the view's position cancels out.
Point ScrollView::touchDelta(const Touch* touch) const {
    const Point from = dragging_ ? touch->getPreviousLocation() : touch->getStartLocation();
    Point delta = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(from);
    if (!scrollsHorizontally()) delta.x = 0.f;
    if (!scrollsVertically()) delta.y = 0.f;
    return delta;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (touch != touch_.get()) return;
    if (!dragging_) {
        // Only movement along the directions the view scrolls makes a drag.
        Point moved = touch->getLocation() - touch->getStartLocation();
        if (!scrollsHorizontally()) moved.x = 0.f;
        if (!scrollsVertically()) moved.y = 0.f;
        // In a vertical view a finger moved by (30, 8) counts as (0, 8), length 8, and does not
        // drag yet; nor does a length of exactly 10.
        if (moved.length() <= kDragThreshold) return;
        // touchDelta reads dragging_, so this comes before the flag is set.
        velocity_ = touchDelta(touch);
        cancelTouchInside(container_.get(), touch);
        dragging_ = true;
    } else {
        velocity_ = touchDelta(touch);
    }
    if (velocity_ == Point()) return;
    const Point current = getContentOffset();
    Point next = current + velocity_;
    const Point inRange = clamped(next);
    if (!bounceable_) {
        next = inRange;
    } else {
        // With x allowed from -200 to 0, a step of 20 from -5 would reach 15, past the end, so
        // half of it is taken and x becomes 5. The whole step is halved, even the part inside the
        // range.
        if (next.x != inRange.x) next.x = current.x + velocity_.x * kOverpullResistance;
        if (next.y != inRange.y) next.y = current.y + velocity_.y * kOverpullResistance;
    }
    moveContainer(next);
}

void ScrollView::cancelTouchInside(Node* node, Touch* touch) {
    if (auto* handler = dynamic_cast<TargetedTouchDelegate*>(node))
        TouchDispatcher::shared().cancelTouch(touch, handler);
    for (Node* child : std::vector<Node*>(node->getChildren())) cancelTouchInside(child, touch);
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (touch == touch_.get()) endDrag(true);
}

void ScrollView::onTouchCancelled(Touch* touch) {
    if (touch == touch_.get()) endDrag(false);
}

void ScrollView::endDrag(bool glide) {
    // Kept because dragging_ is cleared first; a touch that never became a drag moves nothing.
    const bool wasDragging = dragging_;
    touch_.reset();
    dragging_ = false;
    if (!wasDragging) return;
    const Point offset = getContentOffset();
    // A cancelled drag springs back too, but only a normal release can glide.
    if (clamped(offset) != offset) {
        animateTo(clamped(offset));  // springs back from past an end
    } else if (glide && velocity_.length() >= kGlideStop) {
        moving_ = Motion::Glide;
        scheduleUpdate();
    }
}

void ScrollView::onExit() {
    // A touch_ left set would make onTouchBegan refuse new touches.
    touch_.reset();
    dragging_ = false;
    Layer::onExit();
}

void ScrollView::describeState(Dictionary* state) const {
    Layer::describeState(state);
    const Size& content = container_->getContentSize();
    const Point offset = getContentOffset();
    state->setObject(numberList({viewSize_.width, viewSize_.height}), "viewSize");
    state->setObject(numberList({content.width, content.height}), "contentSize");
    state->setObject(numberList({offset.x, offset.y}), "contentOffset");
    state->setObject(String::create(directionName(direction_)), "direction");
    if (dragging_) state->setObject(Boolean::create(true), "dragging");
    if (moving_ != Motion::None) state->setObject(Boolean::create(true), "moving");
}

}  // namespace engine
