#pragma once

#include <array>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"

namespace engine {

// A picture cut into three columns and three rows, drawn at any size: the
// corners keep their size, the edges stretch along their length and the centre
// both ways, so a frame or a bar keeps its rounded corners and border width.
//
// The cut is given by the centre rectangle, in the picture's pixels from its
// top-left corner (as a sprite's texture rectangle); by default it is the middle
// third each way. The pieces are nine sprites of the picture, children of this
// node, so any renderer draws them as it draws sprites. Where the size is
// smaller than the two corners together along an axis, the corners shrink to
// share it in their own proportion and the middle piece along that axis is
// hidden. A piece that would be empty is hidden too.
//
// Like a sprite it is anchored at its centre and starts at the picture's size;
// its colour and opacity pass to the pieces.
class NineSliceSprite : public Node {
public:
    enum Piece { BottomLeft, Bottom, BottomRight, Left, Centre, Right, TopLeft, Top, TopRight };

    // Null when the picture cannot be loaded.
    static NineSliceSprite* create(const std::string& file);
    static NineSliceSprite* create(const std::string& file, const Rect& centre);

    bool initWithFile(const std::string& file, const Rect& centre);
    // A zero rectangle means the middle third each way. The rectangle is kept
    // inside the picture.
    bool initWithTexture(Texture2D* texture, const Rect& centre);

    // The size to draw at; the pieces are laid out again.
    void setContentSize(const Size& size) override;
    void setCentreRect(const Rect& centre);
    const Rect& getCentreRect() const { return centre_; }
    // The unstretched widths of the left and right columns and heights of the
    // bottom and top rows, in pixels.
    float getLeftWidth() const { return centre_.origin.x; }
    float getRightWidth() const;
    float getTopHeight() const { return centre_.origin.y; }
    float getBottomHeight() const;

    Sprite* getPiece(Piece piece) const { return pieces_[piece].get(); }
    Texture2D* getTexture() const { return texture_.get(); }

    // Adds "texture" and "centreRect".
    void describeState(Dictionary* state) const override;

protected:
    NineSliceSprite();
    ~NineSliceSprite() override;

private:
    // Places and scales the pieces for the content size.
    void layoutPieces();

    RefPtr<Texture2D> texture_;
    Rect centre_;
    std::array<RefPtr<Sprite>, 9> pieces_;
};

}  // namespace engine
