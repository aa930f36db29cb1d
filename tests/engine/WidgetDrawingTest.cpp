// The nine-slice sprite, the scroll view and the edit box as the OpenGL ES
// renderer draws them, checked by probing pixels.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/scene/ColourLayer.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/ScrollView.h"
#include "tests/support/LeakChecked.h"
#include "tests/support/RenderFixture.h"

using namespace engine;
using testsupport::Picture;
using testsupport::pixelNear;

namespace {

const Color4B kBlack(0, 0, 0, 255);
const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kBlue(0, 0, 255, 255);
const Color4B kWhite(255, 255, 255, 255);
const Color4B kYellow(255, 255, 0, 255);

class WidgetDrawingTest : public testsupport::LeakChecked<testsupport::RenderFixture> {
protected:
    // A 30 x 30 frame: 10 x 10 corners, red but for the yellow top-left one,
    // green edges, a blue centre.
    std::string frame() {
        // Here y runs down from the top of the picture, while the drawn scene is probed with y
        // running up. The yellow corner at the picture's (0, 0) is therefore looked for near the
        // top of the sprite, at height 102.
        return writePicture("frame.png", 30, 30, [](int x, int y) {
            const bool edgeX = x < 10 || x >= 20;
            const bool edgeY = y < 10 || y >= 20;
            // This test must come before the red one, since the top-left corner also has edgeX and
            // edgeY set.
            if (x < 10 && y < 10) return kYellow;
            if (edgeX && edgeY) return kRed;
            return edgeX || edgeY ? kGreen : kBlue;
        });
    }
};

TEST_F(WidgetDrawingTest, ANineSliceKeepsItsCornersAndStretchesItsEdgesAndCentre) {
    Node* root = Node::create();
    // The Rect names the middle cell: 10 in from the left and top and 10 x 10 large, which leaves
    // 10 for the slices on the other two sides.
    NineSliceSprite* wide = NineSliceSprite::create(frame(), Rect(10, 10, 10, 10));
    wide->setContentSize(Size(100, 60));
    wide->setPosition(60, 75);  // 10..110 by 45..105
    root->addChild(wide);
    // Two 10-pixel corners do not fit into a width of 10, so the corners shrink to half the size
    // and nothing is left for edges or centre.
    NineSliceSprite* tiny = NineSliceSprite::create(frame(), Rect(10, 10, 10, 10));
    tiny->setContentSize(Size(10, 10));
    tiny->setPosition(160, 75);  // 155..165 by 70..80: four corners of 5 x 5
    root->addChild(tiny);

    const Picture picture = draw(root);
    // Probed clear of the seams, where the filtering blends neighbouring pieces
    // over half a picture pixel at their stretch.
    for (const auto& [x, y] : {std::pair{12, 47}, {107, 47}, {107, 102}}) {
        EXPECT_TRUE(pixelNear(picture, x, y, kRed, 0)) << "a corner";
    }
    EXPECT_TRUE(pixelNear(picture, 12, 102, kYellow, 0)) << "the picture's top-left corner, at the top left";
    EXPECT_TRUE(pixelNear(picture, 25, 47, kGreen, 0)) << "a corner ends after its own 10 pixels";
    for (const auto& [x, y] : {std::pair{60, 47}, {60, 102}, {12, 75}, {107, 75}}) {
        EXPECT_TRUE(pixelNear(picture, x, y, kGreen, 0)) << "an edge";
    }
    // With 10-pixel slices around it, the centre covers 20..100 by 55..95.
    for (const auto& [x, y] : {std::pair{30, 60}, {90, 90}, {60, 75}}) {
        EXPECT_TRUE(pixelNear(picture, x, y, kBlue, 0)) << "the centre";
    }
    // The sprite covers pixels 10 to 109, so 9 and 110 are the nearest columns outside it.
    EXPECT_TRUE(pixelNear(picture, 9, 75, kBlack, 0));
    EXPECT_TRUE(pixelNear(picture, 110, 75, kBlack, 0));

    EXPECT_TRUE(pixelNear(picture, 156, 71, kRed, 0));
    EXPECT_TRUE(pixelNear(picture, 163, 71, kRed, 0));
    EXPECT_TRUE(pixelNear(picture, 156, 78, kYellow, 0));
    EXPECT_TRUE(pixelNear(picture, 154, 75, kBlack, 0));
    EXPECT_TRUE(pixelNear(picture, 165, 75, kBlack, 0));
}

TEST_F(WidgetDrawingTest, AScrollViewShowsItsContentOnlyInsideItsView) {
    Node* root = Node::create();
    ScrollView* view = ScrollView::create(Size(80, 50));
    view->setPosition(20, 20);  // 20..100 by 20..70
    ColourLayer* content = ColourLayer::create(kWhite, 200, 200);
    view->setContainer(content);
    // The offset is the view's height less the content's, 50 - 200 = -150. It puts the content at
    // y -130..70, with its top edge on the view's.
    view->setContentOffset(Point(0, -150));
    root->addChild(view);

    Picture picture = draw(root);
    // The first and last pixels of the view, which show that clipping cuts nothing off inside it.
    EXPECT_TRUE(pixelNear(picture, 20, 20, kWhite, 0));
    EXPECT_TRUE(pixelNear(picture, 99, 69, kWhite, 0));
    EXPECT_FALSE(picture.hasInk(Rect(100, 0, 100, 150))) << "right of the view";
    EXPECT_FALSE(picture.hasInk(Rect(0, 70, 200, 80))) << "above the view";
    EXPECT_FALSE(picture.hasInk(Rect(0, 0, 20, 150))) << "left of the view";

    // The content reaches from x 20 to 220, so (150, 60) lies on it but 50 pixels to the right of
    // the view.
    view->setClippingToBounds(false);
    picture = draw(root);
    EXPECT_TRUE(pixelNear(picture, 150, 60, kWhite, 0)) << "without clipping the content shows whole";
}

TEST_F(WidgetDrawingTest, AnEditBoxDrawsWhatItHoldsOnlyInsideItsBox) {
    Node* root = Node::create();
    EditBox* box = EditBox::create(Size(80, 30), NineSliceSprite::create(frame(), Rect(10, 10, 10, 10)));
    box->setPosition(100, 75);  // 60..140 by 60..90
    // Anything wider than the box, as a long text is.
    ColourLayer* wide = ColourLayer::create(kWhite, 200, 10);
    // The position counts from the box's bottom-left corner, so the strip covers y 70..80 and
    // would run from x 60 to 260 if it were not cut.
    wide->setPosition(0, 10);
    box->addChild(wide, 2);
    root->addChild(box);

    const Picture picture = draw(root);
    EXPECT_TRUE(pixelNear(picture, 62, 62, kRed, 0)) << "the background's bottom-left corner";
    // The last column inside the box, where the background alone would show its green right edge.
    // White means that the child lies above the background.
    EXPECT_TRUE(pixelNear(picture, 139, 75, kWhite, 0));
    EXPECT_FALSE(picture.hasInk(Rect(140, 0, 60, 150))) << "nothing past the box's right edge";
}

}  // namespace
