/*
 * Drives the frame counter with a hand-set millisecond clock, so that each rate can be worked out
 * exactly. The first tick opens a sample, later ticks count frames, and a tick more than 1000 ms
 * after the start turns the count into a rate and opens the next sample.
 */
#include "core/FpsCounter.h"

#include <gtest/gtest.h>

using Tide::FpsCounter;

namespace {
struct ManualClock {
    unsigned now = 0;
    Tide::FpsClock source() {
        // The lambda holds a pointer to this clock and reads `now` when called, so tests can move
        // time between ticks, and the clock must outlive the source.
        return [this] { return now; };
    }
};
} // namespace

TEST(FpsCounter, FirstTickOnlyStartsTheSample) {
    ManualClock clock;
    clock.now = 5000;
    FpsCounter c(L"DrawFPS");
    Tide::TickFpsCounter(c, clock.source());
    EXPECT_EQ(c.sampleStart, 5000u);
    EXPECT_EQ(c.frames, 0);
    EXPECT_EQ(c.rate, 0);
    Tide::TickFpsCounter(c, clock.source());
    EXPECT_EQ(c.frames, 1);
}

TEST(FpsCounter, RateIsCountOverTheSampledTime) {
    ManualClock clock;
    clock.now = 1000;
    FpsCounter c(L"DrawFPS");
    Tide::TickFpsCounter(c, clock.source());
    for (int i = 0; i < 120; ++i) {
        // The last pass, i = 119, gives 1991 ms, so the sample stays open and the rate stays 0,
        // which is printed as a dash.
        clock.now = 1000 + unsigned(i) * 1000 / 120; // all within the first second
        Tide::TickFpsCounter(c, clock.source());
    }
    EXPECT_EQ(c.rate, 0);
    EXPECT_EQ(Tide::FormatFpsCounter(c), L"DrawFPS: - Hz");

    clock.now = 2500; // 120 over 1500 ms
    Tide::TickFpsCounter(c, clock.source());
    EXPECT_EQ(c.rate, 80);
    EXPECT_EQ(c.sampleStart, 2500u);
    EXPECT_EQ(c.frames, 1); // the tick that closed the sample opens the next one
    EXPECT_EQ(Tide::FormatFpsCounter(c), L"DrawFPS:  80 Hz");

    // Exactly a second is not "more than a second".
    clock.now = 3500;
    Tide::TickFpsCounter(c, clock.source());
    EXPECT_EQ(c.rate, 80);
    EXPECT_EQ(c.frames, 2);
}

TEST(FpsCounter, TheFourCountersKeepTheirNames) {
    EXPECT_EQ(Tide::DrawFpsCounter().name, L"DrawFPS");
    EXPECT_EQ(Tide::DirtyFpsCounter().name, L"DirtyFPS");
    EXPECT_EQ(Tide::UpdateFpsCounter().name, L"Update  FPS");
    EXPECT_EQ(Tide::UpdateFFpsCounter().name, L"UpdateF FPS");
    FpsCounter c(L"UpdateF FPS");
    // Four digits are printed in full, whereas 80 above gets a padding space.
    c.rate = 1234;
    EXPECT_EQ(Tide::FormatFpsCounter(c), L"UpdateF FPS: 1234 Hz");
}
