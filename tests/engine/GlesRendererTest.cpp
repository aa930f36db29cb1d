// The OpenGL ES renderer on an off-screen context (Mesa's llvmpipe), checked by
// probing pixels of what it drew.

#include <gtest/gtest.h>

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/EglSurfacelessContext.h"
#include "engine/render/GlesRenderer.h"
#include "engine/scene/ColourLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/scene/TransitionFade.h"
#include "engine/services/SystemSeam.h"
#include "tests/support/ClippingNode.h"
#include "tests/support/LeakChecked.h"
#include "tests/support/RenderFixture.h"

using namespace engine;
using testsupport::ClippingNode;
using testsupport::Picture;
using testsupport::pixelNear;

namespace {

const Color4B kBlack(0, 0, 0, 255);

class GlesRendererTest : public testsupport::LeakChecked<testsupport::RenderFixture> {
protected:
    // A 20 x 20 picture in four quadrants: red top-left, green top-right,
    // blue bottom-left, yellow bottom-right.
    std::string quadrants() {
        return writePicture("quadrants.png", 20, 20, [](int x, int y) {
            if (y < 10) return x < 10 ? Color4B(255, 0, 0, 255) : Color4B(0, 255, 0, 255);
            return x < 10 ? Color4B(0, 0, 255, 255) : Color4B(255, 255, 0, 255);
        });
    }
};

TEST_F(GlesRendererTest, AColourLayerFillsExactlyItsRectangle) {
    ColourLayer* layer = ColourLayer::create(Color4B(200, 40, 20, 255), 50, 40);
    layer->setPosition(30, 20);
    const Picture picture = draw(layer);
    ASSERT_EQ(picture.width(), kWidth);
    ASSERT_EQ(picture.height(), kHeight);
    const Color4B fill(200, 40, 20, 255);
    for (const auto& [x, y] : {std::pair{30, 20}, {79, 20}, {30, 59}, {79, 59}, {55, 40}}) {
        EXPECT_TRUE(pixelNear(picture, x, y, fill, 0));
    }
    for (const auto& [x, y] : {std::pair{29, 20}, {80, 20}, {30, 19}, {30, 60}, {79, 60}, {80, 59}}) {
        EXPECT_TRUE(pixelNear(picture, x, y, kBlack, 0));
    }
}

TEST_F(GlesRendererTest, HalfOpacityAndTranslucentPicturesBlendAsPremultipliedAlpha) {
    ColourLayer* blue = ColourLayer::create(Color4B(0, 0, 255, 255), kWidth, kHeight);
    // An opaque red picture at half opacity, and a half-transparent red picture at full opacity.
    Sprite* faded = Sprite::create(writeSolidPicture("red.png", 16, 16, Color4B(255, 0, 0, 255)));
    faded->setOpacity(128);
    faded->setPosition(50, 50);
    Sprite* translucent = Sprite::create(writeSolidPicture("glass.png", 16, 16, Color4B(255, 0, 0, 128)));
    translucent->setPosition(100, 50);
    // A tint multiplies the picture: white tinted green is green.
    Sprite* tinted = Sprite::create(writeSolidPicture("white.png", 16, 16, Color4B(255, 255, 255, 255)));
    tinted->setColor(Color3B(0, 255, 0));
    tinted->setPosition(150, 50);
    blue->addChild(faded);
    blue->addChild(translucent);
    blue->addChild(tinted);

    const Picture picture = draw(blue);
    // Source over: red x 128/255 plus blue x (1 - 128/255).
    EXPECT_TRUE(pixelNear(picture, 50, 50, Color4B(128, 0, 127, 255)));
    EXPECT_TRUE(pixelNear(picture, 100, 50, Color4B(128, 0, 127, 255)));
    EXPECT_TRUE(pixelNear(picture, 150, 50, Color4B(0, 255, 0, 255), 0));
    EXPECT_TRUE(pixelNear(picture, 10, 10, Color4B(0, 0, 255, 255), 0));
}

TEST_F(GlesRendererTest, ARotatedScaledSpriteInAMovedParentCoversTheRightCorners) {
    Node* parent = Node::create();
    parent->setPosition(60, 35);
    Sprite* sprite = Sprite::create(quadrants());
    sprite->setPosition(40, 40);  // (100, 75) on the surface
    sprite->setScale(2.f);
    sprite->setRotation(90.f);  // a quarter turn clockwise: the picture's top points right
    parent->addChild(sprite);

    const Picture picture = draw(parent);
    EXPECT_TRUE(pixelNear(picture, 110, 85, Color4B(255, 0, 0, 255), 0));   // red, top-left, now top-right
    EXPECT_TRUE(pixelNear(picture, 110, 65, Color4B(0, 255, 0, 255), 0));   // green, now bottom-right
    EXPECT_TRUE(pixelNear(picture, 90, 65, Color4B(255, 255, 0, 255), 0));  // yellow, now bottom-left
    EXPECT_TRUE(pixelNear(picture, 90, 85, Color4B(0, 0, 255, 255), 0));    // blue, now top-left
    // 40 x 40 on the surface, centred on (100, 75).
    EXPECT_TRUE(picture.hasInk(Rect(80, 55, 1, 1)));
    EXPECT_FALSE(picture.hasInk(Rect(79, 55, 1, 40)));
    EXPECT_FALSE(picture.hasInk(Rect(80, 95, 40, 1)));

    // Flipped, the picture mirrors before it turns.
    sprite->setFlipX(true);
    EXPECT_TRUE(pixelNear(draw(parent), 110, 85, Color4B(0, 255, 0, 255), 0));  // green, top-right once mirrored
}

TEST_F(GlesRendererTest, SpritesSharingATextureAreDrawnInOneCall) {
    const std::string dot = writeSolidPicture("dot.png", 4, 4, Color4B(255, 255, 255, 255));
    Node* field = Node::create();
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column) {
            Sprite* sprite = Sprite::create(dot);
            sprite->setPosition(10.f + column * 18.f, 10.f + row * 13.f);
            field->addChild(sprite);
        }
    }
    const Picture picture = draw(field);
    EXPECT_EQ(renderer_->getFrameStats().drawCalls, 1u);
    EXPECT_EQ(renderer_->getFrameStats().quads, 100u);
    EXPECT_TRUE(pixelNear(picture, 10, 10, Color4B(255, 255, 255, 255), 0));
    EXPECT_TRUE(pixelNear(picture, 172, 127, Color4B(255, 255, 255, 255), 0));
    EXPECT_TRUE(pixelNear(picture, 19, 10, kBlack, 0));

    // Another small picture shares the call: small pictures share an atlas page.
    Sprite* other = Sprite::create(writeSolidPicture("other.png", 4, 4, Color4B(255, 0, 0, 255)));
    other->setPosition(100, 140);
    field->addChild(other);
    Picture mixed = draw(field);
    EXPECT_EQ(renderer_->getFrameStats().drawCalls, 1u);
    EXPECT_TRUE(pixelNear(mixed, 100, 140, Color4B(255, 0, 0, 255), 0));
    EXPECT_TRUE(pixelNear(mixed, 10, 10, Color4B(255, 255, 255, 255), 0));
    // Magnified, the small picture's edges show its own colour, nothing of its neighbours in the page.
    other->setScale(10.f);
    other->setPosition(100, 100);
    mixed = draw(field);
    for (const auto& [x, y] : {std::pair{80, 80}, {119, 80}, {80, 119}, {119, 119}}) {
        EXPECT_TRUE(pixelNear(mixed, x, y, Color4B(255, 0, 0, 255), 0));
    }
    other->setScale(1.f);

    // Another blend in between starts a call, and so does a large picture of its own.
    Sprite* added = Sprite::create(dot);
    added->setBlendFunc(BlendFunc{1, 1});
    field->addChild(added);
    Sprite* large = Sprite::create(writeSolidPicture("large.png", 300, 300, Color4B(0, 0, 255, 255)));
    large->setScale(0.01f);
    field->addChild(large);
    field->addChild(Sprite::create(dot));
    draw(field);
    EXPECT_EQ(renderer_->getFrameStats().drawCalls, 4u);
    EXPECT_EQ(renderer_->getFrameStats().quads, 104u);
}

