/*
 * Boots the fixture's runner and plays scripts on it; ASSERT_TRUE leaves only the function it
 * stands in, so a caller of run() goes on after a failure.
 */
#include "tests/support/RunnerFixture.h"

namespace testsupport {

runner::RunnerOptions quietOptions() {
    runner::RunnerOptions options;
    options.echoLog = false;
    return options;
}

void RunnerFixture::SetUp() { ASSERT_TRUE(runner_.boot()) << runner_.lastError(); }

void RunnerFixture::run(const std::string& script) { ASSERT_TRUE(runner_.runScript(script)) << runner_.lastError(); }

}  // namespace testsupport
