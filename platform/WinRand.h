#pragma once

namespace platform {

// The program-wide `rand` the game's code was written against: the classic linear congruential
// generator with results 0..32767 (RAND_MAX of that C library), so that every random choice
// keeps its range whatever the local C library does.
class WinRand {
public:
    static constexpr int kMax = 32767;
    static void seed(unsigned int seed);
    static int next();
};

} // namespace platform
