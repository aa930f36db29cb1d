#include "engine/render/GlesRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/render/GlyphAtlas.h"
#include "engine/render/TexturePixels.h"
#include "engine/scene/Node.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Texture2D.h"
#include "engine/services/Image.h"
#include "engine/services/Log.h"

namespace engine {

class GlesRenderer::ContextToken {};

namespace {

// 16383 quads use vertex indices up to 65531: the most an unsigned short reaches.
constexpr std::size_t kMaxQuadsPerCall = 16383;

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

// A texture's GL objects in one context. When the context has gone (the token
// expired) they are only forgotten.
class GlTexture : public DeviceObject {
public:
    explicit GlTexture(const std::shared_ptr<GlesRenderer::ContextToken>& token) : context(token) {}
    ~GlTexture() override {
        if (context.expired()) return;
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        if (name) glDeleteTextures(1, &name);
    }
    bool belongsTo(const std::shared_ptr<GlesRenderer::ContextToken>& token) const {
        return !context.owner_before(token) && !token.owner_before(context) && !context.expired();
    }

    std::weak_ptr<GlesRenderer::ContextToken> context;
    GLuint name = 0;
    GLuint framebuffer = 0;  // render textures only
    int width = 0;
    int height = 0;
    // A render texture's progress: the quads its picture shows, and the clear they follow.
    std::size_t quadsDrawn = 0;
    unsigned long long clears = 0;
};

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

bool isBlendFactor(uint32_t factor) {
    return factor == GL_ZERO || factor == GL_ONE || (factor >= 0x300 && factor <= 0x308);
}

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

// Coverage as luminance and alpha both: sampled, it is premultiplied white.
std::vector<unsigned char> luminanceAlpha(const std::vector<std::uint8_t>& coverage) {
    std::vector<unsigned char> pixels(coverage.size() * 2);
    for (std::size_t i = 0; i < coverage.size(); ++i) pixels[2 * i] = pixels[2 * i + 1] = coverage[i];
    return pixels;
}

GLuint makeTexture(int width, int height, const unsigned char* rgba) {
    return makeTexture(width, height, GL_RGBA, rgba);
}

}  // namespace

bool GlesRenderer::isContextCurrent() { return glGetString(GL_VERSION) != nullptr; }

std::unique_ptr<GlesRenderer> GlesRenderer::createForCurrentContext() {
    if (!isContextCurrent()) {
        log("GlesRenderer: no OpenGL ES context is current");
        return nullptr;
    }
    std::unique_ptr<GlesRenderer> renderer(new GlesRenderer());
    if (!renderer->makeContextObjects()) return nullptr;
    return renderer;
}

GlesRenderer::~GlesRenderer() {
    if (!token_) return;
    dropGlyphTextures();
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
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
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
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);

    // Every quad's two triangles, for the largest call.
    std::vector<GLushort> indices;
    indices.reserve(kMaxQuadsPerCall * 6);
    for (std::size_t q = 0; q < kMaxQuadsPerCall; ++q) {
        const auto first = static_cast<GLushort>(q * 4);
        for (GLushort corner : {0, 1, 2, 2, 3, 0}) indices.push_back(static_cast<GLushort>(first + corner));
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer_);

    const unsigned char white[4] = {255, 255, 255, 255};
    whiteTexture_ = makeTexture(1, 1, white);
    token_ = std::make_shared<ContextToken>();
    boundTexture_ = 0;
    blendKnown_ = false;
    return true;
}

void GlesRenderer::forgetContextObjects() {
    token_.reset();
    glyphTextures_.clear();
    program_ = vertexBuffer_ = indexBuffer_ = whiteTexture_ = 0;
    drewFrame_ = false;
}

void GlesRenderer::contextRecreated() {
    if (token_ && glIsProgram(program_) == GL_TRUE) return;
    forgetContextObjects();
    makeContextObjects();
}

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
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    boundTexture_ = 0;
    blendKnown_ = false;
}

// ---- textures -------------------------------------------------------------------

