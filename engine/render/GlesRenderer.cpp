// The OpenGL ES renderer's context objects, frames and batches (its textures:
// GlesRendererTextures.cpp).

#include "engine/render/GlesRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/render/GlesObjects.h"
#include "engine/scene/Node.h"
#include "engine/scene/RenderTexture.h"
#include "engine/services/Image.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

// 16383 quads use vertex indices up to 65531: the most an unsigned short reaches.
constexpr std::size_t kMaxQuadsPerCall = 16383;
// An atlas page's side, when the context allows textures that large.
constexpr int kAtlasPageSide = 2048;

// u_projection holds the scale in xy and the offset in zw, which is all that a flat surface needs
// in place of a matrix. On a surface 800 wide the scale is 2/800 and the offset -1, so x = 400
// lands at 0, the middle.
const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_projection;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

// Premultiplied texture times premultiplied colour: a tinted, faded picture.
const char* const kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// Returns 0 after logging the reason when the source does not compile; the failed shader is
// deleted here, so the caller has nothing to free.
GLuint compileShader(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char message[512] = {};
    glGetShaderInfoLog(shader, sizeof message, nullptr, message);
    log("GlesRenderer: the %s shader does not compile: %s", kind == GL_VERTEX_SHADER ? "vertex" : "fragment", message);
    glDeleteShader(shader);
    return 0;
}

// Accepts zero, one and the run from GL_SRC_COLOR (0x300) to GL_SRC_ALPHA_SATURATE (0x308). The
// factors arrive as plain integers, and glBlendFunc ignores a call with an unknown one, which
// would leave the previous batch's blending in force.
bool isBlendFactor(uint32_t factor) {
    return factor == GL_ZERO || factor == GL_ONE || (factor >= 0x300 && factor <= 0x308);
}

// The blending drawn for the one asked for. Pictures and colours are
// premultiplied already: weighing the source by its alpha once more would
// darken every soft edge.
BlendFunc drawnBlend(const BlendFunc& wanted) {
    // One unknown factor replaces the whole pair with the default, rather than mixing half of
    // each. For GL_SRC_ALPHA, white at half opacity is already stored as 0.5; weighing it again
    // would give 0.25.
    BlendFunc blend = wanted;
    if (!isBlendFactor(blend.src) || !isBlendFactor(blend.dst)) blend = BlendFunc();
    if (blend.src == GL_SRC_ALPHA) blend.src = GL_ONE;
    return blend;
}

bool sameClip(const DrawBatch& a, const DrawBatch& b) { return a.clipped == b.clipped && a.clip == b.clip; }

}  // namespace

bool GlesRenderer::isContextCurrent() { return glGetString(GL_VERSION) != nullptr; }

std::unique_ptr<GlesRenderer> GlesRenderer::createForCurrentContext() {
    if (!isContextCurrent()) {
        log("GlesRenderer: no OpenGL ES context is current");
        return nullptr;
    }
    std::unique_ptr<GlesRenderer> renderer(new GlesRenderer());
    // On failure token_ is still empty, so the destructor that runs here touches no GL object.
    if (!renderer->makeContextObjects()) return nullptr;
    return renderer;
}

