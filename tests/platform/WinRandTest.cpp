#include "platform/WinRand.h"

#include <gtest/gtest.h>

using platform::WinRand;

TEST(WinRand, ClassicSequenceAndRange) {
    // The classic C library sequence after seeding with 1.
    WinRand::seed(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int e : expected) EXPECT_EQ(WinRand::next(), e);
    WinRand::seed(12345);
    for (int i = 0; i < 100000; ++i) {
        int v = WinRand::next();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, WinRand::kMax);
    }
}
