/*
 * Tests the geometry routines with small tables of hand-checked cases: the fast square root and
 * its lookup table, segment crossings, points in polygons, and segments against circles. Where a
 * routine reports through output points, these are first filled with marker values, so the tests
 * also show which outputs a call leaves alone. Many cases sit right on an edge or end point, where
 * a changed comparison would show first.
 */
#include "core/GeometryHelpers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

using namespace Tide;

TEST(GeometryHelpers, InverseSquareRootTableEntries) {
    InitInvSqrtTable();
    EXPECT_EQ(InvSqrtTable[0], 0x350000u);
    EXPECT_EQ(InvSqrtTable[255], 0u);
    EXPECT_EQ(InvSqrtTable[256], 0x7F8000u);
    EXPECT_EQ(InvSqrtTable[257], 0x7F8000u);
    EXPECT_EQ(InvSqrtTable[511], 0x350000u);
    // The mask covers bits 15 to 22, the top eight of a float's 23 mantissa bits, and no entry may
    // set a bit outside it. The entry 0x350000, for example, stands for the fraction 53/128, the
    // mantissa of 1.4140625, just below the square root of 2.
    for (uint32_t entry : InvSqrtTable)
        EXPECT_EQ(entry & ~0x7F8000u, 0u);
}

TEST(GeometryHelpers, FastSquareRoot) {
    struct Case {
        float x, root;
    };
    // These roots must match to the last bit, while the sweep below allows a relative error of
    // 3e-7.
    const Case cases[] = {{4, 2}, {16, 4}, {64, 8}, {100, 10}, {0.25f, 0.5f}, {2, 1.4142135f}};
    for (const Case& c : cases)
        EXPECT_EQ(FastSqrt(c.x), c.root) << c.x;
    // Elsewhere it stays within a float step or two of the true root.
    for (float x = 0.001f; x < 1e6f; x *= 1.37f)
        EXPECT_NEAR(FastSqrt(x), std::sqrt(x), std::sqrt(x) * 3e-7f) << x;
}

TEST(GeometryHelpers, SegmentsIntersect) {
    struct Case {
        const char* what;
        FPoint p1, p2, p3, p4;
        bool crosses;
        FPoint at;
    };
    // Only a crossing strictly inside both segments counts; touching ends and overlaps do not. In
    // the off-centre case the point (1, 0) lies a quarter of the way along each segment. In the
    // last case the lines y = x and y = 3 - x meet at (1.5, 1.5), beyond the end of both segments.
    const Case cases[] = {
        {"crossing at the midpoints", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1}},
        {"crossing off centre", {0, 0}, {4, 0}, {1, -1}, {1, 3}, true, {1, 0}},
        {"shared end point", {0, 0}, {1, 1}, {1, 1}, {2, 0}, false, {}},
        {"end on the other segment", {0, 0}, {2, 0}, {1, 0}, {1, 5}, false, {}},
        {"collinear overlap", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false, {}},
        {"parallel", {0, 0}, {2, 0}, {0, 1}, {2, 1}, false, {}},
        {"lines cross outside the segments", {0, 0}, {1, 1}, {3, 0}, {2, 1}, false, {}},
    };
    for (const Case& c : cases) {
        // No crossing point in the table has -7 as its x, so finding it afterwards shows that a
        // failed call did not write its output.
        FPoint out{-7, -7};
        EXPECT_EQ(SegmentsIntersect(c.p1, c.p2, c.p3, c.p4, out), c.crosses) << c.what;
        if (c.crosses) {
            EXPECT_FLOAT_EQ(out.x, c.at.x) << c.what;
            EXPECT_FLOAT_EQ(out.y, c.at.y) << c.what;
        } else {
            EXPECT_EQ(out.x, -7) << c.what;
        }
    }
}

