#pragma once
#include <cstdint>

namespace Tide {

// The program's one Mersenne Twister (MT19937). Seeded with 4357 before main runs and again with
// the time when the game starts; every random choice of the framework and the game draws from it.
class MTRand {
public:
    static void SetSeed(uint32_t seed);
    // The next standard MT19937 output with its top bit cleared: 0..2147483647.
    static int Next();

private:
    static constexpr int kStateSize = 624;
    static uint32_t s_state[kStateSize];
    static int s_index;
};

} // namespace Tide
