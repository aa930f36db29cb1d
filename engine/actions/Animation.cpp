/*
 * Builds the frame list that Animate later copies, from an array, a vector or single names. Each
 * way of adding goes through addSpriteFrame, which drops null frames.
 */
#include "engine/actions/Animation.h"

#include "engine/base/Array.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

Animation* Animation::create() { return static_cast<Animation*>((new Animation())->autorelease()); }

Animation* Animation::createWithSpriteFrames(Array* frames, float delayPerUnit) {
    Animation* animation = create();
    // A null array still gives an animation, one without frames and so of zero duration.
    if (frames) {
        // The cast yields null for an element of another type, and addSpriteFrame then skips it.
        for (Ref* object : *frames) animation->addSpriteFrame(dynamic_cast<SpriteFrame*>(object));
    }
    animation->setDelayPerUnit(delayPerUnit);
    return animation;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->setDelayPerUnit(delayPerUnit);
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) frames_.emplace_back(frame);
}

bool Animation::addSpriteFrameWithFileName(const std::string& fileName) {
    SpriteFrame* frame = SpriteFrameCache::shared().spriteFrameByName(fileName);
    addSpriteFrame(frame);
    return frame != nullptr;
}

}  // namespace engine
