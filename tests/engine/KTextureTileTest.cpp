/*
 * Exercises the geometry used to draw pictures split over several textures. computeTextureTiles
 * cuts a picture into rectangles, and buildTileCoverage turns that table into pieces that do not
 * overlap; the coverage test runs them in that order. The remaining tests feed literal or random
 * triangles to clipTrianglesToTile, to mapPointBarycentric, which needs the source's
 * triangleDoubleArea first, and to cornersMapExactly, whose answer is compared with the real
 * mapping. Tests share no state: the output buffers are local to each test.
 */
#include "engine/KTextureTile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

// An expected tile, given as two corners in picture pixels rather than a corner and a size.
// Several tiles may name the same texture: the 800x600 layout has seven tiles on two textures.
struct Rect {
    float x1, y1, x2, y2;
    int texture;
};

struct SplitCase {
    int w, h;
    std::vector<Rect> tiles;
    // Set where the record after the last tile is checked too; the rows that give one
    // whole-picture tile leave it unset.
    bool terminated;
};

TEST(KTextureTile, SplitsPicturesByTheFixedLayoutsAndRules) {
    // Tiles are compared by index, so their order matters. 1500x600 is cut at 1024, leaving a
    // second tile 476 wide. The 800x600 layout overlaps instead: its first tile ends at 512 while
    // its right-hand neighbour starts at 511, so column 511 belongs to both.
    const SplitCase cases[] = {
        {800,
         600,
         {{0, 0, 512, 512, 0},
          {0, 511, 512, 600, 1},
          {511, 0, 800, 422, 1},
          {511, 421, 733, 600, 1},
          {511, 421, 733, 422, 1},
          {732, 421, 800, 600, 1},
          {732, 421, 800, 422, 1}},
         true},
        {1024,
         768,
         {{0, 0, 512, 512, 0}, {512, 0, 1024, 512, 1}, {0, 512, 512, 768, 2}, {512, 512, 1024, 768, 3}},
         true},
        {2048,
         2048,
         {{0, 0, 1024, 1024, 0},
          {1024, 0, 2048, 1024, 1},
          {0, 1024, 1024, 2048, 2},
          {1024, 1024, 2048, 2048, 3}},
         true},
        {1500, 600, {{0, 0, 1024, 600, 0}, {1024, 0, 1500, 600, 1}}, true},
        {2048, 1024, {{0, 0, 1024, 1024, 0}, {1024, 0, 2048, 1024, 1}}, true},
        {1024, 1500, {{0, 0, 1024, 1024, 0}, {0, 1024, 1024, 1500, 1}}, true},
        {800, 2048, {{0, 0, 800, 1024, 0}, {0, 1024, 800, 2048, 1}}, true},
        {1500, 1200, {{0, 0, 1500, 1200, 0}}, false},
        {800, 700, {{0, 0, 800, 700, 0}}, false},
        {1024, 1024, {{0, 0, 1024, 1024, 0}}, false},
        {2049, 100, {{0, 0, 2049, 100, 0}}, false},
        {10, 10, {{0, 0, 10, 10, 0}}, false},
    };
    for (const SplitCase& c : cases) {
        // One record more than the maximum, so that the closing record still fits behind a full
        // table.
        KTextureTile tiles[K_MAX_TEXTURE_TILES + 1];
        const int count = computeTextureTiles(c.w, c.h, tiles);
        // Must stop the test on a mismatch, because the loop below indexes the expected tiles with
        // the returned count.
        ASSERT_EQ(count, int(c.tiles.size())) << c.w << "x" << c.h;
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(tiles[i].x1, c.tiles[i].x1) << c.w << "x" << c.h << " tile " << i;
            EXPECT_EQ(tiles[i].y1, c.tiles[i].y1) << c.w << "x" << c.h << " tile " << i;
            EXPECT_EQ(tiles[i].x2, c.tiles[i].x2) << c.w << "x" << c.h << " tile " << i;
            EXPECT_EQ(tiles[i].y2, c.tiles[i].y2) << c.w << "x" << c.h << " tile " << i;
            EXPECT_EQ(tiles[i].texture, c.tiles[i].texture) << c.w << "x" << c.h << " tile " << i;
        }
        if (c.terminated) {
            EXPECT_EQ(tiles[count].x1, 0);
            EXPECT_EQ(tiles[count].x2, 0) << "the table ends with an all-zero record";
        }
    }
}

