#pragma once
#include <cmath>
#include <cstdint>

// One piece of a picture that is too large for a single texture: the rectangle it covers in the
// image and where it sits in which of the picture's textures. Callers pass tables of these in
// memory (28 bytes each), ended by a record whose x1 is not below its x2. Shared by every
// renderer back end.
struct KTextureTile {
    float x1;
    float y1;
    float x2; // exclusive
    float y2; // exclusive
    int32_t texture;
    float textureX;
    float textureY;
};
static_assert(sizeof(KTextureTile) == 28, "tile tables are passed in memory");

// A picture holds at most this many tiles and textures.
constexpr int K_MAX_TEXTURE_TILES = 32;
// clipTrianglesToTile never produces more triangles than this (each of the four edges can at
// most double the list).
constexpr int K_MAX_CLIPPED_TRIANGLES = 16;

// Splits a w x h image over textures by the fixed layouts and split rules; `tiles` needs room for
// K_MAX_TEXTURE_TILES + 1 records (the fixed layouts and the two-tile splits add an all-zero
// terminator). Returns the tile count.
int computeTextureTiles(int width, int height, KTextureTile* tiles);

// Reduces overlapping tiles to non-overlapping pieces covering the image, each with its texture
// position shifted to match. `pieces` needs room for 4 * K_MAX_TEXTURE_TILES records. Returns
// the piece count.
int buildTileCoverage(int count, const KTextureTile* tiles, int width, int height, KTextureTile* pieces);

// Clips the triangle (x1, y1), (x2, y2), (x3, y3) to the rectangle rx1..rx2, ry1..ry2. `out`
// receives 6 floats per triangle and needs room for K_MAX_CLIPPED_TRIANGLES of them. Returns the
// triangle count.
int clipTrianglesToTile(float x1, float y1, float x2, float y2, float x3, float y3, float rx1, float ry1,
                        float rx2, float ry2, float* out);

// The point's barycentric coordinates in the source triangle (`source`: 3 corners, 6 floats; its
// signed area doubled in `doubleArea`) applied to the destination triangle. Inline: the tiled draws
// map every corner of every triangle through it.
inline void mapPointBarycentric(float doubleArea, const float* s, float x, float y, const float* d,
                                float& outX, float& outY) {
    if (doubleArea == 0.0f) {
        outX = d[0];
        outY = d[1];
        return;
    }
    // Areas of the sub-triangles opposite each corner, over the whole.
    const float l1 = ((s[2] - x) * (s[5] - y) - (s[4] - x) * (s[3] - y)) / doubleArea;
    const float l2 = ((s[4] - x) * (s[1] - y) - (s[0] - x) * (s[5] - y)) / doubleArea;
    const float l3 = 1.0f - l1 - l2;
    outX = l1 * d[0] + l2 * d[2] + l3 * d[4];
    outY = l1 * d[1] + l2 * d[3] + l3 * d[5];
}

// Twice the signed area of a triangle given as 6 floats.
inline float triangleDoubleArea(const float* p) {
    return (p[2] - p[0]) * (p[5] - p[1]) - (p[4] - p[0]) * (p[3] - p[1]);
}

// True when mapPointBarycentric, given each corner of the source triangle `s` (6 floats), returns
// the same corner of the destination triangle `d` (6 floats) bit for bit, so that a caller may take
// the destination corners as they are. It holds when:
// - every source coordinate is a whole number no further than 1024 from zero: each difference
//   (at most 2048) and product (at most 2^22) of the mapping is then exact, so the twice-area seen
//   from any corner equals the whole one exactly, that corner's weight is exactly one and the other
//   two are zeros;
// - the area is not zero (a flat triangle maps every point to the first corner);
// - every destination coordinate is finite (a zero weight times an infinity is not zero) and not a
//   negative zero (a zero added to -0 gives +0).
inline bool cornersMapExactly(const float* s, const float* d) {
    for (int i = 0; i < 6; ++i) {
        if (!(s[i] >= -1024.0f && s[i] <= 1024.0f) || s[i] != float(int(s[i]))) {
            return false;
        }
        if (!std::isfinite(d[i]) || (d[i] == 0.0f && std::signbit(d[i]))) {
            return false;
        }
    }
    return triangleDoubleArea(s) != 0.0f;
}

// One piece found by walkTextureTiles: the image rectangle (x, y) .. (x + width, y + height), the
// texture it comes from, its top-left texel there, and how many rows at its top were skipped
// because an earlier piece of the same tile already drew them.
struct KTilePiece {
    float x;
    float y;
    float width;
    float height;
    int texture;
    float textureX;
    float textureY;
    float skippedRows;
};

// The walk behind tiled blits and coverage: the source rectangle sx1..sx2, sy1..sy2 is cut in
// bands from the top; in each band, from the left, every point takes the first tile in table
// order that contains it; rows of a tile already drawn are not drawn again. Calls `visit` once
// per piece with `context`.
void walkTextureTiles(int count, const KTextureTile* tiles, float sx1, float sy1, float sx2, float sy2,
                      void (*visit)(const KTilePiece& piece, void* context), void* context);
