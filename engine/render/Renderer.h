#pragma once

// The drawing interface: what every backend provides.
//
// Backends, each its own file pair:
//   HeadlessRenderer       draws nothing; the default, so tests and the runner cost nothing per frame
//   GlesRenderer           OpenGL ES 2.0, into the context current on the calling thread (Android's
//                          surface, the desktop window, the EGL surfaceless context of screenshots)
// A backend is chosen where the program starts (the host entry, the runner, the window) and handed
// to the director (Director::setRenderer), which draws the running scene with it once a frame.
// Game code never knows which one runs.
//
// What a frame shows is built by the scene graph itself (Node::visit into a DrawList, no graphics
// calls), so every backend draws the same quads in the same order.

namespace engine {

class Image;
class Node;

// What the last frame cost the graphics API.
struct FrameStats {
    unsigned int drawCalls = 0;
    unsigned int quads = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // "headless", "gles2".
    virtual const char* getName() const = 0;
    // False for a backend that draws nothing.
    virtual bool drawsPixels() const = 0;

    // Draws the tree under `root` (the running scene; null clears only) onto a surface of
    // width x height pixels. Points are pixels, the origin is the bottom-left corner.
    virtual void drawFrame(const Node* root, int width, int height) = 0;
    // What the last frame drew: RGBA, rows top first, opaque. Null when nothing was drawn.
    // Autoreleased.
    virtual Image* readPixels() = 0;
    // The graphics context was lost and a new one is current (on Android, after the app comes
    // back from the background): every device object is made again from its source at the next
    // draw, and nothing in the game changes.
    virtual void contextRecreated() = 0;
    virtual FrameStats getFrameStats() const = 0;
};

}  // namespace engine
