// One frame of the engine over a scene like a busy level: about 300 nodes,
// 100 running actions and 50 timers. Goal: under 50 microseconds per frame.

#include <benchmark/benchmark.h>

#include "engine/Engine.h"

namespace {

using namespace engine;

void buildBusyScene(Director* director) {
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
        // Characters walk back and forth forever.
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

void BM_EngineFrame(benchmark::State& state) {
    Director* director = Director::sharedDirector();
    director->reset();
    director->setWinSize(Size(1024, 768));
    buildBusyScene(director);
    for (auto _ : state) director->mainLoop(1.f / 60.f);
    state.counters["nodes"] = static_cast<double>(countNodes(director->getRunningScene()));
    state.counters["actions"] = static_cast<double>(ActionManager::shared().runningActionCount());
    state.counters["timers"] = static_cast<double>(Scheduler::shared().timerCount());
    director->reset();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
