#include "tools/play/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

using play::FramePacer;
using namespace std::chrono_literals;

namespace {

// A clock that moves only when the pacer sleeps or the test says so.
struct FakeTime {
    FramePacer::Clock::time_point now{std::chrono::seconds(1000)};
    std::vector<FramePacer::Clock::duration> sleeps;

    FramePacer pacer(int framesPerSecond) {
        return FramePacer(
            framesPerSecond, [this] { return now; },
            [this](FramePacer::Clock::duration wait) {
                sleeps.push_back(wait);
                now += wait;
            });
    }
};

TEST(FramePacerTest, FramesEndOnTheirOwnMomentsWhateverTheirWork) {
    FakeTime time;
    FramePacer pacer = time.pacer(50);  // 20 ms a frame
    const auto start = time.now;
    const std::chrono::milliseconds work[] = {0ms, 5ms, 19ms, 25ms, 0ms, 10ms};
    for (auto spent : work) {
        time.now += spent;
        pacer.endFrame();
    }
    // The frame that took 25 ms is made up by the next one.
    EXPECT_EQ(time.now - start, 120ms);
    EXPECT_EQ(time.sleeps, (std::vector<FramePacer::Clock::duration>{20ms, 15ms, 1ms, 15ms, 10ms}));
}

TEST(FramePacerTest, AFarLateFrameStartsTheCountAfresh) {
    FakeTime time;
    FramePacer pacer = time.pacer(50);
    time.now += 1s;  // a stall
    pacer.endFrame();
    EXPECT_TRUE(time.sleeps.empty());
    // No rush through the missed frames: the next ones take their full time again.
    const auto resumed = time.now;
    pacer.endFrame();
    pacer.endFrame();
    EXPECT_EQ(time.now - resumed, 40ms);
    EXPECT_EQ(time.sleeps.size(), 2u);
}

}  // namespace
