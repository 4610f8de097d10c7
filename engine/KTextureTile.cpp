/*
 * Divides an image over textures as rectangular tiles, walks a source rectangle over such a table
 * piece by piece, and clips triangles to a rectangle. computeTextureTiles fills the table;
 * walkTextureTiles reads one and hands each piece to a callback, and buildTileCoverage is that
 * walk with a callback that stores the pieces as a new table. clipTrianglesToTile works apart from
 * the tables, passing a triangle through four edge clips in turn. Nothing is remembered between
 * calls: results go into arrays the caller owns and must size for the header's limits.
 */
#include "engine/KTextureTile.h"

#include <algorithm>
#include <cstring>

namespace {

// The 800x600 layout: two 512x512 textures. Neighbouring tiles overlap by one pixel, and the
// one-row tiles repeat the top row of a block right above it in the texture, so that filtered
// sampling at a tile's edge reads the image's true neighbour.
constexpr KTextureTile kLayout800x600[] = {
    {0, 0, 512, 512, 0, 0, 0},         {0, 511, 512, 600, 1, 0, 0},      {511, 0, 800, 422, 1, 0, 90},
    {511, 421, 733, 600, 1, 290, 91},  {511, 421, 733, 422, 1, 290, 90}, {732, 421, 800, 600, 1, 290, 272},
    {732, 421, 800, 422, 1, 290, 271},
};

constexpr KTextureTile kLayout1024x768[] = {
    {0, 0, 512, 512, 0, 0, 0},
    {512, 0, 1024, 512, 1, 0, 0},
    {0, 512, 512, 768, 2, 0, 0},
    {512, 512, 1024, 768, 3, 0, 0},
};

int copyLayout(const KTextureTile* layout, int count, KTextureTile* tiles) {
    // Writes count + 1 records: the zeroed last one has x1 equal to x2, which marks the end of a
    // table.
    std::memcpy(tiles, layout, sizeof(KTextureTile) * count);
    tiles[count] = KTextureTile{};
    return count;
}

// A grid of 1024x1024 tiles, textures numbered row by row.
int grid(int across, int down, KTextureTile* tiles) {
    int n = 0;
    for (int row = 0; row < down; ++row) {
        for (int column = 0; column < across; ++column) {
            // n is both the slot and the texture number, row * across + column: in a 4 by 2 grid,
            // row 1, column 0 gets texture 4 and starts at (0, 1024).
            tiles[n] = KTextureTile{float(column * 1024),
                                    float(row * 1024),
                                    float((column + 1) * 1024),
                                    float((row + 1) * 1024),
                                    n,
                                    0,
                                    0};
            ++n;
        }
    }
    tiles[n] = KTextureTile{};
    return n;
}

} // namespace

int computeTextureTiles(int w, int h, KTextureTile* tiles) {
    if (w == 800 && h == 600) {
        return copyLayout(kLayout800x600, 7, tiles);
    }
    if (w == 1024 && h == 768) {
        return copyLayout(kLayout1024x768, 4, tiles);
    }
    if (w == 2048 && h == 2048) {
        return grid(2, 2, tiles);
    }
    if (w == 4096 && h == 4096) {
        return grid(4, 4, tiles);
    }
    if (w == 4096 && h == 2048) {
        return grid(4, 2, tiles);
    }
    if (w == 2048 && h == 4096) {
        return grid(2, 4, tiles);
    }
    const float fw = float(w);
    const float fh = float(h);
    // Only one side may exceed 1024 here: 1500x700 becomes 0..1024 on texture 0 and 1024..1500 on
    // texture 1.
    if (w > 1024 && w <= 2048 && h <= 1024) {
        tiles[0] = KTextureTile{0, 0, 1024, fh, 0, 0, 0};
        tiles[1] = KTextureTile{1024, 0, fw, fh, 1, 0, 0};
        tiles[2] = KTextureTile{};
        return 2;
    }
    if (w <= 1024 && h > 1024 && h <= 2048) {
        tiles[0] = KTextureTile{0, 0, fw, 1024, 0, 0, 0};
        tiles[1] = KTextureTile{0, 1024, fw, fh, 1, 0, 0};
        tiles[2] = KTextureTile{};
        return 2;
    }
    // Every size not matched above gets one tile over the whole image. No terminator follows it,
    // so the returned count must bound the table.
    tiles[0] = KTextureTile{0, 0, fw, fh, 0, 0, 0};
    return 1;
}

