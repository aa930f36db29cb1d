#pragma once

// EGL surfaceless backend for the OpenGL ES renderer: an off-screen OpenGL ES 2.0 context on
// Mesa's surfaceless platform (software llvmpipe: no display, no window, no GPU needed), drawing
// into a framebuffer of its own of the surface size. For the runner's screenshots, the rendering
// tests and the benchmarks; it is not part of the game library, which draws into the host's
// context.
//
// Limits: the context is current on the thread that made it; contexts made one after another (a
// lost context and its replacement) are fine, and so are several at once. The EGL display stays
// open until the process ends.
// Dependencies: libEGL with EGL_MESA_platform_surfaceless and a surfaceless-capable driver
// (Debian's libegl-mesa0 and libgl1-mesa-dri), libGLESv2.

#include <memory>
#include <string>

namespace engine {

class EglSurfacelessContext {
public:
    // A context made current on this thread with its width x height framebuffer bound; null,
    // with the reason in `error`, when EGL cannot give one.
    static std::unique_ptr<EglSurfacelessContext> create(int width, int height, std::string* error);
    // Releases and destroys the context and its framebuffer.
    ~EglSurfacelessContext();
    EglSurfacelessContext(const EglSurfacelessContext&) = delete;
    EglSurfacelessContext& operator=(const EglSurfacelessContext&) = delete;

    // Makes the context current again, its framebuffer bound.
    bool makeCurrent();
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }

private:
    EglSurfacelessContext() = default;

    void* display_ = nullptr;
    void* context_ = nullptr;
    unsigned int framebuffer_ = 0;
    unsigned int colour_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
