/*
 * Checks the generator against known numbers, its range, and its seeding from a replaceable clock;
 * seed and time source are shared static state.
 */
#include "platform/WinRand.h"

#include <gtest/gtest.h>

#include <ctime>

using platform::WinRand;

TEST(WinRand, ClassicSequenceAndRange) {
    // The classic C library sequence after seeding with 1.
    WinRand::seed(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int e : expected)
        EXPECT_EQ(WinRand::next(), e);
    WinRand::seed(12345);
    for (int i = 0; i < 100000; ++i) {
        int v = WinRand::next();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, WinRand::kMax);
    }
}

TEST(WinRand, SeedFromTimeTakesTheSourcesSecondsCutTo32Bits) {
    const struct {
        int64_t seconds;
        // The cut keeps the low 32 bits: 2^32 + 5 leaves 5, and -1 becomes 0xFFFFFFFF.
        unsigned seed;
    } cases[] = {{0, 0u}, {1700000000, 1700000000u}, {(int64_t(1) << 32) + 5, 5u}, {-1, 0xFFFFFFFFu}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        WinRand::setTimeSource([&c] { return c.seconds; });
        EXPECT_EQ(WinRand::seedFromTime(), c.seed);
        // Drawn before seeding again, since seed() restarts the sequence this number has to match.
        const int drawn = WinRand::next();
        WinRand::seed(c.seed);
        EXPECT_EQ(drawn, WinRand::next());
    }
    // Without a source of its own it reads the system's time.
    WinRand::setTimeSource({});
    // Read before and after seeding, so a second that passes meanwhile does no harm.
    const auto before = static_cast<unsigned>(std::time(nullptr));
    const unsigned seeded = WinRand::seedFromTime();
    EXPECT_GE(seeded, before);
    EXPECT_LE(seeded, static_cast<unsigned>(std::time(nullptr)));
}
