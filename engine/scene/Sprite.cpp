/*
 * Holds a texture and a rectangle of it, and draws that rectangle at the node's origin. The create
 * functions run an init function through keepIfInitialised, and these lead to the virtual
 * initWithTexture(texture, rect), which resets the look and stores the picture. rect_ and the
 * content size change together in setTextureRect, so a change of picture goes through it. draw()
 * uses rect_ both for the drawn size and for the texture coordinates.
 */
#include "engine/scene/Sprite.h"

#include <utility>

#include "engine/base/Values.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace engine {

namespace {

// Hands a new sprite to the autorelease pool when `init` succeeds, else frees it.
template <typename Init>
Sprite* keepIfInitialised(Sprite* sprite, Init init) {
    if (init(sprite)) return static_cast<Sprite*>(sprite->autorelease());
    sprite->release();
    return nullptr;
}

}  // namespace

Sprite::Sprite() { setAnchorPoint(Point(0.5f, 0.5f)); }

Sprite::~Sprite() = default;

Sprite* Sprite::create() {
    return keepIfInitialised(new Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& file) {
    return keepIfInitialised(new Sprite(), [&](Sprite* s) { return s->initWithFile(file); });
}

// An empty name goes straight to the empty sprite, without asking the texture cache.
Sprite* Sprite::createOrEmpty(const std::string& file) {
    Sprite* sprite = file.empty() ? nullptr : create(file);
    return sprite ? sprite : create();
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return keepIfInitialised(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    return keepIfInitialised(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return keepIfInitialised(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return keepIfInitialised(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

bool Sprite::init() { return initWithTexture(nullptr, Rect()); }

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* texture = TextureCache::shared().addImage(file);
    if (!texture) return false;
    const Size size = texture->getContentSize();
    return initWithTexture(texture, Rect(0, 0, size.width, size.height));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    setAnchorPoint(Point(0.5f, 0.5f));
    flipX_ = false;
    flipY_ = false;
    blendFunc_ = BlendFunc();
    setColor(Color3B::white());
    setOpacity(255);
    // Set before setTextureRect, which is virtual, so an override sees the new texture. Without a
    // texture the given rectangle is dropped for a default one, and the content size follows that.
    texture_ = texture;
    setTextureRect(texture ? rect : Rect());
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) return false;
    const Size size = texture->getContentSize();
    return initWithTexture(texture, Rect(0, 0, size.width, size.height));
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    return initWithTexture(frame->getTexture(), frame->getRect());
}

// A name the cache cannot resolve comes back as null, which initWithSpriteFrame turns into false.
bool Sprite::initWithSpriteFrameName(const std::string& name) {
    return initWithSpriteFrame(SpriteFrameCache::shared().spriteFrameByName(name));
}

// Unlike initWithTexture, this keeps the colour, opacity, flips and blending.
void Sprite::setTexture(Texture2D* texture) {
    texture_ = texture;
    const Size size = texture ? texture->getContentSize() : Size();
    setTextureRect(Rect(0, 0, size.width, size.height));
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Stored directly, as setTexture would first switch to the whole picture and set the content
    // size twice.
    texture_ = frame->getTexture();
    setTextureRect(frame->getRect());
}

// Compares the texture and rectangle, not the frame object, so a separate frame made by
// displayFrame() matches too.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

SpriteFrame* Sprite::displayFrame() const { return SpriteFrame::create(texture_.get(), rect_); }

// For a texture of 256 by 128 pixels and a rectangle at (64, 32) of size 32 by 16, left is 64 /
// 256 = 0.25, right 96 / 256 = 0.375, top 32 / 128 = 0.25 and bottom 48 / 128 = 0.375. A flip
// swaps two opposite edges, which mirrors the picture without moving the drawn rectangle.
TextureRect Sprite::textureCoordinates() const {
    TextureRect uv;
    if (!texture_) return uv;
    const float wide = static_cast<float>(texture_->getPixelsWide());
    const float high = static_cast<float>(texture_->getPixelsHigh());
    uv.left = rect_.getMinX() / wide;
    uv.right = rect_.getMaxX() / wide;
    uv.top = rect_.getMinY() / high;
    uv.bottom = rect_.getMaxY() / high;
    if (flipX_) std::swap(uv.left, uv.right);
    if (flipY_) std::swap(uv.top, uv.bottom);
    return uv;
}

void Sprite::draw(DrawList& list, const AffineTransform& nodeToSurface) const {
    if (!texture_) return;
    list.addRect(texture_.get(), blendFunc_, nodeToSurface, Rect(Point(), rect_.size), textureCoordinates(),
                 DrawList::premultiplied(displayedColor_, displayedOpacity_));
}

std::string Sprite::getTextureName() const { return texture_ ? texture_->getFileName() : std::string(); }

// "texture" is written even without a picture, as an empty string; "textureRect" lists x, y, width
// and height.
void Sprite::describeState(Dictionary* state) const {
    Node::describeState(state);
    state->setObject(String::create(getTextureName()), "texture");
    state->setObject(numberList({rect_.origin.x, rect_.origin.y, rect_.size.width, rect_.size.height}), "textureRect");
    if (flipX_) state->setObject(Boolean::create(true), "flipX");
    if (flipY_) state->setObject(Boolean::create(true), "flipY");
    if (!(blendFunc_ == BlendFunc())) {
        state->setObject(numberList({static_cast<double>(blendFunc_.src), static_cast<double>(blendFunc_.dst)}),
                         "blend");
    }
}

}  // namespace engine
