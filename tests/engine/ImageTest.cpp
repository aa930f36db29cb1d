/*
 * Checks that Image decodes PNG and JPEG data to RGBA, refuses damaged data and saves pictures as
 * JPEG. Most source pictures are made in memory: blocks() lays out flat squares of known colours,
 * encodePng() turns them into PNG bytes through libpng, and Image decodes these for comparison. A
 * PNG must match exactly, while after a trip through JPEG, which is lossy, the tests sample inside
 * the blocks and allow a tolerance.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Image.h"
#include "tests/support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using Pixels = std::vector<unsigned char>;

struct Rgba {
    int r, g, b, a;
};

// Square blocks side by side, one colour each: flat areas that JPEG keeps
// close to their colour. One channel takes the red value as grey.
Pixels blocks(const std::vector<Rgba>& colours, int blockSize, int channels) {
    const int width = blockSize * static_cast<int>(colours.size());
    Pixels pixels;
    for (int y = 0; y < blockSize; ++y) {
        for (int x = 0; x < width; ++x) {
            // x / blockSize picks the colour: with blocks of 16 pixels, x = 40 falls into colour
            // 2.
            const Rgba& c = colours[x / blockSize];
            const int values[4] = {c.r, c.g, c.b, c.a};
            if (channels == 1) {
                pixels.push_back(static_cast<unsigned char>(c.r));
            } else {
                // The values are in RGBA order, so three channels simply leave out the alpha.
                for (int i = 0; i < channels; ++i) pixels.push_back(static_cast<unsigned char>(values[i]));
            }
        }
    }
    return pixels;
}

std::string encodePng(const Pixels& pixels, int width, int height, png_uint_32 format) {
    png_image png{};
    // libpng's simplified interface checks this field and refuses an image whose version does not
    // match.
    png.version = PNG_IMAGE_VERSION;
    png.width = width;
    png.height = height;
    png.format = format;
    png_alloc_size_t size = 0;
    // A macro that stores the needed size in `size`, so the buffer can be made before anything is
    // written. The row stride of 0 means rows without gaps, as blocks() lays them out.
    EXPECT_TRUE(png_image_write_get_memory_size(png, size, 0, pixels.data(), 0, nullptr));
    std::string out(size, '\0');
    EXPECT_TRUE(png_image_write_to_memory(&png, out.data(), &size, 0, pixels.data(), 0, nullptr));
    // The write call sets `size` to the number of bytes it wrote, and whatever lies beyond that is
    // cut off.
    out.resize(size);
    return out;
}

// The RGBA pixel at (x, y).
Rgba pixelAt(const Image& image, int x, int y) {
    // Four bytes per pixel, in rows without gaps: in a picture 64 wide, pixel (24, 8) starts at
    // byte (8 * 64 + 24) * 4 = 2144. The coordinates must lie inside the picture, as nothing
    // checks them here.
    const unsigned char* p = image.getData().data() + (std::size_t(y) * image.getWidth() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void expectNear(const Rgba& got, const Rgba& want, int tolerance) {
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
    EXPECT_NEAR(got.a, want.a, tolerance);
}

// Writes `value` as `length` big-endian bytes at `at`.
void putBigEndian(std::string* bytes, std::size_t at, unsigned long value, int length) {
    // The highest byte goes first: 60000 is 0xEA60, so with a length of 2 the bytes are EA and 60.
    for (int i = 0; i < length; ++i) (*bytes)[at + i] = static_cast<char>((value >> (8 * (length - 1 - i))) & 0xff);
}

class ImageTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::shared().drain(); }

    // Saves the image as a JPEG and reads the file back through a fresh image.
    RefPtr<Image> roundTripThroughJpeg(const Image& image, const std::string& name) {
        const std::string path = folder_.file(name);
        EXPECT_TRUE(image.saveToJpeg(path, 95));
        const std::string bytes = FileUtils::sharedFileUtils()->getFileData(path);
        // A JPEG stream starts with these three bytes. Without this check a file written in
        // another format that Image reads would pass as well.
        EXPECT_EQ(bytes.compare(0, 3, "\xff\xd8\xff"), 0) << "not a JPEG file";
        return RefPtr<Image>(Image::createWithImageData(bytes));
    }

    testsupport::TempDir folder_{"image-test"};
};

TEST_F(ImageTest, PngOfAnyColourTypeDecodesToRgba) {
    const std::vector<Rgba> colours = {{250, 10, 10, 255}, {10, 200, 30, 255}, {20, 30, 240, 255}, {90, 90, 90, 255}};
    struct Case {
        const char* name;
        png_uint_32 format;
        int channels;
    };
    for (const Case& c :
         {Case{"rgb", PNG_FORMAT_RGB, 3}, Case{"rgba", PNG_FORMAT_RGBA, 4}, Case{"gray", PNG_FORMAT_GRAY, 1}}) {
        SCOPED_TRACE(c.name);
        const std::string png = encodePng(blocks(colours, 2, c.channels), 8, 2, c.format);
        RefPtr<Image> image(Image::createWithImageData(png));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->getSourceFormat(), Image::Format::Png);
        EXPECT_EQ(image->getWidth(), 8);
        EXPECT_EQ(image->getHeight(), 2);
        // The RGBA picture has an alpha channel too, but with 255 throughout it does not count as
        // having alpha.
        EXPECT_FALSE(image->hasAlpha());
        for (int block = 0; block < 4; ++block) {
            const Rgba& want = colours[block];
            // The grey picture was made from the red values alone, so {250, 10, 10} comes back as
            // 250 in all three colours. Formats without alpha decode as opaque.
            const Rgba expected = c.channels == 1 ? Rgba{want.r, want.r, want.r, 255} : want;
            expectNear(pixelAt(*image, block * 2 + 1, 1), expected, 0);
        }
    }
}

TEST_F(ImageTest, PngInJpegOutIsReadableWithTheSameSizeAndColours) {
    const std::vector<Rgba> colours = {
        {230, 40, 40, 255}, {40, 180, 60, 255}, {30, 60, 220, 255}, {240, 240, 240, 255}};
    RefPtr<Image> image(Image::createWithImageData(encodePng(blocks(colours, 16, 4), 64, 16, PNG_FORMAT_RGBA)));
    ASSERT_TRUE(image);

    RefPtr<Image> jpeg = roundTripThroughJpeg(*image, "userImage.jpg");
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->getSourceFormat(), Image::Format::Jpeg);
    EXPECT_EQ(jpeg->getWidth(), 64);
    EXPECT_EQ(jpeg->getHeight(), 16);
    // Samples the middle of each block, at x = 8, 24, 40 and 56, away from the edges where JPEG
    // mixes neighbouring colours.
    for (int block = 0; block < 4; ++block) expectNear(pixelAt(*jpeg, block * 16 + 8, 8), colours[block], 8);
}

TEST_F(ImageTest, AGamePictureConvertsToJpeg) {
    bool found = false;
    const std::string png = FileUtils::sharedFileUtils()->getFileData("test_background.png", &found);
    ASSERT_TRUE(found) << "the generated assets are missing";
    RefPtr<Image> image(Image::createWithImageData(png));
    ASSERT_TRUE(image);

    RefPtr<Image> jpeg = roundTripThroughJpeg(*image, "background.jpg");
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->getWidth(), 1024);
    EXPECT_EQ(jpeg->getHeight(), 768);
}

TEST_F(ImageTest, AlphaIsCompositedOverBlackInTheJpeg) {
    const std::vector<Rgba> source = {{255, 0, 0, 255}, {0, 255, 0, 128}, {255, 255, 255, 0}, {0, 0, 255, 255}};
    // Each colour is scaled by its alpha: green 255 at alpha 128 becomes 255 * 128 / 255 = 128,
    // and white at alpha 0 turns black. The alpha is 255 everywhere, since JPEG stores none.
    const std::vector<Rgba> expected = {{255, 0, 0, 255}, {0, 128, 0, 255}, {0, 0, 0, 255}, {0, 0, 255, 255}};
    RefPtr<Image> image(Image::createWithImageData(encodePng(blocks(source, 16, 4), 64, 16, PNG_FORMAT_RGBA)));
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->hasAlpha());

    RefPtr<Image> jpeg = roundTripThroughJpeg(*image, "alpha.jpg");
    ASSERT_TRUE(jpeg);
    EXPECT_FALSE(jpeg->hasAlpha());
    for (int block = 0; block < 4; ++block) {
        SCOPED_TRACE(block);
        expectNear(pixelAt(*jpeg, block * 16 + 8, 8), expected[block], 10);
    }
}

TEST_F(ImageTest, DataThatIsNotAWholePictureIsRefused) {
    const std::vector<Rgba> colours = {{1, 2, 3, 255}, {4, 5, 6, 255}, {7, 8, 9, 255}, {10, 11, 12, 255}};
    const std::string png = encodePng(blocks(colours, 16, 4), 64, 16, PNG_FORMAT_RGBA);
    RefPtr<Image> source(Image::createWithImageData(png));
    ASSERT_TRUE(source);
    ASSERT_TRUE(source->saveToJpeg(folder_.file("small.jpg")));
    const std::string jpeg = FileUtils::sharedFileUtils()->getFileData(folder_.file("small.jpg"));

    // Headers that claim more pixels than memory could hold: refused before any
    // memory is taken for them. The PNG's header checksum is made to match.
    std::string hugePng = png;
    // The 8-byte signature, a 4-byte chunk length and the 4-byte chunk type come first, so the
    // width is at 16 and the height at 20.
    putBigEndian(&hugePng, 16, 1000000, 4);
    putBigEndian(&hugePng, 20, 1000000, 4);
    // The checksum covers the chunk type and its 13 bytes of data, 17 bytes from offset 12, and is
    // stored right behind them at 29. It has to be computed after both sizes are changed; with a
    // wrong one the file could be refused as damaged and not for its size.
    putBigEndian(&hugePng, 29, crc32(0, reinterpret_cast<const Bytef*>(hugePng.data() + 12), 17), 4);
    std::string hugeJpeg = jpeg;
    // FF C0 marks the frame header of a baseline JPEG. The marker, a 2-byte length and a precision
    // byte come first, so the height is at +5 and the width at +7.
    const std::size_t frame = hugeJpeg.find("\xff\xc0");
    ASSERT_NE(frame, std::string::npos);
    // Each side has only 16 bits here, so 60000 is near the top of the range. As RGBA the picture
    // would take 60000 * 60000 * 4 bytes, over 14 GB.
    putBigEndian(&hugeJpeg, frame + 5, 60000, 2);
    putBigEndian(&hugeJpeg, frame + 7, 60000, 2);

    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"empty", ""},
        {"an html page", "<html><body>Not Found</body></html>"},
        {"a png signature alone", png.substr(0, 8)},
        {"half a png", png.substr(0, png.size() / 2)},
        {"a jpeg start marker alone", jpeg.substr(0, 3)},
        {"half a jpeg", jpeg.substr(0, jpeg.size() / 2)},
        {"a png too large", hugePng},
        {"a jpeg too large", hugeJpeg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Bad data gives no object at all, so callers have to test the pointer.
        EXPECT_EQ(Image::createWithImageData(c.bytes), nullptr);
        // A failed read also empties an image that held a picture.
        RefPtr<Image> image(Image::createWithImageData(png));
        EXPECT_FALSE(image->initWithImageData(c.bytes));
        EXPECT_TRUE(image->isEmpty());
        EXPECT_EQ(image->getWidth(), 0);
        // An emptied image has nothing to save. The call must say so and, as checked after the
        // loop, leave no file behind.
        EXPECT_FALSE(image->saveToJpeg(folder_.file("never.jpg")));
    }
    EXPECT_FALSE(fs::exists(folder_.file("never.jpg")));
}

TEST_F(ImageTest, SavingReplacesTheOldFileAndAFailedSaveLeavesIt) {
    const std::string path = folder_.file("userImage.jpg");
    ASSERT_TRUE(FileUtils::sharedFileUtils()->writeFileAtomically(path, "old picture"));
    const unsigned char red[4] = {255, 0, 0, 255};
    RefPtr<Image> image(Image::create());
    ASSERT_TRUE(image->initWithRawData(red, 1, 1));

    // The folder does not exist, so the file cannot be created, and the save has to report that
    // through its result.
    EXPECT_FALSE(image->saveToJpeg(folder_.file("no such folder/userImage.jpg")));
    EXPECT_EQ(FileUtils::sharedFileUtils()->getFileData(path), "old picture");

    ASSERT_TRUE(image->saveToJpeg(path, 500));  // the quality is clamped
    // The old content was plain text that does not decode, so getting a picture back shows that
    // the file was replaced.
    RefPtr<Image> saved(Image::createWithImageData(FileUtils::sharedFileUtils()->getFileData(path)));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->getWidth(), 1);
    expectNear(pixelAt(*saved, 0, 0), {255, 0, 0, 255}, 8);
}

}  // namespace
