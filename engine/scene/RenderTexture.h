#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

// A picture that nodes are drawn into. Headless: nothing is rasterised; each
// node drawn between begin() and end() is recorded as a DrawPass, so tests and
// the dump can tell what the picture holds.
//
// The render texture is a node of the picture's size. Its picture is shown by
// a sprite child (getSprite()) centred on it, so the whole can be placed,
// scaled and rotated like any node.
class RenderTexture : public Node {
public:
    // One node drawn into the picture, as it stood at that moment.
    struct DrawPass {
        std::string texture;  // the sprite's picture name; "" for other nodes
        Point position;       // in the picture's space (its lower-left corner is 0,0)
        Color3B color;        // as displayed
        uint8_t opacity = 255;
        BlendFunc blend;      // a sprite's; the default for other nodes
        float scaleX = 1.f;
        float scaleY = 1.f;
        float rotation = 0.f;
    };

    // Null for a size below one pixel.
    static RenderTexture* create(int pixelsWide, int pixelsHigh);
    virtual bool initWithWidthAndHeight(int pixelsWide, int pixelsHigh);

    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    Sprite* getSprite() const { return sprite_.get(); }

    // Draws go into the picture between begin() and end(); begin() while
    // drawing and end() while not change nothing.
    void begin();
    void end();
    bool isDrawing() const { return drawing_; }
    // Empties the picture.
    void clear();

    // Draws the node and its visible children into the picture, each in the
    // renderer's order (children below zero first, then the node, then the
    // rest). An invisible node draws nothing, nor do its children; outside
    // begin() and end() nothing is drawn.
    void visit(Node* node);

    // Every pass since the picture was made or last cleared, oldest first.
    const std::vector<DrawPass>& getPasses() const { return passes_; }
    std::size_t getPassCount() const { return passes_.size(); }

    // Adds "pixelSize" [w, h] and "passes" (the pass count).
    void describeState(Dictionary* state) const override;

protected:
    RenderTexture() = default;
    ~RenderTexture() override = default;

private:
    // `toPicture` maps the space the node's position is given in to the picture's.
    void drawTree(const Node* node, const AffineTransform& toPicture);

    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    RefPtr<Sprite> sprite_;  // also a child, while nobody removes it
    bool drawing_ = false;
    std::vector<DrawPass> passes_;
};

}  // namespace engine
