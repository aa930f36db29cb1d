/*
 * Renders pictures, reads the PNG bytes back through libpng and checks pixels rather than
 * comparing with stored images. Settings come from the settings helper or from
 * PictureSettings::parse, go through renderPng and end in decode. A PNG that cannot be decoded has
 * width 0, so the tests that read a fixed pixel assert the width first. The fixture gives each of
 * its tests a fresh generator.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstring>
#include <set>

#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/PictureGenerator.h"

namespace assetgen {
namespace {

// A picture as RGBA bytes, four to a pixel, rows from the top without padding. The defaults stand
// for a failed decode.
struct Decoded {
    int width = 0;
    int height = 0;
    int colourType = -1;
    std::vector<uint8_t> rgba;

    // Does no bounds check: x and y must lie inside the picture. With a width of 7, pixel (2, 1)
    // starts at byte (1 * 7 + 2) * 4 = 36.
    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    int alpha(int x, int y) const { return at(x, y)[3]; }
    // Brightness in whole numbers, with red, green and blue weighted 3:6:1: #2e4a62 gives (46 * 3
    // + 74 * 6 + 98) / 10 = 68.
    int luma(int x, int y) const { return (at(x, y)[0] * 3 + at(x, y)[1] * 6 + at(x, y)[2]) / 10; }
};

Decoded decode(const std::string& png) {
    Decoded d;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return d;
    // The file's own format has to be read here, before the next line replaces it with the format
    // asked for. 6 is PNG's number for RGBA; a file without colour or without alpha counts as 0.
    d.colourType = (image.format & PNG_FORMAT_FLAG_ALPHA) && (image.format & PNG_FORMAT_FLAG_COLOR) ? 6 : 0;
    image.format = PNG_FORMAT_RGBA;
    d.rgba.resize(PNG_IMAGE_SIZE(image));
    // A stride of 0 packs the rows tightly, as at() expects. On failure the buffer is dropped, so
    // the caller sees width 0.
    if (!png_image_finish_read(&image, nullptr, d.rgba.data(), 0, nullptr)) return {};
    d.width = static_cast<int>(image.width);
    d.height = static_cast<int>(image.height);
    return d;
}

PictureSettings settings(PictureStyle style, int w, int h, const char* colour) {
    PictureSettings s;
    s.style = style;
    s.width = w;
    s.height = h;
    // EXPECT, since a fatal ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(Rgba::parse(colour, s.colour));
    return s;
}

class PictureGeneratorTest : public ::testing::Test {
protected:
    PictureGenerator generator_{GenerateOptions().labelFont};
};

TEST_F(PictureGeneratorTest, EveryStyleIsAnRgbaPngOfTheExactSize) {
    const struct {
        PictureStyle style;
        int w, h;
        bool opaqueCorners;
    } cases[] = {
        {PictureStyle::Background, 1024, 768, true}, {PictureStyle::Background, 7, 3, true},
        {PictureStyle::Panel, 400, 300, false},      {PictureStyle::Button, 200, 80, false},
        {PictureStyle::Background, 1, 1, true},      {PictureStyle::Icon, 32, 32, false},
        {PictureStyle::Icon, 50, 20, false},         {PictureStyle::Character, 64, 64, false},
        {PictureStyle::Character, 30, 90, false},    {PictureStyle::Spot, 32, 32, false},
    };
    ASSERT_TRUE(generator_.ok()) << generator_.error();
    for (const auto& c : cases) {
        const std::string png = generator_.renderPng(settings(c.style, c.w, c.h, "#3a7bd5"), "name", {});
        const Decoded d = decode(png);
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.style) << " " << c.w << "x" << c.h);
        ASSERT_EQ(d.width, c.w);
        ASSERT_EQ(d.height, c.h);
        EXPECT_EQ(d.colourType, 6);
        // IHDR fields have fixed places: 8 bytes of signature, 4 of length, 4 of type, then 4 each
        // for width and height, which puts the depth at byte 24 and the colour type at 25.
        EXPECT_EQ(png[25], 6) << "colour type in IHDR is RGBA";
        EXPECT_EQ(png[24], 8) << "8 bits per channel";
        EXPECT_EQ(d.alpha(0, 0), c.opaqueCorners ? 255 : 0);
        EXPECT_EQ(d.alpha(c.w - 1, c.h - 1), c.opaqueCorners ? 255 : 0);
    }
}

TEST_F(PictureGeneratorTest, ShapesShowTheirColourWhereTheBodyIs) {
    // Points that lie on the plain fill of each shape, away from borders, highlights and the label.
    const struct {
        PictureStyle style;
        int w, h;
        int x, y;
    } cases[] = {
        {PictureStyle::Icon, 64, 64, 46, 32},
        {PictureStyle::Character, 64, 64, 16, 32},
        {PictureStyle::Spot, 32, 32, 16, 16},
    };
    for (const auto& c : cases) {
        const Decoded d = decode(generator_.renderPng(settings(c.style, c.w, c.h, "#3a7bd5"), "", {}));
        SCOPED_TRACE(static_cast<int>(c.style));
        ASSERT_EQ(d.width, c.w);
        const uint8_t* p = d.at(c.x, c.y);
        // A difference of 1 per channel allows for rounding in blending and in the conversion to
        // bytes.
        EXPECT_NEAR(p[0], 0x3a, 1);
        EXPECT_NEAR(p[1], 0x7b, 1);
        EXPECT_NEAR(p[2], 0xd5, 1);
        EXPECT_GT(p[3], 200);
    }
}

TEST_F(PictureGeneratorTest, BackgroundsDarkenDownwardsUnderAGrid) {
    const Decoded d = decode(generator_.renderPng(settings(PictureStyle::Background, 1024, 768, "#2e4a62"), "", {}));
    ASSERT_EQ(d.width, 1024);
    // Column 100 and rows 10 and 750 are no multiples of 64, so neither pixel is on a grid line
    // and the difference comes from the shading.
    EXPECT_GT(d.luma(100, 10), d.luma(100, 750));
    // 64-pixel cells: a grid line is lighter than the pixel beside it.
    EXPECT_GT(d.luma(64, 100), d.luma(65, 100));
    EXPECT_GT(d.luma(100, 128), d.luma(100, 129));
}

TEST_F(PictureGeneratorTest, TheNameIsWrittenSmallAndOutOfTheWay) {
    // Where the name may go: a button's middle is for the title the game writes on it; figures, icons and
    // effects show what they are and carry no name at all, nor do bars too thin for it.
    const struct {
        std::vector<std::string> words;
        const char* name;
        int x0, y0, x1, y1;  // the only pixels the name may change; an empty box for no name
    } cases[] = {
        {{"200x80", "button", "#e8a33d"}, "test_button", 100, 50, 200, 80},
        {{"128x128", "character", "#4caf50", "zombie"}, "zombie", 0, 0, 0, 0},
        {{"128x128", "icon", "#1e88e5", "shield"}, "deflect", 0, 0, 0, 0},
        {{"250x28", "panel", "#ffffff", "glow"}, "timerBarWhiteGlow", 0, 0, 0, 0},
        {{"1024x768", "background", "#2e4a62"}, "test_background", 0, 740, 300, 768},
        {{"400x300", "panel", "#5d4037e6"}, "test_panel", 0, 0, 200, 30},
        {{"128x128", "effect", "#ffeb3b99", "marker"}, "me1", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words[1]);
        PictureSettings s;
        std::string error;
        ASSERT_TRUE(PictureSettings::parse(c.words, s, error)) << error;
        // Both pictures share their settings and differ in the name alone, so the pixels that
        // change are the name's doing.
        const Decoded plain = decode(generator_.renderPng(s, "", {}));
        const Decoded named = decode(generator_.renderPng(s, c.name, {}));
        int changed = 0, outside = 0, lighter = 0;
        for (int y = 0; y < named.height; ++y) {
            for (int x = 0; x < named.width; ++x) {
                if (std::memcmp(plain.at(x, y), named.at(x, y), 4) == 0) continue;
                ++changed;
                // The box excludes its right and bottom edges: for the button, x runs from 100 to
                // 199 and y from 50 to 79. With an empty box every changed pixel counts as
                // outside.
                if (x < c.x0 || x >= c.x1 || y < c.y0 || y >= c.y1) ++outside;
                if (named.luma(x, y) > plain.luma(x, y) + 40) ++lighter;
            }
        }
        EXPECT_EQ(outside, 0);
        if (c.x1 == 0) {
            EXPECT_EQ(changed, 0);
        } else {
            EXPECT_GT(changed, 40);
            EXPECT_GT(lighter, 10) << "light letters";
        }
    }
}

TEST_F(PictureGeneratorTest, FramesOfASeriesDifferAndRepeatExactly) {
    const PictureSettings s = settings(PictureStyle::Character, 64, 64, "#4caf50");
    std::set<std::string> frames;
    // A set keeps equal strings once, so eight entries mean that the eight frames differ in their
    // bytes.
    for (int i = 0; i < 8; ++i) frames.insert(generator_.renderPng(s, "walk", {i, 8}));
    EXPECT_EQ(frames.size(), 8u);
    // Frame 3 drawn again must match the bytes already in the set, although other frames were
    // drawn in between.
    EXPECT_EQ(frames.count(generator_.renderPng(s, "walk", {3, 8})), 1u);
    EXPECT_EQ(frames.count(generator_.renderPng(s, "walk", {})), 0u) << "a lone picture has no dial";
}

TEST_F(PictureGeneratorTest, TheSameSettingsGiveTheSameBytes) {
    const PictureSettings s = settings(PictureStyle::Panel, 300, 200, "#5d4037e6");
    // A second generator shows that the bytes do not depend on the instance that draws them.
    PictureGenerator other(GenerateOptions().labelFont);
    EXPECT_EQ(generator_.renderPng(s, "panel", {}), other.renderPng(s, "panel", {}));
}

TEST(PictureSettings, TranslucentColoursKeepTheirAlpha) {
    PictureSettings s;
    std::string error;
    ASSERT_TRUE(PictureSettings::parse({"20x20", "spot", "#ff000080"}, s, error));
    // The last two hex digits are the alpha: 0x80 is 128, about 0.5 as a float.
    EXPECT_FLOAT_EQ(s.colour.a, 128 / 255.f);
    PictureGenerator generator(GenerateOptions().labelFont);
    const Decoded d = decode(generator.renderPng(s, "", {}));
    ASSERT_EQ(d.width, 20);
    EXPECT_LE(d.alpha(10, 10), 128);
    EXPECT_GT(d.alpha(10, 10), 100);
    // PNG stores colour not multiplied by alpha. Premultiplied red would come out near 128 here
    // instead of 255.
    EXPECT_EQ(d.at(10, 10)[0], 255) << "colour stays pure where the picture is see-through";
}

}  // namespace
}  // namespace assetgen
