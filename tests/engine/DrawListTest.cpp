// What the scene graph hands a backend: quads in drawing order, on the surface,
// batched by texture, blending and clip. No graphics context is needed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ColourLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GradientLayer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"
#include "tests/support/ClippingNode.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LeakChecked.h"

using namespace engine;
using testsupport::ClippingNode;

namespace {

class DrawListTest : public testsupport::LeakChecked<testsupport::EngineFixture> {
protected:
    // Visits the tree directly, without the director or a frame. The identity at the top means
    // that the root's own transform still applies and that the vertices come out in surface
    // coordinates.
    static DrawList drawn(const Node* root) {
        DrawList list;
        root->visit(list, AffineTransform::identity());
        return list;
    }
    // The red channel of each quad's first corner: the tests tell quads apart by it.
    static std::vector<int> reds(const DrawList& list) {
        std::vector<int> out;
        // Four vertices make a quad, so quad q starts at index 4q; quad 2, for example, at vertex
        // 8.
        for (std::size_t q = 0; q < list.getQuadCount(); ++q) out.push_back(list.getVertices()[q * 4].r);
        return out;
    }
    // Opaque, so that premultiplying by the opacity leaves the red value as given and reds can
    // read it back.
    static ColourLayer* fill(uint8_t red, float size = 10.f) {
        return ColourLayer::create(Color4B(red, 0, 0, 255), size, size);
    }
};

TEST_F(DrawListTest, ChildrenBelowZeroComeFirstThenTheNodeThenTheRest) {
    ColourLayer* root = fill(1);
    root->addChild(fill(4), 1);
    root->addChild(fill(2), -1);
    root->addChild(fill(3), 0);
    // Hiding a node hides its subtree, so neither 9 nor its child 8 may turn up in the list.
    ColourLayer* hidden = fill(9);
    hidden->addChild(fill(8));
    hidden->setVisible(false);
    root->addChild(hidden, 0);
    // Equal z-orders keep the order of arrival.
    root->addChild(fill(5), 1);

    // The order follows z and not arrival: 4 was added first but has z 1, so it comes after 2, the
    // root's own 1, and 3.
    EXPECT_EQ(reds(drawn(root)), (std::vector<int>{2, 1, 3, 4, 5}));
}

TEST_F(DrawListTest, CornersFollowTheWholeTransformChain) {
    Texture2D* picture = Texture2D::createEmpty("picture", 40, 20);
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2.f);
    Sprite* sprite = Sprite::createWithTexture(picture);
    sprite->setPosition(10, 0);  // in the parent: (120, 50) on the surface
    sprite->setRotation(90.f);   // clockwise: its right edge points down
    sprite->setScaleX(0.5f);     // 20 x 20 before the parent's scale
    parent->addChild(sprite);

    const DrawList list = drawn(parent);
    ASSERT_EQ(list.getQuadCount(), 1u);
    // The first corner, traced: the picture's bottom-left is (-20, -10) from its centre, (-10,
    // -10) after the sprite's scale, and (-10, 10) after the clockwise turn. The parent's scale
    // makes that (-20, 20), which lands on (100, 70) from the centre (120, 50).
    const std::vector<DrawVertex>& v = list.getVertices();
    // Bottom-left, bottom-right, top-right, top-left of the picture, turned a
    // quarter clockwise about the centre (120, 50), 40 x 40 on the surface.
    const Point expected[4] = {{100, 70}, {100, 30}, {140, 30}, {140, 70}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(v[i].x, expected[i].x, 1e-3) << "corner " << i;
        EXPECT_NEAR(v[i].y, expected[i].y, 1e-3) << "corner " << i;
    }
}

