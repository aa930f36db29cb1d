#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tools/runner/Runner.h"
#include "tools/runner/RunnerOptions.h"

namespace testsupport {

// The runner's default options, with the debug log kept off stderr.
runner::RunnerOptions quietOptions();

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
