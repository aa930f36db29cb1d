/*
 * Draws node trees into an off-screen OpenGL ES context and checks the resulting pixels. The
 * fixture owns the context and the renderer; draw renders one frame and hands its pixels over as a
 * Picture, which the comparisons read through at. Positions count from the bottom left, as the
 * code turns the image's rows over when it reads them.
 */
#include "tests/support/RenderFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/scene/Node.h"
#include "engine/services/FileUtils.h"

namespace testsupport {

namespace {

std::string describe(const engine::Color4B& c) {
    std::ostringstream out;
    // The casts print the channels as numbers; as bytes they would come out as characters.
    out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
    return out.str();
}

}  // namespace

engine::Color4B Picture::at(int x, int y) const {
    // Outside the picture everything reads as transparent black, so callers may probe any
    // position.
    if (isEmpty() || x < 0 || y < 0 || x >= width() || y >= height()) return engine::Color4B(0, 0, 0, 0);
    // The first row of the data is the top one: in a picture 768 high, y 0 is row 767.
    const std::size_t row = static_cast<std::size_t>(height() - 1 - y);
    const unsigned char* p = &image_->getData()[(row * width() + x) * 4];
    return engine::Color4B(p[0], p[1], p[2], p[3]);
}

// Gives the pixels whose centres lie from `from` up to but not including `to`, so rectangles that
// touch share no pixel. From 1.5 to 3.2 gives 1 and 3, which is pixels 1 and 2.
std::pair<int, int> Picture::span(float from, float to, int limit) {
    return {std::clamp(static_cast<int>(std::ceil(from - 0.5f)), 0, limit),
            std::clamp(static_cast<int>(std::ceil(to - 0.5f)), 0, limit)};
}

bool Picture::hasInk(const engine::Rect& rect, const engine::Color4B& background) const {
    const auto [left, right] = span(rect.getMinX(), rect.getMaxX(), width());
    const auto [bottom, top] = span(rect.getMinY(), rect.getMaxY(), height());
    for (int y = bottom; y < top; ++y) {
        for (int x = left; x < right; ++x) {
            if (at(x, y) != background) return true;
        }
    }
    return false;
}

int Picture::differingPixels(const Picture& a, const Picture& b, const engine::Rect& rect) {
    // Only the area both pictures have is compared; pixels that one of them lacks are not counted
    // as different.
    const auto [left, right] = span(rect.getMinX(), rect.getMaxX(), std::min(a.width(), b.width()));
    const auto [bottom, top] = span(rect.getMinY(), rect.getMaxY(), std::min(a.height(), b.height()));
    int count = 0;
    for (int y = bottom; y < top; ++y) {
        for (int x = left; x < right; ++x) count += a.at(x, y) != b.at(x, y);
    }
    return count;
}

Picture Picture::fromFile(const std::string& path) {
    bool ok = false;
    const std::string bytes = engine::FileUtils::sharedFileUtils()->getFileData(path, &ok);
    // A file that cannot be read gives a Picture with a null image instead of stopping the test.
    return Picture(ok ? engine::Image::createWithImageData(bytes) : nullptr);
}

::testing::AssertionResult pixelNear(const Picture& picture, int x, int y, const engine::Color4B& expected,
                                     int tolerance) {
    const engine::Color4B got = picture.at(x, y);
    // Each channel, alpha included, must be within the tolerance by itself; the differences are
    // not added up.
    const bool near = std::abs(got.r - expected.r) <= tolerance && std::abs(got.g - expected.g) <= tolerance &&
                      std::abs(got.b - expected.b) <= tolerance && std::abs(got.a - expected.a) <= tolerance;
    if (near) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << describe(got) << ", expected "
                                         << describe(expected);
}

void RenderFixture::SetUp() {
    EngineFixture::SetUp();
    std::string error;
    context_ = engine::EglSurfacelessContext::create(kWidth, kHeight, &error);
    ASSERT_TRUE(context_) << "no off-screen OpenGL ES context: " << error;
    // Made for the current context, so the context has to exist first.
    renderer_ = engine::GlesRenderer::createForCurrentContext();
    ASSERT_TRUE(renderer_) << "no OpenGL ES renderer";
}

void RenderFixture::TearDown() {
    // Textures free their GL objects while the context is still there.
    EngineFixture::TearDown();
    // The renderer goes before the context it was made for.
    renderer_.reset();
    context_.reset();
}

Picture RenderFixture::draw(const engine::Node* root) {
    renderer_->drawFrame(root, kWidth, kHeight);
    return Picture(renderer_->readPixels());
}

std::string RenderFixture::savePicture(const std::string& name, const std::vector<unsigned char>& rgba, int w, int h) {
    engine::RefPtr<engine::Image> image = engine::Image::create();
    image->initWithRawData(rgba.data(), w, h);
    const std::string path = dir_.file(name);
    // Marks the test as failed but lets it go on, and the path is still returned.
    if (!image->saveToPng(path)) ADD_FAILURE() << "cannot write " << path;
    return path;
}

}  // namespace testsupport
