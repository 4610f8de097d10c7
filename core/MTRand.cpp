/*
 * Keeps 624 words of generator state shared by the whole program, refreshes them in one batch when
 * they are used up, and scrambles one word into each number returned.
 */
#include "core/MTRand.h"

namespace Tide {

namespace {
constexpr uint32_t kDefaultSeed = 4357;
constexpr int kShift = 397;
} // namespace

uint32_t MTRand::s_state[MTRand::kStateSize];
// 625 marks a state never seeded; being a constant, it is in place before any static constructor
// can call Next.
int MTRand::s_index = MTRand::kStateSize + 1;

namespace {
struct StaticSeed {
    StaticSeed() { MTRand::SetSeed(kDefaultSeed); }
} g_staticSeed;
} // namespace

void MTRand::SetSeed(uint32_t seed) {
    if (seed == 0) seed = kDefaultSeed;
    s_state[0] = seed;
    for (int i = 1; i < kStateSize; ++i)
        s_state[i] = 1812433253u * (s_state[i - 1] ^ (s_state[i - 1] >> 30)) + uint32_t(i);
    s_index = kStateSize;
}

int MTRand::Next() {
    if (s_index > kStateSize) SetSeed(kDefaultSeed); // used before static seeding ran
    if (s_index >= kStateSize) {
        // The order matters: from k = 227 on, the word 397 ahead wraps round to index 0, which is
        // already refreshed.
        for (int k = 0; k < kStateSize; ++k) {
            uint32_t y = (s_state[k] & 0x80000000u) | (s_state[(k + 1) % kStateSize] & 0x7FFFFFFFu);
            s_state[k] = s_state[(k + kShift) % kStateSize] ^ (y >> 1) ^ ((y & 1u) ? 0x9908B0DFu : 0u);
        }
        s_index = 0;
    }
    uint32_t y = s_state[s_index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return int(y & 0x7FFFFFFFu);
}

} // namespace Tide
