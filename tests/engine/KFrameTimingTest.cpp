#include "engine/KFrameTiming.h"
#include "tests/support/FakeClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each "frame" of the game takes `work` ms on the fake clock, then presents; sleeping moves the
// clock as a real sleep would.
std::vector<double> runFrames(KFrameTiming& timing, testsupport::FakeClock& clock, int cap,
                              const std::vector<int>& work) {
    std::vector<double> frames;
    for (int w : work) {
        clock.advance(w);
        timing.present(cap);
        frames.push_back(timing.historyAt(KFrameTiming::kHistory - 1));
    }
    return frames;
}

TEST(KFrameTiming, CapOf60HoldsTenMillisecondFramesToSixteenOrSeventeen) {
    testsupport::FakeClock clock(1000);
    KFrameTiming timing([&clock](int ms) { clock.advance(ms); });
    timing.present(60); // the first present has nothing to wait for
    const std::vector<double> frames = runFrames(timing, clock, 60, {10, 10, 10, 10, 10, 10});
    EXPECT_EQ(frames, (std::vector<double>{16, 17, 17, 16, 17, 17}));
    // Three frames take 50 ms: the fraction of the period is carried.
    EXPECT_EQ(frames[0] + frames[1] + frames[2], 50);
    EXPECT_NEAR(timing.getFrameTime(), (0 + 16 + 17 + 17 + 16 + 17 + 17) / 7.0, 1e-9);
}

TEST(KFrameTiming, LongFrameLetsTheNextOnesRunUncappedUntilTheDebtIsPaid) {
    testsupport::FakeClock clock(0);
    int sleeps = 0;
    KFrameTiming timing([&](int ms) {
        ++sleeps;
        clock.advance(ms);
    });
    timing.present(60);
    runFrames(timing, clock, 60, {50}); // 33 ms over the period
    sleeps = 0;
    const std::vector<double> frames = runFrames(timing, clock, 60, {5, 5});
    EXPECT_EQ(frames, (std::vector<double>{5, 5}));
    EXPECT_EQ(sleeps, 0);
    // The debt is paid after that: the cap holds again.
    runFrames(timing, clock, 60, {5, 5, 5});
    EXPECT_GT(sleeps, 0);
}

TEST(KFrameTiming, HistoryClampsAndResets) {
    testsupport::FakeClock clock(0);
    KFrameTiming timing([&clock](int ms) { clock.advance(ms); });
    EXPECT_DOUBLE_EQ(timing.getFrameTime(), 16.666666666666668);
    timing.present(0);
    EXPECT_EQ(timing.historyAt(KFrameTiming::kHistory - 1), 0); // nothing before it
    clock.advance(5000);
    timing.present(0);
    EXPECT_EQ(timing.historyAt(KFrameTiming::kHistory - 1), 2000);
    EXPECT_DOUBLE_EQ(timing.getFrameTime(), 1000.0);

    // Only the last eight frames count.
    for (int i = 0; i < 8; ++i) {
        clock.advance(20);
        timing.present(0);
    }
    EXPECT_EQ(timing.count(), 8);
    EXPECT_DOUBLE_EQ(timing.getFrameTime(), 20.0);

    timing.reset();
    EXPECT_EQ(timing.count(), 0);
    EXPECT_DOUBLE_EQ(timing.getFrameTime(), 16.666666666666668);
    clock.advance(300);
    timing.present(60); // no previous present: no wait, records 0
    EXPECT_EQ(timing.historyAt(KFrameTiming::kHistory - 1), 0);
    EXPECT_EQ(timing.lastPresent(), platform::Clock::milliseconds());
}

} // namespace
