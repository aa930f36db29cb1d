#pragma once

#include <gtest/gtest.h>

namespace testsupport {

// Each test starts on a fresh director (no scenes, timers, actions or touch and
// key handlers) with a 1024 x 768 window and an empty texture cache; after it,
// the director is reset again, the texture cache emptied and the pool drained.
// A subclass's SetUp calls this one first, its TearDown calls this one last.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60;

    void SetUp() override;
    void TearDown() override;

    // Runs `count` frames of the director's loop, kFrame each.
    static void frames(int count);
};

}  // namespace testsupport