GlesRenderer::~GlesRenderer() {
    // An empty token means that there are no objects to delete in a living context. Otherwise the
    // renderer's own context must be current, since the deletes act on whichever context is.
    if (!token_) return;
    deleteTextureObjects();
    glDeleteTextures(1, &whiteTexture_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteProgram(program_);
}

// ---- context objects ----------------------------------------------------------

bool GlesRenderer::makeContextObjects() {
    const GLuint vertex = compileShader(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = compileShader(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vertex || !fragment) {
        // Either may be 0 here, which glDeleteShader ignores.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // An attached shader is only marked for deletion and lives as long as the program does, so
    // both can be let go whether or not the link succeeds.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char message[512] = {};
        glGetProgramInfoLog(program, sizeof message, nullptr, message);
        log("GlesRenderer: the shader does not link: %s", message);
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    positionAttribute_ = glGetAttribLocation(program, "a_position");
    texCoordAttribute_ = glGetAttribLocation(program, "a_texCoord");
    colorAttribute_ = glGetAttribLocation(program, "a_color");
    projectionUniform_ = glGetUniformLocation(program, "u_projection");
    glUseProgram(program);
    // The sampler reads texture unit 0, the unit setCommonState makes active. The value stays with
    // the program, so it is set just once.
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);

    // Every quad's two triangles, for the largest call.
    std::vector<GLushort> indices;
    indices.reserve(kMaxQuadsPerCall * 6);
    for (std::size_t q = 0; q < kMaxQuadsPerCall; ++q) {
        const auto first = static_cast<GLushort>(q * 4);
        // Quad 2 starts at vertex 8 and gives 8, 9, 10 and 10, 11, 8. When a quad's last corner
        // repeats its first, the second triangle has no area, which is how a lone triangle is
        // drawn.
        for (GLushort corner : {0, 1, 2, 2, 3, 0}) indices.push_back(static_cast<GLushort>(first + corner));
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer_);

    // White samples as 1 in every channel, so the one fragment shader yields the vertex colour
    // unchanged, as plain colour fills need.
    const unsigned char white[4] = {255, 255, 255, 255};
    whiteTexture_ = makeTexture(1, 1, GL_RGBA, white);
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    // A context that allows 8192 still gets pages of 2048, while one that allows 1024 gets 1024.
    atlasSize_ = std::clamp(static_cast<int>(largest), 256, kAtlasPageSide);
    // Made last, so a token means that every object above exists. Each context gets a new one, and
    // GlTexture compares tokens to tell whether its names belong to the present context.
    token_ = std::make_shared<ContextToken>();
    boundTexture_ = 0;
    blendKnown_ = false;
    return true;
}

void GlesRenderer::forgetContextObjects() {
    // Nothing is deleted through GL here: the names died with their context, and in a new one the
    // same numbers may belong to other objects. The token goes before the containers are emptied,
    // so a texture that checks it finds its context already gone.
    token_.reset();
    glyphTextures_.clear();
    atlasPages_.clear();
    program_ = vertexBuffer_ = indexBuffer_ = whiteTexture_ = 0;
    // The remembered framebuffer belonged to the old context, so readPixels returns null until
    // another frame is drawn.
    drewFrame_ = false;
}

void GlesRenderer::contextRecreated() {
    // If the program still exists the context survived, and everything is kept. If rebuilding
    // fails below, token_ stays empty: drawList then draws nothing, and a later call here tries
    // again.
    if (token_ && glIsProgram(program_) == GL_TRUE) return;
    forgetContextObjects();
    makeContextObjects();
}

// The context may be shared with other code that changes its state, so whatever drawQuads relies
// on is set anew for each list instead of being assumed from the last one.
void GlesRenderer::setCommonState() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DITHER);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glUseProgram(program_);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(static_cast<GLuint>(positionAttribute_));
    glEnableVertexAttribArray(static_cast<GLuint>(texCoordAttribute_));
    glEnableVertexAttribArray(static_cast<GLuint>(colorAttribute_));
    // Rows are packed tightly. At GL's default alignment of 4, a row of 5 bytes would be taken to
    // occupy 8, and the picture would come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The remembered texture and blending may no longer match what GL has, so both are dropped and
    // the first batch sets them again.
    boundTexture_ = 0;
    blendKnown_ = false;
}

// ---- drawing ----------------------------------------------------------------------

void GlesRenderer::applyBlend(const BlendFunc& wanted) {
    const BlendFunc blend = drawnBlend(wanted);
    // Compares the blending after substitution, so requests that come to the same factors cause no
    // extra GL call.
    if (blendKnown_ && blend == blend_) return;
    glBlendFunc(blend.src, blend.dst);
    blend_ = blend;
    blendKnown_ = true;
}

void GlesRenderer::applyClip(const DrawBatch& batch, int width, int height, bool flipped) {
    if (!batch.clipped) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // The pixels whose centres lie inside the clip.
    const auto first = [](float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); };
    // A clip from 10.3 to 20.6 gives 10 and 21, so pixels 10 to 20, whose centres run from 10.5 to
    // 20.5. Two clips that share an edge never both take a pixel. Clamping turns a clip wholly off
    // the surface into an empty scissor box.
    const int left = std::clamp(first(batch.clip.getMinX()), 0, width);
    const int right = std::clamp(first(batch.clip.getMaxX()), 0, width);
    int bottom = std::clamp(first(batch.clip.getMinY()), 0, height);
    int top = std::clamp(first(batch.clip.getMaxY()), 0, height);
    // Render textures are drawn upside down, so the clip is mirrored too. At height 100, rows 10
    // to 30 become 70 to 90; the swap keeps bottom below top, since glScissor rejects a negative
    // height.
    if (flipped) {
        std::swap(bottom, top);
        bottom = height - bottom;
        top = height - top;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(left, bottom, right - left, top - bottom);
}

