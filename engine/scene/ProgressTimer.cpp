/*
 * Cuts a sprite's picture down to a percentage and adds the visible part to the draw list as quads
 * of its texture. The setters store clamped state, and draw reads it afresh at each call, so they
 * may come in any order between draws. A bar, or a radial timer at 100 %, becomes one rectangle; a
 * partial radial one becomes a fan of triangles along the outline from sectorOutline. Both work in
 * fractions of the picture, and one step turns each fraction into a place and a texture
 * coordinate.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Values.h"
#include "engine/render/DrawList.h"

namespace engine {

namespace {

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    // On failure the new timer's reference is dropped here, because autorelease is reached only on
    // success.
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
    // Only a sprite that this timer parents is removed; a borrowed one stays with its own parent.
    // The removal comes before sprite_ is reassigned, so the old sprite is still held during the
    // call.
    if (sprite_ && sprite_->getParent() == this) removeChild(sprite_.get(), true);
    sprite_ = sprite;
    if (!sprite) {
        setContentSize(Size());
        return;
    }
    const Size size = sprite->getContentSize();
    setContentSize(size);
    // Only an adopted sprite is moved: one of 40 x 20 goes to (20, 10). A sprite with a parent
    // keeps its position, and only its size is taken over.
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
    const Size& size = getContentSize();
    if (type_ == ProgressTimerType::Radial) return Rect(0, 0, size.width, size.height);
    // Per axis, in fractions of the picture: the extent grows with the
    // percentage at the axis' rate and spreads from the midpoint.
    const float alpha = percentage_ / 100.f;
    // With rate (1, 0) at 25 % the extent is (0.25, 1): a quarter of the width, the full height.
    const Point extent(1.f - barChangeRate_.x + barChangeRate_.x * alpha,
                       1.f - barChangeRate_.y + barChangeRate_.y * alpha);
    const Point from = reverse_ ? Point(1.f - midpoint_.x, 1.f - midpoint_.y) : midpoint_;
    // Shares the hidden part out on both sides of the midpoint, which keeps the rectangle inside
    // the picture. With an x extent of 0.25, a midpoint at 0.5 shows 0.375 to 0.625, and one at 0
    // shows 0 to 0.25, or 0.75 to 1 when reversed.
    const Point low(from.x * (1.f - extent.x), from.y * (1.f - extent.y));
    return Rect(low.x * size.width, low.y * size.height, extent.x * size.width, extent.y * size.height);
}

const Node* ProgressTimer::getChildDrawnBySelf() const {
    // The parent is checked on each call, so a borrowed sprite, or one since taken out of the
    // timer, gives null.
    return sprite_ && sprite_->getParent() == this ? sprite_.get() : nullptr;
}

// Lists the midpoint, the edge point at twelve o'clock, the picture's corners inside the sweep,
// and the edge point where the sweep ends. For a centred midpoint at 25 % (90 degrees) that is
// (0.5, 0.5), (0.5, 1), (1, 1), (1, 0.5).
std::vector<Point> ProgressTimer::sectorOutline() const {
    const Point m = midpoint_;
    const float sweep = getSweepDegrees();
    // A direction's angle from twelve o'clock, in the sweep's sense, 0..360.
    const auto angleOf = [this](const Point& d) {
        // Passing x before y measures from the upward axis, clockwise, so (0.5, 0.5) gives 45
        // degrees. Negating x mirrors the sense for a reversed timer.
        const float degrees = radiansToDegrees(std::atan2(reverse_ ? -d.x : d.x, d.y));
        return degrees < 0.f ? degrees + 360.f : degrees;
    };
    // Where the ray from the midpoint at that angle leaves the picture.
    const auto edgeAt = [&](float degrees) {
        const float r = degreesToRadians(degrees);
        const Point d(reverse_ ? -std::sin(r) : std::sin(r), std::cos(r));
        const float inf = std::numeric_limits<float>::infinity();
        // The ray leaves at the nearer of its two edge crossings. A component close to zero counts
        // as never crossing; otherwise, with the midpoint on the bottom edge, a cosine rounded
        // just below zero at 90 degrees would give distance 0 and collapse the point onto the
        // midpoint. Sine and cosine are never both that small, so one distance is finite.
        const float tx = d.x > 1e-6f ? (1.f - m.x) / d.x : (d.x < -1e-6f ? -m.x / d.x : inf);
        const float ty = d.y > 1e-6f ? (1.f - m.y) / d.y : (d.y < -1e-6f ? -m.y / d.y : inf);
        return m + d * std::min(tx, ty);
    };
    struct Corner {
        float angle;
        Point at;
    };
    std::vector<Corner> corners;
    for (const Point& c : {Point(0, 0), Point(1, 0), Point(1, 1), Point(0, 1)}) {
        const Point d = c - m;
        // A corner that coincides with the midpoint has no direction, and the outline already
        // starts there.
        if (d.x == 0.f && d.y == 0.f) continue;
        const float angle = angleOf(d);
        // Both bounds are strict because edgeAt supplies the points at 0 and at the sweep's end.
        // With the midpoint at (0, 0), corner (0, 1) lies at angle 0 and would otherwise appear
        // twice.
        if (angle > 0.f && angle < sweep) corners.push_back({angle, c});
    }
    // The fan joins neighbouring points, so the corners must follow the sweep; the loop above
    // visits them in a fixed order.
    std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.angle < b.angle; });
    std::vector<Point> outline{m, edgeAt(0.f)};
    for (const Corner& c : corners) outline.push_back(c.at);
    outline.push_back(edgeAt(sweep));
    return outline;
}

void ProgressTimer::draw(DrawList& list, const AffineTransform& nodeToSurface) const {
    // The sprite's own visibility has to be tested here, since this timer draws in its place.
    if (!sprite_ || !sprite_->getTexture() || percentage_ <= 0.f || !sprite_->isVisible()) return;
    const Sprite& sprite = *sprite_;
    // A child sprite's own transform applies, so moving or scaling it shows. For a borrowed sprite
    // the picture is laid straight into the timer's space.
    const AffineTransform spriteToSurface =
        sprite.getParent() == this ? sprite.nodeToParentTransform().concat(nodeToSurface) : nodeToSurface;
    const Size size = sprite.getTextureRect().size;
    const TextureRect uv = sprite.textureCoordinates();
    const Color4B colour = DrawList::premultiplied(sprite.getDisplayedColor(), sprite.getDisplayedOpacity());
    // A point in fractions of the picture (y up) as a corner of the quads.
    const auto vertex = [&](const Point& f) {
        const Point p = spriteToSurface.apply(Point(f.x * size.width, f.y * size.height));
        DrawVertex v;
        v.x = p.x;
        v.y = p.y;
        // Using the same fraction for place and texture coordinate crops the picture instead of
        // squeezing it. v goes from bottom to top as f.y goes from 0 to 1.
        v.u = uv.left + (uv.right - uv.left) * f.x;
        v.v = uv.bottom + (uv.top - uv.bottom) * f.y;
        v.r = colour.r;
        v.g = colour.g;
        v.b = colour.b;
        v.a = colour.a;
        return v;
    };

    // A full circle takes this path too, which leaves sectorOutline with sweeps below 360 degrees.
    if (type_ == ProgressTimerType::Bar || percentage_ >= 100.f) {
        const Rect shown = type_ == ProgressTimerType::Bar ? getShownRect() : Rect(Point(), getContentSize());
        // Also guards the divisions below against a timer of zero width or height.
        if (shown.size.width <= 0.f || shown.size.height <= 0.f || getContentSize().width <= 0.f ||
            getContentSize().height <= 0.f) {
            return;
        }
        const float left = shown.getMinX() / getContentSize().width;
        const float right = shown.getMaxX() / getContentSize().width;
        const float bottom = shown.getMinY() / getContentSize().height;
        const float top = shown.getMaxY() / getContentSize().height;
        const DrawVertex corners[4] = {vertex(Point(left, bottom)), vertex(Point(right, bottom)),
                                       vertex(Point(right, top)), vertex(Point(left, top))};
        list.addQuad(sprite.getTexture(), sprite.getBlendFunc(), corners);
        return;
    }
    // A fan of triangles around the midpoint, each a quad whose last corner is its first.
    const std::vector<Point> outline = sectorOutline();
    // Each step takes points i and i + 1, so the loop stops one short of the end: four outline
    // points give two triangles.
    for (std::size_t i = 1; i + 1 < outline.size(); ++i) {
        const DrawVertex corners[4] = {vertex(outline[0]), vertex(outline[i]), vertex(outline[i + 1]),
                                       vertex(outline[0])};
        list.addQuad(sprite.getTexture(), sprite.getBlendFunc(), corners);
    }
}

void ProgressTimer::describeState(Dictionary* state) const {
    Node::describeState(state);
    const bool bar = type_ == ProgressTimerType::Bar;
    state->setObject(String::create(bar ? "bar" : "radial"), "type");
    state->setObject(Number::create(percentage_), "percentage");
    state->setObject(numberList({midpoint_.x, midpoint_.y}), "midpoint");
    state->setObject(numberList({barChangeRate_.x, barChangeRate_.y}), "barChangeRate");
    // The rectangle is written for a bar only, as a radial timer's does not depend on the sweep.
    if (bar) {
        const Rect shown = getShownRect();
        state->setObject(numberList({shown.origin.x, shown.origin.y, shown.size.width, shown.size.height}), "shown");
    }
    if (reverse_) state->setObject(Boolean::create(true), "reverse");
}

}  // namespace engine
