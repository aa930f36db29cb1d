#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Texture2D.h"

namespace engine {

// A rectangle of a texture: one picture of an animation or a sheet.
class SpriteFrame : public Ref {
public:
    // Null without a texture.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    // The whole texture.
    static SpriteFrame* create(Texture2D* texture);

    Texture2D* getTexture() const { return texture_.get(); }
    // In the texture's pixels.
    const Rect& getRect() const { return rect_; }

private:
    SpriteFrame(Texture2D* texture, const Rect& rect) : texture_(texture), rect_(rect) {}
    ~SpriteFrame() override = default;

    RefPtr<Texture2D> texture_;
    Rect rect_;
};

}  // namespace engine
