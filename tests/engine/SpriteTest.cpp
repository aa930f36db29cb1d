/*
 * Checks how pictures become textures, frames and sprites, starting from the raw bytes of an image
 * header. A file name is resolved to a full path, the texture cache reads the size from the file's
 * header and keeps one texture for each path, and sprites and frames take their size from that
 * texture or from a rectangle on it. The small PNG and JPEG starts built here are enough for that,
 * since only the size is read. The caches, the scheduler and the autorelease pool are shared by
 * the whole process, so the fixture empties them after each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/actions/ScaleTo.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/FileUtils.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// PNG stores numbers with the highest byte first: 300 becomes 00 00 01 2C. Each cast keeps only
// the lowest eight bits of the shifted value.
std::string bigEndian(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// The start of a PNG file: signature and IHDR (the reader needs no more).
std::string pngHeader(uint32_t width, uint32_t height) {
    // The lengths are passed explicitly because a plain C string would end at its first zero byte.
    // The 13 is the size of the IHDR data: four bytes each for width and height and five more. The
    // closing zero fills the place of the checksum, which the reader accepts as it is. This puts
    // the width at byte 16 and the height at byte 20.
    return std::string("\x89PNG\r\n\x1a\n", 8) + bigEndian(13) + "IHDR" + bigEndian(width) + bigEndian(height) +
           std::string("\x08\x06\x00\x00\x00", 5) + bigEndian(0);
}

// A JPEG start: SOI, an APP0 segment, then a baseline frame header.
std::string jpegHeader(uint16_t width, uint16_t height) {
    // The segment's length, 00 10, is 16 and counts its own two bytes but not the two of the
    // marker, so the whole segment is 18 bytes long. The reader has to step over exactly that much
    // to find the frame header.
    const std::string app0 = std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    std::string sof = std::string("\xFF\xC0\x00\x11\x08", 5);
    // JPEG puts the height before the width, the reverse of PNG. Mixing them up would show in the
    // 640 x 480 case.
    sof += static_cast<char>(height >> 8);
    sof += static_cast<char>(height);
    sof += static_cast<char>(width >> 8);
    sof += static_cast<char>(width);
    // The frame header declares 00 11, or 17 bytes: two for the length, one for the precision,
    // four for the size and ten more. These twelve bytes cover that, so the segment does not run
    // past the end of the data.
    sof += std::string(12, '\x01');
    return std::string("\xFF\xD8", 2) + app0 + sof;
}

class SpriteTest : public ::testing::Test {
protected:
    void TearDown() override {
        // A texture left in the cache would be handed to the next test under the same path, and
        // one test expects the cache to be empty when it starts. The pool is drained last, after
        // the caches have given up their references, which lets objects held only by the pool go
        // here.
        TextureCache::shared().removeAllTextures();
        SpriteFrameCache::shared().removeSpriteFrames();
        Scheduler::shared().unscheduleAll();
        AutoreleasePool::shared().drain();
    }

    testsupport::TempDir dir_{"sprite-test"};
};

TEST_F(SpriteTest, ImageHeadersGiveThePixelSizeOrAreRefused) {
    const std::string png = pngHeader(300, 20);
    // The damaged headers are cut from good ones by position. Byte 12 of the PNG is where "IHDR"
    // starts, and the first 20 bytes hold the width but not the height. 0x80000000 is 2^31, one
    // more than the largest width allowed. For the fill byte case, dropping three bytes of the
    // JPEG start and putting FF D8 FF FF in front leaves one extra FF before the E0 of the marker.
    // The overlong segment claims 0x4000 = 16384 bytes in a file of six.
    const struct {
        const char* what;
        std::string bytes;
        bool ok;
        unsigned int width;
        unsigned int height;
    } cases[] = {
        {"png", png, true, 300, 20},
        {"jpeg", jpegHeader(640, 480), true, 640, 480},
        {"jpeg with fill bytes before a marker", std::string("\xFF\xD8\xFF\xFF", 4) + jpegHeader(7, 9).substr(3), true,
         7, 9},
        {"png signature damaged", "\x89PNX" + png.substr(4), false, 0, 0},
        {"png cut inside IHDR", png.substr(0, 20), false, 0, 0},
        {"png whose first chunk is not IHDR", png.substr(0, 12) + "IDAT" + png.substr(16), false, 0, 0},
        {"png of zero width", pngHeader(0, 20), false, 0, 0},
        {"png wider than 2^31 - 1", pngHeader(0x80000000u, 20), false, 0, 0},
        {"jpeg scan before any frame", std::string("\xFF\xD8\xFF\xDA\x00\x02", 6), false, 0, 0},
        {"jpeg segment longer than the file", std::string("\xFF\xD8\xFF\xE0\x40\x00", 6), false, 0, 0},
        {"text", "just some text in a .png file", false, 0, 0},
        {"empty", "", false, 0, 0},
    };
    for (const auto& c : cases) {
        unsigned int width = 0;
        unsigned int height = 0;
        EXPECT_EQ(Texture2D::readImageSize(c.bytes, &width, &height), c.ok) << c.what;
        // For a refused header only the return value counts, and nothing is said about the sizes.
        if (c.ok) {
            EXPECT_EQ(width, c.width) << c.what;
            EXPECT_EQ(height, c.height) << c.what;
        }
    }
}

TEST_F(SpriteTest, MissingOrBrokenPictureGivesNoSprite) {
    EXPECT_EQ(Sprite::create("no_such_picture.png"), nullptr);
    EXPECT_EQ(Sprite::create(""), nullptr);
    EXPECT_EQ(Sprite::create(dir_.write("broken.png", "not a picture")), nullptr);
    // A failed load leaves no entry behind, so the same name can be tried again later.
    EXPECT_EQ(TextureCache::shared().count(), 0u);
    // Or, asked for, a sprite without a picture that can still be placed.
    for (const std::string& file : {std::string("no_such_picture.png"), std::string()}) {
        Sprite* empty = Sprite::createOrEmpty(file);
        ASSERT_NE(empty, nullptr) << file;
        EXPECT_EQ(empty->getTexture(), nullptr) << file;
        EXPECT_EQ(empty->getContentSize(), Size()) << file;
    }
    // When the picture exists, createOrEmpty gives an ordinary sprite with its texture and size.
    Sprite* found = Sprite::createOrEmpty("test_icon.png");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->getTextureName(), "test_icon.png");
    EXPECT_EQ(found->getContentSize(), Size(32, 32));
}

TEST_F(SpriteTest, SpriteTakesItsSizeFromThePicture) {
    const struct {
        const char* file;
        Size size;
    } cases[] = {{"test_sprite.png", Size(64, 64)},
                 {"test_button.png", Size(200, 80)},
                 {"test_background.png", Size(1024, 768)},
                 {"test_icon.png", Size(32, 32)}};
    for (const auto& c : cases) {
        Sprite* sprite = Sprite::create(c.file);
        ASSERT_NE(sprite, nullptr) << c.file;
        EXPECT_EQ(sprite->getContentSize(), c.size) << c.file;
        EXPECT_EQ(sprite->getTextureRect(), Rect(Point(), c.size)) << c.file;
        EXPECT_EQ(sprite->getAnchorPoint(), Point(0.5f, 0.5f)) << c.file;
        // The sprite gives the short name, although the texture's own name is the full path, as
        // the cache test below shows.
        EXPECT_EQ(sprite->getTextureName(), c.file) << c.file;
    }
}

TEST_F(SpriteTest, CacheSharesOneTexturePerFileAndKeysItByFullPath) {
    TextureCache& cache = TextureCache::shared();
    const std::string fullPath = FileUtils::sharedFileUtils()->fullPathForFilename("test_sprite.png");
    Texture2D* byName = cache.addImage("test_sprite.png");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->getName(), fullPath);
    // The short name and the full path lead to the same entry, so the five lookups that follow the
    // first load return one pointer and the count stays at 1.
    EXPECT_EQ(cache.addImage(fullPath), byName);
    EXPECT_EQ(cache.textureForKey(fullPath), byName);
    EXPECT_EQ(cache.textureForKey("test_sprite.png"), byName);
    EXPECT_EQ(Sprite::create(fullPath)->getTexture(), byName);
    EXPECT_EQ(cache.count(), 1u);

    // A sprite keeps its texture after the cache lets it go.
    RefPtr<Sprite> sprite(Sprite::create("test_sprite.png"));
    // Removal drops only the cache's reference. The sprite's own keeps the texture alive, so its
    // width can still be read.
    cache.removeTextureForKey("test_sprite.png");
    EXPECT_EQ(cache.textureForKey(fullPath), nullptr);
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 64u);
}

TEST_F(SpriteTest, PictureChangedOnDiskIsReadAgainOnlyAfterRemoval) {
    const std::string path = dir_.write("changing.png", pngHeader(10, 10));
    TextureCache& cache = TextureCache::shared();
    ASSERT_NE(cache.addImage(path), nullptr);

    // The file now holds a 20 x 30 picture, but the path is still in the cache, so the file is not
    // opened and the old 10 x 10 size comes back.
    dir_.write("changing.png", pngHeader(20, 30));
    EXPECT_EQ(Sprite::create(path)->getContentSize(), Size(10, 10));

    cache.removeTextureForKey(path);
    EXPECT_EQ(Sprite::create(path)->getContentSize(), Size(20, 30));

    // The name still ends in .png while the bytes are a JPEG: the format is told from the content
    // and not from the extension.
    dir_.write("changing.png", jpegHeader(5, 6));
    cache.removeAllTextures();
    EXPECT_EQ(Sprite::create(path)->getContentSize(), Size(5, 6));
}

TEST_F(SpriteTest, TextureMadeInMemoryIsFoundByItsKey) {
    TextureCache& cache = TextureCache::shared();
    // No file stands behind this key. The texture can be found only while the cache holds it, and
    // a width of zero is refused with null, as the other call shows.
    Texture2D* target = cache.addTexture("outline-1", 62, 72);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->getContentSize(), Size(62, 72));
    EXPECT_EQ(cache.textureForKey("outline-1"), target);
    EXPECT_EQ(cache.addTexture("empty", 0, 10), nullptr);

    // Removes the entry by its texture instead of its key. The pointer is not used again
    // afterwards.
    cache.removeTexture(target);
    EXPECT_EQ(cache.textureForKey("outline-1"), nullptr);
}

// Records what reaches the overridable initialiser, as game sprites do.
class RecordingSprite : public Sprite {
public:
    // Only the constructor runs here and no initialiser, so calls is still 0 when a test calls
    // initWithFile itself.
    static RecordingSprite* make() { return static_cast<RecordingSprite*>((new RecordingSprite())->autorelease()); }
    // The base initialiser must still be called, because it is what gives the sprite its texture,
    // size and default look.
    bool initWithTexture(Texture2D* texture, const Rect& rect) override {
        ++calls;
        lastRect = rect;
        return Sprite::initWithTexture(texture, rect);
    }
    int calls = 0;
    Rect lastRect;
};

TEST_F(SpriteTest, InitFromFileGoesThroughTheOverridableTextureInitialiser) {
    RecordingSprite* sprite = RecordingSprite::make();
    // initWithFile loads the texture first and then calls the virtual initialiser once with a
    // rectangle over the whole picture. A subclass can therefore hook in at that one place, and it
    // is never called with a picture that failed to load.
    EXPECT_TRUE(sprite->initWithFile("test_button.png"));
    EXPECT_EQ(sprite->calls, 1);
    EXPECT_EQ(sprite->lastRect, Rect(0, 0, 200, 80));

    // A missing picture fails before it, leaving the sprite as it was.
    EXPECT_FALSE(sprite->initWithFile("missing.png"));
    EXPECT_EQ(sprite->calls, 1);
    EXPECT_EQ(sprite->getContentSize(), Size(200, 80));
    EXPECT_EQ(sprite->getTextureName(), "test_button.png");
}

TEST_F(SpriteTest, ReinitialisingALiveSpriteKeepsItsPlaceAndResetsItsLook) {
    RefPtr<Node> parent(Node::create());
    // Entering the parent by hand makes it run without a scene, so the child starts running as
    // soon as it is added. The onExit at the end is its counterpart.
    parent->onEnter();
    Sprite* sprite = Sprite::create("test_sprite.png");
    parent->addChild(sprite, 7, 42);
    sprite->setPosition(Point(100, 50));
    sprite->setScale(2.f);
    sprite->setAnchorPoint(Point(0, 1));
    sprite->setFlipX(true);
    sprite->setFlipY(true);
    sprite->setColor(Color3B(10, 20, 30));
    sprite->setOpacity(40);
    sprite->schedule([](float) {}, "tick", 0.5f);
    sprite->runAction(ScaleTo::create(1.f, 3.f));

    ASSERT_TRUE(sprite->initWithFile("test_button.png"));

    // What ties the sprite to its surroundings is untouched: parent, tag, order, position and
    // scale, together with the running timer and action. A game can change a sprite's picture this
    // way without setting it up again.
    EXPECT_EQ(sprite->getParent(), parent.get());
    EXPECT_EQ(sprite->getTag(), 42);
    EXPECT_EQ(sprite->getZOrder(), 7);
    EXPECT_EQ(sprite->getPosition(), Point(100, 50));
    EXPECT_EQ(sprite->getScale(), 2.f);
    EXPECT_TRUE(sprite->isScheduled("tick"));
    EXPECT_EQ(sprite->numberOfRunningActions(), 1u);
    EXPECT_TRUE(sprite->isRunning());

    // The anchor, flips, colour and opacity go back to their defaults and are not carried over to
    // the new picture. Code that wants to keep them has to set them again after the call.
    EXPECT_EQ(sprite->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_FALSE(sprite->isFlipX());
    EXPECT_FALSE(sprite->isFlipY());
    EXPECT_EQ(sprite->getColor(), Color3B::white());
    EXPECT_EQ(sprite->getDisplayedColor(), Color3B::white());
    EXPECT_EQ(sprite->getOpacity(), 255);
    EXPECT_EQ(sprite->getContentSize(), Size(200, 80));
    EXPECT_EQ(sprite->getTextureName(), "test_button.png");
    // The sprite was never released by hand, so the pool still holds a reference to it and it may
    // be asked about its timer after the parent lets it go.
    sprite->removeFromParent();  // with clean-up: the timer and the action stop
    EXPECT_FALSE(sprite->isScheduled("tick"));
    parent->onExit();
}

TEST_F(SpriteTest, NewTextureOrFrameBringsItsSize) {
    Sprite* sprite = Sprite::create("test_background.png");
    ASSERT_NE(sprite, nullptr);
    Texture2D* icon = TextureCache::shared().addImage("test_icon.png");
    sprite->setTexture(icon);
    EXPECT_EQ(sprite->getContentSize(), Size(32, 32));
    EXPECT_EQ(sprite->getTextureName(), "test_icon.png");

    // The frame covers only a 50 x 40 part of the 200 x 80 picture, and the sprite takes the size
    // of that part.
    SpriteFrame* part = SpriteFrame::create(TextureCache::shared().addImage("test_button.png"), Rect(10, 20, 50, 40));
    sprite->setDisplayFrame(part);
    EXPECT_EQ(sprite->getContentSize(), Size(50, 40));
    EXPECT_TRUE(sprite->isFrameDisplayed(part));
    // The texture and the size are the same here and only the origin differs, so the whole
    // rectangle is compared.
    EXPECT_FALSE(sprite->isFrameDisplayed(SpriteFrame::create(part->getTexture(), Rect(0, 0, 50, 40))));
    EXPECT_TRUE(sprite->isFrameDisplayed(sprite->displayFrame()));

    // A null frame is ignored and the sprite keeps its picture. A null texture, below, clears the
    // picture and brings the size down to zero.
    sprite->setDisplayFrame(nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(50, 40));

    sprite->setTexture(nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
    EXPECT_EQ(sprite->getTextureName(), "");
    EXPECT_EQ(sprite->displayFrame(), nullptr);
}

TEST_F(SpriteTest, FrameCacheFallsBackToThePictureOfThatName) {
    SpriteFrameCache& frames = SpriteFrameCache::shared();
    SpriteFrame* stored = SpriteFrame::create(TextureCache::shared().addImage("test_frame_01.png"), Rect(0, 0, 16, 16));
    frames.addSpriteFrame(stored, "walk_1");
    EXPECT_EQ(frames.spriteFrameByName("walk_1"), stored);

    // No frame is stored under this name, so the picture file of that name is loaded and wrapped
    // in a frame that covers all of it, 64 x 64. The texture comes from the texture cache, which
    // is why the pointers compare equal.
    SpriteFrame* whole = frames.spriteFrameByName("test_frame_02.png");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->getRect(), Rect(0, 0, 64, 64));
    EXPECT_EQ(whole->getTexture(), TextureCache::shared().addImage("test_frame_02.png"));

    EXPECT_EQ(frames.spriteFrameByName("no_such_frame.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("no_such_frame.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("walk_1")->getContentSize(), Size(16, 16));

    // "walk_1" existed only as a stored frame and no picture has that name, so the lookup has
    // nothing left to fall back on.
    frames.removeSpriteFrames();
    EXPECT_EQ(frames.spriteFrameByName("walk_1"), nullptr);
}

TEST_F(SpriteTest, StateNamesThePictureAndTheFlips) {
    Sprite* sprite = Sprite::create("test_sprite.png");
    sprite->setFlipY(true);
    Dictionary* state = Dictionary::create();
    sprite->describeState(state);
    EXPECT_EQ(state->valueForKey("class")->getString(), "Sprite");
    EXPECT_EQ(state->valueForKey("texture")->getString(), "test_sprite.png");
    auto* rect = dynamicCast<Array>(state->objectForKey("textureRect"));
    ASSERT_NE(rect, nullptr);
    ASSERT_EQ(rect->count(), 4u);
    // The rectangle is written as x, y, width and height, so index 2 is the width.
    EXPECT_EQ(dynamicCast<Number>(rect->objectAtIndex(2))->doubleValue(), 64.0);
    EXPECT_TRUE(state->hasKey("flipY"));
    // A flip is written only when it is on, so a reader has to take a missing key as not flipped.
    EXPECT_FALSE(state->hasKey("flipX"));

    Sprite* bare = Sprite::create();
    Dictionary* bareState = Dictionary::create();
    bare->describeState(bareState);
    EXPECT_EQ(bareState->valueForKey("texture")->getString(), "");
    EXPECT_EQ(bare->getContentSize(), Size(0, 0));
}

}  // namespace
