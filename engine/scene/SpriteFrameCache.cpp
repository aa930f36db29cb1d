#include "engine/scene/SpriteFrameCache.h"

#include "engine/scene/TextureCache.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::shared() {
    static SpriteFrameCache instance;
    return instance;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto found = frames_.find(name);
    if (found != frames_.end()) return found->second.get();
    // Not stored, so a picture changed on disk and reloaded is picked up.
    return SpriteFrame::create(TextureCache::shared().addImage(name));
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeSpriteFrames() { frames_.clear(); }

}  // namespace engine
