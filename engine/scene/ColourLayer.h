#pragma once

#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with one colour. The colour and opacity come from the
// Color4B; the size defaults to the window.
class ColourLayer : public Layer {
public:
    // Transparent black.
    static ColourLayer* create();
    static ColourLayer* create(const Color4B& color);
    static ColourLayer* create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    // Adds "layerColor": the fill as drawn, [r, g, b, a].
    void describeState(Dictionary* state) const override;

    // The content rectangle in the displayed colour and opacity.
    void draw(DrawList& list, const AffineTransform& nodeToSurface) const override;

protected:
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
    ColourLayer() = default;

private:
    BlendFunc blendFunc_;
};

}  // namespace engine