TEST_F(DrawListTest, TextureRectanglesAndFlipsPickTheTextureCoordinates) {
    Texture2D* sheet = Texture2D::createEmpty("sheet", 100, 50);
    Sprite* sprite = Sprite::createWithTexture(sheet, Rect(25, 10, 50, 20));
    TextureRect uv = sprite->textureCoordinates();
    // Coordinates are fractions of the texture, with y counted from the picture's top: 25 / 100
    // and 75 / 100 across, 10 / 50 and 30 / 50 down.
    EXPECT_FLOAT_EQ(uv.left, 0.25f);
    EXPECT_FLOAT_EQ(uv.right, 0.75f);
    EXPECT_FLOAT_EQ(uv.top, 0.2f);
    EXPECT_FLOAT_EQ(uv.bottom, 0.6f);

    // A flip swaps the two ends of its axis, so left becomes larger than right and top larger than
    // bottom. The quad's corners stay where they are.
    sprite->setFlipX(true);
    sprite->setFlipY(true);
    uv = sprite->textureCoordinates();
    EXPECT_FLOAT_EQ(uv.left, 0.75f);
    EXPECT_FLOAT_EQ(uv.top, 0.6f);

    // The quad covers the rectangle's size, whatever the content size says.
    const DrawList list = drawn(sprite);
    // Vertex 2 is the top-right corner. The 50 x 20 rectangle is centred on the origin, so that
    // corner lies at (25, 10), and with both flips it takes the rectangle's left and bottom
    // coordinates, 0.25 and 0.6.
    const DrawVertex topRight = list.getVertices()[2];
    EXPECT_FLOAT_EQ(topRight.x, 25.f);
    EXPECT_FLOAT_EQ(topRight.y, 10.f);
    EXPECT_FLOAT_EQ(topRight.u, 0.25f);
    EXPECT_FLOAT_EQ(topRight.v, 0.6f);
}

TEST_F(DrawListTest, ColoursArePremultipliedByTheDisplayedOpacity) {
    ColourLayer* layer = ColourLayer::create(Color4B(200, 100, 0, 128), 10, 10);
    const DrawVertex corner = drawn(layer).getVertices()[0];
    // 200 x 128 / 255 is 100.4 and 100 x 128 / 255 is 50.2, stored as 100 and 50. The alpha itself
    // is not multiplied.
    EXPECT_EQ(corner.r, 100);
    EXPECT_EQ(corner.g, 50);
    EXPECT_EQ(corner.b, 0);
    EXPECT_EQ(corner.a, 128);

    // A cascading parent at half opacity halves the child again.
    Node* parent = Node::create();
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    parent->addChild(layer);
    // 128 x 128 / 255 is 64.3, stored as 64. The parent's opacity was set before the layer was
    // added, so it has to reach a child that arrives later.
    EXPECT_EQ(drawn(parent).getVertices()[0].a, 64);
}

TEST_F(DrawListTest, ATransparentQuadIsLeftOutOnlyWhenItChangesNothing) {
    // Once premultiplied, a colour with alpha 0 is 0 in every channel. Whether its quad matters
    // then depends only on what the blending does to the pixels beneath.
    ColourLayer* clear = ColourLayer::create(Color4B(255, 255, 255, 0), 10, 10);
    EXPECT_EQ(drawn(clear).getQuadCount(), 0u);
    clear->setBlendFunc(BlendFunc{1, 1});  // added: still nothing
    EXPECT_EQ(drawn(clear).getQuadCount(), 0u);
    clear->setBlendFunc(BlendFunc{1, 0});  // copied over what lies beneath: it clears it
    EXPECT_EQ(drawn(clear).getQuadCount(), 1u);
}

TEST_F(DrawListTest, GradientCornersRunFromTheStartColourAlongTheDirection) {
    GradientLayer* gradient = GradientLayer::create(Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255));
    gradient->setContentSize(Size(10, 10));
    // The default direction runs from the top down.
    std::vector<DrawVertex> v = drawn(gradient).getVertices();
    EXPECT_EQ(v[3].r, 255);  // top-left: start
    EXPECT_EQ(v[3].b, 0);
    EXPECT_EQ(v[0].r, 0);  // bottom-left: end
    EXPECT_EQ(v[0].b, 255);

    gradient->setVector(Point(1, 0));  // left to right
    v = drawn(gradient).getVertices();
    // Corners 0 and 1 are the two ends of the bottom edge, so a direction to the right puts the
    // start colour on the first and the end colour on the second.
    EXPECT_EQ(v[0].r, 255);
    EXPECT_EQ(v[1].b, 255);
    EXPECT_EQ(v[1].r, 0);
}

TEST_F(DrawListTest, ConsecutiveQuadsShareABatchUntilTextureBlendOrClipChanges) {
    Texture2D* a = Texture2D::createEmpty("a", 8, 8);
    Texture2D* b = Texture2D::createEmpty("b", 8, 8);
    Node* root = Node::create();
    for (int i = 0; i < 5; ++i) root->addChild(Sprite::createWithTexture(a));
    root->addChild(Sprite::createWithTexture(b));
    Sprite* additive = Sprite::createWithTexture(b);
    additive->setBlendFunc(BlendFunc{0x0302, 1});
    root->addChild(additive);
    root->addChild(Sprite::createWithTexture(b));

    const DrawList list = drawn(root);
    // Quads 0 to 4 share texture a, quad 5 has texture b, quad 6 has b with other blending, and
    // quad 7 is like quad 5 again. Quad 7 still gets a batch of its own, because joining it to the
    // earlier one would draw it before quad 6.
    ASSERT_EQ(list.getBatches().size(), 4u);
    EXPECT_EQ(list.getBatches()[0].texture.get(), a);
    EXPECT_EQ(list.getBatches()[0].quadCount, 5u);
    EXPECT_EQ(list.getBatches()[1].quadCount, 1u);
    EXPECT_EQ(list.getBatches()[2].blend.dst, 1u);
    EXPECT_EQ(list.getBatches()[3].firstQuad, 7u);
    EXPECT_EQ(list.getQuadCount(), 8u);
}

