#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Array;
class SpriteFrame;

// The frames of a frame animation and how they are played: each frame shows
// for the delay per unit, the whole run is repeated `loops` times, and the
// sprite may get its first picture back at the end. Played by Animate.
class Animation : public Ref {
public:
    static Animation* create();
    // The sprite frames of the array (other elements are skipped).
    static Animation* createWithSpriteFrames(Array* frames, float delayPerUnit = 0.f);
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit = 0.f);

    // A null frame is skipped.
    void addSpriteFrame(SpriteFrame* frame);
    // The frame cache's frame of that name, or else the whole picture file;
    // false, with nothing added, when there is neither.
    bool addSpriteFrameWithFileName(const std::string& fileName);

    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    std::size_t getFrameCount() const { return frames_.size(); }

    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    // How many times the frames are played in a row (1 by default).
    void setLoops(unsigned int loops) { loops_ = loops; }
    unsigned int getLoops() const { return loops_; }
    // Whether the sprite shows its picture from before the animation once it ends (off by default).
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

    // One loop: frames x delay per unit.
    float getDuration() const { return delayPerUnit_ * static_cast<float>(frames_.size()); }

protected:
    Animation() = default;

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnit_ = 0.f;
    unsigned int loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