void walkTextureTiles(int count, const KTextureTile* tiles, float sx1, float sy1, float sx2, float sy2,
                      void (*visit)(const KTilePiece& piece, void* context), void* context) {
    if (count <= 0 || tiles == nullptr) {
        return;
    }
    // marks has one slot per tile, so a larger count would index past it.
    count = std::min(count, K_MAX_TEXTURE_TILES);
    // Per tile: the texture row down to which it has been drawn.
    float marks[K_MAX_TEXTURE_TILES] = {};
    float y = std::max(sy1, 0.0f);
    while (y < sy2) {
        // One more than the rows left: if no tile holds the band's first point, adding this to y
        // passes sy2 and ends the walk.
        float band = (sy2 - y) + 1;
        float x = std::max(sx1, 0.0f);
        while (x < sx2) {
            bool found = false;
            // x moves on inside this scan, so later entries are tested against the new x; earlier
            // ones get their turn in the next round of the enclosing loop.
            for (int i = 0; i < count && x < sx2; ++i) {
                const KTextureTile& tile = tiles[i];
                if (!(tile.x1 <= x && x < tile.x2 && tile.y1 <= y && y < tile.y2)) {
                    continue;
                }
                found = true;
                const float pieceW = std::min(tile.x2, sx2) - x;
                const float pieceH = std::min(tile.y2, sy2) - y;
                const float textureX = x - tile.x1 + tile.textureX;
                const float textureY = y - tile.y1 + tile.textureY;
                const float bottom = textureY + pieceH;
                // With whole-number coordinates bottom is the same in every band, as textureY
                // gains what pieceH loses. In the 800x600 layout the first tile is drawn 512 rows
                // deep at y 0, but its right neighbour cuts the band to 422; met again at y 422,
                // it has bottom 422 + 90 = 512, equal to its mark, and is passed over.
                if (bottom > marks[i]) {
                    const float skipped = std::max(0.0f, marks[i] - textureY);
                    KTilePiece piece{x,        y + skipped,        pieceW, pieceH - skipped, tile.texture,
                                     textureX, textureY + skipped, skipped};
                    visit(piece, context);
                    marks[i] = bottom;
                }
                // Tiles already drawn narrow the band too, so the next band starts at the nearest
                // bottom edge, where another tile may take over.
                band = std::min(band, pieceH);
                x += pieceW;
            }
            if (!found) {
                break;
            }
        }
        if (band <= 0) {
            break;
        }
        y += band;
    }
}

namespace {

struct CoverageSink {
    KTextureTile* pieces;
    int count;
};

void addCoverage(const KTilePiece& piece, void* context) {
    auto* sink = static_cast<CoverageSink*>(context);
    // The limit is the room the caller must give; pieces beyond it are dropped.
    if (sink->count >= 4 * K_MAX_TEXTURE_TILES) {
        return;
    }
    sink->pieces[sink->count++] =
        KTextureTile{piece.x,       piece.y,        piece.x + piece.width, piece.y + piece.height,
                     piece.texture, piece.textureX, piece.textureY};
}

} // namespace

int buildTileCoverage(int count, const KTextureTile* tiles, int width, int height, KTextureTile* pieces) {
    if (height <= 0 || width <= 0) {
        return 0;
    }
    // Walking the full 800x600 layout turns its seven tiles into five pieces. No terminator is
    // added, so callers need the count.
    CoverageSink sink{pieces, 0};
    walkTextureTiles(count, tiles, 0, 0, float(width), float(height), addCoverage, &sink);
    return sink.count;
}