unsigned int GlesRenderer::textureFor(Texture2D* texture) {
    if (!texture) return whiteTexture_;
    auto* object = dynamic_cast<GlTexture*>(texture->getDeviceObject());
    if (object && object->belongsTo(token_)) return object->name;

    auto fresh = std::make_unique<GlTexture>(token_);
    TexturePixels pixels;
    if (pixels.load(*texture)) {
        fresh->width = pixels.width;
        fresh->height = pixels.height;
        fresh->name = makeTexture(pixels.width, pixels.height, pixels.rgba.data());
    } else {
        log("GlesRenderer: cannot decode the picture %s; it draws as nothing", texture->getFileName().c_str());
        const unsigned char clear[4] = {0, 0, 0, 0};
        fresh->width = fresh->height = 1;
        fresh->name = makeTexture(1, 1, clear);
    }
    boundTexture_ = fresh->name;
    const GLuint name = fresh->name;
    texture->setDeviceObject(std::move(fresh));
    return name;
}

unsigned int GlesRenderer::textureFor(const DrawBatch& batch) {
    if (batch.glyphs.atlas) return glyphTextureFor(batch.glyphs);
    return textureFor(batch.texture.get());
}

void GlesRenderer::dropGlyphTextures() {
    for (const auto& entry : glyphTextures_) glDeleteTextures(1, &entry.second.name);
    glyphTextures_.clear();
}

unsigned int GlesRenderer::glyphTextureFor(const GlyphPage& glyphs) {
    const std::uint64_t generation = GlyphAtlas::generation();
    if (glyphs.generation != generation) return 0;
    if (glyphGeneration_ != generation) {
        dropGlyphTextures();
        glyphGeneration_ = generation;
    }
    const GlyphAtlas::Page& page = glyphs.atlas->pages()[static_cast<std::size_t>(glyphs.page)];
    GlyphTexture& texture = glyphTextures_[{glyphs.atlas, glyphs.page}];
    if (texture.name && texture.changes == page.changes) return texture.name;
    const std::vector<unsigned char> pixels = luminanceAlpha(page.coverage);
    if (!texture.name) {
        texture.name = makeTexture(page.width, page.height, GL_LUMINANCE_ALPHA, pixels.data());
    } else {
        glBindTexture(GL_TEXTURE_2D, texture.name);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, page.width, page.height, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                        pixels.data());
    }
    boundTexture_ = texture.name;
    texture.changes = page.changes;
    return texture.name;
}