TEST(GeometryHelpers, PointInPolygonOwnsItsRightAndLowerEdges) {
    const FPoint square[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // At x = 2 the notch reaches down to y = 1, so (2, 3) is outside. At x = 1 its side is at y =
    // 2.5, so (1, 2) is inside. The point (3, 1) has the same y as the tip, which checks that a
    // vertex level with the point does not upset the result.
    const FPoint concave[] = {{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}}; // a notch from the top
    struct Case {
        const char* what;
        const FPoint* polygon;
        int count;
        FPoint point;
        bool inside;
    };
    // Owning just one of each pair of opposite edges means that, of two unit squares side by side,
    // only the left one claims a point on their shared edge.
    const Case cases[] = {
        {"centre", square, 4, {0.5f, 0.5f}, true},
        {"left edge", square, 4, {0, 0.5f}, false},
        {"right edge", square, 4, {1, 0.5f}, true},
        {"lower edge", square, 4, {0.5f, 0}, true},
        {"upper edge", square, 4, {0.5f, 1}, false},
        {"outside", square, 4, {2, 0.5f}, false},
        {"in the notch", concave, 5, {2, 3}, false},
        {"beside the notch", concave, 5, {1, 2}, true},
        {"level with the notch tip", concave, 5, {3, 1}, true},
        {"no vertices", square, 0, {0.5f, 0.5f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointInPolygon(c.point, c.polygon, c.count), c.inside) << c.what;
}

TEST(GeometryHelpers, SegmentCircleIntersect) {
    struct Case {
        const char* what;
        FPoint p1, p2;
        int result;
        // Each output is written only if its crossing lies on the segment, and the result is 1 if
        // at least one is. Starting from the centre, the entry point lies behind p1, so only the
        // far point is written. A tangent counts as a miss.
        bool nearWritten, farWritten;
        FPoint near, far;
    };
    const FPoint untouched{99, 99};
    const Case cases[] = {
        {"through the circle", {-2, 0}, {2, 0}, 1, true, true, {-1, 0}, {1, 0}},
        {"from the centre out", {0, 0}, {2, 0}, 1, false, true, {}, {1, 0}},
        {"from outside in", {0, 2}, {0, 0}, 1, true, false, {0, 1}, {}},
        {"tangent", {-2, 1}, {2, 1}, 0, false, false, {}, {}},
        {"misses", {-2, 3}, {2, 3}, 0, false, false, {}, {}},
        {"inside, short of the edge", {-0.5f, 0}, {0.5f, 0}, 0, false, false, {}, {}},
        {"stops before the circle", {-3, 0}, {-2, 0}, 0, false, false, {}, {}},
        {"zero length", {5, 5}, {5, 5}, 0, false, false, {}, {}},
    };
    for (const Case& c : cases) {
        FPoint out1 = untouched, out2 = untouched;
        EXPECT_EQ(SegmentCircleIntersect(c.p1, c.p2, out1, out2, {0, 0}, 1.0f), c.result) << c.what;
        const FPoint want1 = c.nearWritten ? c.near : untouched;
        const FPoint want2 = c.farWritten ? c.far : untouched;
        EXPECT_NEAR(out1.x, want1.x, 1e-5f) << c.what;
        EXPECT_NEAR(out1.y, want1.y, 1e-5f) << c.what;
        EXPECT_NEAR(out2.x, want2.x, 1e-5f) << c.what;
        EXPECT_NEAR(out2.y, want2.y, 1e-5f) << c.what;
    }
    // Off the origin, with another radius.
    FPoint a{0, 0}, b{0, 0};
    // The segment runs from y = 20 to 40 through the centre at y = 30, so radius 5 puts the
    // crossings at 25 and 35, in the order of travel.
    EXPECT_EQ(SegmentCircleIntersect({10, 20}, {10, 40}, a, b, {10, 30}, 5.0f), 1);
    EXPECT_NEAR(a.y, 25.0f, 1e-4f);
    EXPECT_NEAR(b.y, 35.0f, 1e-4f);
}
