#include "engine/scene/ProgressTimer.h"

#include <algorithm>

#include "engine/base/Values.h"

namespace engine {

namespace {

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    if (!timer->initWithSprite(sprite)) {
        timer->release();
        return nullptr;
    }
    return static_cast<ProgressTimer*>(timer->autorelease());
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    type_ = ProgressTimerType::Radial;
    percentage_ = 0.f;
    midpoint_ = Point(0.5f, 0.5f);
    barChangeRate_ = Point(1.f, 1.f);
    reverse_ = false;
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (sprite == sprite_.get()) return;
    if (sprite_ && sprite_->getParent() == this) removeChild(sprite_.get(), true);
    sprite_ = sprite;
    if (!sprite) {
        setContentSize(Size());
        return;
    }
    const Size size = sprite->getContentSize();
    setContentSize(size);
    if (!sprite->getParent()) {
        sprite->setPosition(Point(size.width / 2.f, size.height / 2.f));
        addChild(sprite);
    }
}

void ProgressTimer::setPercentage(float percentage) {
    // NaN fails both comparisons of std::clamp and would pass through.
    percentage_ = percentage == percentage ? std::clamp(percentage, 0.f, 100.f) : 0.f;
}

void ProgressTimer::setMidpoint(const Point& midpoint) { midpoint_ = Point(clamp01(midpoint.x), clamp01(midpoint.y)); }

void ProgressTimer::setBarChangeRate(const Point& rate) { barChangeRate_ = Point(clamp01(rate.x), clamp01(rate.y)); }

Rect ProgressTimer::getShownRect() const {
    if (percentage_ <= 0.f) return Rect();
    const Size& size = contentSize_;
    if (type_ == ProgressTimerType::Radial) return Rect(0, 0, size.width, size.height);
    // Per axis, in fractions of the picture: the extent grows with the
    // percentage at the axis' rate and spreads from the midpoint.
    const float alpha = percentage_ / 100.f;
    const Point extent(1.f - barChangeRate_.x + barChangeRate_.x * alpha,
                       1.f - barChangeRate_.y + barChangeRate_.y * alpha);
    const Point from = reverse_ ? Point(1.f - midpoint_.x, 1.f - midpoint_.y) : midpoint_;
    const Point low(from.x * (1.f - extent.x), from.y * (1.f - extent.y));
    return Rect(low.x * size.width, low.y * size.height, extent.x * size.width, extent.y * size.height);
}

void ProgressTimer::describeState(Dictionary* state) const {
    Node::describeState(state);
    const bool bar = type_ == ProgressTimerType::Bar;
    state->setObject(String::create(bar ? "bar" : "radial"), "type");
    state->setObject(Number::create(percentage_), "percentage");
    state->setObject(numberList({midpoint_.x, midpoint_.y}), "midpoint");
    state->setObject(numberList({barChangeRate_.x, barChangeRate_.y}), "barChangeRate");
    if (bar) {
        const Rect shown = getShownRect();
        state->setObject(numberList({shown.origin.x, shown.origin.y, shown.size.width, shown.size.height}), "shown");
    }
    if (reverse_) state->setObject(Boolean::create(true), "reverse");
}

}  // namespace engine