// Draws the list from fromQuad on into the bound framebuffer, in two passes. The first finds each
// batch's GL texture and adjusts a copy of the vertices, leaving the list untouched; the second
// uploads that copy and issues the calls. setCommonState must have run before.
void GlesRenderer::drawQuads(const DrawList& list, std::size_t fromQuad, int width, int height, bool flipped) {
    const std::vector<DrawVertex>& vertices = list.getVertices();
    // Besides saving work, this keeps the iterator below within the vertices when no quad is left
    // to draw.
    if (fromQuad * 4 >= vertices.size()) return;
    const std::vector<DrawBatch>& batches = list.getBatches();

    // Each batch's texture, uploaded now, and its texture coordinates moved to
    // where its picture lies in the GL texture that holds it.
    staging_.assign(vertices.begin() + static_cast<std::ptrdiff_t>(fromQuad * 4), vertices.end());
    samplers_.clear();
    for (const DrawBatch& batch : batches) {
        const std::size_t end = batch.firstQuad + batch.quadCount;
        // A batch that ends before fromQuad gets an empty Sampler instead of being left out,
        // because the second pass relies on samplers_[i] belonging to batches[i].
        samplers_.push_back(end <= fromQuad ? Sampler() : samplerFor(batch));
        const TextureRect& area = samplers_.back().area;
        if (!samplers_.back().name ||
            (area.left == 0.f && area.top == 0.f && area.right == 1.f && area.bottom == 1.f)) {
            continue;
        }
        const float du = area.right - area.left;
        const float dv = area.bottom - area.top;
        // staging_ begins at fromQuad, so indices are taken relative to it. With fromQuad 10, a
        // batch of quads 8 to 12 adjusts vertices 0 to 11, those of quads 10 to 12. In an area
        // from 0.25 to 0.5, u = 0.5 becomes 0.375.
        for (std::size_t v = (std::max(batch.firstQuad, fromQuad) - fromQuad) * 4; v < (end - fromQuad) * 4; ++v) {
            staging_[v].u = area.left + staging_[v].u * du;
            staging_[v].v = area.top + staging_[v].v * dv;
        }
    }

    // A texture target's top row is its first: the picture's top goes to row 0.
    if (flipped) {
        // At height 480 this sends y = 480 to -1 and y = 0 to 1; the other branch does the
        // reverse.
        glUniform4f(projectionUniform_, 2.f / width, -2.f / height, -1.f, 1.f);
    } else {
        glUniform4f(projectionUniform_, 2.f / width, 2.f / height, -1.f, -1.f);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Replaces the whole store instead of writing into it, so the driver need not wait for earlier
    // draws that still read the old vertices.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(DrawVertex)), staging_.data(),
                 GL_STREAM_DRAW);

    // The quad the attribute pointers start at: calls index from there, up to
    // kMaxQuadsPerCall quads on, so most frames set the pointers once.
    std::size_t base = 0;
    bool pointed = false;
    const auto pointAt = [&](std::size_t quad) {
        // With a buffer bound, GL takes the pointer argument as a byte offset into it. The buffer
        // starts at fromQuad, hence the subtraction. The colour bytes are normalised, so 255
        // reaches the shader as 1.0.
        const std::size_t offset = (quad - fromQuad) * 4 * sizeof(DrawVertex);
        const auto at = [offset](std::size_t field) { return reinterpret_cast<const void*>(offset + field); };
        glVertexAttribPointer(static_cast<GLuint>(positionAttribute_), 2, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                              at(offsetof(DrawVertex, x)));
        glVertexAttribPointer(static_cast<GLuint>(texCoordAttribute_), 2, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                              at(offsetof(DrawVertex, u)));
        glVertexAttribPointer(static_cast<GLuint>(colorAttribute_), 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(DrawVertex),
                              at(offsetof(DrawVertex, r)));
        base = quad;
        pointed = true;
    };
    // Batches that land on one GL texture with the same blending and clip, one after another, are one call.
    for (std::size_t i = 0; i < batches.size();) {
        const DrawBatch& batch = batches[i];
        const GLuint texture = samplers_[i].name;
        std::size_t next = i + 1;
        // Compares GL textures, not the engine's, so different pictures on one atlas page can
        // share a call. Only neighbours are joined, which keeps the drawing order.
        while (next < batches.size() && samplers_[next].name == texture &&
               drawnBlend(batches[next].blend) == drawnBlend(batch.blend) && sameClip(batches[next], batch)) {
            ++next;
        }
        // Batches follow one another without gaps, so the joined run reaches from the first one's
        // start to the last one's end.
        const std::size_t end = batches[next - 1].firstQuad + batches[next - 1].quadCount;
        std::size_t first = std::max(batch.firstQuad, fromQuad);
        i = next;
        // Skips a run with no GL texture to draw from, and one that lies wholly before fromQuad.
        if (!texture || first >= end) continue;
        bindTexture(texture);
        applyBlend(batch.blend);
        applyClip(batch, width, height, flipped);
        while (first < end) {
            // The 16-bit indices reach kMaxQuadsPerCall quads past base. A run of 20000 quads from
            // base 0 takes 16383 in one call, then moves the pointers to quad 16383 and draws the
            // other 3617.
            if (!pointed || first >= base + kMaxQuadsPerCall) pointAt(first);
            const std::size_t count = std::min(end - first, base + kMaxQuadsPerCall - first);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>((first - base) * 6 * sizeof(GLushort)));
            ++stats_.drawCalls;
            stats_.quads += static_cast<unsigned int>(count);
            first += count;
        }
    }
}

