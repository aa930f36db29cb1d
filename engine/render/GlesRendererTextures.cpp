// The OpenGL ES renderer's textures: pictures (on their own or in atlas pages), glyph pages and
// render textures.

#include <algorithm>
#include <vector>

#include "engine/render/GlesObjects.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/TexturePixels.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Texture2D.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

// Pictures no larger than this share atlas pages.
constexpr int kAtlasPictureSide = 256;

// Coverage as luminance and alpha both: sampled, it is premultiplied white.
std::vector<unsigned char> luminanceAlpha(const std::vector<std::uint8_t>& coverage) {
    std::vector<unsigned char> pixels(coverage.size() * 2);
    // A coverage of 128 becomes the pair 128, 128, so half-covered pixels come out at half
    // strength in colour and alpha alike.
    for (std::size_t i = 0; i < coverage.size(); ++i) pixels[2 * i] = pixels[2 * i + 1] = coverage[i];
    return pixels;
}

// The picture with a border of its own edge pixels, so sampling at its edge in an atlas page
// reads what clamping to the edge would.
std::vector<unsigned char> withBorder(const TexturePixels& pixels) {
    const int w = pixels.width + 2;
    const int h = pixels.height + 2;
    std::vector<unsigned char> out(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        // The clamp repeats the outer rows: for a picture 3 pixels high, output rows 0 to 4 read
        // source rows 0, 0, 1, 2, 2. Columns below work the same way, which fills the corners too.
        const int from = std::clamp(y - 1, 0, pixels.height - 1);
        for (int x = 0; x < w; ++x) {
            const int column = std::clamp(x - 1, 0, pixels.width - 1);
            std::copy_n(&pixels.rgba[(static_cast<std::size_t>(from) * pixels.width + column) * 4], 4,
                        &out[(static_cast<std::size_t>(y) * w + x) * 4]);
        }
    }
    return out;
}

}  // namespace

// Leaves the new texture bound without telling boundTexture_, so a caller must bring that field up
// to date. Linear filtering without mipmaps and clamping to the edge also let ES 2.0 sample sizes
// that are not powers of two. Null pixels only reserve the storage.
GLuint makeTexture(int width, int height, GLenum format, const unsigned char* pixels) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    return name;
}

GlTexture::~GlTexture() {
    // Once the context is gone its names mean nothing, and the same number may already belong to
    // another object in a new context, so nothing is deleted and the page's count is left alone.
    if (context.expired()) return;
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    // A picture in a page does not own the GL texture, so only the count falls. Room is not given
    // back picture by picture: the packer starts over when the count reaches zero.
    if (page) {
        // The page's last picture gone: its room is free again.
        if (--page->pictures == 0) page->packer.clear();
    } else if (name) {
        glDeleteTextures(1, &name);
    }
}

void GlesRenderer::bindTexture(unsigned int name) {
    // Skips the GL call when the name is already bound. This holds only while direct glBindTexture
    // calls, as in makeTexture, are followed by an update of boundTexture_.
    if (name == boundTexture_) return;
    glBindTexture(GL_TEXTURE_2D, name);
    boundTexture_ = name;
}

GlesRenderer::Sampler GlesRenderer::samplerFor(const DrawBatch& batch) {
    if (batch.glyphs.atlas) return Sampler{glyphTextureFor(batch.glyphs), TextureRect()};
    return pictureSampler(batch.texture.get());
}

GlesRenderer::Sampler GlesRenderer::pictureSampler(Texture2D* texture) {
    if (!texture) return Sampler{whiteTexture_, TextureRect()};
    auto* object = dynamic_cast<GlTexture*>(texture->getDeviceObject());
    // An object made for an earlier context fails belongsTo and is replaced below, as is a missing
    // one, for which the cast gives null.
    if (object && object->belongsTo(token_)) return Sampler{object->name, object->area};

    auto fresh = std::make_unique<GlTexture>(token_);
    TexturePixels pixels;
    if (!pixels.load(*texture)) {
        log("GlesRenderer: cannot decode the picture %s; it draws as nothing", texture->getFileName().c_str());
        // One transparent pixel stands in and is stored like a real picture, so the failed decode
        // and its log line are not repeated at each draw.
        pixels.width = pixels.height = 1;
        pixels.rgba.assign(4, 0);
    }
    fresh->width = pixels.width;
    fresh->height = pixels.height;
    // A blank texture keeps a GL texture to itself, because drawing into a texture as
    // updateRenderTarget does clears all of it and would wipe its neighbours in a page. The limit
    // is taken without the border, so a 256 x 256 picture fills a 258 x 258 box.
    const bool small = !texture->isBlank() && pixels.width <= kAtlasPictureSide && pixels.height <= kAtlasPictureSide;
    int x = 0;
    int y = 0;
    if (small) {
        for (const std::shared_ptr<AtlasPage>& page : atlasPages_) {
            if (page->packer.place(pixels.width + 2, pixels.height + 2, &x, &y)) {
                fresh->page = page;
                break;
            }
        }
        if (!fresh->page) {
            auto page = std::make_shared<AtlasPage>(atlasSize_);
            page->name = makeTexture(atlasSize_, atlasSize_, GL_RGBA, nullptr);
            page->packer.place(pixels.width + 2, pixels.height + 2, &x, &y);
            atlasPages_.push_back(page);
            fresh->page = page;
        }
    }
    if (fresh->page) {
        // Paired with the decrement in ~GlTexture.
        ++fresh->page->pictures;
        fresh->name = fresh->page->name;
        const std::vector<unsigned char> bordered = withBorder(pixels);
        // Also brings boundTexture_ in step when makeTexture has just bound a new page.
        bindTexture(fresh->name);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, pixels.width + 2, pixels.height + 2, GL_RGBA, GL_UNSIGNED_BYTE,
                        bordered.data());
        const float side = static_cast<float>(atlasSize_);
        // The area leaves the border out: a 30 x 20 picture whose box starts at (0, 0) in a 2048
        // page gets 1/2048, 1/2048, 31/2048, 21/2048.
        fresh->area =
            TextureRect{(x + 1) / side, (y + 1) / side, (x + 1 + pixels.width) / side, (y + 1 + pixels.height) / side};
    } else {
        fresh->name = makeTexture(pixels.width, pixels.height, GL_RGBA, pixels.rgba.data());
        boundTexture_ = fresh->name;
    }
    // Copied before the move below, which leaves fresh null.
    const Sampler sampler{fresh->name, fresh->area};
    texture->setDeviceObject(std::move(fresh));
    return sampler;
}

