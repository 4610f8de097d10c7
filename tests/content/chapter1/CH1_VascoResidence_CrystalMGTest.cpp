// The rules of the crystal lock of the residence, without a game: the angle comparison, which rings a
// click turns, the beam of each source (where its working line ends, whether it leaves a false trail
// and where that goes), the solution the scripted player plays and its near misses, and the skip's
// and the reset's rings.
#include "content/chapter1/CH1_VascoResidence_CrystalMGRings.h"

#include "tests/support/CrystalBeamPlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using Rings = Tide::CH1_VascoResidence_CrystalMG::Rings;

std::string Name(const Rings::RingId& id) {
    return std::to_string(id.source) + "," + std::to_string(id.ring);
}

TEST(CrystalBeamRings, AnglesCompareByWholeDegreesModulo360WithTheirSign) {
    struct Row {
        float a, b;
        bool same;
    } const rows[] = {
        {-30.0f, 330.0f, false}, {390.0f, 30.0f, true}, {630.0f, 270.0f, true}, {660.0f, 300.0f, true},
        {510.0f, 150.0f, true},  {720.0f, 0.0f, true},  {360.0f, 0.0f, true},   {-360.0f, 0.0f, true},
        {29.9f, 30.0f, false},   {30.9f, 30.0f, true},  {-0.5f, 0.0f, true},    {-30.0f, -390.0f, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.a) + " vs " + std::to_string(r.b));
        EXPECT_EQ(Rings::SameAngle(r.a, r.b), r.same);
        EXPECT_EQ(Rings::SameAngle(r.b, r.a), r.same);
    }
}

TEST(CrystalBeamRings, AClickTurnsTheRingAndOnlyTheOneLinkedToIt) {
    struct Row {
        int source, ring;
        std::vector<std::string> turned;
    } const rows[] = {
        {0, 0, {"0,0", "2,1"}}, {0, 1, {"0,1"}},        {0, 2, {"0,2", "1,0"}},
        {1, 0, {"1,0", "2,2"}}, {1, 1, {"1,1", "0,1"}}, {1, 2, {"1,2"}},
        {2, 0, {"2,0"}},        {2, 1, {"2,1", "0,2"}}, {2, 2, {"2,2", "1,2"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.source) + "," + std::to_string(r.ring));
        Rings rings;
        const Rings before = rings;
        std::vector<std::string> turned;
        for (const Rings::RingId& id : rings.Click(r.source, r.ring))
            turned.push_back(Name(id));
        EXPECT_EQ(turned, r.turned);
        // Each turned ring moved by 30 degrees, every other one stayed.
        for (int s = 0; s < Rings::kSources; ++s)
            for (int k = 0; k < Rings::kRingsPerSource; ++k) {
                const bool moved = std::find(turned.begin(), turned.end(), Name({s, k})) != turned.end();
                EXPECT_FLOAT_EQ(rings.GetAngle(s, k), before.GetAngle(s, k) + (moved ? 30.0f : 0.0f))
                    << s << "," << k;
            }
    }
    Rings rings;
    EXPECT_TRUE(rings.Click(3, 0).empty());
    EXPECT_TRUE(rings.Click(0, -1).empty());
}

TEST(CrystalBeamRings, AnglesAreNeverReduced) {
    Rings rings;
    for (int i = 0; i < 10; ++i)
        rings.Click(0, 1);
    EXPECT_FLOAT_EQ(rings.GetAngle(0, 1), 390.0f);
    // Ring (1, 1) starts at -30: one click brings it to its target.
    rings.Click(1, 1);
    EXPECT_FLOAT_EQ(rings.GetAngle(1, 1), 0.0f);
    EXPECT_TRUE(rings.IsAtTarget(1, 1));
    // Ring (2, 2) starts at -90: at its target after three turns in all, its own and those ring
    // (1, 0) gives it, and again after fifteen.
    Rings other;
    other.Click(2, 2);
    other.Click(1, 0);
    EXPECT_FALSE(other.IsAtTarget(2, 2));
    other.Click(1, 0);
    EXPECT_TRUE(other.IsAtTarget(2, 2));
    for (int i = 0; i < 12; ++i)
        other.Click(2, 2);
    EXPECT_FLOAT_EQ(other.GetAngle(2, 2), 360.0f);
    EXPECT_TRUE(other.IsAtTarget(2, 2));
}

// Plays the kept clicks ring by ring.
void PlayClicks(Rings& rings, const std::array<std::array<int, 3>, 3>& clicks) {
    for (int s = 0; s < Rings::kSources; ++s)
        for (int k = 0; k < Rings::kRingsPerSource; ++k)
            for (int n = 0; n < clicks[size_t(s)][size_t(k)]; ++n)
                rings.Click(s, k);
}

