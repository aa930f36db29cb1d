#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tools/runner/Runner.h"
#include "tools/runner/RunnerOptions.h"

namespace testsupport {

// The runner's default options, with the debug log kept off stderr.
runner::RunnerOptions quietOptions();

// The running scene's child of type T (the last one), or null.
template <typename T>
T* runningLayer() {
    engine::Scene* scene = engine::Director::sharedDirector()->getRunningScene();
    T* found = nullptr;
    for (engine::Node* child : scene ? scene->getChildren() : std::vector<engine::Node*>()) {
        if (auto* layer = dynamic_cast<T*>(child)) found = layer;
    }
    return found;
}

// A runner on quietOptions(), booted before each test. A subclass that prepares
// the launch (scene factories, dump sections) does so before it calls this SetUp.
class RunnerFixture : public ::testing::Test {
protected:
    void SetUp() override;

    // Runs the script; one that stops on an error fails the test with the runner's message.
    void run(const std::string& script);

    runner::Runner runner_{quietOptions()};
};

}  // namespace testsupport
