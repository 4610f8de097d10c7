/*
 * Intersection and containment tests in the plane, a table-driven square root and vector
 * normalising. FastSqrt fills InvSqrtTable on its first call, and SegmentCircleIntersect takes its
 * root from there; the remaining functions keep no state.
 */
#include "core/GeometryHelpers.h"

#include <bit>
#include <cmath>

namespace Tide {

uint32_t InvSqrtTable[512];

namespace {
bool s_tableReady = false;
}

// The index is the lowest exponent bit and the top eight mantissa bits of a float, so entries 0 to
// 255 cover [0.5, 1) and 256 to 511 cover [1, 2). Each entry holds just mantissa bits of 1/sqrt.
void InitInvSqrtTable() {
    for (uint32_t i = 0; i < 512; ++i) {
        const float f = std::bit_cast<float>((i | 0x7E00u) << 15);
        const float r = float(1.0 / std::sqrt(double(f)));
        InvSqrtTable[i] = (std::bit_cast<uint32_t>(r) + 0x2000u) & 0x7F8000u;
    }
    // 1/sqrt(1) would need the next binade; the largest mantissa stands in for it.
    InvSqrtTable[256] = 0x7F8000u;
    s_tableReady = true;
}

float FastSqrt(float x) {
    if (!s_tableReady) InitInvSqrtTable();
    const uint32_t bits = std::bit_cast<uint32_t>(x);
    const uint32_t exponent = (bits >> 23) & 0xFFu;
    // Halves and negates the exponent, then adds the table's mantissa. For x = 4 the seed is about
    // 0.499; two Newton steps bring it to nearly 0.5, and multiplying by x gives 2.
    const uint32_t seedBits = (((380u - exponent) << 22) & 0xFF800000u) | InvSqrtTable[(bits >> 15) & 0x1FFu];
    const double y0 = std::bit_cast<float>(seedBits);
    const double y1 = y0 * (1.5 - 0.5 * x * y0 * y0);
    const float y2 = float(y1 * (1.5 - 0.5 * x * y1 * y1));
    return float(double(x) * y2);
}

// Touching ends, parallel and collinear segments count as no cut, and `out` is then left alone.
bool SegmentsIntersect(const FPoint& p1, const FPoint& p2, const FPoint& p3, const FPoint& p4, FPoint& out) {
    const float d1x = p2.x - p1.x, d1y = p2.y - p1.y;
    const float d2x = p4.x - p3.x, d2y = p4.y - p3.y;
    // Which side of the line through a-b (direction dx, dy) the point q lies on.
    auto side = [](const FPoint& a, float dx, float dy, const FPoint& q) {
        return float(-double(dy) * q.x + double(dx) * q.y + (double(a.x) * dy - double(a.y) * dx));
    };
    const float e1 = side(p3, d2x, d2y, p1);
    const float e2 = side(p3, d2x, d2y, p2);
    if (double(e1) * e2 >= 0.0) return false;
    const float e3 = side(p1, d1x, d1y, p3);
    const float e4 = side(p1, d1x, d1y, p4);
    if (double(e3) * e4 >= 0.0) return false;
    // The signs differ here, so the divisor cannot be 0: e1 = 6 and e2 = -2 give t = 0.75.
    const float t = e1 / (e1 - e2);
    out.x = p1.x + t * d1x;
    out.y = p1.y + t * d1y;
    return true;
}

bool PointInPolygon(const FPoint& point, const FPoint* vertices, int count) {
    if (vertices == nullptr || count <= 0) return false;
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        const FPoint& a = vertices[i];
        const FPoint& b = vertices[j];
        // The half-open test counts a vertex shared by two edges once and skips horizontal edges,
        // which would divide by zero below.
        const bool spans = (point.y >= a.y && point.y < b.y) || (point.y >= b.y && point.y < a.y);
        if (spans && point.x > a.x + (b.x - a.x) * (point.y - a.y) / (b.y - a.y)) inside = !inside;
    }
    return inside;
}

// Solves a*t*t + b*t + c = 0 along the segment. From (0,0) to (10,0) with centre (5,0) and radius
// 1, t is 0.4 and 0.6. A result of 1 means at least one crossing; out1 or out2 stays unwritten
// when its own t is outside [0, 1]. A segment wholly inside the circle gives 0.
int SegmentCircleIntersect(const FPoint& p1, const FPoint& p2, FPoint& out1, FPoint& out2,
                           const FPoint& centre, float radius) {
    const double dx = double(p2.x) - p1.x, dy = double(p2.y) - p1.y;
    const float a = float(dx * dx + dy * dy);
    const float b = float(2.0 * (dx * (double(p1.x) - centre.x) + dy * (double(p1.y) - centre.y)));
    const float c = float(double(centre.x) * centre.x + double(centre.y) * centre.y + double(p1.x) * p1.x +
                          double(p1.y) * p1.y - 2.0 * (double(p1.x) * centre.x + double(p1.y) * centre.y) -
                          double(radius) * radius);
    const float d = b * b - 4.0f * a * c;
    // No cut, a tangent, or a segment of zero length.
    if (!(d > 0.0f)) return 0;
    const float s = FastSqrt(d);
    const float tNear = (-b - s) / (2.0f * a);
    const float tFar = (s - b) / (2.0f * a);
    const bool nearOn = tNear >= 0.0f && tNear <= 1.0f;
    const bool farOn = tFar >= 0.0f && tFar <= 1.0f;
    if (!nearOn && !farOn) return 0;
    if (nearOn) {
        out1.x = p1.x * (1.0f - tNear) + p2.x * tNear;
        out1.y = p1.y * (1.0f - tNear) + p2.y * tNear;
    }
    if (farOn) {
        out2.x = p1.x * (1.0f - tFar) + p2.x * tFar;
        out2.y = p1.y * (1.0f - tFar) + p2.y * tFar;
    }
    return 1;
}

} // namespace Tide

namespace Tide {

// (3, 4) gives (0.6, 0.8); a zero vector comes back unchanged.
FPoint NormalizeVector2(float x, float y) {
    const float length = std::sqrt(x * x + y * y);
    if (length == 0.0f)
        return FPoint{x, y};
    return FPoint{x / length, y / length};
}

} // namespace Tide
