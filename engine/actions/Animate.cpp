/*
 * Turns the progress of a timed action into a frame index and puts that frame on the sprite.
 * Creation copies the frame list and loop count, starting resolves the sprite and remembers its
 * picture if asked, and stopping gives it back.
 */
#include "engine/actions/Animate.h"

#include <algorithm>

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    Animate* animate = new Animate();
    if (!animate->initWithAnimation(animation)) {
        animate->release();
        return nullptr;
    }
    return static_cast<Animate*>(animate->autorelease());
}

bool Animate::initWithAnimation(Animation* animation) {
    if (!animation) return false;
    animation_ = animation;
    frames_ = animation->getFrames();
    loops_ = animation->getLoops();
    return ActionInterval::initWithDuration(animation->getDuration() * static_cast<float>(loops_));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    shownFrame_ = kNoFrame;
    // The restore setting is read at each start, unlike the frames and loops.
    originalFrame_ = (sprite_ && animation_->getRestoreOriginalFrame()) ? sprite_->displayFrame() : nullptr;
}

void Animate::stop() {
    if (originalFrame_) {
        // Cast again rather than trusting sprite_: a sprite being destroyed stops
        // its actions from the Node destructor, where it is no longer a Sprite.
        if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setDisplayFrame(originalFrame_.get());
        originalFrame_ = nullptr;
    }
    sprite_ = nullptr;
    // Comes last because it clears target_, which the restore above needs.
    ActionInterval::stop();
}

void Animate::update(float time) {
    const std::size_t shows = frames_.size() * loops_;  // frames shown over the whole run
    // No frames or zero loops would make the divisions below divide by zero.
    if (!sprite_ || shows == 0) return;
    std::size_t show = shows - 1;
    const float showTime = duration_ / static_cast<float>(shows);
    if (time < 1.f && showTime > 0.f) {
        // With 4 frames, 2 loops and 0.8 seconds, each show lasts 0.1; progress 0.7 is 0.56
        // seconds, so show 5, which is frame 1.
        show = std::min(show, static_cast<std::size_t>((time * duration_ + kTimeTolerance) / showTime));
    }
    const std::size_t frame = show % frames_.size();
    if (frame != shownFrame_) {
        shownFrame_ = frame;
        sprite_->setDisplayFrame(frames_[frame].get());
    }
}

}  // namespace engine
