/*
 * Checks a box drawn as nine sprites cut from one picture, whose corners keep their size while the
 * edges and the centre stretch. The centre rectangle decides the cut in the picture, and the
 * content size decides where the pieces are drawn. The tests compare both sides, piece by piece,
 * and then the limits of the cut, the colour passed on to the pieces and the state dump. Picture
 * rows count from the top but drawn rows from the bottom, so expected values for the two run in
 * opposite directions.
 */
#include "engine/scene/NineSliceSprite.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/actions/FadeTo.h"
#include "engine/base/Values.h"
#include "engine/scene/Sprite.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LeakChecked.h"

using namespace engine;

namespace {

using NineSliceSpriteTest = testsupport::LeakChecked<testsupport::EngineFixture>;

// test_panel.png is 400 x 300.
constexpr float kPictureWidth = 400;
constexpr float kPictureHeight = 300;

// Sizes of the three columns or rows along one axis, in drawing order: left to right or bottom to
// top.
struct Spans {
    float first, middle, last;
};

std::string describe(const Rect& r) {
    return "(" + std::to_string(r.origin.x) + ", " + std::to_string(r.origin.y) + ", " + std::to_string(r.size.width) +
           ", " + std::to_string(r.size.height) + ")";
}

void expectNear(const Rect& actual, const Rect& expected, const std::string& what) {
    // Coordinates come out of float divisions and scales, so they are compared within a thousandth
    // of a unit.
    constexpr float kTolerance = 1e-3f;
    EXPECT_NEAR(actual.origin.x, expected.origin.x, kTolerance) << what << ": " << describe(actual);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, kTolerance) << what << ": " << describe(actual);
    EXPECT_NEAR(actual.size.width, expected.size.width, kTolerance) << what << ": " << describe(actual);
    EXPECT_NEAR(actual.size.height, expected.size.height, kTolerance) << what << ": " << describe(actual);
}

TEST_F(NineSliceSpriteTest, CornersKeepTheirSizeAndTheRestStretchesAtEverySize) {
    // The picture's centre leaves a left column of 10, a right one of 40, a top
    // row of 20 and a bottom one of 30 pixels.
    const Rect centre(10, 20, 350, 250);
    // When the box is too small, the corners shrink in proportion. A width of 25 against corners
    // of 10 + 40 = 50 halves them to 5 and 20; a height of 20 against 30 + 20 = 50 gives 30 * 0.4
    // = 12 and 20 * 0.4 = 8.
    const struct {
        const char* what;
        Size size;
        Spans columns;  // drawn widths, left to right
        Spans rows;     // drawn heights, bottom to top
    } cases[] = {
        {"the picture's own size", Size(400, 300), {10, 350, 40}, {30, 250, 20}},
        {"wide and low", Size(1000, 90), {10, 950, 40}, {30, 40, 20}},
        {"exactly the corners", Size(50, 50), {10, 0, 40}, {30, 0, 20}},
        // Narrower than both corners: they share the width 10 : 40, and the middle goes.
        {"smaller than the corners", Size(25, 20), {5, 0, 20}, {12, 0, 8}},
        {"nothing", Size(0, 0), {0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        NineSliceSprite* box = NineSliceSprite::create("test_panel.png", centre);
        ASSERT_NE(box, nullptr);
        box->setContentSize(c.size);
        EXPECT_EQ(box->getContentSize(), c.size) << c.what;

        // The last column is placed back from the far edge: at width 1000 it starts at 1000 - 40 =
        // 960. This holds for shrunken corners too: 25 - 20 = 5.
        const float columnX[3] = {0, c.columns.first, c.size.width - c.columns.last};
        const float columnWidth[3] = {c.columns.first, c.columns.middle, c.columns.last};
        const float rowY[3] = {0, c.rows.first, c.size.height - c.rows.last};
        const float rowHeight[3] = {c.rows.first, c.rows.middle, c.rows.last};
        // The picture's pieces, with rows counted from its top.
        const float sourceX[3] = {0, 10, 360};
        const float sourceWidth[3] = {10, 350, 40};
        // Listed bottom row first, to match the drawn rows: the bottom strip starts 20 + 250 = 270
        // pixels below the picture's top.
        const float sourceY[3] = {270, 20, 0};
        const float sourceHeight[3] = {30, 250, 20};
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                const std::string what = std::string(c.what) + ", piece " + std::to_string(row * 3 + column);
                // Pieces are numbered along each row from the left, starting with the bottom row,
                // so 0 is bottom left and 8 is top right.
                const Sprite* piece = box->getPiece(static_cast<NineSliceSprite::Piece>(row * 3 + column));
                ASSERT_NE(piece, nullptr);
                EXPECT_EQ(piece->getTexture(), box->getTexture()) << what;
                expectNear(piece->getTextureRect(),
                           Rect(sourceX[column], sourceY[row], sourceWidth[column], sourceHeight[row]), what);
                // A piece with no width or no height must be hidden, and its box is then left
                // unchecked. Its texture rectangle is still checked above, because the cut does
                // not depend on the box size.
                const bool shown = columnWidth[column] > 0 && rowHeight[row] > 0;
                EXPECT_EQ(piece->isVisible(), shown) << what;
                if (shown) {
                    expectNear(piece->boundingBox(),
                               Rect(columnX[column], rowY[row], columnWidth[column], rowHeight[row]), what);
                }
            }
        }
    }
}