TEST_F(GlesRendererTest, AClippingNodeShowsItsChildrenOnlyInsideItsRectangle) {
    ClippingNode* window = ClippingNode::create(Size(40, 30));
    window->setPosition(50, 50);
    ColourLayer* wide = ColourLayer::create(Color4B(255, 255, 255, 255), 100, 100);
    wide->setPosition(-20, -20);
    window->addChild(wide);
    Node* root = Node::create();
    root->addChild(window);
    // Not clipped: a sibling drawn after the clipping node.
    ColourLayer* after = ColourLayer::create(Color4B(0, 255, 0, 255), 10, 10);
    after->setPosition(150, 10);
    root->addChild(after);

    const Picture picture = draw(root);
    EXPECT_TRUE(pixelNear(picture, 50, 50, Color4B(255, 255, 255, 255), 0));
    EXPECT_TRUE(pixelNear(picture, 89, 79, Color4B(255, 255, 255, 255), 0));
    EXPECT_TRUE(pixelNear(picture, 49, 50, kBlack, 0));
    EXPECT_TRUE(pixelNear(picture, 90, 60, kBlack, 0));
    EXPECT_TRUE(pixelNear(picture, 60, 80, kBlack, 0));
    EXPECT_TRUE(pixelNear(picture, 155, 15, Color4B(0, 255, 0, 255), 0));
}

