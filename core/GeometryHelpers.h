#pragma once
#include "core/FPoint.h"

#include <cstdint>

namespace Tide {

// Plane-geometry tests of the mini-games (billiard balls, dragged puzzle pieces). Their results
// decide collisions in puzzles, so they keep the exact float rounding of the original game rather
// than the most precise answer.

// Seeds of the fast square root: entry i holds the top mantissa bits of 1/sqrt(f) for the float f
// whose lowest exponent bit and top eight mantissa bits are i. Filled by InitInvSqrtTable.
extern uint32_t InvSqrtTable[512];

// Fills InvSqrtTable; the game application calls it once at construction. SegmentCircleIntersect
// builds the table itself if nobody has.
void InitInvSqrtTable();

// The square root of x > 0 from the table's seed and two Newton steps.
float FastSqrt(float x);

// True, with the crossing point in `out`, when segment p1-p2 and segment p3-p4 cross strictly;
// segments that only touch, overlap or run parallel give false and leave `out` alone.
bool SegmentsIntersect(const FPoint& p1, const FPoint& p2, const FPoint& p3, const FPoint& p4, FPoint& out);

// Crossing parity against the closed polygon: points on a left or upper edge are outside, on a
// right or lower edge inside. A count of 0 gives false.
bool PointInPolygon(const FPoint& point, const FPoint* vertices, int count);

// The unit vector in the direction of (x, y), its length taken by square root; a zero vector comes
// back unchanged.
FPoint NormalizeVector2(float x, float y);

// 0 when segment p1-p2 does not cut the circle (a tangent does not). Otherwise 1: the cut nearer
// p1 goes to out1 and the farther one to out2, each only when it lies on the segment; an output
// whose cut lies outside the segment keeps the caller's value.
int SegmentCircleIntersect(const FPoint& p1, const FPoint& p2, FPoint& out1, FPoint& out2,
                           const FPoint& centre, float radius);

} // namespace Tide
