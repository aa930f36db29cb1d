/*
 * Checks RenderTexture as a node with a picture of its own and as a recorder of draw passes.
 * Between begin() and end(), visit() walks a node tree and appends one pass for each visible
 * sprite, copying its state at that moment. Passes pile up over several begin/end pairs until
 * clear() removes them. The tests read the list back by count and by entry, telling sprites apart
 * by the texture key they were made with.
 */
#include "engine/scene/RenderTexture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Values.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"

using namespace engine;

namespace {

class RenderTextureTest : public ::testing::Test {
protected:
    // The pool is drained first, so that sprites waiting in it are released before the cache lets
    // go of the textures they use.
    void TearDown() override {
        AutoreleasePool::shared().drain();
        TextureCache::shared().removeAllTextures();
    }

    // The key comes back as the texture name of a draw pass, which is how the tests tell which
    // sprite was drawn.
    static Sprite* picture(const char* key, unsigned int w, unsigned int h) {
        return Sprite::createWithTexture(TextureCache::shared().addTexture(key, w, h));
    }
};

TEST_F(RenderTextureTest, IsANodeOfThePictureSizeShownByACentredSprite) {
    RenderTexture* texture = RenderTexture::create(62, 72);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 62);
    EXPECT_EQ(texture->getPixelsHigh(), 72);
    EXPECT_EQ(texture->getContentSize(), Size(62, 72));
    EXPECT_EQ(texture->getAnchorPoint(), Point(0.5f, 0.5f));

    Sprite* sprite = texture->getSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getParent(), texture);
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getTexture()->getContentSize(), Size(62, 72));
    // Half of 62 x 72, so the sprite sits in the middle of its parent.
    EXPECT_EQ(sprite->getPosition(), Point(31, 36));

    // Placed, scaled and rotated like any node: the picture follows.
    texture->setPosition(Point(200, 100));
    texture->setScale(2.f);
    // Doubled, the picture is 124 x 144, and its corner lies half of that from the centre: 200 -
    // 62 = 138 and 100 - 72 = 28.
    EXPECT_EQ(sprite->worldBoundingBox(), Rect(138, 28, 124, 144));
    EXPECT_NE(RenderTexture::create(62, 72)->getSprite()->getTextureName(), sprite->getTextureName())
        << "each render texture has a picture of its own";
}

TEST_F(RenderTextureTest, CannotBeEmpty) {
    // Each pair has one bad side and one good one, so both width and height must be checked, for
    // zero and for negative values.
    for (const auto& [w, h] : {std::pair{0, 10}, std::pair{10, 0}, std::pair{-4, 10}, std::pair{10, -1}}) {
        EXPECT_EQ(RenderTexture::create(w, h), nullptr) << w << " x " << h;
    }
}

TEST_F(RenderTextureTest, DrawsOnlyBetweenBeginAndEnd) {
    RenderTexture* texture = RenderTexture::create(100, 100);
    Sprite* sprite = picture("ball", 10, 10);
    texture->visit(sprite);
    EXPECT_FALSE(texture->isDrawing());
    EXPECT_EQ(texture->getPassCount(), 0u);

    texture->begin();
    EXPECT_TRUE(texture->isDrawing());
    texture->visit(sprite);
    texture->visit(nullptr);
    texture->end();
    texture->visit(sprite);
    // Of the four visits so far only one counts: two came outside begin and end, and one had no
    // node.
    EXPECT_EQ(texture->getPassCount(), 1u);

    // What was drawn stays through later drawing, until cleared.
    texture->begin();
    texture->visit(sprite);
    texture->end();
    // The second begin adds to the list instead of starting it afresh; emptying it is left to
    // clear().
    EXPECT_EQ(texture->getPassCount(), 2u);
    texture->clear();
    EXPECT_EQ(texture->getPassCount(), 0u);
}