// Six passes of a picture around a circle, added up, as the game's outlines are drawn.
RenderTexture* outline(Sprite* sprite, float size) {
    const Size picture = sprite->getContentSize();
    RenderTexture* stroke =
        RenderTexture::create(static_cast<int>(picture.width + 2 * size), static_cast<int>(picture.height + 2 * size));
    sprite->setBlendFunc(BlendFunc{0x0302, 1});
    stroke->begin();
    for (int degrees = 0; degrees < 360; degrees += 60) {
        const float r = degreesToRadians(static_cast<float>(degrees));
        sprite->setPosition(picture.width / 2 + size + std::sin(r) * size,
                            picture.height / 2 + size + std::cos(r) * size);
        stroke->visit(sprite);
    }
    stroke->end();
    return stroke;
}

TEST_F(GlesRendererTest, ARenderTextureShowsWhatWasDrawnIntoIt) {
    Sprite* sprite = Sprite::create(writeSolidPicture("square.png", 20, 20, Color4B(255, 255, 255, 255)));
    sprite->setColor(Color3B(255, 0, 0));
    RenderTexture* stroke = outline(sprite, 6);
    stroke->setPosition(100, 75);

    const Picture picture = draw(stroke);
    // 32 x 32 centred on (100, 75): the passes reach 6 pixels beyond the square
    // left and right, 6 up and down, and meet in the middle.
    EXPECT_TRUE(pixelNear(picture, 100, 75, Color4B(255, 0, 0, 255), 0));
    EXPECT_EQ(picture.at(85, 75).r, 255);
    EXPECT_EQ(picture.at(100, 90).r, 255);
    EXPECT_EQ(picture.at(100, 60).r, 255);
    EXPECT_FALSE(picture.hasInk(Rect(60, 30, 23, 90)));
    EXPECT_FALSE(picture.hasInk(Rect(117, 30, 40, 90)));
    EXPECT_FALSE(picture.hasInk(Rect(80, 92, 40, 30)));

    // Cleared, it shows nothing; drawn into again, it shows that.
    stroke->clear();
    EXPECT_FALSE(draw(stroke).hasInk(Rect(0, 0, kWidth, kHeight)));
    stroke->begin();
    sprite->setPosition(16, 16);
    stroke->visit(sprite);
    stroke->end();
    const Picture again = draw(stroke);
    EXPECT_EQ(again.at(100, 75).r, 255);
    EXPECT_FALSE(again.hasInk(Rect(60, 30, 29, 90)));
}

TEST_F(GlesRendererTest, ARebuiltContextAfterALossDrawsTheSamePicture) {
    ColourLayer* background = ColourLayer::create(Color4B(30, 60, 90, 255), kWidth, kHeight);
    Sprite* sprite = Sprite::create(quadrants());
    sprite->setPosition(50, 50);
    sprite->setRotation(30.f);
    background->addChild(sprite);
    Sprite* square = Sprite::create(writeSolidPicture("square.png", 20, 20, Color4B(255, 255, 255, 255)));
    RenderTexture* stroke = outline(square, 4);
    stroke->setPosition(140, 90);
    background->addChild(stroke);
    const Picture before = draw(background);
    ASSERT_TRUE(before.hasInk(Rect(120, 70, 40, 40), Color4B(30, 60, 90, 255)));

    // The context goes with everything in it; a new one is made and the renderer told.
    context_.reset();
    std::string error;
    context_ = EglSurfacelessContext::create(kWidth, kHeight, &error);
    ASSERT_TRUE(context_) << error;
    renderer_->contextRecreated();
    const Picture after = draw(background);
    EXPECT_EQ(after.bytes(), before.bytes());

    // Told again while the context lives, it keeps what it has.
    renderer_->contextRecreated();
    EXPECT_EQ(draw(background).bytes(), before.bytes());
}

