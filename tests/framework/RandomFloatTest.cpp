#include "framework/RandomFloat.h"

#include "platform/WinRand.h"

#include <gtest/gtest.h>

namespace {

struct RandomFloatCase {
    const char* name;
    unsigned int seed; // seed that makes the next rand give `rand`
    int rand;
    float lo, hi;
    float expected; // bit-exact
};

// Expected values worked out by hand from the single-precision factor r x 0.0000305185...
const RandomFloatCase kCases[] = {
    {"SeedOneFirstDraw", 1, 41, 0.0f, 1.0f, 0x1.48029p-10f},
    {"SeedOneFirstDrawShiftedRange", 1, 41, 10.0f, 20.0f, 0x1.40668p+3f},
    {"NegativeLow", 1, 41, -1.0f, 3.0f, -0x1.fd6ffap-1f},
    {"LargestRandGivesHigh", 30091, 32767, -1.0f, 3.0f, 3.0f},
    {"ZeroRandGivesLow", 20057, 0, -1.0f, 3.0f, -1.0f},
    {"ReversedRange", 30091, 32767, 5.0f, 2.0f, 2.0f},
};

class RandomFloatTable : public ::testing::TestWithParam<RandomFloatCase> {};

TEST_P(RandomFloatTable, ExactValueForKnownRand) {
    const RandomFloatCase& c = GetParam();
    platform::WinRand::seed(c.seed);
    const float got = Tide::RandomFloat(c.lo, c.hi);
    EXPECT_EQ(got, c.expected) << std::hexfloat << got;
    // The same seed hands the same rand to anyone else: the draw consumed exactly one.
    platform::WinRand::seed(c.seed);
    EXPECT_EQ(platform::WinRand::next(), c.rand);
}

INSTANTIATE_TEST_SUITE_P(RandomFloat, RandomFloatTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RandomFloat, FollowsTheSeededSequence) {
    platform::WinRand::seed(1);
    EXPECT_EQ(Tide::RandomFloat(0.0f, 1.0f), 0x1.48029p-10f); // rand 41
    EXPECT_EQ(Tide::RandomFloat(0.0f, 1.0f), 0x1.208e42p-1f); // rand 18467
    EXPECT_EQ(Tide::RandomFloat(0.0f, 1.0f), 0x1.8be318p-3f); // rand 6334
}

} // namespace