TEST_F(RenderTextureTest, EachPassKeepsTheNodeAsItWasWhenDrawn) {
    RenderTexture* texture = RenderTexture::create(100, 100);
    Sprite* sprite = picture("ball", 10, 10);
    sprite->setPosition(Point(20, 30));
    sprite->setColor(Color3B(255, 0, 0));
    sprite->setOpacity(128);
    BlendFunc additive;
    additive.src = 0x0302;
    additive.dst = 1;
    sprite->setBlendFunc(additive);
    sprite->setScaleX(2.f);
    sprite->setScaleY(0.5f);
    sprite->setRotation(45.f);

    texture->begin();
    texture->visit(sprite);
    // The same sprite is changed between its two visits. A pass that kept a pointer to it would
    // show these later values in both entries.
    sprite->setPosition(Point(40, 50));
    sprite->setColor(Color3B(0, 0, 255));
    sprite->setBlendFunc(BlendFunc());
    sprite->setScale(1.f);
    sprite->setRotation(0.f);
    texture->visit(sprite);
    texture->end();

    ASSERT_EQ(texture->getPassCount(), 2u);
    // Taken once drawing is over, since a growing vector may move its elements and leave such a
    // reference dangling.
    const RenderTexture::DrawPass& first = texture->getPasses()[0];
    EXPECT_EQ(first.texture, "ball");
    EXPECT_EQ(first.position, Point(20, 30));
    EXPECT_EQ(first.color, Color3B(255, 0, 0));
    EXPECT_EQ(first.opacity, 128);
    EXPECT_EQ(first.blend, additive);
    EXPECT_FLOAT_EQ(first.scaleX, 2.f);
    EXPECT_FLOAT_EQ(first.scaleY, 0.5f);
    EXPECT_FLOAT_EQ(first.rotation, 45.f);

    const RenderTexture::DrawPass& second = texture->getPasses()[1];
    EXPECT_EQ(second.position, Point(40, 50));
    EXPECT_EQ(second.color, Color3B(0, 0, 255));
    EXPECT_EQ(second.blend, BlendFunc());
    EXPECT_FLOAT_EQ(second.scaleX, 1.f);
    EXPECT_FLOAT_EQ(second.rotation, 0.f);
}

// A 64 x 64 body at (100, 100), scaled twice, so its lower-left corner is at
// (36, 36); its children sit in its own space.
TEST_F(RenderTextureTest, DrawsAVisibleTreeInTheRenderersOrder) {
    Sprite* body = picture("body", 64, 64);
    body->setPosition(Point(100, 100));
    body->setScale(2.f);
    Sprite* shadow = picture("shadow", 8, 8);
    shadow->setPosition(Point(5, 0));
    Sprite* hat = picture("hat", 8, 8);
    hat->setPosition(Point(10, 20));
    Sprite* hidden = picture("hidden", 8, 8);
    Sprite* underHidden = picture("underHidden", 8, 8);
    // The child is visible itself and is left out only because its parent is hidden: the walk must
    // skip the whole branch, not just the one node.
    hidden->addChild(underHidden);
    hidden->setVisible(false);
    body->addChild(hat, 1);
    body->addChild(hidden, 2);
    // Added last but with a negative order, so it must be drawn first, before its own parent; the
    // hat, with order 1, comes after the body.
    body->addChild(shadow, -1);

    RenderTexture* texture = RenderTexture::create(200, 200);
    texture->begin();
    texture->visit(body);
    texture->end();

    ASSERT_EQ(texture->getPassCount(), 3u);
    const std::vector<RenderTexture::DrawPass>& passes = texture->getPasses();
    EXPECT_EQ(passes[0].texture, "shadow");
    // The body's corner plus twice the child's place: 36 + 2 * 5 = 46 and 36 + 2 * 0 = 36.
    EXPECT_EQ(passes[0].position, Point(46, 36));
    EXPECT_EQ(passes[1].texture, "body");
    EXPECT_EQ(passes[1].position, Point(100, 100));
    EXPECT_EQ(passes[2].texture, "hat");
    // Worked out the same way: 36 + 2 * 10 = 56 and 36 + 2 * 20 = 76.
    EXPECT_EQ(passes[2].position, Point(56, 76));

    body->setVisible(false);
    texture->begin();
    texture->visit(body);
    texture->end();
    // The three passes are those of the first drawing, which stay in the list; the second one adds
    // none.
    EXPECT_EQ(texture->getPassCount(), 3u) << "an invisible node draws nothing";
}

TEST_F(RenderTextureTest, ReportsItsSizeAndPassesToTheDump) {
    RenderTexture* texture = RenderTexture::create(62, 72);
    Sprite* sprite = picture("ball", 10, 10);
    texture->begin();
    // Passes are not merged: the same unchanged sprite visited three times counts three times.
    for (int i = 0; i < 3; ++i) texture->visit(sprite);
    texture->end();
    texture->setRotation(30.f);

    Dictionary* state = Dictionary::create();
    texture->describeState(state);
    auto* size = dynamicCast<Array>(state->objectForKey("pixelSize"));
    ASSERT_NE(size, nullptr);
    // Checked before the elements are read, so that a short array stops the test here.
    ASSERT_EQ(size->count(), 2u);
    EXPECT_EQ(dynamicCast<Number>(size->objectAtIndex(0))->intValue(), 62);
    EXPECT_EQ(dynamicCast<Number>(size->objectAtIndex(1))->intValue(), 72);
    EXPECT_EQ(dynamicCast<Number>(state->objectForKey("passes"))->intValue(), 3);
    EXPECT_EQ(dynamicCast<Number>(state->objectForKey("rotation"))->intValue(), 30) << "the node's own fields stay";
}

}  // namespace
