#include "platform/Clock.h"
#include "tests/support/FakeClock.h"

#include <gtest/gtest.h>

using platform::Clock;

TEST(Clock, SystemClockNeverGoesBack) {
    int64_t last = Clock::milliseconds();
    for (int i = 0; i < 1000; ++i) {
        int64_t now = Clock::milliseconds();
        ASSERT_GE(now, last);
        last = now;
    }
}

TEST(Clock, InstalledSourceReplacesSystemClockUntilRemoved) {
    {
        testsupport::FakeClock fake(1000);
        EXPECT_EQ(Clock::milliseconds(), 1000);
        fake.advance(250);
        EXPECT_EQ(Clock::milliseconds(), 1250);
    }
    // Back on the system clock, counted from the first reading: small, not the fake's value.
    EXPECT_LT(Clock::milliseconds(), Clock::systemMilliseconds() + 1);
}
