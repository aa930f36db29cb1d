/*
 * Shades a rectangle by giving each of its four corners a colour. The start colour lives in the
 * base layer and the end colour and direction here; the factories and initialisers that take
 * colours all end in the three-argument initWithColor. Drawing places each corner along the
 * direction, mixes the two colours there and hands the result to the draw list. It works from the
 * current fields each time, so a changed end colour or direction needs no rebuild.
 */
#include "engine/scene/GradientLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Values.h"
#include "engine/render/DrawList.h"

namespace engine {

GradientLayer* GradientLayer::create() { return createAutoreleased<GradientLayer>(); }

GradientLayer* GradientLayer::create(const Color4B& start, const Color4B& end) {
    return create(start, end, Point(0.f, -1.f));
}

GradientLayer* GradientLayer::create(const Color4B& start, const Color4B& end, const Point& direction) {
    auto* layer = new GradientLayer();
    if (!layer->initWithColor(start, end, direction)) {
        // Not autoreleased yet, so a failed layer is deleted directly.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GradientLayer::init() { return initWithColor(Color4B(0, 0, 0, 255), Color4B(0, 0, 0, 255)); }

bool GradientLayer::initWithColor(const Color4B& start, const Color4B& end) {
    return initWithColor(start, end, Point(0.f, -1.f));
}

bool GradientLayer::initWithColor(const Color4B& start, const Color4B& end, const Point& direction) {
    if (!ColourLayer::initWithColor(start)) return false;
    endColor_ = Color3B(end.r, end.g, end.b);
    endOpacity_ = end.a;
    direction_ = direction;
    return true;
}

void GradientLayer::draw(DrawList& list, const AffineTransform& nodeToSurface) const {
    const float length = std::hypot(direction_.x, direction_.y);
    // A zero direction cannot be normalised, so it falls back to top down.
    const Point dir = length > 0.f ? direction_ / length : Point(0.f, -1.f);
    // How far a corner of the square (-1..1) can lie along the direction: with
    // compressed interpolation the corners reach both colours exactly.
    const float reach = compressedInterpolation_ ? std::fabs(dir.x) + std::fabs(dir.y) : std::sqrt(2.f);
    // The start colour and opacity are the displayed ones; the end ones take
    // the same cascade from the parent.
    const bool cascadeColor = parent_ && parent_->isCascadeColorEnabled();
    const bool cascadeOpacity = parent_ && parent_->isCascadeOpacityEnabled();
    const Color3B parentColor = cascadeColor ? parent_->getDisplayedColor() : Color3B::white();
    const int parentOpacity = cascadeOpacity ? parent_->getDisplayedOpacity() : 255;
    // The products are computed as int, so they do not overflow a byte, and the division
    // truncates: 200 under a parent's 128 gives 25600 / 255 = 100. A white parent changes nothing.
    const Color3B endColor(static_cast<uint8_t>(endColor_.r * parentColor.r / 255),
                           static_cast<uint8_t>(endColor_.g * parentColor.g / 255),
                           static_cast<uint8_t>(endColor_.b * parentColor.b / 255));
    const float endOpacity = static_cast<float>(endOpacity_ * parentOpacity / 255);
    const auto mix = [](float from, float to, float t) {
        // With t within 0..1 the result stays between the two ends, so the cast cannot wrap; 0 to
        // 255 at 0.5 rounds to 128.
        return static_cast<uint8_t>(std::lround(from + (to - from) * t));
    };
    const Point square[4] = {{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}};
    Color4B corners[4];
    for (int i = 0; i < 4; ++i) {
        const float along = square[i].x * dir.x + square[i].y * dir.y;
        // Maps -reach..reach to 0..1. For direction (0, -1) compressed, reach is 1, so the top
        // corners get 0 and the bottom ones 1. Uncompressed, reach is about 1.414 and they get
        // about 0.15 and 0.85, so neither pure colour is reached. The clamp absorbs rounding.
        const float t = std::clamp((along / reach + 1.f) / 2.f, 0.f, 1.f);
        const Color3B c(mix(displayedColor_.r, endColor.r, t), mix(displayedColor_.g, endColor.g, t),
                        mix(displayedColor_.b, endColor.b, t));
        // Colour and opacity are mixed separately first and premultiplied afterwards, corner by
        // corner.
        corners[i] = DrawList::premultiplied(c, mix(displayedOpacity_, endOpacity, t));
    }
    list.addRect(nullptr, getBlendFunc(), nodeToSurface, Rect(Point(), getContentSize()), TextureRect(), corners);
}

namespace {
Array* rgba(const Color3B& c, uint8_t a) {
    Array* out = Array::create();
    for (int channel : {c.r, c.g, c.b, a}) out->addObject(Number::create(channel));
    return out;
}
}  // namespace

void GradientLayer::describeState(Dictionary* state) const {
    ColourLayer::describeState(state);
    Dictionary* gradient = Dictionary::create();
    // Reports the colours as set, before the parent's cascade, whereas draw uses the displayed
    // ones; the vector is likewise not normalised.
    gradient->setObject(rgba(color_, opacity_), "start");
    gradient->setObject(rgba(endColor_, endOpacity_), "end");
    Array* vector = Array::create();
    vector->addObject(Number::create(direction_.x));
    vector->addObject(Number::create(direction_.y));
    gradient->setObject(vector, "vector");
    state->setObject(gradient, "gradient");
}

}  // namespace engine
