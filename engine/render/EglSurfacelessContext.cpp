/*
 * Opens an OpenGL ES 2.0 context with no window and gives it a texture-backed framebuffer to draw
 * into. create works through display, config, context and framebuffer in that order, since each
 * step needs the one before, and hands the object over only when the framebuffer is complete. The
 * destructor undoes whatever part was made, so create can stop at any step. makeCurrent brings
 * both the context and its framebuffer back after another context has been used.
 */
#include "engine/render/EglSurfacelessContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// Matches whole words in a space-separated list. A plain strstr would also accept a longer
// extension name that merely contains this one, so a hit counts only between spaces or the ends of
// the list, and otherwise the search goes on behind it. A null list, which EGL returns when the
// query fails, has no extensions.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at; at = std::strstr(at + length, name)) {
        const bool starts = at == list || at[-1] == ' ';
        const bool ends = at[length] == ' ' || at[length] == '\0';
        if (starts && ends) return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<EglSurfacelessContext> EglSurfacelessContext::create(int width, int height, std::string* error) {
    // Reads the EGL error while the return value is being built, before the unique_ptr's
    // destructor makes EGL calls that would replace it. A null error pointer just drops the
    // message.
    const auto fail = [error](const std::string& why) {
        char code[32];
        std::snprintf(code, sizeof code, " (EGL error 0x%04x)", static_cast<unsigned>(eglGetError()));
        if (error) *error = why + code;
        return nullptr;
    };
    if (width <= 0 || height <= 0) return fail("the surface needs a positive size");
    if (!hasExtension(eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS), "EGL_MESA_platform_surfaceless")) {
        return fail("EGL has no surfaceless platform (is Mesa's libegl-mesa0 installed?)");
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return fail("EGL lacks eglGetPlatformDisplayEXT");
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0;
    EGLint minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        return fail("cannot open EGL's surfaceless display");
    }
    // From here on an early return destroys this object, and the destructor releases what has been
    // stored in it so far. Each handle is therefore stored as soon as it exists.
    std::unique_ptr<EglSurfacelessContext> context(new EglSurfacelessContext());
    context->display_ = display;

    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail("EGL cannot bind OpenGL ES");
    // No surface is made, so no config is needed when the driver allows it.
    EGLConfig config = EGL_NO_CONFIG_KHR;
    if (!hasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_no_config_context")) {
        // The pbuffer bit is asked for because eglChooseConfig otherwise looks for configs that
        // support windows.
        const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
        EGLint found = 0;
        if (!eglChooseConfig(display, wanted, &config, 1, &found) || found == 0) {
            return fail("EGL has no OpenGL ES 2.0 config");
        }
    }
    const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context->context_ = eglCreateContext(display, config, EGL_NO_CONTEXT, attributes);
    if (context->context_ == EGL_NO_CONTEXT) return fail("EGL cannot make an OpenGL ES 2.0 context");
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(context->context_))) {
        return fail("EGL cannot make the context current without a surface");
    }

    context->width_ = width;
    context->height_ = height;
    glGenTextures(1, &context->colour_);
    glBindTexture(GL_TEXTURE_2D, context->colour_);
    // Null pixels reserve the storage without filling it, so the contents are undefined until
    // something is drawn or cleared.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &context->framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, context->framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, context->colour_, 0);
    // Unbinding the texture does not detach it from the framebuffer, which stays bound for the
    // caller.
    glBindTexture(GL_TEXTURE_2D, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        return fail("the " + std::to_string(width) + " x " + std::to_string(height) + " framebuffer is not complete");
    }
    return context;
}

EglSurfacelessContext::~EglSurfacelessContext() {
    auto* display = static_cast<EGLDisplay>(display_);
    // Without a context there are no GL objects either, as they are made after it.
    if (context_) {
        // Another context current on this thread is current again afterwards.
        const EGLContext other = eglGetCurrentContext();
        // The deletes act on the current context, so this one must be current first. Names still 0
        // after a partial create are ignored by GL.
        if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(context_))) {
            glDeleteFramebuffers(1, &framebuffer_);
            glDeleteTextures(1, &colour_);
        }
        const bool restore = other != EGL_NO_CONTEXT && other != static_cast<EGLContext>(context_);
        // EGL puts off destroying a context that is current, so this one is released before
        // eglDestroyContext.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, restore ? other : EGL_NO_CONTEXT);
        eglDestroyContext(display, static_cast<EGLContext>(context_));
    }
    // The display stays open for the process: it is one per process, shared by
    // every context, and terminating it unloads the driver, whose memory then
    // cannot be told apart from ours.
}

bool EglSurfacelessContext::makeCurrent() {
    if (!eglMakeCurrent(static_cast<EGLDisplay>(display_), EGL_NO_SURFACE, EGL_NO_SURFACE,
                        static_cast<EGLContext>(context_))) {
        return false;
    }
    // The framebuffer binding is part of the context's state and may have been changed since, so
    // it is set again. On failure nothing is bound.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

}  // namespace engine
