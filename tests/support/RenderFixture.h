#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/EglSurfacelessContext.h"
#include "engine/render/GlesRenderer.h"
#include "engine/services/Image.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace engine {
class Node;
}

namespace testsupport {

// A surface read back from the renderer, probed in surface pixels: x from the
// left, y from the bottom, as nodes are placed.
class Picture {
public:
    Picture() = default;
    explicit Picture(engine::Image* image) : image_(image) {}

    bool isEmpty() const { return !image_ || image_->isEmpty(); }
    int width() const { return image_ ? image_->getWidth() : 0; }
    int height() const { return image_ ? image_->getHeight() : 0; }
    engine::Color4B at(int x, int y) const;
    // Whether any pixel whose centre lies in the rectangle differs from `background`.
    bool hasInk(const engine::Rect& rect, const engine::Color4B& background = engine::Color4B(0, 0, 0, 255)) const;
    // How many pixels whose centres lie in the rectangle differ between two pictures of one size.
    static int differingPixels(const Picture& a, const Picture& b, const engine::Rect& rect);
    const std::vector<unsigned char>& bytes() const { return image_->getData(); }
    // A PNG file read back; empty when it is missing or not a picture.
    static Picture fromFile(const std::string& path);

private:
    // The pixel columns or rows whose centres lie in [from, to), cut to 0..limit.
    static std::pair<int, int> span(float from, float to, int limit);

    engine::RefPtr<engine::Image> image_;
};

// Matches a pixel within `tolerance` on each channel, naming it on failure.
::testing::AssertionResult pixelNear(const Picture& picture, int x, int y, const engine::Color4B& expected,
                                     int tolerance = 1);

// An engine fixture with an off-screen OpenGL ES context of kWidth x kHeight
// pixels and a renderer on it, for drawing trees and probing the result.
class RenderFixture : public EngineFixture {
protected:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 150;

    void SetUp() override;
    void TearDown() override;

    // Draws the tree onto the surface and reads it back.
    Picture draw(const engine::Node* root);
    // Writes a PNG of w x h pixels, each given by `pixel(x, y)` (y from the top,
    // straight alpha), and returns its path.
    template <typename PixelFunction>
    std::string writePicture(const std::string& name, int w, int h, PixelFunction pixel) {
        std::vector<unsigned char> rgba;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const engine::Color4B c = pixel(x, y);
                rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
            }
        }
        return savePicture(name, rgba, w, h);
    }
    std::string writeSolidPicture(const std::string& name, int w, int h, const engine::Color4B& colour) {
        return writePicture(name, w, h, [colour](int, int) { return colour; });
    }

    std::unique_ptr<engine::EglSurfacelessContext> context_;
    std::unique_ptr<engine::GlesRenderer> renderer_;
    TempDir dir_{"render-test"};

private:
    std::string savePicture(const std::string& name, const std::vector<unsigned char>& rgba, int w, int h);
};

}  // namespace testsupport
