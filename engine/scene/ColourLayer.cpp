/*
 * Draws a plain rectangle whose fill is kept as node state: set-up splits a Color4B into the
 * node's colour and opacity, and both drawing and the state dump read the displayed values. The
 * init forms without a size lead to the three-argument initWithColor(), which does the work.
 */
#include "engine/scene/ColourLayer.h"

#include "engine/base/Values.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Director.h"

namespace engine {

ColourLayer* ColourLayer::create() { return createAutoreleased<ColourLayer>(); }

ColourLayer* ColourLayer::create(const Color4B& color) {
    // Until autorelease() is reached the layer belongs to this function, so a failed set-up
    // deletes it directly.
    auto* layer = new ColourLayer();
    if (!layer->initWithColor(color)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

ColourLayer* ColourLayer::create(const Color4B& color, float width, float height) {
    auto* layer = new ColourLayer();
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ColourLayer::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool ColourLayer::initWithColor(const Color4B& color) {
    // The window size is read once, here: a later setWinSize() leaves the layer as it is.
    const Size win = Director::sharedDirector()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool ColourLayer::initWithColor(const Color4B& color, float width, float height) {
    // The base set-up, not init(): subclasses override init() to call here.
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void ColourLayer::changeWidth(float width) { setContentSize(Size(width, getContentSize().height)); }

void ColourLayer::changeHeight(float height) { setContentSize(Size(getContentSize().width, height)); }

void ColourLayer::changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

void ColourLayer::draw(DrawList& list, const AffineTransform& nodeToSurface) const {
    // No texture is given: the quad starts at the node's own origin and nodeToSurface places it.
    list.addRect(nullptr, blendFunc_, nodeToSurface, Rect(Point(), getContentSize()), TextureRect(),
                 DrawList::premultiplied(displayedColor_, displayedOpacity_));
}

void ColourLayer::describeState(Dictionary* state) const {
    Layer::describeState(state);
    Array* fill = Array::create();
    for (int channel : {displayedColor_.r, displayedColor_.g, displayedColor_.b, displayedOpacity_}) {
        fill->addObject(Number::create(channel));
    }
    state->setObject(fill, "layerColor");
}

}  // namespace engine
