/*
 * Draws one picture as nine pieces so that it can be resized without stretching its corners.
 * centre_ is the middle rectangle in the picture's own coordinates, with y counted from the top.
 * setCentreRect and setContentSize both end in layoutPieces, which cuts the texture along centre_
 * and places and scales the nine child sprites. On each axis the ends keep their lengths and the
 * middle takes up the change, until the node is shorter than both ends together.
 */
#include "engine/scene/NineSliceSprite.h"

#include <algorithm>

#include "engine/base/Values.h"
#include "engine/scene/TextureCache.h"

namespace engine {

namespace {

// Where each piece of one axis goes and how long it is drawn.
struct Span {
    // In the node's space, from its left or bottom edge.
    float start = 0.f;
    float length = 0.f;
};

// The two ends keep the picture's lengths and the middle takes the rest.
std::array<Span, 3> layoutAxis(float first, float last, float length) {
    const float ends = first + last;
    // Ends of 30 and 30 in a length of 200 give a middle of 140 starting at 30, and a last piece
    // starting at 170.
    if (length >= ends) {
        return {Span{0.f, first}, Span{first, length - ends}, Span{length - last, last}};
    }
    // Too short for both ends: they share the length, and the middle goes.
    const float share = ends > 0.f ? length / ends : 0.f;
    // Ends of 30 and 60 in a length of 45 give a share of 0.5, so they are drawn 15 and 30 long.
    return {Span{0.f, first * share}, Span{first * share, 0.f}, Span{first * share, last * share}};
}

}  // namespace

NineSliceSprite::NineSliceSprite() { setAnchorPoint(Point(0.5f, 0.5f)); }

NineSliceSprite::~NineSliceSprite() = default;

// The default rectangle makes setCentreRect cut the picture into equal thirds.
NineSliceSprite* NineSliceSprite::create(const std::string& file) { return create(file, Rect()); }

NineSliceSprite* NineSliceSprite::create(const std::string& file, const Rect& centre) {
    auto* sprite = new NineSliceSprite();
    if (!sprite->initWithFile(file, centre)) {
        sprite->release();
        return nullptr;
    }
    return static_cast<NineSliceSprite*>(sprite->autorelease());
}

bool NineSliceSprite::initWithFile(const std::string& file, const Rect& centre) {
    return initWithTexture(TextureCache::shared().addImage(file), centre);
}

bool NineSliceSprite::initWithTexture(Texture2D* texture, const Rect& centre) {
    // Null is turned down here, so initWithFile can pass on the cache's result unchecked.
    if (!texture || !Node::init()) return false;
    texture_ = texture;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    for (RefPtr<Sprite>& piece : pieces_) {
        // Initialising again replaces the pieces of the earlier call.
        if (piece) removeChild(piece.get());
        // The empty rectangle only holds the place until layoutPieces sets the real one.
        piece = Sprite::createWithTexture(texture, Rect());
        // With this anchor a piece's position is simply the start of its two spans.
        piece->setAnchorPoint(Point(0.f, 0.f));
        addChild(piece.get());
    }
    // The base version, because the override would lay the pieces out before the centre is set.
    Node::setContentSize(texture->getContentSize());
    setCentreRect(centre);
    return true;
}

void NineSliceSprite::setCentreRect(const Rect& centre) {
    const Size picture = texture_ ? texture_->getContentSize() : Size();
    // Only a centre with no size at the origin means thirds; one with no size placed elsewhere is
    // taken as given.
    if (centre.size.width <= 0.f && centre.size.height <= 0.f && centre.origin == Point()) {
        centre_ = Rect(picture.width / 3.f, picture.height / 3.f, picture.width / 3.f, picture.height / 3.f);
    } else {
        // The origin is clamped first so that the room left for the size cannot be negative, as
        // std::clamp needs its bounds in order. In a picture 90 wide, x = 80 with a width of 30 is
        // cut to a width of 10.
        const float x = std::clamp(centre.origin.x, 0.f, picture.width);
        const float y = std::clamp(centre.origin.y, 0.f, picture.height);
        centre_ = Rect(x, y, std::clamp(centre.size.width, 0.f, picture.width - x),
                       std::clamp(centre.size.height, 0.f, picture.height - y));
    }
    layoutPieces();
}

float NineSliceSprite::getRightWidth() const {
    // A picture 90 wide with a centre from 30 to 70 has a right part of 20.
    return texture_ ? texture_->getContentSize().width - centre_.getMaxX() : 0.f;
}

float NineSliceSprite::getBottomHeight() const {
    return texture_ ? texture_->getContentSize().height - centre_.getMaxY() : 0.f;
}

void NineSliceSprite::setContentSize(const Size& size) {
    // Negative sizes become 0, so layoutAxis does not get a negative length.
    Node::setContentSize(Size(std::max(size.width, 0.f), std::max(size.height, 0.f)));
    layoutPieces();
}

void NineSliceSprite::layoutPieces() {
    // The pieces are created only after the texture is set, so before that there is nothing to
    // place.
    if (!texture_) return;
    // The picture's spans: columns from the left, rows from the top.
    const float columnSource[3] = {getLeftWidth(), centre_.size.width, getRightWidth()};
    const float rowSource[3] = {getTopHeight(), centre_.size.height, getBottomHeight()};
    const float columnStart[3] = {0.f, centre_.origin.x, centre_.getMaxX()};
    const float rowStart[3] = {0.f, centre_.origin.y, centre_.getMaxY()};

    const std::array<Span, 3> columns = layoutAxis(columnSource[0], columnSource[2], getContentSize().width);
    // Rows are laid out from the bottom: the picture's bottom row first.
    const std::array<Span, 3> rows = layoutAxis(rowSource[2], rowSource[0], getContentSize().height);

    for (int row = 0; row < 3; ++row) {
        // Node rows count upwards and picture rows downwards: node row 0 shows picture row 2.
        const int pictureRow = 2 - row;
        for (int column = 0; column < 3; ++column) {
            // Pieces are stored from the bottom row up, left to right, so the top right one is at
            // index 8.
            Sprite* piece = pieces_[row * 3 + column].get();
            const Rect source(columnStart[column], rowStart[pictureRow], columnSource[column], rowSource[pictureRow]);
            const Span& x = columns[column];
            const Span& y = rows[row];
            piece->setTextureRect(source);
            piece->setPosition(Point(x.start, y.start));
            // Also guards the divisions below: a centre touching the picture's edge leaves a
            // source of zero width or height.
            const bool shown = source.size.width > 0.f && source.size.height > 0.f && x.length > 0.f && y.length > 0.f;
            piece->setVisible(shown);
            // A middle 30 wide drawn 140 long is scaled by about 4.67; the ends get 1 unless they
            // have to share a short length.
            piece->setScaleX(shown ? x.length / source.size.width : 0.f);
            piece->setScaleY(shown ? y.length / source.size.height : 0.f);
        }
    }
}

void NineSliceSprite::describeState(Dictionary* state) const {
    Node::describeState(state);
    state->setObject(String::create(texture_ ? texture_->getFileName() : std::string()), "texture");
    // The centre as stored, after clamping or the default thirds, so it can differ from the one
    // passed in.
    state->setObject(numberList({centre_.origin.x, centre_.origin.y, centre_.size.width, centre_.size.height}),
                     "centreRect");
}

}  // namespace engine
