#pragma once

#include <cstddef>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/Animation.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Sprite;
class SpriteFrame;

// Plays an animation's frames on a sprite; a target that is not a sprite is
// left alone. It takes the frames, the delay and the loops as they are when it
// is created: the duration is frames x delay x loops, and the frames are spaced
// evenly over it, so frame k of a loop shows from k x delay, and a duration
// changed with setDuration stretches them all alike. The last update shows the
// last frame. When the animation asks for it, stopping (at the end or earlier)
// gives the sprite back the picture it showed at the start.
class Animate : public ActionInterval {
public:
    // Null without an animation.
    static Animate* create(Animation* animation);
    bool initWithAnimation(Animation* animation);

    Animation* getAnimation() const { return animation_.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

protected:
    Animate() = default;

private:
    static constexpr std::size_t kNoFrame = static_cast<std::size_t>(-1);

    RefPtr<Animation> animation_;
    std::vector<RefPtr<SpriteFrame>> frames_;
    unsigned int loops_ = 1;
    Sprite* sprite_ = nullptr;
    RefPtr<SpriteFrame> originalFrame_;
    std::size_t shownFrame_ = kNoFrame;
};

}  // namespace engine
