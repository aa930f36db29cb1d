#pragma once

// What one frame (or one render-texture pass) shows, built on the CPU by the scene graph and
// drawn by a backend: quads with their texture, blending and clip, in drawing order.
// No graphics calls and no dependencies beyond the engine's own types.
//
// Everything is a quad: a triangle (a sector of a radial progress timer) is a quad whose
// last corner repeats the first. Consecutive quads with the same texture, blending and clip
// share a batch, which a backend draws with one call.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Texture2D.h"

namespace engine {

class GlyphAtlas;
class RenderTexture;

// A corner on the surface (points, origin bottom-left), its texture coordinate (0..1,
// v = 0 the picture's top row) and its colour with premultiplied alpha.
struct DrawVertex {
    float x = 0.f;
    float y = 0.f;
    float u = 0.f;
    float v = 0.f;
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
};

// A page of a glyph atlas, as of one atlas generation (GlyphAtlas::generation): the page
// is gone, and draws nothing, once the atlases have been purged since.
struct GlyphPage {
    const GlyphAtlas* atlas = nullptr;
    int page = -1;
    std::uint64_t generation = 0;
    bool operator==(const GlyphPage& o) const {
        return atlas == o.atlas && page == o.page && generation == o.generation;
    }
};

// A run of quads drawn with one texture, blending and clip: a picture, a page of glyph
// coverage (premultiplied white of that coverage), or, with neither, plain white (colour fills).
struct DrawBatch {
    RefPtr<Texture2D> texture;
    GlyphPage glyphs;
    BlendFunc blend;
    bool clipped = false;
    Rect clip;  // on the surface, when clipped
    std::size_t firstQuad = 0;
    std::size_t quadCount = 0;
};

// The texture coordinates of a quad's edges; v grows downwards through the picture.
struct TextureRect {
    float left = 0.f;
    float top = 0.f;
    float right = 1.f;
    float bottom = 1.f;
};

class DrawList {
public:
    // Empties the list (keeping its memory).
    void clear();

    // One quad; corners in the order bottom-left, bottom-right, top-right, top-left.
    void addQuad(Texture2D* texture, const BlendFunc& blend, const DrawVertex corners[4]);
    // A rectangle of a node's space, mapped onto the surface by `toSurface`, showing `uv`
    // of the texture in one colour.
    void addRect(Texture2D* texture, const BlendFunc& blend, const AffineTransform& toSurface, const Rect& rect,
                 const TextureRect& uv, const Color4B& premultiplied);
    // The same with a colour per corner (bottom-left, bottom-right, top-right, top-left).
    void addRect(Texture2D* texture, const BlendFunc& blend, const AffineTransform& toSurface, const Rect& rect,
                 const TextureRect& uv, const Color4B corners[4]);

    // What follows is drawn only inside `surfaceRect` (and inside any clip already pushed).
    void pushClip(const Rect& surfaceRect);
    void popClip();

    // A glyph's rectangle of a page of coverage, in one colour.
    void addGlyphRect(const GlyphPage& page, const AffineTransform& toSurface, const Rect& rect, const TextureRect& uv,
                      const Color4B& premultiplied);

    // A render texture shown this frame: a backend brings its picture up to date first.
    void addRenderTarget(const RenderTexture* target);

    const std::vector<DrawVertex>& getVertices() const { return vertices_; }
    const std::vector<DrawBatch>& getBatches() const { return batches_; }
    const std::vector<const RenderTexture*>& getRenderTargets() const { return targets_; }
    std::size_t getQuadCount() const { return vertices_.size() / 4; }

    // The colour and opacity as a vertex colour with premultiplied alpha.
    static Color4B premultiplied(const Color3B& color, uint8_t opacity);

private:
    DrawBatch& batchFor(Texture2D* texture, const GlyphPage& glyphs, const BlendFunc& blend);
    void addCorners(Texture2D* texture, const GlyphPage& glyphs, const BlendFunc& blend,
                    const AffineTransform& toSurface, const Rect& rect, const TextureRect& uv, const Color4B colors[4]);

    std::vector<DrawVertex> vertices_;
    std::vector<DrawBatch> batches_;
    std::vector<Rect> clips_;  // the stack; each entry already cut by the ones below
    std::vector<const RenderTexture*> targets_;
};

}  // namespace engine
