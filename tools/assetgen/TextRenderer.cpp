/*
 * Measures and draws a line of text with one FreeType face, blending glyph coverage onto a canvas.
 * The constructor opens the library and then the face; if either fails, measure gives zeros and
 * draw does nothing. Both set the size on the shared face first, so calls with different sizes can
 * be mixed.
 */
#include "tools/assetgen/TextRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace assetgen {

TextRenderer::TextRenderer(const std::string& fontPath) {
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        error_ = "FreeType could not start";
        return;
    }
    if (FT_New_Face(library_, fontPath.c_str(), 0, &face_) != 0) {
        face_ = nullptr;
        error_ = "cannot open the label font " + fontPath;
    }
}

TextRenderer::~TextRenderer() {
    // The face belongs to the library, so it has to go first.
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
}

bool TextRenderer::setSize(int pixelSize) { return face_ && FT_Set_Pixel_Sizes(face_, 0, pixelSize) == 0; }

TextRenderer::Extent TextRenderer::measure(const std::string& text, int pixelSize) {
    Extent e;
    if (!setSize(pixelSize)) return e;
    e.ascent = static_cast<int>(face_->size->metrics.ascender >> 6);
    e.descent = static_cast<int>(-face_->size->metrics.descender >> 6);
    long advance = 0;
    for (unsigned char c : text) {
        if (FT_Load_Char(face_, c, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) == 0) advance += face_->glyph->advance.x;
    }
    // FreeType counts in 1/64 pixel; adding 63 rounds up, so 641 units take 11 pixels.
    e.width = static_cast<int>((advance + 63) >> 6);
    return e;
}

void TextRenderer::draw(Canvas& canvas, const std::string& text, int pixelSize, int x, int baseline,
                        const Rgba& colour) {
    if (!setSize(pixelSize)) return;
    // The pen keeps its fraction from glyph to glyph: three advances of 600 units reach pixel 28,
    // not 27.
    long penX = static_cast<long>(x) << 6;
    for (unsigned char c : text) {
        if (FT_Load_Char(face_, c, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) continue;
        const FT_GlyphSlot g = face_->glyph;
        const FT_Bitmap& bm = g->bitmap;
        const int left = static_cast<int>(penX >> 6) + g->bitmap_left;
        const int top = baseline - g->bitmap_top;
        for (unsigned row = 0; row < bm.rows; ++row) {
            const int y = top + static_cast<int>(row);
            if (y < 0 || y >= canvas.height()) continue;
            for (unsigned col = 0; col < bm.width; ++col) {
                const int px = left + static_cast<int>(col);
                if (px < 0 || px >= canvas.width()) continue;
                // The pitch can be wider than the row or negative, hence the signed arithmetic.
                const unsigned char level = bm.buffer[static_cast<int>(row) * bm.pitch + static_cast<int>(col)];
                if (level) canvas.blend(px, y, colour, level / 255.f);
            }
        }
        penX += g->advance.x;
    }
}

}  // namespace assetgen
