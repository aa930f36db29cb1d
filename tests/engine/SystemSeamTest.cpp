/*
 * Checks that SystemSeam's random numbers, clock and calendar calls behave like the C library's
 * until a test fixes them. The random tests seed both sides alike and compare whole sequences,
 * since the seam keeps its own generator state beside the library's. The clock tests switch
 * between a fixed clock, which moves by the steps it is given, and the real one. All that state is
 * static and outlives a test, so the fixture resets it after each one.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <thread>
#include <vector>

#include "engine/services/SystemSeam.h"

using namespace engine;

namespace {

class SystemSeamTest : public ::testing::Test {
protected:
    void TearDown() override { SystemSeam::reset(); }
};

std::vector<long> draws(int n) {
    std::vector<long> out;
    for (int i = 0; i < n; ++i) out.push_back(SystemSeam::lrand48());
    return out;
}

// Draws from the C library's own process-wide generator, so a caller has to seed that one first.
std::vector<long> libcDraws(int n) {
    std::vector<long> out;
    for (int i = 0; i < n; ++i) out.push_back(::lrand48());
    return out;
}

TEST_F(SystemSeamTest, Lrand48MatchesTheCLibraryForTheSameSeed) {
    // srand48 uses just the low 32 bits of its seed, so with a 64-bit long LONG_MAX acts like -1
    // and LONG_MIN like 0. The wide values check that the seam cuts the seed the same way.
    const long seeds[] = {0, 1, 42, -1, 1700000123L, 0x7fffffffL, LONG_MAX, LONG_MIN, 123456789012345L};
    for (long seed : seeds) {
        ::srand48(seed);
        SystemSeam::srand48(seed);
        // Two separate states are needed here: if both sides drew from one, the second 2000
        // numbers would continue the first instead of repeating them.
        EXPECT_EQ(draws(2000), libcDraws(2000)) << "seed " << seed;
    }
}

TEST_F(SystemSeamTest, ResetStartsWhereAnUnseededCLibraryStarts) {
    // Moves the generator away from its starting state, so that reset has something to undo.
    SystemSeam::srand48(99);
    SystemSeam::reset();
    unsigned short unseeded[3] = {0x330E, 0xABCD, 0x1234};  // POSIX's initial X, low word first
    ::seed48(unseeded);
    EXPECT_EQ(draws(100), libcDraws(100));
}

TEST_F(SystemSeamTest, Lrand48StaysInItsRange) {
    SystemSeam::srand48(7);
    for (long v : draws(10000)) {
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 1L << 31);
    }
}

TEST_F(SystemSeamTest, SetSeedMakesBothGeneratorsRepeatable) {
    auto run = [](long seed) {
        // Seeding inside the lambda makes each run start afresh, whatever was drawn before it.
        SystemSeam::setSeed(seed);
        std::vector<uint64_t> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(static_cast<uint64_t>(SystemSeam::lrand48()));
            out.push_back(SystemSeam::arc4random());
            out.push_back(SystemSeam::arc4random_uniform(9));
        }
        return out;
    };
    EXPECT_EQ(run(2024), run(2024));
    EXPECT_NE(run(2024), run(2025));

    // The lrand48 half is srand48's.
    SystemSeam::setSeed(31337);
    const std::vector<long> seeded = draws(20);
    SystemSeam::srand48(31337);
    EXPECT_EQ(seeded, draws(20));

    // And the game's own srand48 still reseeds after setSeed.
    SystemSeam::setSeed(1);
    SystemSeam::srand48(5);
    const std::vector<long> reseeded = draws(20);
    ::srand48(5);
    EXPECT_EQ(reseeded, libcDraws(20));
}

TEST_F(SystemSeamTest, Arc4RandomUniformStaysBelowItsBoundWithoutBias) {
    SystemSeam::setSeed(77);
    // Bounds 0 and 1 stand apart from the loop: no unsigned value is below 0, so 0 is the agreed
    // answer there, and below 1 it is the one possible answer.
    EXPECT_EQ(SystemSeam::arc4random_uniform(0), 0u);
    EXPECT_EQ(SystemSeam::arc4random_uniform(1), 0u);
    for (uint32_t bound : {2u, 7u, 20u, 1000u, (1u << 31) + 1u, UINT32_MAX}) {
        for (int i = 0; i < 2000; ++i) ASSERT_LT(SystemSeam::arc4random_uniform(bound), bound) << bound;
    }
    // Each of 7 values comes up about equally often.
    std::vector<int> counts(7, 0);
    for (int i = 0; i < 70000; ++i) ++counts[SystemSeam::arc4random_uniform(7)];
    // 70000 draws over 7 values give 10000 each, with a standard deviation of about 93, so 500 is
    // a wide margin. The fixed seed makes the counts the same on every run.
    for (int count : counts) EXPECT_NEAR(count, 10000, 500);
    // And every bit of arc4random is used.
    uint32_t seenOnes = 0, seenZeros = 0;
    for (int i = 0; i < 200; ++i) {
        const uint32_t r = SystemSeam::arc4random();
        // One mask gathers the bits that were ever 1, the other those that were ever 0. A stuck
        // bit would leave a gap in one of them.
        seenOnes |= r;
        seenZeros |= ~r;
    }
    EXPECT_EQ(seenOnes, UINT32_MAX);
    EXPECT_EQ(seenZeros, UINT32_MAX);
}

TEST_F(SystemSeamTest, FixedClockMovesOnlyWithGameTime) {
    const time_t start = 1700000000;
    SystemSeam::fixClock(start);
    time_t out = 0;
    EXPECT_EQ(SystemSeam::time(&out), start);
    EXPECT_EQ(out, start);
    EXPECT_EQ(SystemSeam::time(nullptr), start);

    // The rows build on each other: 0.25 and then 0.8 make 1.05 s, hence one second and 50000
    // microseconds. Negative and NaN steps must leave that total as it is.
    const struct {
        double step;
        time_t sec;
        long usec;
    } steps[] = {
        {0.25, start, 250000},
        {0.8, start + 1, 50000},
        {-3.0, start + 1, 50000},  // ignored
        {std::numeric_limits<double>::quiet_NaN(), start + 1, 50000},
        {0.000001, start + 1, 50001},
        {120.0, start + 121, 50001},
    };
    for (const auto& s : steps) {
        SystemSeam::advanceClock(s.step);
        timeval tv{};
        EXPECT_EQ(SystemSeam::gettimeofday(&tv), 0);
        EXPECT_EQ(tv.tv_sec, s.sec) << s.step;
        EXPECT_EQ(tv.tv_usec, s.usec) << s.step;
        EXPECT_EQ(SystemSeam::time(nullptr), s.sec) << s.step;
    }

    // A minute of 60 fps frames adds up to a minute, to the microsecond.
    SystemSeam::fixClock(start);
    // A frame is 16666.67 microseconds. Cutting each one to 16666 would lose 2400 over 3600
    // frames, so the fraction has to be carried along.
    for (int frame = 0; frame < 3600; ++frame) SystemSeam::advanceClock(1.0 / 60.0);
    timeval tv{};
    SystemSeam::gettimeofday(&tv);
    EXPECT_EQ(tv.tv_sec, start + 60);
    EXPECT_EQ(tv.tv_usec, 0);

    // fixClock starts over.
    SystemSeam::fixClock(start + 5);
    EXPECT_EQ(SystemSeam::time(nullptr), start + 5);
}

TEST_F(SystemSeamTest, RealClockIgnoresGameTime) {
    SystemSeam::fixClock(1000);
    SystemSeam::useRealClock();
    SystemSeam::advanceClock(100000.0);
    const time_t real = ::time(nullptr);
    // The second may turn between the two readings, so a difference of one is allowed.
    EXPECT_LE(std::llabs(static_cast<long long>(SystemSeam::time(nullptr) - real)), 1);
    timeval tv{};
    EXPECT_EQ(SystemSeam::gettimeofday(&tv), 0);
    EXPECT_LE(std::llabs(static_cast<long long>(tv.tv_sec - real)), 1);
    // And a later fixed clock does not carry the steps taken meanwhile.
    SystemSeam::fixClock(1000);
    // Had the step been kept, this would read 101000.
    EXPECT_EQ(SystemSeam::time(nullptr), 1000);
}

TEST_F(SystemSeamTest, CalendarFunctionsKeepTheCLibraryMeaning) {
    const time_t t = 1700000000;
    struct tm expected {};
    ::localtime_r(&t, &expected);
    struct tm* local = SystemSeam::localtime(&t);
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->tm_year, expected.tm_year);
    EXPECT_EQ(local->tm_yday, expected.tm_yday);
    EXPECT_EQ(local->tm_hour, expected.tm_hour);
    EXPECT_EQ(local->tm_sec, expected.tm_sec);
    EXPECT_EQ(SystemSeam::localtime(nullptr), nullptr);

    // mktime rewrites the struct it is given, and the one behind local is still needed for the
    // thread check below.
    struct tm copy = *local;
    EXPECT_EQ(SystemSeam::mktime(&copy), t);
    copy.tm_mday += 1;  // mktime normalises: tomorrow at the same time
    // -1 lets mktime work out daylight saving for the new day. A change overnight makes the day 23
    // or 25 hours long, hence the tolerance of 3600 below.
    copy.tm_isdst = -1;
    const time_t tomorrow = SystemSeam::mktime(&copy);
    EXPECT_NEAR(SystemSeam::difftime(tomorrow, t), 86400.0, 3600.0);
    EXPECT_EQ(SystemSeam::difftime(t + 90, t), 90.0);

    // Another thread's localtime leaves this thread's result alone.
    const int hourBefore = local->tm_hour, yearBefore = local->tm_year;
    // Time 0 falls in 1969 or 1970 depending on the zone, so a buffer shared between threads would
    // show up as a changed year. The join makes sure the other call is over before the check.
    std::thread([] {
        const time_t other = 0;
        SystemSeam::localtime(&other);
    }).join();
    EXPECT_EQ(local->tm_hour, hourBefore);
    EXPECT_EQ(local->tm_year, yearBefore);
}

}  // namespace