TEST_F(NineSliceSpriteTest, StartsAtThePictureSizeCutInThirdsAndKeepsTheCutInsideThePicture) {
    NineSliceSprite* box = NineSliceSprite::create("test_panel.png");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContentSize(), Size(kPictureWidth, kPictureHeight));
    EXPECT_EQ(box->getAnchorPoint(), Point(0.5f, 0.5f));
    expectNear(box->getCentreRect(), Rect(kPictureWidth / 3, kPictureHeight / 3, kPictureWidth / 3, kPictureHeight / 3),
               "the default cut");

    // A centre reaching past the picture is cut at its edges.
    box->setCentreRect(Rect(350, -10, 100, 400));
    // Across, 350 to 450 is cut at 400, which leaves 50. Down, -10 to 390 is cut to 0 to 300, the
    // full height. Nothing remains for the right column or for the top and bottom rows.
    expectNear(box->getCentreRect(), Rect(350, 0, 50, 300), "a centre past the picture");
    EXPECT_FLOAT_EQ(box->getRightWidth(), 0);
    EXPECT_FLOAT_EQ(box->getBottomHeight(), 0);
    // The left column keeps its 350, so the centre gets 500 - 350 = 150 of the width, and the
    // whole height of 100 as both outer rows are empty.
    box->setContentSize(Size(500, 100));
    EXPECT_FALSE(box->getPiece(NineSliceSprite::Right)->isVisible()) << "an empty column draws nothing";
    EXPECT_TRUE(box->getPiece(NineSliceSprite::Centre)->isVisible());
    expectNear(box->getPiece(NineSliceSprite::Centre)->boundingBox(), Rect(350, 0, 150, 100), "the centre");

    // A missing picture gives no box at all, so callers have to check the result for null.
    EXPECT_EQ(NineSliceSprite::create("no_such_picture.png"), nullptr);
}

TEST_F(NineSliceSpriteTest, ColourAndOpacityReachThePiecesAndTheDumpNamesThePicture) {
    NineSliceSprite* box = NineSliceSprite::create("test_panel.png", Rect(40, 30, 320, 240));
    box->setColor(Color3B(200, 100, 50));
    box->setOpacity(128);
    // Goes through all nine pieces, since a tint that missed one would show as a patch in the box.
    for (int i = 0; i < 9; ++i) {
        const Sprite* piece = box->getPiece(static_cast<NineSliceSprite::Piece>(i));
        EXPECT_EQ(piece->getDisplayedColor(), Color3B(200, 100, 50)) << i;
        EXPECT_EQ(piece->getDisplayedOpacity(), 128) << i;
    }

    Dictionary* state = Dictionary::create();
    box->describeState(state);
    EXPECT_EQ(dynamicCast<String>(state->objectForKey("texture"))->getString(), "test_panel.png");
    auto* cut = dynamicCast<Array>(state->objectForKey("centreRect"));
    ASSERT_NE(cut, nullptr);
    ASSERT_EQ(cut->count(), 4u);
    // The rectangle is stored as x, y, width and height, so index 2 is the width given to
    // create().
    EXPECT_EQ(dynamicCast<Number>(cut->objectAtIndex(2))->doubleValue(), 320);
}

}  // namespace