TEST_F(GlesRendererTest, ProgressTimersInkOnlyTheirShare) {
    // A 40 x 40 white picture centred on (100, 75): quadrants are 20 x 20.
    const std::string white = writeSolidPicture("white.png", 40, 40, Color4B(255, 255, 255, 255));
    const Rect topRight(101, 76, 18, 18), topLeft(81, 76, 18, 18), bottomLeft(81, 56, 18, 18),
        bottomRight(101, 56, 18, 18);
    const struct {
        const char* what;
        ProgressTimerType type;
        float percentage;
        Point midpoint;
        Point rate;
        bool reverse;
        std::vector<Rect> inked;
        std::vector<Rect> clear;
    } cases[] = {
        // clang-format off
        {"radial, a quarter from twelve o'clock", ProgressTimerType::Radial, 25, {0.5f, 0.5f}, {1, 1}, false,
         {topRight}, {topLeft, bottomLeft, bottomRight}},
        {"radial, a quarter counter-clockwise", ProgressTimerType::Radial, 25, {0.5f, 0.5f}, {1, 1}, true,
         {topLeft}, {topRight, bottomLeft, bottomRight}},
        {"radial, three quarters", ProgressTimerType::Radial, 75, {0.5f, 0.5f}, {1, 1}, false,
         {topRight, bottomRight, bottomLeft}, {topLeft}},
        // Around the bottom-left corner, an eighth of a turn is the triangle above the diagonal.
        {"radial around a corner", ProgressTimerType::Radial, 12.5f, {0.f, 0.f}, {1, 1}, false,
         {Rect(81, 66, 4, 28)}, {Rect(96, 56, 23, 10)}},
        {"bar from the left", ProgressTimerType::Bar, 25, {0.f, 0.f}, {1, 0}, false,
         {Rect(81, 56, 8, 38)}, {Rect(91, 56, 28, 38)}},
        {"bar from the top", ProgressTimerType::Bar, 50, {0.f, 1.f}, {0, 1}, false,
         {Rect(81, 76, 38, 18)}, {Rect(81, 56, 38, 18)}},
        {"nothing at 0 %", ProgressTimerType::Radial, 0, {0.5f, 0.5f}, {1, 1}, false,
         {}, {topRight, topLeft, bottomLeft, bottomRight}},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProgressTimer* timer = ProgressTimer::create(Sprite::create(white));
        timer->setType(c.type);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setReverseDirection(c.reverse);
        timer->setPercentage(c.percentage);
        timer->setPosition(100, 75);
        const Picture picture = draw(timer);
        for (const Rect& r : c.inked) {
            EXPECT_TRUE(picture.hasInk(r)) << "no ink at " << r.origin.x << ", " << r.origin.y;
        }
        for (const Rect& r : c.clear) {
            EXPECT_FALSE(picture.hasInk(r)) << "ink at " << r.origin.x << ", " << r.origin.y;
        }
    }
}

TEST_F(GlesRendererTest, ALabelsInkLiesInsideItsBox) {
    Label* label = Label::create("Harrowdale", "default.ttf", 24);
    label->setColor(Color3B(255, 255, 0));
    label->setPosition(100, 75);
    const Picture picture = draw(label);
    const Rect box = label->boundingBox();
    EXPECT_TRUE(picture.hasInk(box));
    // Yellow ink, antialiased on its edges.
    bool yellow = false;
    for (int x = static_cast<int>(box.getMinX()); x < box.getMaxX(); ++x) {
        yellow = yellow || picture.at(x, 75) == Color4B(255, 255, 0, 255);
    }
    EXPECT_TRUE(yellow);
    // Nothing outside the box.
    EXPECT_FALSE(picture.hasInk(Rect(0, 0, box.getMinX(), kHeight)));
    EXPECT_FALSE(picture.hasInk(Rect(box.getMaxX(), 0, kWidth, kHeight)));
    EXPECT_FALSE(picture.hasInk(Rect(0, box.getMaxY(), kWidth, kHeight)));
    EXPECT_FALSE(picture.hasInk(Rect(0, 0, kWidth, box.getMinY())));

    // Faded to nothing, it draws nothing.
    label->setOpacity(0);
    EXPECT_FALSE(draw(label).hasInk(Rect(0, 0, kWidth, kHeight)));
}