void GlesRenderer::dropGlyphTextures() {
    for (const auto& entry : glyphTextures_) glDeleteTextures(1, &entry.second.name);
    glyphTextures_.clear();
}

void GlesRenderer::deleteTextureObjects() {
    dropGlyphTextures();
    for (const std::shared_ptr<AtlasPage>& page : atlasPages_) glDeleteTextures(1, &page->name);
    atlasPages_.clear();
}

unsigned int GlesRenderer::glyphTextureFor(const GlyphPage& glyphs) {
    const std::uint64_t generation = GlyphAtlas::generation();
    // This test must come before the atlas pointer is used: a batch recorded before a purge points
    // to an atlas that no longer exists.
    if (glyphs.generation != generation) return 0;
    // The map is keyed by atlas address, which a new atlas may reuse after a purge, so old entries
    // must go before any lookup.
    if (glyphGeneration_ != generation) {
        dropGlyphTextures();
        glyphGeneration_ = generation;
    }
    const GlyphAtlas::Page& page = glyphs.atlas->pages()[static_cast<std::size_t>(glyphs.page)];
    GlyphTexture& texture = glyphTextures_[{glyphs.atlas, glyphs.page}];
    // A new entry has name 0 and goes on to be uploaded. A known one is uploaded again, as a whole
    // page, only when glyphs were added since; page sizes stay fixed, so the storage still fits.
    if (texture.name && texture.changes == page.changes) return texture.name;
    const std::vector<unsigned char> pixels = luminanceAlpha(page.coverage);
    if (!texture.name) {
        texture.name = makeTexture(page.width, page.height, GL_LUMINANCE_ALPHA, pixels.data());
        boundTexture_ = texture.name;
    } else {
        bindTexture(texture.name);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, page.width, page.height, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                        pixels.data());
    }
    texture.changes = page.changes;
    return texture.name;
}

void GlesRenderer::updateRenderTarget(const RenderTexture* target) {
    Texture2D* picture = target->getPicture();
    if (!picture) return;
    const DrawList& passes = target->getRecordedQuads();
    // A render texture drawn into this one goes first.
    for (const RenderTexture* inner : passes.getRenderTargets()) {
        // Inner targets are brought up to date before this framebuffer is bound, since each call
        // binds its own and does not put the previous one back. Skipping the target itself keeps
        // the recursion from running forever.
        if (inner != target) updateRenderTarget(inner);
    }

    // Called for its effect: afterwards the picture has a GlTexture of the current context, which
    // the cast below relies on.
    pictureSampler(picture);
    auto* object = static_cast<GlTexture*>(picture->getDeviceObject());
    bool clear = false;
    if (!object->framebuffer) {
        glGenFramebuffers(1, &object->framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, object->framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, object->name, 0);
        clear = true;
    }
    // Drawing normally continues where it stopped: with 10 quads drawn and 14 recorded, only the
    // last 4 are added. A new clear count, or a list shorter than what was drawn, means the
    // picture must be rebuilt from the first quad.
    if (object->clears != target->getClearCount() || object->quadsDrawn > passes.getQuadCount()) {
        object->clears = target->getClearCount();
        object->quadsDrawn = 0;
        clear = true;
    }
    if (!clear && object->quadsDrawn == passes.getQuadCount()) return;

    glBindFramebuffer(GL_FRAMEBUFFER, object->framebuffer);
    glViewport(0, 0, object->width, object->height);
    if (clear) {
        // The scissor also limits glClear, so a clip left by an earlier batch would keep part of
        // the old picture.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.f, 0.f, 0.f, 0.f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    drawQuads(passes, object->quadsDrawn, object->width, object->height, true);
    object->quadsDrawn = passes.getQuadCount();
}

}  // namespace engine