TEST(KTextureTile, LargeGridsNumberTexturesRowByRow) {
    struct Case {
        int w, h, across, down;
    };
    // Sizes that divide evenly into 1024-pixel cells: 4096x2048 gives 4 across and 2 down, so 8
    // tiles.
    for (const Case& c : {Case{4096, 4096, 4, 4}, Case{4096, 2048, 4, 2}, Case{2048, 4096, 2, 4}}) {
        KTextureTile tiles[K_MAX_TEXTURE_TILES + 1];
        ASSERT_EQ(computeTextureTiles(c.w, c.h, tiles), c.across * c.down);
        for (int i = 0; i < c.across * c.down; ++i) {
            EXPECT_EQ(tiles[i].texture, i);
            // Column is the remainder and row the quotient of the tile number. With 4 across, tile
            // 5 is column 1, row 1, at (1024, 1024); with 2 across it is column 1, row 2, at
            // (1024, 2048).
            EXPECT_EQ(tiles[i].x1, float((i % c.across) * 1024));
            EXPECT_EQ(tiles[i].y1, float((i / c.across) * 1024));
            EXPECT_EQ(tiles[i].x2 - tiles[i].x1, 1024);
            EXPECT_EQ(tiles[i].textureX, 0);
        }
    }
}

// Every pixel is covered exactly once, and its texture position is one that a tile containing it
// gives (so a coverage piece samples the same texel as the tile it came from).
TEST(KTextureTile, CoverageOfTheSevenTileLayoutIsExactAndConsistent) {
    // This size is used because its tiles overlap: pixel (511, 0) lies in both the first and the
    // third tile, so drawing the tiles as they are would cover it twice.
    const int w = 800, h = 600;
    KTextureTile tiles[K_MAX_TEXTURE_TILES + 1];
    const int count = computeTextureTiles(w, h, tiles);
    KTextureTile pieces[4 * K_MAX_TEXTURE_TILES];
    const int n = buildTileCoverage(count, tiles, w, h, pieces);
    ASSERT_GT(n, 0);
    // One counter a pixel, stored row by row: pixel (10, 2) is entry 2 * 800 + 10 = 1610.
    std::vector<int> hits(size_t(w) * h, 0);
    for (int p = 0; p < n; ++p) {
        const KTextureTile& piece = pieces[p];
        for (int y = int(piece.y1); y < int(piece.y2); ++y) {
            for (int x = int(piece.x1); x < int(piece.x2); ++x) {
                ++hits[size_t(y) * w + x];
                // A piece may start further in than its tile, and its texture origin must move by
                // the same amount. A piece starting at x 512, cut from a tile starting at 511,
                // needs a textureX one higher than the tile's.
                const float tx = piece.textureX + (x - piece.x1);
                const float ty = piece.textureY + (y - piece.y1);
                bool matches = false;
                for (int t = 0; t < count && !matches; ++t) {
                    const KTextureTile& tile = tiles[t];
                    // Right and bottom edges are exclusive, as in the pixel loops above. Where
                    // tiles overlap, one agreeing tile is enough, and the search stops there.
                    matches = tile.texture == piece.texture && x >= tile.x1 && x < tile.x2 && y >= tile.y1 &&
                              y < tile.y2 && tile.textureX + (x - tile.x1) == tx &&
                              tile.textureY + (y - tile.y1) == ty;
                }
                if (!matches) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " maps to a texel no tile gives";
                    // ADD_FAILURE does not leave the test, so this return keeps one wrong piece
                    // from reporting thousands of pixels.
                    return;
                }
            }
        }
    }
    for (int i = 0; i < w * h; ++i) {
        // A count of 0 is a gap between pieces, 2 or more an overlap.
        ASSERT_EQ(hits[size_t(i)], 1) << "pixel " << i % w << "," << i / w;
    }
    // A picture without height gives no pieces, even when the tile table is filled.
    EXPECT_EQ(buildTileCoverage(count, tiles, w, 0, pieces), 0);
}

// Half the cross product of the two edges leaving the first corner. The absolute value makes the
// winding irrelevant: (0,0), (5,0), (0,5) gives 25 / 2 = 12.5 in either direction, and a flat
// triangle gives 0.
float area(const float* t) {
    return std::fabs((t[2] - t[0]) * (t[5] - t[1]) - (t[4] - t[0]) * (t[3] - t[1])) / 2;
}