void GlesRenderer::drawFrame(const Node* root, int width, int height) {
    frame_.clear();
    // A null root leaves the list empty, and drawList then still clears the surface to black.
    if (root) root->visit(frame_, AffineTransform::identity());
    drawList(frame_, width, height);
    // Keeps the memory, lets the textures go.
    frame_.clear();
}

void GlesRenderer::drawList(const DrawList& list, int width, int height) {
    // Reset before the early return, so a frame that could not be drawn reports zero calls instead
    // of the previous frame's numbers.
    stats_ = FrameStats();
    if (!token_ || width <= 0 || height <= 0) return;
    GLint framebuffer = 0;
    // The target is whatever framebuffer the caller has bound, which need not be 0. It is noted
    // before the render textures bind their own.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    setCommonState();

    // These come first because the frame's own quads sample their pictures.
    for (const RenderTexture* target : list.getRenderTargets()) updateRenderTarget(target);

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    glViewport(0, 0, width, height);
    // glClear obeys the scissor box, and a clip left on by a render texture's last batch would
    // leave part of the surface uncleared.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    drawQuads(list, 0, width, height, false);

    // Noted for readPixels, which can then find this frame even if another framebuffer has been
    // bound since.
    frameFramebuffer_ = framebuffer;
    frameWidth_ = width;
    frameHeight_ = height;
    drewFrame_ = true;
}

Image* GlesRenderer::readPixels() {
    // Null until a frame has been drawn in the present context. Past this check the stored size is
    // positive, as drawList refuses any other.
    if (!drewFrame_ || !token_) return nullptr;
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(frameFramebuffer_));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const std::size_t row = static_cast<std::size_t>(frameWidth_) * 4;
    std::vector<unsigned char> bottomUp(row * frameHeight_);
    glReadPixels(0, 0, frameWidth_, frameHeight_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));

    std::vector<unsigned char> topDown(bottomUp.size());
    for (int y = 0; y < frameHeight_; ++y) {
        // GL returns the bottom row first, while the image is given its top row first: at height
        // 3, row 0 is copied from row 2.
        std::copy_n(&bottomUp[(frameHeight_ - 1 - y) * row], row, &topDown[y * row]);
    }
    // Blending can leave the surface's alpha below 255, so it is overwritten to make the image
    // fully opaque.
    for (std::size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;
    Image* image = Image::create();
    image->initWithRawData(topDown.data(), frameWidth_, frameHeight_);
    return image;
}

}  // namespace engine
