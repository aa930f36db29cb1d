/*
 * Records nodes as they are drawn into a picture, which a sprite child then shows. Between begin
 * and end, visit walks a node's tree twice: drawTree notes one pass per visible node, and the
 * node's own visit adds its quads to recorded_. Both lists grow until clear empties them together.
 * draw only registers this object as a render target with the frame's list.
 */
#include "engine/scene/RenderTexture.h"

#include <string>

#include "engine/base/Values.h"
#include "engine/scene/Texture2D.h"

namespace engine {

namespace {

// Gives each picture a texture key of its own, such as "renderTexture#1" and then
// "renderTexture#2".
unsigned long long gNextPicture = 1;

}  // namespace

RenderTexture* RenderTexture::create(int pixelsWide, int pixelsHigh) {
    RenderTexture* texture = new RenderTexture();
    if (texture->initWithWidthAndHeight(pixelsWide, pixelsHigh)) {
        return static_cast<RenderTexture*>(texture->autorelease());
    }
    texture->release();
    return nullptr;
}

bool RenderTexture::initWithWidthAndHeight(int pixelsWide, int pixelsHigh) {
    // A set sprite_ means the picture already exists, so a second init is refused. sprite_ is
    // assigned only near the end, after the steps that can fail.
    if (pixelsWide < 1 || pixelsHigh < 1 || sprite_) return false;
    const std::string key = "renderTexture#" + std::to_string(gNextPicture++);
    Texture2D* picture =
        Texture2D::createEmpty(key, static_cast<unsigned int>(pixelsWide), static_cast<unsigned int>(pixelsHigh));
    Sprite* sprite = Sprite::createWithTexture(picture);
    if (!sprite) return false;

    pixelsWide_ = pixelsWide;
    pixelsHigh_ = pixelsHigh;
    setContentSize(Size(static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh)));
    setAnchorPoint(Point(0.5f, 0.5f));
    sprite->setPosition(Point(getContentSize().width / 2.f, getContentSize().height / 2.f));
    addChild(sprite);
    sprite_ = sprite;
    picture_ = picture;
    return true;
}

// Starting again keeps what was recorded before; new passes are appended to it.
void RenderTexture::begin() { drawing_ = true; }

void RenderTexture::end() { drawing_ = false; }

void RenderTexture::clear() {
    passes_.clear();
    recorded_.clear();
    // The count tells a cleared and refilled picture from an untouched one, even when both hold
    // the same number of passes.
    ++clears_;
}

void RenderTexture::visit(Node* node) {
    if (!drawing_ || !node) return;
    // Starting from identity reads the node's position directly in the picture's space; transforms
    // of its ancestors play no part.
    drawTree(node, AffineTransform::identity());
    node->visit(recorded_, AffineTransform::identity());
}

void RenderTexture::draw(DrawList& list, const AffineTransform&) const { list.addRenderTarget(this); }

void RenderTexture::drawTree(const Node* node, const AffineTransform& toPicture) {
    if (!node->isVisible()) return;
    const AffineTransform childrenToPicture = node->nodeToParentTransform().concat(toPicture);
    const std::vector<Node*>& children = node->getChildren();
    std::size_t next = 0;
    // Relies on the children being sorted by ascending z-order. next carries over to the loop at
    // the end, so each child is walked once.
    for (; next < children.size() && children[next]->getZOrder() < 0; ++next) {
        drawTree(children[next], childrenToPicture);
    }

    DrawPass pass;
    const auto* sprite = dynamic_cast<const Sprite*>(node);
    if (sprite) {
        pass.texture = sprite->getTextureName();
        pass.blend = sprite->getBlendFunc();
    }
    // The position is given in the parent's space, hence toPicture and not childrenToPicture.
    // Scale and rotation below are the node's own values, not combined with those of its
    // ancestors.
    pass.position = toPicture.apply(node->getPosition());
    pass.color = node->getDisplayedColor();
    pass.opacity = node->getDisplayedOpacity();
    pass.scaleX = node->getScaleX();
    pass.scaleY = node->getScaleY();
    pass.rotation = node->getRotation();
    passes_.push_back(pass);

    for (; next < children.size(); ++next) drawTree(children[next], childrenToPicture);
}

void RenderTexture::describeState(Dictionary* state) const {
    Node::describeState(state);
    state->setObject(numberList({static_cast<double>(pixelsWide_), static_cast<double>(pixelsHigh_)}), "pixelSize");
    state->setObject(Number::create(static_cast<double>(passes_.size())), "passes");
}

}  // namespace engine
