#pragma once

#include <sys/time.h>

#include <cstdint>
#include <ctime>

namespace engine {

// Every read of the time of day and every random draw goes through here, so a run
// can be made repeatable: with a fixed clock and a seed, the same inputs give the
// same game.
//
// The functions keep the C library's meaning. lrand48/srand48 are the POSIX 48-bit
// generator (X' = 0x5DEECE66D X + 0xB mod 2^48, lrand48 = the top 31 bits), computed
// here, so the numbers are the same on every platform. setSeed fixes the starting
// state, but the game's own srand48 calls still reseed it as they would the C
// library's; under a fixed clock their seeds (taken from the time of day) are
// repeatable too.
//
// Main thread only, except localtime, whose result buffer is per thread.
class SystemSeam {
public:
    static time_t time(time_t* out);
    // The time zone argument of the C function is obsolete and left out.
    static int gettimeofday(struct timeval* tv);
    static struct tm* localtime(const time_t* t);
    static time_t mktime(struct tm* t);
    static double difftime(time_t end, time_t start);

    static long lrand48();
    static void srand48(long seed);
    static uint32_t arc4random();
    // Uniform in [0, upperBound), without modulo bias; 0 when upperBound < 2.
    static uint32_t arc4random_uniform(uint32_t upperBound);

    // From now on the time of day is start plus the game time passed to advanceClock,
    // microseconds included.
    static void fixClock(time_t start);
    // The director calls this each frame with the frame's time. No-op on the real
    // clock; a negative or non-finite step is ignored.
    static void advanceClock(double seconds);
    static void useRealClock();
    // Seeds lrand48 as srand48(seed) does and the arc4random generator from the same
    // seed: the draws that follow are the same on every run.
    static void setSeed(long seed);
    // The real clock; lrand48 in the C library's unseeded state (0x1234ABCD330E);
    // arc4random seeded from the system's entropy.
    static void reset();
};

}  // namespace engine
