#pragma once

// Glyph coverage on the CPU, for any backend that draws text: FreeType rasterises
// a font's glyphs at a pixel size, and an atlas per font and size packs them into
// pages of 8-bit coverage that a backend uploads as textures. No graphics calls.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/ShelfPacker.h"

namespace engine {

class FontMetrics;

// One glyph's coverage, rows from the top, one byte (0..255) a pixel.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;  // from the pen position right to the bitmap's left column, pixels
    int top = 0;   // from the baseline up to the bitmap's top row, pixels
    std::vector<std::uint8_t> coverage;
};

// Rasterises a glyph of the font at a size in pixels per em: the unhinted outline,
// antialiased, so the ink matches the unhinted measures. A glyph without ink (a
// space) or a font that was not read gives an empty bitmap.
GlyphBitmap rasterizeGlyph(const FontMetrics& font, unsigned int glyphIndex, int pixelSize);

// The glyphs of one font at one pixel size, packed on shelves into square pages
// with one pixel of empty border around each glyph, so sampling between pixels
// stays inside it. A glyph is rasterised the first time it is asked for; a page
// that has no room left is followed by a new one, and a glyph larger than a page
// gets a page of its own size.
//
// A glyph drawn for a label of font size S from an atlas of pixel size P is the
// bitmap scaled by S / P, its top-left corner at pen + (left, top) × S / P.
//
// Each page counts its changes: a backend keeps the count it uploaded and uploads
// again when the page's count differs. A lost graphics context keeps the pages
// (upload them all again); purge() drops every atlas.
// Main thread only.
class GlyphAtlas {
public:
    struct Page {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> coverage;  // rows from the top
        std::uint64_t changes = 0;           // grows with every glyph written into the page
    };
    // Where a glyph lies: its rectangle in a page, in pixels from the page's
    // top-left corner, and its offsets from the pen position as in GlyphBitmap.
    struct Entry {
        int page = -1;  // -1 for a glyph without ink
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
    };

    static constexpr int kDefaultPageSize = 512;

    // The atlas of the font at that size (at least one pixel), made on first use.
    // It lives until purge(), and keeps its font alive as long.
    static GlyphAtlas& forFont(const FontMetrics& font, int pixelSize);
    // Drops every atlas and its pages; a backend drops its textures with them.
    static void purge();
    // Changes at every purge, so a backend can tell its textures are stale.
    static std::uint64_t generation();

    GlyphAtlas(std::shared_ptr<const FontMetrics> font, int pixelSize, int pageSize = kDefaultPageSize);

    const Entry& glyph(unsigned int glyphIndex);
    const std::vector<Page>& pages() const { return pages_; }
    const FontMetrics& font() const { return *font_; }
    int pixelSize() const { return pixelSize_; }
    int pageSize() const { return pageSize_; }

private:
    Entry pack(const GlyphBitmap& bitmap);
    // A place for a w x h box (border included): in the first page with room, or a new page.
    Entry place(int width, int height);

    std::shared_ptr<const FontMetrics> font_;
    int pixelSize_;
    int pageSize_;
    std::vector<Page> pages_;
    std::vector<ShelfPacker> packers_;  // per page, its shelves
    std::unordered_map<unsigned int, Entry> entries_;
};

}  // namespace engine
