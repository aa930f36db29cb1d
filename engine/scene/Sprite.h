#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture2D.h"

namespace engine {

// A node that shows a rectangle of a texture. Its content size is the size of
// that rectangle; its anchor is the centre.
class Sprite : public Node {
public:
    // A sprite without a picture.
    static Sprite* create();
    // Null when the picture cannot be loaded.
    static Sprite* create(const std::string& file);
    // The picture, or a sprite without one when the file cannot be loaded (or no file is named),
    // so that a missing picture leaves a gap on the screen instead of a null in the tree.
    static Sprite* createOrEmpty(const std::string& file);
    // Null without a texture.
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    // Null without a frame.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Through the sprite frame cache; null when it has no such frame or picture.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    // No picture.
    bool init() override;
    // Loads the picture through the texture cache and goes on with
    // initWithTexture(texture, whole picture). False, with nothing changed, when
    // the picture cannot be loaded.
    virtual bool initWithFile(const std::string& file);
    // Every initialiser ends here; subclasses override it to build on the picture.
    // It resets the look (anchor at the centre, no flips, white, opaque, the
    // default blending) and takes the texture, the rectangle and its size. The
    // node's place in the tree, tag, z-order, position, timers and actions stay.
    // A null texture makes a sprite without a picture.
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    // The whole texture; false without one.
    bool initWithTexture(Texture2D* texture);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);

    // The whole new picture: the rectangle and the content size follow it.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    // The rectangle in the texture's pixels; the content size follows it.
    virtual void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }

    // The frame's texture and rectangle; a null frame changes nothing.
    virtual void setDisplayFrame(SpriteFrame* frame);
    // Whether the sprite shows the frame's texture and rectangle.
    bool isFrameDisplayed(SpriteFrame* frame) const;
    // A new frame of the current texture and rectangle; null without a texture.
    SpriteFrame* displayFrame() const;

    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    // The picture's file name as it was asked for; "" without a texture.
    std::string getTextureName() const;

    // Adds "texture", "textureRect", and "flipX" / "flipY" / "blend" when they
    // differ from the defaults.
    void describeState(Dictionary* state) const override;

    // The texture rectangle over the content size, flipped as set, in the
    // displayed colour and opacity.
    void draw(DrawList& list, const AffineTransform& nodeToSurface) const override;
    // The rectangle's texture coordinates, with the flips.
    TextureRect textureCoordinates() const;

protected:
    Sprite();
    ~Sprite() override;

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendFunc blendFunc_;
};

}  // namespace engine
