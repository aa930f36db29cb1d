#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

// A picture that nodes are drawn into. Each node drawn between begin() and
// end() is recorded twice: as a DrawPass, so tests and the dump can tell what
// the picture holds, and as the quads it showed at that moment (the same ones
// it would add to a frame). A backend that draws replays those quads into the
// picture before the picture is shown, so nothing is rasterised headless, a
// picture drawn before drawing was switched on still shows, and after a lost
// graphics context the picture is drawn again from its passes (no pixel copy
// is kept).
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
        BlendFunc blend;  // a sprite's; the default for other nodes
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
    // The quads of those passes, in the picture's space.
    const DrawList& getRecordedQuads() const { return recorded_; }
    // How often the picture was cleared: a backend starts it again when this moves.
    unsigned long long getClearCount() const { return clears_; }
    // The picture itself (the texture its sprite was made with).
    Texture2D* getPicture() const { return picture_.get(); }

    // Asks the backend to bring the picture up to date; the sprite child shows it.
    void draw(DrawList& list, const AffineTransform& nodeToSurface) const override;
    using Node::visit;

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
    RefPtr<Texture2D> picture_;
    bool drawing_ = false;
    std::vector<DrawPass> passes_;
    DrawList recorded_;
    unsigned long long clears_ = 0;
};

}  // namespace engine