TEST(KTextureTile, ClipsTrianglesToARectangle) {
    struct Case {
        const char* name;
        float tri[6];
        float rect[4];
        // -1 where the number of triangles is left open, since a clipped shape can be divided in
        // several ways; the total area is then what counts.
        int count;
        float area;
    };
    // "top strip" loses the part below y 5, a triangle with legs of 5, so 50 - 12.5 = 37.5
    // remains. "corner poking in" has its long side on x + y = 0, touching the rectangle only at
    // (0, 0): one triangle is still expected, with no area.
    const Case cases[] = {
        {"inside", {1, 1, 4, 1, 1, 4}, {0, 0, 10, 10}, 1, 4.5f},
        {"outside", {20, 20, 30, 20, 20, 30}, {0, 0, 10, 10}, 0, 0},
        {"square inside the hypotenuse", {0, 0, 10, 0, 0, 10}, {0, 0, 5, 5}, -1, 25},
        {"top strip", {0, 0, 10, 0, 0, 10}, {0, 0, 10, 5}, -1, 37.5f},
        {"corner poking in", {-5, -5, 5, -5, -5, 5}, {0, 0, 10, 10}, 1, 0},
        {"big triangle around", {-100, -100, 100, -100, -100, 300}, {0, 0, 10, 10}, -1, 100},
    };
    for (const Case& c : cases) {
        float out[K_MAX_CLIPPED_TRIANGLES * 6];
        const int n = clipTrianglesToTile(c.tri[0], c.tri[1], c.tri[2], c.tri[3], c.tri[4], c.tri[5],
                                          c.rect[0], c.rect[1], c.rect[2], c.rect[3], out);
        if (c.count >= 0) {
            EXPECT_EQ(n, c.count) << c.name;
        }
        EXPECT_LE(n, K_MAX_CLIPPED_TRIANGLES);
        float total = 0;
        for (int t = 0; t < n; ++t) {
            total += area(out + t * 6);
            for (int k = 0; k < 3; ++k) {
                // The slack allows for rounding where a side is cut by an edge of the rectangle.
                EXPECT_GE(out[t * 6 + k * 2], c.rect[0] - 1e-4f) << c.name;
                EXPECT_LE(out[t * 6 + k * 2], c.rect[2] + 1e-4f) << c.name;
                EXPECT_GE(out[t * 6 + k * 2 + 1], c.rect[1] - 1e-4f) << c.name;
                EXPECT_LE(out[t * 6 + k * 2 + 1], c.rect[3] + 1e-4f) << c.name;
            }
        }
        EXPECT_NEAR(total, c.area, 1e-3f) << c.name;
    }
    // Wholly inside comes back unchanged.
    float out[K_MAX_CLIPPED_TRIANGLES * 6];
    ASSERT_EQ(clipTrianglesToTile(1, 2, 3, 4, 1, 5, 0, 0, 10, 10, out), 1);
    const float same[6] = {1, 2, 3, 4, 1, 5};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(out[i], same[i]);
    }
}

TEST(KTextureTile, TrianglesOnTheTileEdgesComeBackUnchangedAndOthersAreCut) {
    // Points on an edge count as inside: those triangles come back exactly, in their order; a
    // corner a hair outside, or not a number, is cut by the edges.
    struct Case {
        const char* name;
        float tri[6];
        bool whole;
    };
    // A power of two, so -tiny and 64 + tiny are exact floats and do not round back onto the edge.
    const float tiny = 1.0f / 1024.0f;
    const Case cases[] = {
        {"the tile's own corners", {0, 0, 64, 0, 64, 64}, true},
        {"the other half, turned", {0, 0, 64, 64, 0, 64}, true},
        {"along the bottom edge", {3.5f, 64, 60.25f, 64, 30, 10}, true},
        {"fractions inside", {0.125f, 63.875f, 63.5f, 0.5f, 31.75f, 32.25f}, true},
        {"a hair left", {-tiny, 0, 64, 0, 64, 64}, false},
        {"a hair below", {0, 0, 64, 0, 64, 64 + tiny}, false},
        {"not a number", {0, 0, 64, 0, std::nanf(""), 64}, false},
    };
    for (const Case& c : cases) {
        float out[K_MAX_CLIPPED_TRIANGLES * 6];
        const int n = clipTrianglesToTile(c.tri[0], c.tri[1], c.tri[2], c.tri[3], c.tri[4], c.tri[5], 0, 0, 64,
                                          64, out);
        if (c.whole) {
            ASSERT_EQ(n, 1) << c.name;
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(out[i], c.tri[i]) << c.name << " value " << i;
        } else {
            // Cut means either another number of triangles or at least one changed value.
            bool same = n == 1;
            for (int i = 0; same && i < 6; ++i)
                same = out[i] == c.tri[i];
            EXPECT_FALSE(same) << c.name;
            // What is cut stays on the tile (a corner that is not a number stays one).
            for (int k = 0; k < n * 6; ++k)
                if (!std::isnan(out[k])) EXPECT_TRUE(out[k] >= 0.0f && out[k] <= 64.0f) << c.name;
        }
    }
}

TEST(KTextureTile, BarycentricMappingCarriesPointsBetweenTriangles) {
    const float source[6] = {0, 0, 10, 0, 0, 10};
    // The destination is the source scaled by 2 and moved by (100, 50): an affine map.
    const float dest[6] = {100, 50, 120, 50, 100, 70};
    // The legs are 10 and 10, so twice the area is 100. The value belongs to the source triangle,
    // not to the destination.
    const float doubleArea = triangleDoubleArea(source);
    EXPECT_EQ(doubleArea, 100);
    struct Case {
        float x, y;
    };
    for (const Case& c : {Case{0, 0}, Case{10, 0}, Case{0, 10}, Case{3, 3}, Case{2.5f, 7}}) {
        float mx = 0, my = 0;
        mapPointBarycentric(doubleArea, source, c.x, c.y, dest, mx, my);
        // For the point (3, 3) the scale and the move give (106, 56).
        EXPECT_NEAR(mx, 100 + 2 * c.x, 1e-4f);
        EXPECT_NEAR(my, 50 + 2 * c.y, 1e-4f);
    }
}

