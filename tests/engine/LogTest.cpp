/*
 * Exercises the log as a process-wide service: text goes in through log() or Log::write(), and
 * comes back through the capture buffer or a sink. Capture, sink and stderr echo are static
 * settings shared by every test, so the fixture switches them before each test and puts them back
 * afterwards. takeCapturedLines() empties the buffer, which lets one test check several batches in
 * turn.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/services/Log.h"

using namespace engine;

namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEchoToStderr(false);
        Log::setCaptureEnabled(true);
    }
    void TearDown() override {
        // The sink may be a lambda holding references to a test's locals, so it must be gone
        // before another test logs.
        Log::setSink(nullptr);
        Log::setCaptureEnabled(false);
        Log::setEchoToStderr(true);
    }
};

TEST_F(LogTest, CapturesFormattedLinesInOrderAndTakingClears) {
    log("response code: %d", 200);
    log("API response for \" %s \" ", "user/signin");
    log("%s", "");
    EXPECT_EQ(Log::takeCapturedLines(),
              (std::vector<std::string>{"response code: 200", "API response for \" user/signin \" ", ""}));
    EXPECT_TRUE(Log::takeCapturedLines().empty());
}

TEST_F(LogTest, CaptureIsOnlyKeptWhileEnabled) {
    log("kept");
    Log::setCaptureEnabled(false);  // drops what was held, too
    log("not kept");
    Log::setCaptureEnabled(true);
    log("kept again");
    EXPECT_EQ(Log::takeCapturedLines(), (std::vector<std::string>{"kept again"}));
}

TEST_F(LogTest, SinkSeesEveryLineAndMayLogItself) {
    std::vector<std::string> sunk;
    Log::setSink([&](const std::string& line) {
        sunk.push_back(line);
        // Only "outer" triggers the nested call, so the recursion stops after one level. The
        // nested line must also reach the sink, so the log has to accept a call made from inside
        // its own sink.
        if (line == "outer") log("from the sink");
    });
    log("outer");
    EXPECT_EQ(sunk, (std::vector<std::string>{"outer", "from the sink"}));
    Log::setSink(nullptr);
    log("after");
    EXPECT_EQ(sunk.size(), 2u);
}

TEST_F(LogTest, LongLinesAreCutAtTheLimitWithoutSplittingACharacter) {
    const std::size_t limit = Log::kMaxLineLength;
    const std::string ascii(limit * 3, 'a');
    // "é" is two bytes; an odd prefix puts a character across the limit.
    std::string accents = "x";
    while (accents.size() < limit + 10) accents += "\xC3\xA9";
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {std::string(limit, 'a'), std::string(limit, 'a')},
        {ascii, std::string(limit, 'a')},
        {accents, accents.substr(0, limit - 1)},
        {accents.substr(1), accents.substr(1, limit)},  // the limit falls between characters
    };
    for (const auto& c : cases) {
        log("%s", c.text.c_str());
        // The formatted path and the direct one must cut alike, hence two captured lines per case.
        Log::write(c.text);
        const std::vector<std::string> lines = Log::takeCapturedLines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].size(), c.expected.size());
        EXPECT_EQ(lines[0], c.expected);
        EXPECT_EQ(lines[1], c.expected);
    }
}

TEST_F(LogTest, LinesFromSeveralThreadsAreAllKeptWhole) {
    constexpr int kLines = 500;
    auto writer = [](char tag) {
        for (int i = 0; i < kLines; ++i) log("%c%04d%s", tag, i, std::string(100, tag).c_str());
    };
    std::thread worker(writer, 'w');
    writer('m');
    worker.join();
    const std::vector<std::string> lines = Log::takeCapturedLines();
    ASSERT_EQ(lines.size(), 2u * kLines);
    int nextW = 0, nextM = 0;
    for (const std::string& line : lines) {
        // One tag character, four digits and 100 filler characters make 105; a line mixed from two
        // threads would break the length or the filler check.
        ASSERT_EQ(line.size(), 105u);
        int& next = line[0] == 'w' ? nextW : nextM;
        // Adding 10000 and dropping the first digit pads with zeros: 7 becomes "10007", then
        // "0007".
        EXPECT_EQ(line.substr(1, 4), std::to_string(10000 + next++).substr(1)) << "each thread's lines in order";
        EXPECT_EQ(line.substr(5), std::string(100, line[0]));
    }
}

}  // namespace
