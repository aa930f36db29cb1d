/*
 * Checks that glyphs packed into atlas pages keep their pixels, offsets and borders.
 * rasterizeGlyph serves as the reference: each packed glyph is read back from its page and
 * compared with a fresh bitmap of the same font, index and size. Some tests build an atlas
 * directly, with a page size small enough to run into page limits, while the last one goes through
 * the shared atlases of GlyphAtlas::forFont.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/GlyphAtlas.h"
#include "engine/scene/FontMetrics.h"

using namespace engine;

namespace {

class GlyphAtlasTest : public ::testing::Test {
protected:
    // The atlases from forFont are shared by the whole process, so without this a later test could
    // find glyphs packed by an earlier one.
    void TearDown() override { GlyphAtlas::purge(); }

    static std::shared_ptr<const FontMetrics> font(const char* name) { return FontMetrics::sharedFont(name); }

    // The glyphs of the printable ASCII characters.
    static std::vector<unsigned int> asciiGlyphs(const FontMetrics& font) {
        // The range starts after the space, which has no ink and so gets no page. From 0x21 to
        // 0x7E that makes 94 glyphs.
        std::vector<unsigned int> glyphs;
        for (char32_t c = U'!'; c <= U'~'; ++c) glyphs.push_back(font.glyphIndex(c));
        return glyphs;
    }

    // The entry's pixels, read back from its page.
    static std::vector<std::uint8_t> pixels(const GlyphAtlas& atlas, const GlyphAtlas::Entry& entry) {
        const GlyphAtlas::Page& page = atlas.pages()[static_cast<std::size_t>(entry.page)];
        std::vector<std::uint8_t> out;
        for (int row = 0; row < entry.height; ++row) {
            // A page holds one byte per pixel in rows of page.width. For an entry at (5, 3) on a
            // 128-pixel page, row 2 starts at (3 + 2) * 128 + 5 = 645.
            const auto* from = page.coverage.data() + static_cast<std::size_t>(entry.y + row) * page.width + entry.x;
            out.insert(out.end(), from, from + entry.width);
        }
        return out;
    }
};

TEST_F(GlyphAtlasTest, GlyphsAreCoverageWithTheirOffsetsFromThePen) {
    const FontMetrics& latin = *font("default.ttf");
    const GlyphBitmap a = rasterizeGlyph(latin, latin.glyphIndex(U'A'), 40);
    // Asserted rather than expected, because max_element on an empty bitmap would return end(),
    // which must not be dereferenced.
    ASSERT_GT(a.width, 10);
    ASSERT_GT(a.height, 20);
    EXPECT_EQ(a.coverage.size(), static_cast<std::size_t>(a.width * a.height));
    EXPECT_EQ(*std::max_element(a.coverage.begin(), a.coverage.end()), 255);  // solid ink inside the stems
    // "A" stands on the baseline; "g" hangs below it; both start near the pen.
    EXPECT_NEAR(a.top, a.height, 1);
    const GlyphBitmap g = rasterizeGlyph(latin, latin.glyphIndex(U'g'), 40);
    // top is the height of the first row above the baseline, so a glyph with top below its height
    // has height - top rows under the baseline.
    EXPECT_LT(g.top, g.height);
    EXPECT_LE(std::abs(a.left), 2);

    // Twice the size, twice the ink; no ink, no bitmap.
    const GlyphBitmap big = rasterizeGlyph(latin, latin.glyphIndex(U'A'), 80);
    // The edges land on whole pixels at either size, so doubling is exact only to within a pixel
    // or two.
    EXPECT_NEAR(big.height, 2 * a.height, 2);
    const GlyphBitmap space = rasterizeGlyph(latin, latin.glyphIndex(U' '), 40);
    EXPECT_TRUE(space.coverage.empty());
    EXPECT_EQ(space.width, 0);
}

TEST_F(GlyphAtlasTest, PackedGlyphsKeepTheirPixelsAndNeverOverlap) {
    const auto latin = font("default.ttf");
    GlyphAtlas atlas(latin, 24, 128);
    std::vector<GlyphAtlas::Entry> entries;
    for (unsigned int index : asciiGlyphs(*latin)) {
        const GlyphAtlas::Entry entry = atlas.glyph(index);
        ASSERT_GE(entry.page, 0);
        const GlyphAtlas::Page& page = atlas.pages()[static_cast<std::size_t>(entry.page)];
        // Inside its page, with the border inside too.
        EXPECT_GE(entry.x, 1);
        EXPECT_GE(entry.y, 1);
        // The extra 1 is the border on the far side. A glyph 10 wide at x = 117 covers columns 117
        // to 126, and its border takes column 127, the last of a 128-pixel page.
        EXPECT_LE(entry.x + entry.width + 1, page.width);
        EXPECT_LE(entry.y + entry.height + 1, page.height);

        const GlyphBitmap bitmap = rasterizeGlyph(*latin, index, 24);
        EXPECT_EQ(pixels(atlas, entry), bitmap.coverage);
        EXPECT_EQ(entry.left, bitmap.left);
        EXPECT_EQ(entry.top, bitmap.top);
        entries.push_back(entry);
    }
    // 94 glyphs of 24 pixels do not fit one 128-pixel page.
    EXPECT_GT(atlas.pages().size(), 1u);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        for (std::size_t j = i + 1; j < entries.size(); ++j) {
            const GlyphAtlas::Entry& a = entries[i];
            const GlyphAtlas::Entry& b = entries[j];
            // Coordinates start over on each page, so only entries of the same page can collide.
            if (a.page != b.page) continue;
            // With their borders they may touch, never overlap.
            const bool apart = a.x + a.width + 1 <= b.x - 1 || b.x + b.width + 1 <= a.x - 1 ||
                               a.y + a.height + 1 <= b.y - 1 || b.y + b.height + 1 <= a.y - 1;
            // Being apart along one axis is enough. A glyph at x = 1 that is 10 wide reaches 12
            // with its border, so a neighbour to its right must start at 13 or later.
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
}

TEST_F(GlyphAtlasTest, PagesCountTheirChanges) {
    const auto latin = font("default.ttf");
    GlyphAtlas atlas(latin, 30, 64);
    const GlyphAtlas::Entry& space = atlas.glyph(latin->glyphIndex(U' '));
    // A glyph without ink opens no page and has page -1, so a caller must check the page before
    // using it as an index.
    EXPECT_EQ(space.page, -1);
    EXPECT_TRUE(atlas.pages().empty());

    atlas.glyph(latin->glyphIndex(U'H'));
    ASSERT_EQ(atlas.pages().size(), 1u);
    EXPECT_EQ(atlas.pages()[0].changes, 1u);
    atlas.glyph(latin->glyphIndex(U'H'));  // known: nothing is written
    EXPECT_EQ(atlas.pages()[0].changes, 1u);

    // Fill until a second page opens: the first page stops changing.
    unsigned int added = 1;
    // The page count is tested before each glyph, so the loop stops right after the glyph that
    // opened the second page. By then `added` counts that glyph too, along with the H it started
    // from.
    for (char32_t c = U'a'; atlas.pages().size() < 2 && c <= U'z'; ++c, ++added) atlas.glyph(latin->glyphIndex(c));
    ASSERT_EQ(atlas.pages().size(), 2u);
    const std::uint64_t firstPage = atlas.pages()[0].changes;
    EXPECT_EQ(firstPage + atlas.pages()[1].changes, added);
    atlas.glyph(latin->glyphIndex(U'Z'));
    // The sum holds whichever page takes the new glyph: one glyph is one change to one page.
    EXPECT_EQ(atlas.pages()[0].changes + atlas.pages()[1].changes, added + 1);

    // A glyph larger than a page gets a page of its own size.
    GlyphAtlas large(latin, 200, 64);
    const GlyphAtlas::Entry& w = large.glyph(latin->glyphIndex(U'W'));
    ASSERT_EQ(w.page, 0);
    // The border takes one pixel on either side, hence 2 more than the glyph.
    EXPECT_GE(large.pages()[0].width, w.width + 2);
    EXPECT_GE(large.pages()[0].height, w.height + 2);
    EXPECT_EQ(pixels(large, w), rasterizeGlyph(*latin, latin->glyphIndex(U'W'), 200).coverage);
}

TEST_F(GlyphAtlasTest, OneAtlasPerFontAndSizeUntilPurged) {
    const FontMetrics& latin = *font("default.ttf");
    const FontMetrics& arabic = *font("arabic.ttf");
    GlyphAtlas& latin24 = GlyphAtlas::forFont(latin, 24);
    // Addresses are compared, since the same font and size must give the very same atlas, and a
    // change in either must give another.
    EXPECT_EQ(&GlyphAtlas::forFont(latin, 24), &latin24);
    EXPECT_NE(&GlyphAtlas::forFont(latin, 25), &latin24);
    EXPECT_NE(&GlyphAtlas::forFont(arabic, 24), &latin24);
    EXPECT_EQ(&latin24.font(), &latin);
    EXPECT_EQ(latin24.pixelSize(), 24);

    latin24.glyph(latin.glyphIndex(U'x'));
    EXPECT_EQ(latin24.pages().size(), 1u);
    const std::uint64_t generation = GlyphAtlas::generation();
    GlyphAtlas::purge();
    EXPECT_NE(GlyphAtlas::generation(), generation);
    EXPECT_TRUE(GlyphAtlas::forFont(latin, 24).pages().empty());

    // An atlas keeps its font alive after the fonts are let go.
    GlyphAtlas& kept = GlyphAtlas::forFont(arabic, 30);
    // `arabic` is a plain reference that keeps nothing alive, so from here on the font is reached
    // through kept.font().
    FontMetrics::purge();
    EXPECT_GE(kept.glyph(kept.font().glyphIndex(U'\u0628')).page, 0);
}

}  // namespace