// The mapping of each source corner, bit for bit.
bool cornersMappedBitForBit(const float* s, const float* d) {
    const float area = triangleDoubleArea(s);
    for (int c = 0; c < 3; ++c) {
        float m[2] = {0, 0};
        mapPointBarycentric(area, s, s[c * 2], s[c * 2 + 1], d, m[0], m[1]);
        // Compares bytes because == would accept +0 for -0, a difference this check has to see.
        if (std::memcmp(m, d + c * 2, sizeof m) != 0) return false;
    }
    return true;
}

TEST(KTextureTile, CornersAreTakenAsTheyAreOnlyWhereTheMappingGivesThemBitForBit) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float s[6];
        float d[6];
        bool exact;     // what cornersMapExactly must answer
        bool bitForBit; // whether the mapping does give the corners back (checked when known)
        // Unset where only the prediction is tested, such as the flat source, whose double area is
        // 0.
        bool checked;
    };
    const Case cases[] = {
        {"a picture's quad, unturned",
         {0, 0, 64, 0, 64, 64},
         {100.5f, 20.25f, 164.5f, 20.25f, 164.5f, 84.25f},
         true,
         true,
         true},
        {"its second triangle, turned and scaled",
         {0, 0, 64, 64, 0, 64},
         {3.1f, -7.7f, 90.3f, 41.9f, -12.6f, 77.7f},
         true,
         true,
         true},
        {"a source cell, mirrored",
         {1024, 512, -1024, 512, -1024, 1000},
         {1e6f, 1e-6f, -3.5f, 2, 7, -9},
         true,
         true,
         true},
        {"a destination corner at +0", {0, 0, 8, 0, 8, 8}, {0, 0, 8, 0, 8, 8}, true, true, true},
        // A zero weight times a coordinate added to -0 gives +0.
        {"a destination corner at -0", {0, 0, 10, 0, 0, 10}, {-0.0f, 5, 10, 5, 0, 15}, false, false, true},
        {"an infinite destination", {0, 0, 8, 0, 8, 8}, {inf, 0, 8, 0, 8, 8}, false, false, false},
        {"a destination not a number", {0, 0, 8, 0, 8, 8}, {1, 2, nan, 0, 8, 8}, false, false, false},
        {"a fractional source",
         {30.2332573f, 99.9040527f, 14.6755886f, 23.6088982f, 9.23385906f, 39.6580734f},
         {10, 20, 300, 40, 50, 600},
         false,
         false,
         true},
        {"whole numbers past 1024",
         {-39534, 99809, -70649, -52782, -81533, -20684},
         {10, 20, 300, 40, 50, 600},
         false,
         false,
         true},
        {"just past 1024", {0, 0, 1025, 0, 0, 4}, {1, 2, 3, 4, 5, 7}, false, false, false},
        {"a flat source", {0, 0, 8, 8, 16, 16}, {1, 2, 3, 4, 5, 7}, false, false, false},
        {"a source not a number", {0, nan, 8, 0, 8, 8}, {1, 2, 3, 4, 5, 7}, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cornersMapExactly(c.s, c.d), c.exact) << c.name;
        if (c.checked) EXPECT_EQ(cornersMappedBitForBit(c.s, c.d), c.bitForBit) << c.name;
    }
    // Every whole-number source within 1024 said exact maps its corners back bit for bit.
    std::mt19937 random(44);
    // Whole numbers in this range keep the double area exact: differences reach at most 2048,
    // products 2^22 and their difference 2^23, within the 2^24 up to which a float holds every
    // whole number.
    std::uniform_int_distribution<int> coordinate(-1024, 1024);
    std::uniform_real_distribution<float> destination(-3000.0f, 3000.0f);
    int exact = 0;
    for (int i = 0; i < 20000; ++i) {
        float s[6];
        float d[6];
        for (float& v : s)
            v = float(coordinate(random));
        for (float& v : d)
            v = destination(random);
        // A refusal is no failure here; only a promise of exactness has to hold.
        if (!cornersMapExactly(s, d)) continue;
        ++exact;
        ASSERT_TRUE(cornersMappedBitForBit(s, d)) << "case " << i;
    }
    // Without this floor of 95 percent, a cornersMapExactly that refused everything would pass the
    // loop with nothing compared.
    EXPECT_GT(exact, 19000);
}

} // namespace