TEST_F(GlesRendererTest, AnArabicWordReadsFromTheRight) {
    // Alif, then beh: the tall alif comes first, so it stands at the right end.
    Label* label = Label::create("\u0627\u0628", "arabic.ttf", 48);
    label->setPosition(100, 75);
    const Picture picture = draw(label);
    const Rect box = label->boundingBox();
    ASSERT_TRUE(picture.hasInk(box));
    // The upper part of the line holds only the alif.
    const float third = box.size.width / 3.f;
    const Rect upper(box.getMinX(), box.getMidY() + box.size.height / 8.f, box.size.width, box.size.height / 4.f);
    EXPECT_TRUE(picture.hasInk(Rect(upper.getMaxX() - third, upper.getMinY(), third, upper.size.height)));
    EXPECT_FALSE(picture.hasInk(Rect(upper.getMinX(), upper.getMinY(), third, upper.size.height)));
}

TEST_F(GlesRendererTest, ParticlesDrawTheSameEveryTimeWithoutTouchingTheGamesRandomNumbers) {
    // The same 31 frames of a fresh run, drawn or not; the game's next random number after them.
    const auto run = [this](bool drawing, long* nextRandom) {
        Director::sharedDirector()->reset();
        Scene* scene = Scene::create();
        Director::sharedDirector()->runWithScene(scene);
        ParticleSystem* particles = ParticleSystem::create("particle_texture.plist");
        EXPECT_TRUE(particles);
        if (!particles) return Picture();
        particles->setPosition(100, 75);
        scene->addChild(particles);
        SystemSeam::srand48(7);
        frames(30);
        Picture picture;
        if (drawing) picture = draw(scene);
        frames(1);
        if (drawing) draw(scene);
        *nextRandom = SystemSeam::lrand48();
        return picture;
    };
    long undrawn = 0;
    long drawn = 0;
    run(false, &undrawn);
    const Picture first = run(true, &drawn);
    EXPECT_EQ(drawn, undrawn);
    ASSERT_FALSE(first.isEmpty());
    // Born within 30 points of the emitter, flying off at up to 45 points a second.
    EXPECT_TRUE(first.hasInk(Rect(40, 15, 120, 120)));
    EXPECT_FALSE(first.hasInk(Rect(0, 0, 30, kHeight)));
    EXPECT_FALSE(first.hasInk(Rect(170, 0, 30, kHeight)));
    const Picture second = run(true, &drawn);
    EXPECT_EQ(first.bytes(), second.bytes());
}

TEST_F(GlesRendererTest, AFadeDarkensTheOldSceneThenBringsInTheNewOne) {
    const auto filled = [](const Color4B& colour) {
        Scene* scene = Scene::create();
        scene->addChild(ColourLayer::create(colour, kWidth, kHeight));
        return scene;
    };
    Director* director = Director::sharedDirector();
    director->runWithScene(filled(Color4B(255, 255, 255, 255)));
    director->replaceScene(TransitionFade::create(1.f, filled(Color4B(255, 0, 0, 255))));
    frames(1);
    // A quarter in: the white scene under a half-covering black curtain.
    frames(15);
    EXPECT_TRUE(pixelNear(draw(director->getRunningScene()), 100, 75, Color4B(128, 128, 128, 255), 3));
    // Three quarters in: the red scene under the same curtain, lifting.
    frames(30);
    EXPECT_TRUE(pixelNear(draw(director->getRunningScene()), 100, 75, Color4B(128, 0, 0, 255), 3));
    // Done: the red scene alone.
    frames(20);
    EXPECT_TRUE(pixelNear(draw(director->getRunningScene()), 100, 75, Color4B(255, 0, 0, 255), 0));
}

TEST_F(GlesRendererTest, APictureThatCannotBeDecodedDrawsAsNothing) {
    // A PNG header with no pixels behind it: the size is known, the picture is not.
    const std::string path = writeSolidPicture("cut.png", 8, 8, Color4B(255, 255, 255, 255));
    const std::string whole = dir_.read("cut.png");
    dir_.write("cut.png", whole.substr(0, 40));
    Sprite* sprite = Sprite::create(path);
    ASSERT_TRUE(sprite);
    sprite->setPosition(100, 75);
    EXPECT_FALSE(draw(sprite).hasInk(Rect(0, 0, kWidth, kHeight)));
}

}  // namespace
