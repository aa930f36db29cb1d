// One frame of the engine over a scene like a busy level: 100 characters of three
// nodes each (302 with the layer and the scene), 100 running actions and 50
// timers. The frame steps the actions and the timers, then walks every node in
// drawing order with its transform into the frame's draw list, as a drawing
// backend does before its graphics calls; and the same with no node moving, where
// every transform is one kept from the frame before. Goal: under 50 microseconds
// per frame.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/render/DrawList.h"

namespace {

using namespace engine;

// Builds the frame's draw list as the drawing backends do, and draws nothing.
class DrawListRenderer : public Renderer {
public:
    const char* getName() const override { return "draw list"; }
    bool drawsPixels() const override { return false; }
    void drawFrame(const Node* root, int, int) override {
        list_.clear();
        if (root) root->visit(list_, AffineTransform::identity());
        quads_ = list_.getQuadCount();
    }
    Image* readPixels() override { return nullptr; }
    void contextRecreated() override {}
    FrameStats getFrameStats() const override { return FrameStats{0, static_cast<unsigned int>(quads_)}; }

private:
    DrawList list_;
    std::size_t quads_ = 0;
};

void buildBusyScene(Director* director, bool moving) {
    Scene* scene = Scene::create();
    Layer* world = Layer::create();
    scene->addChild(world);
    for (int i = 0; i < 100; ++i) {
        Sprite* body = Sprite::create("test_sprite.png");
        body->setPosition(Point(10.f * (i % 40), 7.f * (i / 4)));
        world->addChild(body, i % 5, i);
        // Two children per character: its shadow and its name.
        body->addChild(Sprite::create("test_icon.png"));
        body->addChild(Node::create());
        if (!moving) continue;
        // Characters walk back and forth forever, and half of them turn.
        body->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(0.5f, Point(20.f, 0.f)), MoveBy::create(0.5f, Point(-20.f, 0.f))})));
        if (i % 2 == 0) body->schedule([body](float) { body->setRotation(body->getRotation() + 1.f); }, "turn", 0.1f);
    }
    director->runWithScene(scene);
}

std::size_t countNodes(const Node* node) {
    std::size_t n = 1;
    for (const Node* child : node->getChildren()) n += countNodes(child);
    return n;
}

void runFrames(benchmark::State& state, bool moving) {
    Director* director = Director::sharedDirector();
    director->reset();
    director->setWinSize(Size(1024, 768));
    director->setRenderer(std::make_unique<DrawListRenderer>());
    buildBusyScene(director, moving);
    for (auto _ : state) director->mainLoop(1.f / 60.f);
    state.counters["nodes"] = static_cast<double>(countNodes(director->getRunningScene()));
    state.counters["quads"] = static_cast<double>(director->getRenderer()->getFrameStats().quads);
    state.counters["actions"] = static_cast<double>(ActionManager::shared().runningActionCount());
    state.counters["timers"] = static_cast<double>(Scheduler::shared().timerCount());
    director->reset();
    director->setRenderer(nullptr);
}

void BM_EngineFrameActionsTimersAndDrawListOf300Nodes(benchmark::State& state) { runFrames(state, true); }
BENCHMARK(BM_EngineFrameActionsTimersAndDrawListOf300Nodes)->Unit(benchmark::kMicrosecond);

void BM_EngineFrameDrawListOf300StillNodes(benchmark::State& state) { runFrames(state, false); }
BENCHMARK(BM_EngineFrameDrawListOf300StillNodes)->Unit(benchmark::kMicrosecond);

}  // namespace
