// The geometry and name helpers the mini-games share.
#include "content/shared/MiniGamePieces.h"
#include "content/shared/WallSegment.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Tide::ParseTrailingIndex;
using Tide::SegmentsCross;

// The two segments run from x1,y1 to x2,y2 and from x3,y3 to x4,y4, so each row below reads as
// four points followed by the expected answer.
struct CrossCase {
    const char* what;
    float x1, y1, x2, y2, x3, y3, x4, y4;
    bool crosses;
};

TEST(MiniGamePieces, SegmentsCrossOnlyWhenEachSegmentSplitsTheOtherStrictly) {
    // Comparisons with NaN are false, so a segment with such an end must come out as not crossing.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const CrossCase cases[] = {
        {"the diagonals of a square", 0, 0, 10, 10, 0, 10, 10, 0, true},
        {"the same diagonals, ends swapped", 10, 10, 0, 0, 10, 0, 0, 10, true},
        {"two sides sharing a corner", 0, 0, 10, 0, 10, 0, 10, 10, false},
        {"an end point lying on the other", 5, 0, 5, 5, 0, 5, 10, 5, false},
        {"collinear and overlapping", 0, 0, 10, 0, 5, 0, 15, 0, false},
        {"parallel", 0, 0, 10, 0, 0, 1, 10, 1, false},
        {"the lines cross beyond the first segment's end", 0, 0, 4, 4, 0, 10, 10, 0, false},
        {"the lines cross beyond the second segment's end", 0, 0, 10, 10, 0, 10, 4, 6, false},
        {"a step across a wall", 100, 50, 100, 70, 50, 60, 150, 60, true},
        {"not a number", nan, 0, 10, 10, 0, 10, 10, 0, false},
    };
    for (const CrossCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SegmentsCross(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4), c.crosses);
        // The test is symmetric in its two segments.
        EXPECT_EQ(SegmentsCross(c.x3, c.y3, c.x4, c.y4, c.x1, c.y1, c.x2, c.y2), c.crosses);
    }
}

// `digits` is how many digits to read and `fromEnd` is where the first of them stands, 1 being the
// last character. `index` is the number read less one, or -1 when no number can be read there.
struct IndexCase {
    const char* name;
    int digits;
    int fromEnd;
    int index;
};

TEST(MiniGamePieces, ParseTrailingIndexReadsOneBasedNumbersOfNodeNames) {
    // In "ring11_f", 4 from the end is the first 1, so two digits give 11 and index 10, while 3
    // from the end with one digit gives 1 and index 0.
    const IndexCase cases[] = {
        {"ring12_f", 1, 3, 1},        // the third character from the end is 2
        {"ring11_f", 1, 3, 0},
        {"ring11_f", 2, 4, 10},       // "11"
        {"switch07", 2, 2, 6},
        {"x9", 1, 1, 8},              // the last character
        {"ab", 1, 3, -1},             // too short
        {"ring_a_f", 1, 3, -1},       // no digit there
        {"ring3", 0, 1, -1},          // no digits asked
        {"ring3", 2, 1, -1},          // the digits would run past the end
    };
    for (const IndexCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseTrailingIndex(c.name, c.digits, c.fromEnd), c.index);
    }
}

TEST(MiniGamePieces, AWallKeepsItsEndsNormalAndIdAndStartsEnabled) {
    Tide::WallSegment wall;
    EXPECT_TRUE(wall.enabled);
    EXPECT_EQ(wall.id, -1);
    // The order is start point, end point, normal. The values all differ, so an exchanged pair
    // shows up in the fields checked below.
    wall.Set(1, 2, 3, 4, 0, -1);
    wall.SetId(7);
    EXPECT_EQ(wall.startX, 1.0f);
    EXPECT_EQ(wall.endY, 4.0f);
    EXPECT_EQ(wall.normalY, -1.0f);
    EXPECT_EQ(wall.id, 7);
}

} // namespace
