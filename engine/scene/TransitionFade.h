#pragma once

#include "engine/scene/TransitionScene.h"

namespace engine {

class ColourLayer;

// Fades the out scene into a colour (black by default) over the first half of
// the duration, then out of it onto the in scene over the second half. The
// colour is a curtain layer over the scene shown.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
    bool initWithDuration(float duration, Scene* scene) override;
    virtual bool initWithDuration(float duration, Scene* scene, const Color3B& color);

    const Color3B& getFadeColor() const { return fadeColor_; }
    // The curtain's opacity now (0 clear, 255 covering).
    uint8_t getCurtainOpacity() const;

protected:
    TransitionFade() = default;

    void showProgress(float progress) override;

private:
    Color3B fadeColor_ = Color3B::black();
    ColourLayer* curtain_ = nullptr;  // a child
};

}  // namespace engine
