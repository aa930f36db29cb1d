#include "engine/scene/GradientLayer.h"

#include "engine/base/Values.h"

namespace engine {

GradientLayer* GradientLayer::create() { return createAutoreleased<GradientLayer>(); }

GradientLayer* GradientLayer::create(const Color4B& start, const Color4B& end) {
    return create(start, end, Point(0.f, -1.f));
}

GradientLayer* GradientLayer::create(const Color4B& start, const Color4B& end, const Point& direction) {
    auto* layer = new GradientLayer();
    if (!layer->initWithColor(start, end, direction)) {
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
    gradient->setObject(rgba(color_, opacity_), "start");
    gradient->setObject(rgba(endColor_, endOpacity_), "end");
    Array* vector = Array::create();
    vector->addObject(Number::create(direction_.x));
    vector->addObject(Number::create(direction_.y));
    gradient->setObject(vector, "vector");
    state->setObject(gradient, "gradient");
}

}  // namespace engine