TEST(CrystalBeamRings, TheKeptClicksAlignEverySourceAndEachNearMissDoesNot) {
    Rings rings;
    EXPECT_FALSE(rings.AllAligned());
    PlayClicks(rings, testsupport::kCrystalBeamWinningClicks);
    EXPECT_TRUE(rings.AllAligned());
    for (int s = 0; s < Rings::kSources; ++s) {
        const Rings::Beam beam = rings.TraceBeam(s);
        EXPECT_TRUE(beam.aligned);
        EXPECT_FALSE(beam.trail) << "an aligned source leaves no false trail";
        EXPECT_FLOAT_EQ(beam.end.x, rings.GetSource(s).exit.x);
        EXPECT_FLOAT_EQ(beam.end.y, rings.GetSource(s).exit.y);
    }
    // One click more or less on any ring leaves the lock shut.
    for (int s = 0; s < Rings::kSources; ++s)
        for (int k = 0; k < Rings::kRingsPerSource; ++k)
            for (int delta : {-1, 1}) {
                auto clicks = testsupport::kCrystalBeamWinningClicks;
                clicks[size_t(s)][size_t(k)] = (clicks[size_t(s)][size_t(k)] + 12 + delta) % 12;
                Rings near;
                PlayClicks(near, clicks);
                EXPECT_FALSE(near.AllAligned()) << s << "," << k << " " << delta;
            }
}

TEST(CrystalBeamRings, TheBeamEndsAtTheFirstBlockingRingOrLeavesItsTrail) {
    struct Row {
        const char* name;
        int source;
        float angles[3];
        float endX, endY;
        bool trail;
        float trailX, trailY;
    } const rows[] = {
        // At the start every source is blocked by its first ring: no trail.
        {"violet start", 0, {60, 90, 30}, 983, 142, false, 0, 0},
        {"green start", 1, {120, -30, 60}, 513, 481, false, 0, 0},
        {"orange start", 2, {30, 90, -90}, 315, 220, false, 0, 0},
        // Blocked further on.
        {"violet second", 0, {0, 90, 30}, 955, 142, false, 0, 0},
        {"green third", 1, {270, 0, 60}, 573, 481, false, 0, 0},
        // Past every ring: the last two choose the trail's end.
        {"violet last 120", 0, {0, 210, 120}, 861, 142, true, 811, 175},
        {"violet last 210", 0, {0, 0, 210}, 861, 142, true, 811, 175},
        {"violet last 0", 0, {0, 210, 0}, 861, 142, true, 785, 193.5f},
        {"green 270 0 0", 1, {630, 0, 0}, 637, 482, true, 636, 361},
        {"green 0 270 0", 1, {0, 270, 0}, 637, 482, true, 636, 393},
        {"green 0 0 270", 1, {0, 0, 270}, 637, 482, true, 636, 420},
        {"green 270 270 270", 1, {270, 270, 270}, 637, 482, true, 636, 420},
        {"green 0 270 270", 1, {0, 270, 270}, 637, 482, true, 636, 420},
        {"orange last 150", 2, {0, 300, 150}, 411, 140, true, 463, 177},
        {"orange last 0", 2, {0, 300, 0}, 411, 140, true, 492, 196},
        // Aligned: no trail.
        {"violet aligned", 0, {360, 0, 720}, 861, 142, false, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Rings rings;
        for (int k = 0; k < 3; ++k)
            rings.SetAngle(r.source, k, r.angles[k]);
        const Rings::Beam beam = rings.TraceBeam(r.source);
        EXPECT_FLOAT_EQ(beam.end.x, r.endX);
        EXPECT_FLOAT_EQ(beam.end.y, r.endY);
        EXPECT_EQ(beam.trail, r.trail);
        if (r.trail) {
            EXPECT_FLOAT_EQ(beam.trailEnd.x, r.trailX);
            EXPECT_FLOAT_EQ(beam.trailEnd.y, r.trailY);
        }
    }
}

TEST(CrystalBeamRings, SolveAndResetMoveEveryRing) {
    Rings rings;
    rings.Click(0, 0);
    rings.Solve();
    EXPECT_TRUE(rings.AllAligned());
    for (int s = 0; s < Rings::kSources; ++s)
        for (int k = 0; k < Rings::kRingsPerSource; ++k)
            EXPECT_FLOAT_EQ(rings.GetAngle(s, k), 0.0f);
    rings.ResetToStart();
    const float starts[3][3] = {{60, 90, 30}, {120, -30, 60}, {30, 90, -90}};
    for (int s = 0; s < Rings::kSources; ++s)
        for (int k = 0; k < Rings::kRingsPerSource; ++k)
            EXPECT_FLOAT_EQ(rings.GetAngle(s, k), starts[s][k]);
}

} // namespace
