/*
 * Drives a profiler with a hand-set clock and compares its text report to the character. The
 * fixture gives the profiler a function that returns the fixture's current time, so a test sets a
 * time, records section begins and ends between start and stop, and then knows every total in
 * advance.
 */
#include "core/Profiler.h"

#include <gtest/gtest.h>

using Tide::Profiler;

namespace {
struct ProfilerRun : ::testing::Test {
    unsigned now = 1000;
    Profiler profiler{[this] { return now; }};
    void at(unsigned t, const char* section, bool begin) {
        // The time must be set before the event is recorded, because the profiler takes it from
        // the clock function.
        now = t;
        profiler.Record(section, begin);
    }
};
} // namespace

TEST_F(ProfilerRun, ReportListsSectionsByNameWithShareAverageAndLongest) {
    EXPECT_FALSE(profiler.IsRunning());
    profiler.Start();
    EXPECT_TRUE(profiler.IsRunning());
    at(1000, "update", true);
    at(1030, "update", false);
    at(1100, "draw", true);
    at(1110, "draw", true); // nested: counted as a call, timed once with the outer one
    at(1120, "draw", false);
    at(1150, "draw", false);
    at(1200, "update", true);
    at(1210, "update", false);
    now = 1400;
    EXPECT_EQ(profiler.Stop(), 400u);
    EXPECT_FALSE(profiler.IsRunning());
    // draw runs from 1100 to 1150: 50 of 400 ms is 12.50 percent, and two calls average 25. update
    // adds 30 and 10.
    EXPECT_EQ(profiler.GetReport(), "Total Time: 400 ms\n"
                                    "draw (2 calls, %12.50 time): 50 ms (25.00 avg, 50 longest)\n"
                                    "update (2 calls, %10.00 time): 40 ms (20.00 avg, 30 longest)\n");
}

TEST_F(ProfilerRun, EventsOutsideARunAndUnmatchedEndsAreIgnored) {
    profiler.Record("early", true); // not running
    profiler.Start();
    at(1000, "orphan", false); // an end with no begin
    at(1010, "late", true);
    at(1020, "late", false);
    at(1030, "late", false); // one end too many
    at(1040, "late", true);
    at(1060, "late", false);
    now = 1100;
    profiler.Stop();
    profiler.Record("after", true);
    // late adds 10 and 20 ms; the surplus end at 1030 adds neither a call nor time.
    EXPECT_EQ(profiler.GetReport(), "Total Time: 100 ms\n"
                                    "late (2 calls, %30.00 time): 30 ms (15.00 avg, 20 longest)\n");
}

TEST_F(ProfilerRun, StartClearsThePreviousRunAndAnEmptyRunHasNoShares) {
    profiler.Start();
    at(1000, "a", true);
    at(1005, "a", false);
    now = 1010;
    profiler.Stop();
    profiler.Start();
    at(1010, "b", true);
    at(1010, "b", false);
    // Start and stop both fall at 1010, so the share must print as 0.00 although the total is
    // zero.
    profiler.Stop(); // no time passed
    EXPECT_EQ(profiler.GetReport(), "Total Time: 0 ms\n"
                                    "b (1 calls, %0.00 time): 0 ms (0.00 avg, 0 longest)\n");
}
