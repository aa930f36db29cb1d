/*
 * Collects a frame's quads on the CPU as one run of vertices, four per quad, plus batches that
 * each name a slice of that run. The addRect forms and addGlyphRect end in addCorners, which
 * transforms the corners, while addQuad takes corners already on the surface. Both drop invisible
 * quads, ask batchFor for the batch to extend, append the vertices and raise its count. Clips are
 * a stack that batchFor reads as each quad arrives, so a clip must be pushed before the quads it
 * should cut.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

namespace {

DrawVertex corner(const AffineTransform& t, float x, float y, float u, float v, const Color4B& c) {
    const Point p = t.apply(Point(x, y));
    DrawVertex vertex;
    vertex.x = p.x;
    vertex.y = p.y;
    vertex.u = u;
    vertex.v = v;
    vertex.r = c.r;
    vertex.g = c.g;
    vertex.b = c.b;
    vertex.a = c.a;
    return vertex;
}

// A quad with no alpha at any corner is premultiplied black nothing: with a
// blending that keeps the destination where the source is transparent, it
// changes no pixel.
bool changesNothing(const BlendFunc& blend, const DrawVertex corners[4]) {
    // The values of GL_ONE, GL_ONE_MINUS_SRC_COLOR and GL_ONE_MINUS_SRC_ALPHA, spelled out so that
    // this code needs no GL header.
    constexpr uint32_t kOne = 1, kOneMinusSrcColor = 0x0301, kOneMinusSrcAlpha = 0x0303;
    const bool keepsDestination = blend.dst == kOne || blend.dst == kOneMinusSrcAlpha || blend.dst == kOneMinusSrcColor;
    return keepsDestination && corners[0].a == 0 && corners[1].a == 0 && corners[2].a == 0 && corners[3].a == 0;
}

}  // namespace

// Clearing the batches releases their textures. Clips left on the stack go as well, so an
// unmatched pushClip cannot cut the next frame.
void DrawList::clear() {
    vertices_.clear();
    batches_.clear();
    clips_.clear();
    targets_.clear();
}

Color4B DrawList::premultiplied(const Color3B& color, uint8_t opacity) {
    const auto scale = [opacity](uint8_t channel) {
        // Adding 127 rounds to the nearest value: channel 255 at opacity 128 gives (32640 + 127) /
        // 255 = 128. The result never exceeds the opacity, as premultiplied colour requires.
        return static_cast<uint8_t>((static_cast<unsigned>(channel) * opacity + 127) / 255);
    };
    return Color4B(scale(color.r), scale(color.g), scale(color.b), opacity);
}

DrawBatch& DrawList::batchFor(Texture2D* texture, const GlyphPage& glyphs, const BlendFunc& blend) {
    const bool clipped = !clips_.empty();
    const Rect clip = clipped ? clips_.back() : Rect();
    if (!batches_.empty()) {
        DrawBatch& last = batches_.back();
        // Only the last batch may grow. Joining an earlier one would break its contiguous slice of
        // vertices and the drawing order.
        if (last.texture == texture && last.glyphs == glyphs && last.blend == blend && last.clipped == clipped &&
            last.clip == clip) {
            return last;
        }
    }
    DrawBatch batch;
    batch.texture = texture;
    batch.glyphs = glyphs;
    batch.blend = blend;
    batch.clipped = clipped;
    batch.clip = clip;
    // The count is taken before the caller appends its vertices, so it is the index of the coming
    // quad. Callers must therefore call batchFor first and insert afterwards.
    batch.firstQuad = getQuadCount();
    batches_.push_back(std::move(batch));
    return batches_.back();
}

void DrawList::addQuad(Texture2D* texture, const BlendFunc& blend, const DrawVertex corners[4]) {
    if (changesNothing(blend, corners)) return;
    DrawBatch& batch = batchFor(texture, GlyphPage(), blend);
    vertices_.insert(vertices_.end(), corners, corners + 4);
    ++batch.quadCount;
}

void DrawList::addRect(Texture2D* texture, const BlendFunc& blend, const AffineTransform& toSurface, const Rect& rect,
                       const TextureRect& uv, const Color4B& premultiplied) {
    const Color4B corners[4] = {premultiplied, premultiplied, premultiplied, premultiplied};
    addRect(texture, blend, toSurface, rect, uv, corners);
}

void DrawList::addRect(Texture2D* texture, const BlendFunc& blend, const AffineTransform& toSurface, const Rect& rect,
                       const TextureRect& uv, const Color4B colors[4]) {
    addCorners(texture, GlyphPage(), blend, toSurface, rect, uv, colors);
}

void DrawList::addGlyphRect(const GlyphPage& page, const AffineTransform& toSurface, const Rect& rect,
                            const TextureRect& uv, const Color4B& premultiplied) {
    const Color4B colors[4] = {premultiplied, premultiplied, premultiplied, premultiplied};
    addCorners(nullptr, page, BlendFunc(), toSurface, rect, uv, colors);
}

void DrawList::addCorners(Texture2D* texture, const GlyphPage& glyphs, const BlendFunc& blend,
                          const AffineTransform& toSurface, const Rect& rect, const TextureRect& uv,
                          const Color4B colors[4]) {
    // Surface y grows upwards but v grows downwards, so the rectangle's lower edge takes uv.bottom
    // and its upper edge uv.top.
    const DrawVertex corners[4] = {
        corner(toSurface, rect.getMinX(), rect.getMinY(), uv.left, uv.bottom, colors[0]),
        corner(toSurface, rect.getMaxX(), rect.getMinY(), uv.right, uv.bottom, colors[1]),
        corner(toSurface, rect.getMaxX(), rect.getMaxY(), uv.right, uv.top, colors[2]),
        corner(toSurface, rect.getMinX(), rect.getMaxY(), uv.left, uv.top, colors[3]),
    };
    if (changesNothing(blend, corners)) return;
    DrawBatch& batch = batchFor(texture, glyphs, blend);
    vertices_.insert(vertices_.end(), corners, corners + 4);
    ++batch.quadCount;
}

void DrawList::pushClip(const Rect& surfaceRect) {
    // Storing the intersection means the top entry alone is the whole clip: x from 0 to 100, then
    // 50 to 150, leaves 50 to 100.
    clips_.push_back(clips_.empty() ? surfaceRect : clips_.back().intersection(surfaceRect));
}

void DrawList::popClip() {
    if (!clips_.empty()) clips_.pop_back();
}

void DrawList::addRenderTarget(const RenderTexture* target) {
    // A target shown twice is listed once, in order of first use. The pointer is not owned, so the
    // target must outlive the drawing of the list.
    if (target && std::find(targets_.begin(), targets_.end(), target) == targets_.end()) targets_.push_back(target);
}

}  // namespace engine
