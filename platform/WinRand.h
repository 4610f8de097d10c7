#pragma once
#include <cstdint>
#include <functional>

namespace platform {

// The program-wide `rand` the game's code was written against: the classic linear congruential
// generator with results 0..32767 (RAND_MAX of that C library), so that every random choice
// keeps its range whatever the local C library does.
class WinRand {
public:
    static constexpr int kMax = 32767;
    static void seed(unsigned int seed);
    static int next();

    // The game's `srand(time(NULL))`: seeds with the current time in seconds and answers the seed,
    // so that start-up can give the same one to its other generator.
    static unsigned int seedFromTime();

    // Seconds since 1970 as `seedFromTime` reads them. Tests install a source of their own so that
    // a start-up draws a known sequence; an empty function restores the system's time.
    using TimeSource = std::function<int64_t()>;
    static void setTimeSource(TimeSource source);
};

} // namespace platform