void GlesRenderer::updateRenderTarget(const RenderTexture* target) {
    Texture2D* picture = target->getPicture();
    if (!picture) return;
    const DrawList& passes = target->getRecordedQuads();
    // A render texture drawn into this one goes first.
    for (const RenderTexture* inner : passes.getRenderTargets()) {
        if (inner != target) updateRenderTarget(inner);
    }

    textureFor(picture);
    auto* object = static_cast<GlTexture*>(picture->getDeviceObject());
    bool clear = false;
    if (!object->framebuffer) {
        glGenFramebuffers(1, &object->framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, object->framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, object->name, 0);
        clear = true;
    }
    if (object->clears != target->getClearCount() || object->quadsDrawn > passes.getQuadCount()) {
        object->clears = target->getClearCount();
        object->quadsDrawn = 0;
        clear = true;
    }
    if (!clear && object->quadsDrawn == passes.getQuadCount()) return;

    glBindFramebuffer(GL_FRAMEBUFFER, object->framebuffer);
    glViewport(0, 0, object->width, object->height);
    if (clear) {
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.f, 0.f, 0.f, 0.f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    drawQuads(passes, object->quadsDrawn, object->width, object->height, true);
    object->quadsDrawn = passes.getQuadCount();
}

// ---- drawing ----------------------------------------------------------------------

void GlesRenderer::applyBlend(const BlendFunc& wanted) {
    BlendFunc blend = wanted;
    if (!isBlendFactor(blend.src) || !isBlendFactor(blend.dst)) blend = BlendFunc();
    // Pictures and colours are premultiplied already: weighing the source by its
    // alpha once more would darken every soft edge.
    if (blend.src == GL_SRC_ALPHA) blend.src = GL_ONE;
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
    const int left = std::clamp(first(batch.clip.getMinX()), 0, width);
    const int right = std::clamp(first(batch.clip.getMaxX()), 0, width);
    int bottom = std::clamp(first(batch.clip.getMinY()), 0, height);
    int top = std::clamp(first(batch.clip.getMaxY()), 0, height);
    if (flipped) {
        std::swap(bottom, top);
        bottom = height - bottom;
        top = height - top;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(left, bottom, right - left, top - bottom);
}

void GlesRenderer::drawQuads(const DrawList& list, std::size_t fromQuad, int width, int height, bool flipped) {
    const std::vector<DrawVertex>& vertices = list.getVertices();
    if (fromQuad * 4 >= vertices.size()) return;
    // A texture target's top row is its first: the picture's top goes to row 0.
    if (flipped) {
        glUniform4f(projectionUniform_, 2.f / width, -2.f / height, -1.f, 1.f);
    } else {
        glUniform4f(projectionUniform_, 2.f / width, 2.f / height, -1.f, -1.f);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>((vertices.size() - fromQuad * 4) * sizeof(DrawVertex)),
                 &vertices[fromQuad * 4], GL_STREAM_DRAW);

    for (const DrawBatch& batch : list.getBatches()) {
        const std::size_t end = batch.firstQuad + batch.quadCount;
        if (end <= fromQuad) continue;
        std::size_t first = std::max(batch.firstQuad, fromQuad);
        const GLuint texture = textureFor(batch);
        if (!texture) continue;
        if (texture != boundTexture_) {
            glBindTexture(GL_TEXTURE_2D, texture);
            boundTexture_ = texture;
        }
        applyBlend(batch.blend);
        applyClip(batch, width, height, flipped);
        while (first < end) {
            const std::size_t count = std::min(end - first, kMaxQuadsPerCall);
            const std::size_t offset = (first - fromQuad) * 4 * sizeof(DrawVertex);
            const auto at = [offset](std::size_t field) { return reinterpret_cast<const void*>(offset + field); };
            glVertexAttribPointer(static_cast<GLuint>(positionAttribute_), 2, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                                  at(offsetof(DrawVertex, x)));
            glVertexAttribPointer(static_cast<GLuint>(texCoordAttribute_), 2, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                                  at(offsetof(DrawVertex, u)));
            glVertexAttribPointer(static_cast<GLuint>(colorAttribute_), 4, GL_UNSIGNED_BYTE, GL_TRUE,
                                  sizeof(DrawVertex), at(offsetof(DrawVertex, r)));
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT, nullptr);
            ++stats_.drawCalls;
            stats_.quads += static_cast<unsigned int>(count);
            first += count;
        }
    }
}

void GlesRenderer::drawFrame(const Node* root, int width, int height) {
    frame_.clear();
    if (root) root->visit(frame_, AffineTransform::identity());
    drawList(frame_, width, height);
    // Keeps the memory, lets the textures go.
    frame_.clear();
}

void GlesRenderer::drawList(const DrawList& list, int width, int height) {
    stats_ = FrameStats();
    if (!token_ || width <= 0 || height <= 0) return;
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    setCommonState();

    for (const RenderTexture* target : list.getRenderTargets()) updateRenderTarget(target);

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    drawQuads(list, 0, width, height, false);

    frameFramebuffer_ = framebuffer;
    frameWidth_ = width;
    frameHeight_ = height;
    drewFrame_ = true;
}

Image* GlesRenderer::readPixels() {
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
        std::copy_n(&bottomUp[(frameHeight_ - 1 - y) * row], row, &topDown[y * row]);
    }
    for (std::size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;
    Image* image = Image::create();
    image->initWithRawData(topDown.data(), frameWidth_, frameHeight_);
    return image;
}

}  // namespace engine
