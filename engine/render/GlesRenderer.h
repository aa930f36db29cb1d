#pragma once

// OpenGL ES 2.0 backend: the API the Android host's surface gives, also the desktop window's and
// the EGL surfaceless context's (screenshots). It draws into the framebuffer bound when a frame
// starts, in the context current on the calling thread.
//
// Limits: one context at a time, used from the thread that made the renderer (the main thread).
// Pictures are decoded and uploaded at their first draw in a context, premultiplied, with linear
// filtering and no mipmaps; a picture that cannot be decoded draws as nothing. Every colour is
// premultiplied too, so a blend whose source factor is SRC_ALPHA (as written for straight
// pictures, e.g. additive SRC_ALPHA, ONE) is drawn with ONE: the same look, alpha counted once.
// Blend factors that are not GL's draw with the default (ONE, ONE_MINUS_SRC_ALPHA).
//
// Batching: pictures of at most 256 x 256 pixels share atlas pages (2048 x 2048, or the largest
// texture the context allows), each with a border of its own edge pixels, so sprites of
// different small pictures still go in one call. Consecutive batches of the draw list that land
// on the same GL texture with the same blending and clip are one call; a call holds at most
// 16383 quads.
//
// Device objects: each texture owns its GL copy (Texture2D::setDeviceObject), freed with the
// texture; an atlas page is emptied once none of its pictures is left. After contextRecreated
// (or when a new renderer takes over) every object is made again from its source at its next
// draw: pictures from their files, render textures by replaying their recorded passes, glyph
// pages from the CPU pages of their atlas, the shader, buffers and the white texture from code.
// Objects of a context that has gone are forgotten, never deleted.
//
// Dependencies: libGLESv2 only (no EGL: the host or the caller owns the context); pictures through
// engine::Image (libpng, libturbojpeg).

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace engine {

class RenderTexture;

class GlesRenderer : public Renderer {
public:
    // Whether a GL context is current on this thread (glGetString answers only then).
    static bool isContextCurrent();
    // A renderer for the context current on this thread; null, with a log line, when none is
    // current or the shader cannot be built.
    static std::unique_ptr<GlesRenderer> createForCurrentContext();
    ~GlesRenderer() override;

    const char* getName() const override { return "gles2"; }
    bool drawsPixels() const override { return true; }
    void drawFrame(const Node* root, int width, int height) override;
    Image* readPixels() override;
    // When the shader is still there, the context survived and nothing is made again.
    void contextRecreated() override;
    FrameStats getFrameStats() const override { return stats_; }

    // The identity of the context's objects: a new one after each loss.
    class ContextToken;
    // A page of small pictures sharing one GL texture.
    struct AtlasPage;

private:
    // Where a batch's picture lies in the GL texture that holds it; name 0 draws nothing.
    struct Sampler {
        unsigned int name = 0;
        TextureRect area;
    };

    GlesRenderer() = default;

    // ---- context objects and frames (GlesRenderer.cpp)
    // The shader, buffers and white texture for the current context; false when they cannot be made.
    bool makeContextObjects();
    void forgetContextObjects();
    // Per frame: the state the drawing relies on, whatever else used the context.
    void setCommonState();
    void drawList(const DrawList& list, int width, int height);
    // Quads from `fromQuad` on, onto a target of width x height; `flipped` for a texture target.
    void drawQuads(const DrawList& list, std::size_t fromQuad, int width, int height, bool flipped);
    void applyBlend(const BlendFunc& blend);
    void applyClip(const DrawBatch& batch, int width, int height, bool flipped);

    // ---- textures (GlesRendererTextures.cpp)
    // What the batch samples, uploading it first when needed.
    Sampler samplerFor(const DrawBatch& batch);
    // A picture's place, uploading it first when needed; the white texture for null.
    Sampler pictureSampler(Texture2D* texture);
    // A glyph page as a texture, uploaded again when the page has changed; 0 for a page that is gone.
    unsigned int glyphTextureFor(const GlyphPage& page);
    void dropGlyphTextures();
    // Deletes the atlas pages and glyph textures (the renderer goes, its context still current).
    void deleteTextureObjects();
    // Draws the render texture's passes that its picture does not show yet.
    void updateRenderTarget(const RenderTexture* target);
    void bindTexture(unsigned int name);

    std::shared_ptr<ContextToken> token_;
    unsigned int program_ = 0;
    int positionAttribute_ = -1;
    int texCoordAttribute_ = -1;
    int colorAttribute_ = -1;
    int projectionUniform_ = -1;
    unsigned int vertexBuffer_ = 0;
    unsigned int indexBuffer_ = 0;
    unsigned int whiteTexture_ = 0;
    int atlasSize_ = 0;
    std::vector<std::shared_ptr<AtlasPage>> atlasPages_;

    // Glyph pages uploaded: their texture and the page's change count then, for the atlas
    // generation glyphGeneration_.
    struct GlyphTexture {
        unsigned int name = 0;
        std::uint64_t changes = 0;
    };
    std::map<std::pair<const GlyphAtlas*, int>, GlyphTexture> glyphTextures_;
    std::uint64_t glyphGeneration_ = 0;

    // Reused from frame to frame.
    DrawList frame_;
    std::vector<DrawVertex> staging_;
    std::vector<Sampler> samplers_;

    FrameStats stats_;
    int frameFramebuffer_ = 0;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    bool drewFrame_ = false;

    // What the context has now, so a batch changes only what differs.
    unsigned int boundTexture_ = 0;
    BlendFunc blend_;
    bool blendKnown_ = false;
};

}  // namespace engine
