#include "core/MTRand.h"

#include <gtest/gtest.h>

#include <random>

using Tide::MTRand;

TEST(MTRand, MatchesPublishedGeneratorWithTopBitCleared) {
    for (uint32_t seed : {1u, 4357u, 5489u, 19650218u, 0xFFFFFFFFu}) {
        MTRand::SetSeed(seed);
        std::mt19937 reference(seed);
        // More than 624 draws crosses a regeneration of the state.
        for (int i = 0; i < 2000; ++i) {
            ASSERT_EQ(MTRand::Next(), int(reference() & 0x7FFFFFFFu)) << "seed " << seed << " draw " << i;
        }
    }
}

TEST(MTRand, SeedZeroActsAsDefaultSeed) {
    MTRand::SetSeed(0);
    std::vector<int> a;
    for (int i = 0; i < 10; ++i) a.push_back(MTRand::Next());
    MTRand::SetSeed(4357);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(MTRand::Next(), a[size_t(i)]);
}

TEST(MTRand, PublishedFirstOutputForSeed5489) {
    MTRand::SetSeed(5489);
    // 3499211612 is MT19937's first output for its reference seed; the top bit is cleared.
    EXPECT_EQ(MTRand::Next(), int(3499211612u & 0x7FFFFFFFu));
}
