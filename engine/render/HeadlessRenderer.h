#pragma once

// Headless backend: draws nothing, reads nothing back, costs nothing per frame.
// The director's default, for tests, the runner without drawing, and a host without a
// graphics context (the JVM tests). No dependencies.

#include "engine/render/Renderer.h"

namespace engine {

class HeadlessRenderer : public Renderer {
public:
    const char* getName() const override { return "headless"; }
    bool drawsPixels() const override { return false; }
    void drawFrame(const Node*, int, int) override {}
    Image* readPixels() override { return nullptr; }
    void contextRecreated() override {}
    FrameStats getFrameStats() const override { return FrameStats(); }
};

}  // namespace engine
