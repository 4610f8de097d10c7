#include "core/FrameWait.h"

#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Tide::FrameWait;

// A clock kept in microseconds: every reading costs `readUs`; every sleep moves it by `percent` of
// what was asked (below 100: the sleep was cut short) plus `lateUs`. It records the sleeps and
// counts the readings taken since the last sleep, which are the spinning.
class SteppedClock {
public:
    SteppedClock(int64_t readUs, int percent, int64_t lateUs, int64_t startUs)
        : m_nowUs(startUs), m_readUs(readUs) {
        platform::Clock::setSource([this] {
            const int64_t ms = m_nowUs / 1000;
            m_nowUs += m_readUs;
            ++spinReadings;
            lastReadingMs = ms;
            return ms;
        });
        FrameWait::SetSleeper([this, percent, lateUs](int ms) {
            sleeps.push_back(ms);
            m_nowUs += int64_t(ms) * 10 * percent + lateUs;
            spinReadings = 0;
        });
    }
    ~SteppedClock() {
        FrameWait::SetSleeper({});
        platform::Clock::setSource({});
    }

    std::vector<int> sleeps;
    int spinReadings = 0;
    int64_t lastReadingMs = 0;

private:
    int64_t m_nowUs;
    int64_t m_readUs;
};

struct WaitCase {
    const char* name;
    int waitMs;
    int percent;             // how much of each sleep passes before it wakes
    int64_t lateUs;          // and how much later than that
    std::vector<int> sleeps; // what the wait asks to sleep, in order
    int64_t endMs;           // the clock reading the wait returns on, from a start at 0
    int maxSpinReadings;     // readings after the last sleep (at 100 us each)
};

void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.name;
}

class FrameWaitCases : public testing::TestWithParam<WaitCase> {};

TEST_P(FrameWaitCases, SleepsAllButTheLastMillisecondAndSpinsTheRest) {
    const WaitCase& c = GetParam();
    SteppedClock clock(100, c.percent, c.lateUs, 0);
    FrameWait::Wait(c.waitMs);
    EXPECT_EQ(clock.sleeps, c.sleeps);
    EXPECT_EQ(clock.lastReadingMs, c.endMs);
    EXPECT_LE(clock.spinReadings, c.maxSpinReadings);
}

// The first reading is taken at 0 and the loop's own at 0.1 ms, so a 10 ms wait sleeps 9 ms from
// 0.2 ms and spins from 9.2 ms: nine readings (9.2 .. 9.9 ms read 9, then 10.0 ms reads 10).
INSTANTIATE_TEST_SUITE_P(
    Table, FrameWaitCases,
    testing::Values(WaitCase{"NothingToWait", 0, 100, 0, {}, 0, 2},
                    WaitCase{"NegativeWait", -3, 100, 0, {}, 0, 2},
                    WaitCase{"OneMillisecondIsSpun", 1, 100, 0, {}, 1, 11},
                    WaitCase{"TwoMillisecondsSleepOne", 2, 100, 0, {1}, 2, 9},
                    WaitCase{"TenMillisecondsSleepNine", 10, 100, 0, {9}, 10, 9},
                    WaitCase{"ALateWakeNeedsNoSpin", 10, 100, 900, {9}, 10, 1},
                    // Woken at half of each sleep: 9 ms asked at 0.2 ms, awake at 4.7 ms; 5 ms asked,
                    // awake at 7.3 ms; 2 ms, awake at 8.4 ms; 1 ms, awake at 9.0 ms; spun to 10.
                    WaitCase{"ASleepCutShortSleepsAgain", 10, 50, 0, {9, 5, 2, 1}, 10, 11},
                    WaitCase{"ALongWait", 100, 100, 0, {99}, 100, 9}),
    [](const testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

TEST(FrameWait, AClockGoingBackwardsEndsTheWait) {
    SteppedClock clock(100, 100, -20'000, 50'000);
    FrameWait::Wait(10);
    EXPECT_EQ(clock.sleeps, (std::vector<int>{9}));
    EXPECT_EQ(clock.lastReadingMs, 39); // 50.2 + 9 - 20 ms: behind the start, so the wait is over
    EXPECT_EQ(clock.spinReadings, 1);
}

TEST(FrameWait, WithoutAReplacementTheSystemSleepIsUsed) {
    // The real clock and the real sleep: the wait returns, and no replacement was called.
    std::vector<int> asked;
    FrameWait::SetSleeper([&](int ms) { asked.push_back(ms); });
    FrameWait::SetSleeper({});
    const int64_t start = platform::Clock::milliseconds();
    FrameWait::Wait(3);
    EXPECT_GE(platform::Clock::milliseconds() - start, 3);
    EXPECT_TRUE(asked.empty());
}

} // namespace
