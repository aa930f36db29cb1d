/*
 * Hides the change of scene behind a colour layer whose opacity follows the transition's progress.
 * The base class swaps the scenes at progress 0.5, just when the cover reaches 255, so the swap
 * itself is not seen.
 */
#include "engine/scene/TransitionFade.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ColourLayer.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return create(duration, scene, Color3B::black());
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* fade = new TransitionFade();
    if (!fade->initWithDuration(duration, scene, color)) {
        delete fade;
        return nullptr;
    }
    fade->autorelease();
    return fade;
}

bool TransitionFade::initWithDuration(float duration, Scene* scene) {
    return initWithDuration(duration, scene, Color3B::black());
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    if (!TransitionScene::initWithDuration(duration, scene)) return false;
    fadeColor_ = color;
    // Alpha 0 starts the curtain clear; showProgress sets its opacity from then on.
    curtain_ = ColourLayer::create(Color4B(color.r, color.g, color.b, 0));
    if (!curtain_) return false;
    addChild(curtain_, 1);
    return true;
}

uint8_t TransitionFade::getCurtainOpacity() const { return curtain_ ? curtain_->getOpacity() : 0; }

void TransitionFade::showProgress(float progress) {
    TransitionScene::showProgress(progress);
    // Up to full cover at the middle, then back down.
    const float cover = progress < 0.5f ? progress * 2.f : (1.f - progress) * 2.f;
    // Progress 0.25 and 0.75 both give cover 0.5, so 127.5 rounds to 128. The clamp keeps
    // out-of-range progress from wrapping in the cast.
    curtain_->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(cover, 0.f, 1.f) * 255.f)));
}

}  // namespace engine
