/*
 * Turns font outlines into 8-bit coverage with FreeType and packs it into pages kept in CPU
 * memory. A caller gets an atlas from the shared registry through forFont, then asks it for
 * glyphs; the first request for a glyph rasterises it, finds it a box and copies it in, and later
 * ones return the stored entry. Two counters let uploaded copies be checked: one per page for
 * added glyphs, one for the whole registry that moves at each purge.
 */
#include "engine/render/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

#include "engine/scene/FontMetrics.h"

namespace engine {

namespace {

constexpr int kBorder = 1;

struct AtlasRegistry {
    // Keyed by font address, which stays unique because each atlas holds its font alive for as
    // long as its entry exists.
    std::map<std::pair<const FontMetrics*, int>, std::unique_ptr<GlyphAtlas>> atlases;
    std::uint64_t generation = 0;

    static AtlasRegistry& shared() {
        static AtlasRegistry instance;
        return instance;
    }
};

}  // namespace

GlyphBitmap rasterizeGlyph(const FontMetrics& font, unsigned int glyphIndex, int pixelSize) {
    GlyphBitmap bitmap;
    FT_Face face = font.freeTypeFace();
    // Each early return gives an empty bitmap, which pack turns into an entry without a page.
    if (!face || pixelSize < 1) return bitmap;
    // Measures never read the face's size (they are in design units), so the
    // rasteriser may set it for each glyph.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return bitmap;
    // Bitmaps embedded in the font are ignored, so the glyph comes from its outline at the size
    // set above.
    if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return bitmap;
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return bitmap;

    const FT_Bitmap& source = face->glyph->bitmap;
    if (source.pixel_mode != FT_PIXEL_MODE_GRAY || source.width == 0 || source.rows == 0) return bitmap;
    bitmap.width = static_cast<int>(source.width);
    bitmap.height = static_cast<int>(source.rows);
    bitmap.left = face->glyph->bitmap_left;
    bitmap.top = face->glyph->bitmap_top;
    bitmap.coverage.resize(static_cast<std::size_t>(bitmap.width) * bitmap.height);
    // Rows are copied one at a time because FreeType may pad them, while coverage is packed with
    // no gaps.
    for (int row = 0; row < bitmap.height; ++row) {
        // A negative pitch stores the rows from the bottom.
        const unsigned char* from =
            source.pitch >= 0 ? source.buffer + static_cast<std::ptrdiff_t>(row) * source.pitch
                              : source.buffer + static_cast<std::ptrdiff_t>(bitmap.height - 1 - row) * -source.pitch;
        std::memcpy(bitmap.coverage.data() + static_cast<std::size_t>(row) * bitmap.width, from,
                    static_cast<std::size_t>(bitmap.width));
    }
    return bitmap;
}

GlyphAtlas& GlyphAtlas::forFont(const FontMetrics& font, int pixelSize) {
    // Sizes of zero and below share the one-pixel atlas. The font must be owned by a shared_ptr,
    // as shared_from_this needs one.
    pixelSize = std::max(pixelSize, 1);
    auto& atlases = AtlasRegistry::shared().atlases;
    auto& atlas = atlases[{&font, pixelSize}];
    if (!atlas) atlas = std::make_unique<GlyphAtlas>(font.shared_from_this(), pixelSize);
    return *atlas;
}

void GlyphAtlas::purge() {
    AtlasRegistry& registry = AtlasRegistry::shared();
    // Destroys the atlases, so references obtained from forFont, glyph or pages must not be used
    // afterwards.
    registry.atlases.clear();
    ++registry.generation;
}

std::uint64_t GlyphAtlas::generation() { return AtlasRegistry::shared().generation; }

GlyphAtlas::GlyphAtlas(std::shared_ptr<const FontMetrics> font, int pixelSize, int pageSize)
    : font_(std::move(font)), pixelSize_(std::max(pixelSize, 1)), pageSize_(std::max(pageSize, 1)) {}

const GlyphAtlas::Entry& GlyphAtlas::glyph(unsigned int glyphIndex) {
    auto known = entries_.find(glyphIndex);
    if (known != entries_.end()) return known->second;
    // Glyphs without ink are stored too, so they are not rasterised again. The returned reference
    // survives later insertions, as unordered_map does not move its elements.
    return entries_.emplace(glyphIndex, pack(rasterizeGlyph(*font_, glyphIndex, pixelSize_))).first->second;
}

GlyphAtlas::Entry GlyphAtlas::pack(const GlyphBitmap& bitmap) {
    Entry entry;
    entry.left = bitmap.left;
    entry.top = bitmap.top;
    if (bitmap.coverage.empty()) return entry;

    const Entry box = place(bitmap.width + 2 * kBorder, bitmap.height + 2 * kBorder);
    entry.page = box.page;
    // A 10 x 12 glyph asks for a 12 x 14 box; if that lands at (20, 0), the ink starts at (21, 1).
    entry.x = box.x + kBorder;
    entry.y = box.y + kBorder;
    entry.width = bitmap.width;
    entry.height = bitmap.height;
    // Taken only after place, which may grow pages_ and move its elements.
    Page& page = pages_[static_cast<std::size_t>(entry.page)];
    for (int row = 0; row < bitmap.height; ++row) {
        std::memcpy(page.coverage.data() + static_cast<std::size_t>(entry.y + row) * page.width + entry.x,
                    bitmap.coverage.data() + static_cast<std::size_t>(row) * bitmap.width,
                    static_cast<std::size_t>(bitmap.width));
    }
    ++page.changes;
    return entry;
}

GlyphAtlas::Entry GlyphAtlas::place(int width, int height) {
    Entry box;
    box.width = width;
    box.height = height;
    // Earlier pages are tried first, so small glyphs can still fill gaps. packers_ and pages_ grow
    // together and share their indices.
    for (std::size_t p = 0; p < packers_.size(); ++p) {
        if (packers_[p].place(width, height, &box.x, &box.y)) {
            box.page = static_cast<int>(p);
            return box;
        }
    }
    Page page;
    // Each side grows on its own: with a page size of 512, a 600 x 40 box gets a 600 x 512 page.
    page.width = std::max(pageSize_, width);
    page.height = std::max(pageSize_, height);
    page.coverage.assign(static_cast<std::size_t>(page.width) * page.height, 0);
    packers_.emplace_back(page.width, page.height);
    pages_.push_back(std::move(page));
    packers_.back().place(width, height, &box.x, &box.y);
    box.page = static_cast<int>(pages_.size() - 1);
    return box;
}

}  // namespace engine