TEST_F(DrawListTest, ClipsNestAndCutEachOther) {
    ClippingNode* outer = ClippingNode::create(Size(100, 100));
    outer->setPosition(10, 10);
    ClippingNode* inner = ClippingNode::create(Size(100, 100));
    inner->setPosition(50, 0);
    inner->addChild(fill(2));
    outer->addChild(fill(1));
    outer->addChild(inner);
    Node* root = Node::create();
    root->addChild(outer);
    root->addChild(fill(3));

    const DrawList list = drawn(root);
    // The fills differ only in colour, which does not split a batch, so the three batches come
    // from the clips alone.
    ASSERT_EQ(list.getBatches().size(), 3u);
    const DrawBatch& first = list.getBatches()[0];
    EXPECT_TRUE(first.clipped);
    EXPECT_EQ(first.clip, Rect(10, 10, 100, 100));
    const DrawBatch& second = list.getBatches()[1];
    EXPECT_TRUE(second.clipped);
    // The inner clip starts at 10 + 50 = 60 and would reach 160, but the outer one ends at 110,
    // which leaves a width of 50.
    EXPECT_EQ(second.clip, Rect(60, 10, 50, 100));
    // The clip ends with the clipping node's subtree, so a sibling drawn after it is free again.
    EXPECT_FALSE(list.getBatches()[2].clipped);

    // Clips that do not meet leave nothing: no negative size for a backend's scissor.
    inner->setPosition(200, 0);
    // The inner clip now starts at 210, past the outer edge at 110, where a plain subtraction
    // would give a width of -100. The batch stays in the list, with an empty clip.
    const DrawList cut = drawn(root);
    ASSERT_EQ(cut.getBatches().size(), 3u);
    const DrawBatch& apart = cut.getBatches()[1];
    EXPECT_TRUE(apart.clipped);
    EXPECT_TRUE(apart.clip.isEmpty());
    EXPECT_GE(apart.clip.size.width, 0.f);
    EXPECT_GE(apart.clip.size.height, 0.f);
}

// Notes what the director asks of it.
class RecordingRenderer : public Renderer {
public:
    explicit RecordingRenderer(std::vector<std::string>* log) : log_(log) {}
    // Shows in the log when the director lets go of the renderer. The log has to outlive it.
    ~RecordingRenderer() override { log_->push_back("gone"); }
    const char* getName() const override { return "recording"; }
    bool drawsPixels() const override { return true; }
    // The root is null while no scene is running; the director asks for a frame all the same.
    void drawFrame(const Node* root, int width, int height) override {
        log_->push_back(std::string(root ? "scene " : "none ") + std::to_string(width) + "x" + std::to_string(height));
    }
    Image* readPixels() override { return nullptr; }
    void contextRecreated() override {}
    FrameStats getFrameStats() const override { return FrameStats(); }

private:
    std::vector<std::string>* log_;
};

TEST_F(DrawListTest, TheDirectorDrawsEachFrameWithItsRendererUntilReset) {
    Director* director = Director::sharedDirector();
    EXPECT_FALSE(director->getRenderer()->drawsPixels());
    EXPECT_STREQ(director->getRenderer()->getName(), "headless");

    std::vector<std::string> log;
    director->setRenderer(std::make_unique<RecordingRenderer>(&log));
    frames(1);
    director->runWithScene(Scene::create());
    frames(1);
    director->stopAnimation();
    frames(1);
    director->startAnimation();
    director->pause();
    frames(1);
    director->reset();
    // Four frames give three drawings: one without a scene, one with it, none while stopped, and
    // one while paused, since a pause does not stop the drawing. The reset then destroys the
    // renderer, and the headless one is back.
    EXPECT_EQ(log, (std::vector<std::string>{"none 1024x768", "scene 1024x768", "scene 1024x768", "gone"}));
    EXPECT_STREQ(director->getRenderer()->getName(), "headless");
}

}  // namespace
