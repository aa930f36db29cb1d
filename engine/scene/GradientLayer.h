#pragma once

#include "engine/scene/ColourLayer.h"

namespace engine {

// A layer shaded from a start colour to an end colour along a direction. The
// start colour and opacity are the layer's own colour and opacity; the
// default direction (0, -1) runs from the top down.
class GradientLayer : public ColourLayer {
public:
    static GradientLayer* create();
    static GradientLayer* create(const Color4B& start, const Color4B& end);
    static GradientLayer* create(const Color4B& start, const Color4B& end, const Point& direction);
    // Opaque black to opaque black.
    bool init() override;
    using ColourLayer::initWithColor;
    virtual bool initWithColor(const Color4B& start, const Color4B& end);
    virtual bool initWithColor(const Color4B& start, const Color4B& end, const Point& direction);

    void setStartColor(const Color3B& color) { setColor(color); }
    const Color3B& getStartColor() const { return color_; }
    void setEndColor(const Color3B& color) { endColor_ = color; }
    const Color3B& getEndColor() const { return endColor_; }
    void setStartOpacity(uint8_t opacity) { setOpacity(opacity); }
    uint8_t getStartOpacity() const { return opacity_; }
    void setEndOpacity(uint8_t opacity) { endOpacity_ = opacity; }
    uint8_t getEndOpacity() const { return endOpacity_; }
    void setVector(const Point& direction) { direction_ = direction; }
    const Point& getVector() const { return direction_; }
    // With compressed interpolation a diagonal direction still reaches both
    // colours at the corners.
    void setCompressedInterpolation(bool on) { compressedInterpolation_ = on; }
    bool isCompressedInterpolation() const { return compressedInterpolation_; }

    // Adds "gradient": {"start": [r, g, b, a], "end": [r, g, b, a], "vector": [x, y]}.
    void describeState(Dictionary* state) const override;

    // The content rectangle shaded along the direction: each corner takes the
    // colour of its place along it, the start colour where the direction starts.
    void draw(DrawList& list, const AffineTransform& nodeToSurface) const override;

protected:
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
    GradientLayer() = default;

private:
    Color3B endColor_ = Color3B::black();
    uint8_t endOpacity_ = 255;
    Point direction_ = Point(0.f, -1.f);
    bool compressedInterpolation_ = true;
};

}  // namespace engine
