#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "tests/support/CapturedLog.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempStore.h"

namespace testsupport {

// A reply of that status and body.
ScriptedReply scriptedReply(int status, const std::string& body);

// Each test starts on a fresh director, the HTTP client idle, a loopback server of
// its own, the settings store empty in a folder of its own, the request log empty
// and the debug log captured (set-up lines included: a subclass that reads the log
// takes them at the end of its SetUp). After it, the client is shut down and back on its default
// read timeout, the server stopped, the request log emptied, the pool drained and
// the store closed. A subclass's SetUp calls this one first, its TearDown calls
// this one last.
class LoopbackFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs frames until every request sent has been answered; false when that takes
    // far longer than any loopback exchange should.
    static bool answerAll();

    // The test's own folder, where the store lives; without a trailing slash.
    const std::string& folder() const { return store_->folder(); }

    CapturedLog log_;
    std::unique_ptr<LoopbackServer> server_;

private:
    std::optional<TempStore> store_;
};

}  // namespace testsupport
