#pragma once

// The OpenGL ES renderer's own objects, shared by its two files (GlesRenderer.cpp: frames and
// batches; GlesRendererTextures.cpp: pictures, atlas pages, glyph pages, render textures).
// Not for use elsewhere.

#include <GLES2/gl2.h>

#include <cstddef>
#include <memory>

#include "engine/render/DeviceObject.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/ShelfPacker.h"

namespace engine {

class GlesRenderer::ContextToken {};

struct GlesRenderer::AtlasPage {
    explicit AtlasPage(int size) : packer(size) {}

    GLuint name = 0;
    ShelfPacker packer;
    int pictures = 0;  // placed and not freed since the page was last emptied
};

// A texture's GL objects in one context: its own texture, or its place in an atlas page. When
// the context has gone (the token expired) they are only forgotten.
class GlTexture : public DeviceObject {
public:
    explicit GlTexture(const std::shared_ptr<GlesRenderer::ContextToken>& token) : context(token) {}
    ~GlTexture() override;
    bool belongsTo(const std::shared_ptr<GlesRenderer::ContextToken>& token) const {
        return !context.owner_before(token) && !token.owner_before(context) && !context.expired();
    }

    std::weak_ptr<GlesRenderer::ContextToken> context;
    GLuint name = 0;                                // its own texture, or its atlas page's
    std::shared_ptr<GlesRenderer::AtlasPage> page;  // when it lies in one
    TextureRect area;                               // where it lies in the GL texture
    GLuint framebuffer = 0;                         // render textures only
    int width = 0;
    int height = 0;
    // A render texture's progress: the quads its picture shows, and the clear they follow.
    std::size_t quadsDrawn = 0;
    unsigned long long clears = 0;
};

// A texture with linear filtering, clamped at its edges.
GLuint makeTexture(int width, int height, GLenum format, const unsigned char* pixels);

}  // namespace engine
