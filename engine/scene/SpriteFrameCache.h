#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

// Named sprite frames, shared by every sprite and animation that asks for them.
class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();

    // Replaces a frame already stored under the name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // The frame stored under the name; else a frame of the whole picture file of
    // that name (through the texture cache, not stored here); null when neither exists.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    std::size_t count() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
};

}  // namespace engine