namespace {

struct Point {
    float x;
    float y;
};
struct Triangle {
    Point p[3];
};

// Keeps the part of every triangle on the inner side of one edge. `inside` tells whether a point
// is kept; `cross` gives the crossing point on the segment a..b.
template <typename Inside, typename Cross>
int clipEdge(const Triangle* in, int count, Triangle* out, Inside inside, Cross cross) {
    // out must not be the same array as in and needs room for twice count, since one triangle can
    // leave two.
    int n = 0;
    for (int t = 0; t < count; ++t) {
        const Triangle& tri = in[t];
        bool keep[3];
        int kept = 0;
        for (int c = 0; c < 3; ++c) {
            keep[c] = inside(tri.p[c]);
            kept += keep[c] ? 1 : 0;
        }
        if (kept == 0) {
            continue;
        }
        if (kept == 3) {
            out[n++] = tri;
            continue;
        }
        // Rotate so that the odd corner comes first; winding is kept.
        int odd = 0;
        // The odd corner is the only one kept, or the only one dropped.
        for (int c = 0; c < 3; ++c) {
            if ((kept == 1 && keep[c]) || (kept == 2 && !keep[c])) {
                odd = c;
            }
        }
        const Point a = tri.p[odd];
        const Point b = tri.p[(odd + 1) % 3];
        const Point c = tri.p[(odd + 2) % 3];
        // a lies on the other side of the edge from both b and c, so both segments cross it and
        // the division in cross never has a zero divisor.
        const Point ab = cross(a, b);
        const Point ac = cross(a, c);
        if (kept == 1) {
            out[n++] = Triangle{{a, ab, ac}};
        } else {
            // Cutting off one corner leaves the four-sided ab, b, c, ac, split here along ab..c.
            out[n++] = Triangle{{ab, b, c}};
            out[n++] = Triangle{{ab, c, ac}};
        }
    }
    return n;
}

} // namespace

int clipTrianglesToTile(float x1, float y1, float x2, float y2, float x3, float y3, float rx1, float ry1,
                        float rx2, float ry2, float* out) {
    // Wholly inside: every edge below would keep the triangle as it is.
    const auto inside = [=](float x, float y) { return y >= ry1 && y <= ry2 && x >= rx1 && x <= rx2; };
    if (inside(x1, y1) && inside(x2, y2) && inside(x3, y3)) {
        const float whole[6] = {x1, y1, x2, y2, x3, y3};
        std::copy(whole, whole + 6, out);
        return 1;
    }
    Triangle a[K_MAX_CLIPPED_TRIANGLES];
    Triangle b[K_MAX_CLIPPED_TRIANGLES];
    a[0] = Triangle{{{x1, y1}, {x2, y2}, {x3, y3}}};
    int count = 1;
    auto atY = [](float edge) {
        return [edge](Point p, Point q) {
            // The crossing takes the edge value itself as its y, so rounding cannot put it outside
            // the edge. From (0, 0) to (10, 20) with edge 5, t is 0.25 and the point is (2.5, 5).
            const float t = (edge - p.y) / (q.y - p.y);
            return Point{p.x + (q.x - p.x) * t, edge};
        };
    };
    auto atX = [](float edge) {
        return [edge](Point p, Point q) {
            const float t = (edge - p.x) / (q.x - p.x);
            return Point{edge, p.y + (q.y - p.y) * t};
        };
    };
    // The passes swap a and b as input and output; after four, the result is in a, where the copy
    // below reads it. The triangle (0, 0), (8, 0), (0, 8) clipped to 0..4 both ways grows to two
    // at ry2 and four at rx2. One of those is flat, because a kept corner lay on the edge; flat
    // triangles are counted too.
    count = clipEdge(
        a, count, b, [ry1](Point p) { return p.y >= ry1; }, atY(ry1));
    count = clipEdge(
        b, count, a, [ry2](Point p) { return p.y <= ry2; }, atY(ry2));
    count = clipEdge(
        a, count, b, [rx1](Point p) { return p.x >= rx1; }, atX(rx1));
    count = clipEdge(
        b, count, a, [rx2](Point p) { return p.x <= rx2; }, atX(rx2));
    for (int t = 0; t < count; ++t) {
        for (int c = 0; c < 3; ++c) {
            // Corner 2 of triangle 1 lands at out[10] and out[11]. With a count of 0, out is left
            // untouched.
            out[t * 6 + c * 2] = a[t].p[c].x;
            out[t * 6 + c * 2 + 1] = a[t].p[c].y;
        }
    }
    return count;
}
