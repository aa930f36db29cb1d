/*
 * Makes autoreleased frames and refuses a null texture, so each frame that exists starts with a
 * texture and Sprite need not check it.
 */
#include "engine/scene/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    if (!texture) return nullptr;
    return static_cast<SpriteFrame*>((new SpriteFrame(texture, rect))->autorelease());
}

SpriteFrame* SpriteFrame::create(Texture2D* texture) {
    if (!texture) return nullptr;
    const Size size = texture->getContentSize();
    return create(texture, Rect(0, 0, size.width, size.height));
}

}  // namespace engine
