// Drawing a level late in a game with OpenGL ES on Mesa's software llvmpipe,
// off-screen at 1024 x 768: 40 zombies, the player, the friend and the HUD.
// Goal: under 1 ms of our own CPU time per frame, building the draw list and
// issuing the calls; the GPU's work (llvmpipe's threads) is waited for outside
// the timing. The CPU column is this thread's time.
//
// Also: screenshots of 100 frames in a row keep the resident memory steady.

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/LevelFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/render/DrawList.h"
#include "engine/render/EglSurfacelessContext.h"
#include "engine/render/GlesRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/services/Image.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kZombies = 40;

// The level on an off-screen context, drawn once so every picture is uploaded.
struct DrawnLevel {
    DrawnLevel() {
        std::string error;
        context = engine::EglSurfacelessContext::create(kWidth, kHeight, &error);
        if (context) renderer = engine::GlesRenderer::createForCurrentContext();
        if (!level.ready()) return;
        level.growTo(kZombies);
        if (renderer) draw();
    }
    ~DrawnLevel() { renderer.reset(); }

    // Why it cannot run, or null.
    const char* problem() const {
        if (!level.ready()) return "the level could not be built (are the assets generated?)";
        if (!renderer) return "no OpenGL ES renderer on an off-screen context";
        return nullptr;
    }
    void draw() { renderer->drawFrame(level.scene(), kWidth, kHeight); }

    bench::LevelFixture level;
    std::unique_ptr<engine::EglSurfacelessContext> context;
    std::unique_ptr<engine::GlesRenderer> renderer;
};

void BM_DrawLevelFrameWithFortyZombies(benchmark::State& state) {
    DrawnLevel drawn;
    if (const char* problem = drawn.problem()) {
        state.SkipWithError(problem);
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        drawn.level.step();
        glFinish();
        state.ResumeTiming();
        drawn.draw();
    }
    glFinish();
    const engine::FrameStats stats = drawn.renderer->getFrameStats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["quads"] = stats.quads;
    state.counters["zombies"] = drawn.level.walkingZombies();
}
BENCHMARK(BM_DrawLevelFrameWithFortyZombies)->Unit(benchmark::kMicrosecond);

// The CPU half alone: the scene graph building the frame's draw list.
void BM_BuildLevelDrawList(benchmark::State& state) {
    bench::LevelFixture level;
    if (!level.ready()) {
        state.SkipWithError("the level could not be built (are the assets generated?)");
        return;
    }
    level.growTo(kZombies);
    engine::DrawList list;
    for (auto _ : state) {
        list.clear();
        level.scene()->visit(list, engine::AffineTransform::identity());
        benchmark::DoNotOptimize(list.getQuadCount());
    }
    state.counters["batches"] = static_cast<double>(list.getBatches().size());
    state.counters["quads"] = static_cast<double>(list.getQuadCount());
}
BENCHMARK(BM_BuildLevelDrawList)->Unit(benchmark::kMicrosecond);

long residentKiB() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// One screenshot: the frame drawn, read back and written as a PNG.
void screenshot(DrawnLevel& drawn, const std::string& path) {
    drawn.draw();
    const engine::RefPtr<engine::Image> picture = drawn.renderer->readPixels();
    if (picture) picture->saveToPng(path);
}

void BM_HundredScreenshotsKeepMemorySteady(benchmark::State& state) {
    testsupport::TempDir dir("render-bench");
    const std::string path = dir.file("frame.png");
    DrawnLevel drawn;
    if (const char* problem = drawn.problem()) {
        state.SkipWithError(problem);
        return;
    }
    // The first ones settle the buffers that every later one reuses.
    for (int i = 0; i < 10; ++i) {
        drawn.level.step();
        screenshot(drawn, path);
    }
    const long before = residentKiB();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            drawn.level.step();
            screenshot(drawn, path);
        }
    }
    const long after = residentKiB();
    state.counters["residentKiB"] = static_cast<double>(after);
    state.counters["residentGrowthKiB"] = static_cast<double>(after - before);
}
BENCHMARK(BM_HundredScreenshotsKeepMemorySteady)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
