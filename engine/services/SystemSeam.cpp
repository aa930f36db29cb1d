/*
 * Supplies time and random numbers that can be made repeatable. Until fixClock is called, time
 * queries go to the system; afterwards they return the given start plus what advanceClock has
 * added. Two separate generators back the random calls, and setSeed sets both. All of this state
 * is shared by the whole process and has no lock.
 */
#include "engine/services/SystemSeam.h"

#include <cmath>
#include <random>

namespace engine {

namespace {

constexpr uint64_t kMask48 = (uint64_t{1} << 48) - 1;
constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kIncrement = 0xB;
constexpr uint64_t kUnseededState = 0x1234ABCD330EULL;

// splitmix64: small, fast, and every 64-bit seed gives a good stream.
struct SplitMix64 {
    uint64_t state = 0;
    uint64_t next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
};

uint64_t entropySeed() {
    std::random_device device;
    // Joins two draws, one for the high half and one for the low.
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

struct SeamState {
    bool fixed = false;
    time_t start = 0;
    double advanced = 0.0;  // seconds of game time since fixClock
    uint64_t rand48 = kUnseededState;
    SplitMix64 arc4{entropySeed()};
};

SeamState& seam() {
    static SeamState s;
    return s;
}

// The fixed clock's time since the epoch, in microseconds.
int64_t fixedMicros() {
    const SeamState& s = seam();
    // The sum of the steps is rounded, not each step. Start 100 with 0.0166667 seconds advanced
    // gives 100016667.
    return static_cast<int64_t>(s.start) * 1000000 + static_cast<int64_t>(std::llround(s.advanced * 1e6));
}

}  // namespace

time_t SystemSeam::time(time_t* out) {
    if (!seam().fixed) return ::time(out);
    const time_t now = static_cast<time_t>(fixedMicros() / 1000000);
    if (out) *out = now;
    return now;
}

int SystemSeam::gettimeofday(struct timeval* tv) {
    if (!seam().fixed) return ::gettimeofday(tv, nullptr);
    if (tv) {
        const int64_t micros = fixedMicros();
        // 100016667 microseconds split into 100 seconds and 16667 microseconds.
        tv->tv_sec = static_cast<time_t>(micros / 1000000);
        tv->tv_usec = static_cast<suseconds_t>(micros % 1000000);
    }
    return 0;
}

struct tm* SystemSeam::localtime(const time_t* t) {
    // The result points to storage owned by the calling thread, and that thread's next call
    // overwrites it.
    thread_local struct tm result;
    if (!t) return nullptr;
    return ::localtime_r(t, &result);
}

time_t SystemSeam::mktime(struct tm* t) { return ::mktime(t); }

double SystemSeam::difftime(time_t end, time_t start) { return ::difftime(end, start); }

long SystemSeam::lrand48() {
    uint64_t& x = seam().rand48;
    x = (kMultiplier * x + kIncrement) & kMask48;
    // Dropping 17 of the 48 state bits leaves 31, so the result is never negative.
    return static_cast<long>(x >> 17);
}

void SystemSeam::srand48(long seed) {
    // The seed's low 32 bits become the top of the state: seed 1 gives 0x1330E.
    seam().rand48 = (static_cast<uint64_t>(static_cast<uint32_t>(seed)) << 16) | 0x330E;
}

uint32_t SystemSeam::arc4random() { return static_cast<uint32_t>(seam().arc4.next() >> 32); }

uint32_t SystemSeam::arc4random_uniform(uint32_t upperBound) {
    // Also keeps a bound of 0 away from the remainder below; no draw is used up.
    if (upperBound < 2) return 0;
    // Draws below 2^32 mod upperBound would make the low results likelier; skip them.
    const uint32_t floor = static_cast<uint32_t>(-upperBound) % upperBound;
    for (;;) {
        const uint32_t r = arc4random();
        // For a bound of 6, 2^32 mod 6 is 4, so draws 0 to 3 are repeated and each result is
        // equally likely.
        if (r >= floor) return r % upperBound;
    }
}

void SystemSeam::fixClock(time_t start) {
    seam().fixed = true;
    seam().start = start;
    seam().advanced = 0.0;
}

void SystemSeam::advanceClock(double seconds) {
    // Negative steps are ignored, so advancing never moves the clock back; a NaN or infinity would
    // spoil the sum for good.
    if (!seam().fixed || !std::isfinite(seconds) || seconds < 0) return;
    seam().advanced += seconds;
}

void SystemSeam::useRealClock() { seam().fixed = false; }

void SystemSeam::setSeed(long seed) {
    srand48(seed);
    seam().arc4.state = static_cast<uint64_t>(seed);
}

void SystemSeam::reset() {
    useRealClock();
    seam().rand48 = kUnseededState;
    seam().arc4.state = entropySeed();
}

}  // namespace engine
