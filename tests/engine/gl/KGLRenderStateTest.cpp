#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/KTextureTile.h"
#include "engine/gl/GLFunctions.h"
#include "engine/gl/KBatchGL.h"
#include "engine/gl/KGLRenderState.h"
#include "engine/gl/KGraphicGL.h"
#include "engine/gl/KWindowGL.h"
#include "tests/support/GlTestContext.h"

// Picture draws wait in one queue and reach OpenGL together. Whatever comes between two draws
// (another picture, a fill, a colour, a clear, a read-back, a reload, a target, a clip, a matrix)
// must leave the frame exactly as if every draw had gone to OpenGL at once.

using testsupport::GlTestContext;
using testsupport::hexPixel;
using testsupport::rgba;

namespace {

constexpr int kSize = 256;
const uint32_t kBlack = rgba(0, 0, 0, 255);
const uint32_t kClear = rgba(0, 0, 0, 0);
const uint32_t kRed = rgba(255, 0, 0, 255);
const uint32_t kGreen = rgba(0, 255, 0, 255);
const uint32_t kBlue = rgba(0, 0, 255, 255);
const uint32_t kStateWhite = rgba(255, 255, 255, 255);

std::vector<uint32_t> pixelsOf(int w, int h, const std::function<uint32_t(int, int)>& fn) {
    std::vector<uint32_t> pixels(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            pixels[size_t(y) * w + x] = fn(x, y);
        }
    }
    return pixels;
}

// A distinct opaque colour for every pixel of a small picture.
uint32_t statePattern(int x, int y) {
    return rgba(16 * x + 8, 16 * y + 8, 200, 255);
}

class KGLRenderStateTest : public ::testing::Test {
protected:
    void SetUp() override { TIDE_REQUIRE_GL(m_gl); }

    // A picture of one colour (or a pixel function), its pixels kept alive beside it.
    std::unique_ptr<KGraphicGL> picture(int w, int h, uint32_t colour, bool tiling = false,
                                        const KTextureTile* tiles = nullptr) {
        return picture(
            w, h, [colour](int, int) { return colour; }, tiling, tiles);
    }
    std::unique_ptr<KGraphicGL> picture(int w, int h, const std::function<uint32_t(int, int)>& fn,
                                        bool tiling = false, const KTextureTile* tiles = nullptr) {
        m_arrays.push_back(pixelsOf(w, h, fn));
        auto p = std::make_unique<KGraphicGL>();
        EXPECT_TRUE(p->makePictureFromArray(m_arrays.back().data(), w, h, true, true, tiling, tiles));
        return p;
    }
    // The whole picture, unturned, through the arbitrary-quad path the scenes use.
    static void quad(KGraphicGL& p, float x, float y) {
        const float w = p.getWidth();
        const float h = p.getHeight();
        p.blitArbitraryQuad(0, 0, w, 0, w, h, 0, h, x, y, x + w, y, x + w, y + h, x, y + h);
    }
    std::string at(int x, int y) { return hexPixel(m_gl.pixel(x, y)); }

    GlTestContext m_gl{kSize, kSize};
    std::vector<std::vector<uint32_t>> m_arrays;
};

TEST_F(KGLRenderStateTest, DrawsOfOnePictureWaitTogetherAndLandBeforeAReadBack) {
    auto red = picture(8, 8, kRed);
    red->blitAlphaRectF(0, 0, 8, 8, 10, 10);
    quad(*red, 30, 10);
    red->blitRectF(0, 0, 8, 8, 50, 10);
    // Two blended draws of the same picture share the queue; the opaque one turns blending off,
    // which sends the first two on their way.
    EXPECT_EQ(KGLRenderState::pendingCount, 6);
    EXPECT_EQ(at(10, 10), hexPixel(kRed));
    EXPECT_EQ(KGLRenderState::pendingCount, 0);
    EXPECT_EQ(at(37, 17), hexPixel(kRed));
    EXPECT_EQ(at(57, 17), hexPixel(kRed));
    EXPECT_EQ(at(38, 10), hexPixel(kClear));

    quad(*red, 100, 100);
    quad(*red, 120, 100);
    EXPECT_EQ(KGLRenderState::pendingCount, 12);
    const auto frame = m_gl.readFrame();
    EXPECT_EQ(hexPixel(frame[size_t(100) * kSize + 100]), hexPixel(kRed));
    EXPECT_EQ(hexPixel(frame[size_t(107) * kSize + 127]), hexPixel(kRed));
}

TEST_F(KGLRenderStateTest, InterleavedPicturesAndFillsKeepTheirOrder) {
    auto a = picture(8, 8, kRed);
    auto b = picture(8, 8, kGreen);
    // A, B, A, each overlapping the one before.
    quad(*a, 10, 10);
    quad(*b, 14, 14);
    quad(*a, 18, 18);
    // A, a blue fill, A.
    a->blitAlphaRectF(0, 0, 8, 8, 100, 10);
    a->drawRect(102, 12, 110, 20, 0, 0, 1, 1);
    a->blitAlphaRectF(0, 0, 8, 8, 106, 16);
    struct Case {
        int x, y;
        uint32_t expected;
    };
    const Case cases[] = {
        {11, 11, kRed},   {15, 15, kGreen}, {17, 17, kGreen}, {19, 19, kRed},   {25, 25, kRed},
        {21, 14, kGreen}, {101, 11, kRed},  {103, 13, kBlue}, {105, 15, kBlue}, {107, 17, kRed},
        {109, 19, kRed},  {113, 23, kRed},  {104, 19, kBlue}, {26, 26, kClear},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(at(c.x, c.y), hexPixel(c.expected)) << "at " << c.x << "," << c.y;
    }
}

TEST_F(KGLRenderStateTest, AStateChangeBetweenTwoDrawsOfOnePictureTakesEffectAtTheSecond) {
    struct Case {
        const char* name;
        uint32_t colour;
        std::function<void(KGraphicGL&)> first;
        std::function<void(KGraphicGL&)> second;
        uint32_t firstOnly;
        uint32_t overlap;
        uint32_t secondOnly;
    };
    const Case cases[] = {
        {"tint", kStateWhite, [](KGraphicGL& p) { p.setBlitColor(1, 0, 0, 1); },
         [](KGraphicGL& p) { p.setBlitColor(0, 0, 1, 1); }, kRed, kBlue, kBlue},
        // Plain alpha, then adding: the overlap sums the two.
        {"alpha mode", rgba(100, 0, 0, 255), [](KGraphicGL& p) { p.setAlphaMode(1); },
         [](KGraphicGL& p) { p.setAlphaMode(0); }, rgba(100, 0, 0, 255), rgba(200, 0, 0, 255),
         rgba(100, 0, 0, 255)},
        {"blend factors", rgba(100, 0, 0, 255), [](KGraphicGL& p) { p.setAlphaMode(1); },
         [](KGraphicGL& p) { p.setBlendFactors(1, 1); }, rgba(100, 0, 0, 255), rgba(200, 0, 0, 255),
         rgba(100, 0, 0, 255)},
    };
    for (const Case& c : cases) {
        m_gl.clear(0, 0, 0, 1);
        auto p = picture(8, 8, c.colour);
        c.first(*p);
        p->blitAlphaRectF(0, 0, 8, 8, 10, 10);
        c.second(*p);
        p->blitAlphaRectF(0, 0, 8, 8, 14, 14);
        EXPECT_EQ(at(11, 11), hexPixel(c.firstOnly)) << c.name;
        EXPECT_EQ(at(16, 16), hexPixel(c.overlap)) << c.name;
        EXPECT_EQ(at(20, 20), hexPixel(c.secondOnly)) << c.name;
    }
}

TEST_F(KGLRenderStateTest, BlendingTurnedOffAndOnBetweenDrawsTakesEffectAtEachDraw) {
    // A half-transparent red: drawn opaque it writes its red as it is, blended over black it
    // writes half of it. Each draw lands apart from the others on a black screen.
    struct Case {
        const char* name;
        std::vector<bool> blended;
    };
    const Case cases[] = {
        {"opaque, blended, opaque", {false, true, false}},
        {"blended, opaque, blended", {true, false, true}},
        {"blended twice, then opaque", {true, true, false}},
    };
    for (const Case& c : cases) {
        m_gl.clear(0, 0, 0, 1);
        auto p = picture(8, 8, rgba(200, 0, 0, 128));
        for (size_t i = 0; i < c.blended.size(); ++i) {
            const float x = 10.0f + 20.0f * float(i);
            if (c.blended[i])
                p->blitAlphaRectF(0, 0, 8, 8, x, 10);
            else
                p->blitRectF(0, 0, 8, 8, x, 10);
        }
        for (size_t i = 0; i < c.blended.size(); ++i) {
            const int x = 14 + 20 * int(i);
            const uint32_t pixel = m_gl.pixel(x, 14);
            EXPECT_NEAR(testsupport::red(pixel), c.blended[i] ? 100 : 200, 2)
                << c.name << ", draw " << i << ": " << hexPixel(pixel);
        }
    }
}

TEST_F(KGLRenderStateTest, ATintSetRightAfterABatchReachesEveryTriangleOfTheNextDraw) {
    // A batch draws with its colour array; the next picture sets its tint before the shared arrays
    // come back. A half-transparent black square over white must dim both halves of the square
    // alike, whichever way it is drawn (a lost tint draws a triangle or all of it opaque).
    struct Case {
        const char* name;
        bool tiled;
        std::function<void(KGraphicGL&)> draw; // covers (16, 16)-(80, 80)
    };
    const Case cases[] = {
        {"quad", false,
         [](KGraphicGL& p) { p.blitArbitraryQuad(0, 0, 8, 0, 8, 8, 0, 8, 16, 16, 80, 16, 80, 80, 16, 80); }},
        {"tiled quad", true,
         [](KGraphicGL& p) { p.blitArbitraryQuad(0, 0, 8, 0, 8, 8, 0, 8, 16, 16, 80, 16, 80, 80, 16, 80); }},
        {"stretch", false, [](KGraphicGL& p) { p.stretchAlphaRect(0, 0, 8, 8, 16, 16, 80, 80, 1); }},
        {"zoomed blit", false, [](KGraphicGL& p) { p.blitAlphaRectFxF(0, 0, 8, 8, 44, 44, 0, 8, 1); }},
    };
    auto white = picture(4, 4, kStateWhite);
    for (const Case& c : cases) {
        m_gl.clear(1, 1, 1, 1);
        KBatchGL batch;
        ASSERT_TRUE(batch.allocateQuads(1));
        batch.beginBatch(white.get());
        batch.blitRect(0, 0, 4, 4, 200, 200);
        batch.endBatch();
        auto cover = picture(8, 8, kBlack, c.tiled);
        ASSERT_EQ(cover->isTiled(), c.tiled) << c.name;
        cover->setBlitColor(1, 1, 1, 0.5f);
        c.draw(*cover);
        // Upper right and lower left of the square's diagonals, and its middle.
        for (const auto& [x, y] : {std::pair{72, 24}, std::pair{24, 72}, std::pair{48, 48}}) {
            const uint32_t p = m_gl.pixel(x, y);
            EXPECT_NEAR(testsupport::red(p), 127, 2)
                << c.name << " at " << x << "," << y << ": " << hexPixel(p);
            EXPECT_NEAR(testsupport::blue(p), 127, 2)
                << c.name << " at " << x << "," << y << ": " << hexPixel(p);
        }
        EXPECT_EQ(at(10, 10), hexPixel(kStateWhite)) << c.name << ": outside the square";
    }
}

TEST_F(KGLRenderStateTest, AClearComesAfterTheDrawsBeforeIt) {
    auto red = picture(8, 8, kRed);
    quad(*red, 10, 10);
    m_gl.clear(0, 0, 1, 1);
    quad(*red, 30, 10);
    EXPECT_EQ(at(12, 12), hexPixel(kBlue));
    EXPECT_EQ(at(32, 12), hexPixel(kRed));
}

TEST_F(KGLRenderStateTest, AReloadedOrFreedPictureLeavesItsEarlierDrawsAsTheyWere) {
    auto p = picture(8, 8, kRed);
    quad(*p, 10, 10);
    // New contents of the same size go into the same texture.
    std::vector<uint32_t>& pixels = m_arrays.back();
    std::fill(pixels.begin(), pixels.end(), kGreen);
    p->reloadFromArray();
    quad(*p, 30, 10);
    auto gone = picture(8, 8, kBlue);
    quad(*gone, 50, 10);
    gone.reset();
    // A new picture may get the freed texture's name.
    auto next = picture(8, 8, kStateWhite);
    quad(*next, 70, 10);
    EXPECT_EQ(at(12, 12), hexPixel(kRed));
    EXPECT_EQ(at(32, 12), hexPixel(kGreen));
    EXPECT_EQ(at(52, 12), hexPixel(kBlue));
    EXPECT_EQ(at(72, 12), hexPixel(kStateWhite));
}

TEST_F(KGLRenderStateTest, TiledPicturesDrawEveryPieceInOrder) {
    // Two tiles in two textures, drawn twice over each other with a plain picture between.
    const KTextureTile tiles[] = {{0, 0, 8, 6, 0, 0, 0}, {8, 0, 14, 6, 1, 0, 0}, {}};
    auto tiled = picture(14, 6, statePattern, true, tiles);
    ASSERT_TRUE(tiled->isTiled());
    auto one = picture(14, 6, statePattern, true); // a single tile
    ASSERT_TRUE(one->isTiled());
    auto plain = picture(4, 4, kRed);
    quad(*tiled, 20, 20);
    quad(*plain, 30, 22);
    quad(*tiled, 26, 24);
    tiled->blitAlphaRectF(0, 0, 14, 6, 20, 60);
    quad(*one, 20, 100);
    quad(*plain, 30, 102);
    quad(*one, 26, 104);
    const auto frame = m_gl.readFrame();
    const auto px = [&](int x, int y) { return hexPixel(frame[size_t(y) * kSize + x]); };
    for (int top : {20, 100}) {
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 14; ++x) {
                const int fx = 20 + x;
                const int fy = top + y;
                std::string expected = hexPixel(statePattern(x, y));
                if (fx >= 26 && fy >= top + 4) {
                    expected = hexPixel(statePattern(fx - 26, fy - top - 4)); // the second draw on top
                } else if (fx >= 30 && fx < 34 && fy >= top + 2) {
                    expected = hexPixel(kRed); // the plain picture between
                }
                EXPECT_EQ(px(fx, fy), expected) << "at " << fx << "," << fy;
            }
        }
    }
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 14; ++x) {
            EXPECT_EQ(px(20 + x, 60 + y), hexPixel(statePattern(x, y))) << "blit at " << x << "," << y;
        }
    }
}

TEST_F(KGLRenderStateTest, EveryPieceOfATiledQuadDrawsWithItsOwnTextureAndThePictureState) {
    // Four tiles in four textures. A quad's two triangles (split along the diagonal from its top
    // left) may both show in a piece, or only the first, or only the second; each piece must draw
    // from its own texture with the picture's tint, whatever the draw before left bound.
    const KTextureTile tiles[] = {
        {0, 0, 8, 8, 0, 0, 0}, {8, 0, 16, 8, 1, 0, 0}, {0, 8, 8, 16, 2, 0, 0}, {8, 8, 16, 16, 3, 0, 0}, {}};
    struct Case {
        const char* name;
        int sx1, sy1, sx2, sy2; // source rectangle, drawn one to one at (40, 40)
        bool tintRed;
        bool greenBefore; // another picture drawn just before
    };
    const Case cases[] = {
        {"whole picture", 0, 0, 16, 16, false, false},
        {"around the middle: pieces with one triangle only", 4, 4, 12, 12, false, false},
        {"around the middle, tinted", 4, 4, 12, 12, true, false},
        {"around the middle after another picture", 4, 4, 12, 12, false, true},
        {"inside the lower left tile", 1, 9, 7, 15, true, true},
        {"the right column", 9, 2, 16, 14, false, true},
        // The first triangle stays above the lower left tile; only the second reaches it.
        {"a band over both rows", 2, 2, 14, 10, false, true},
        {"a band over both rows, tinted", 2, 2, 14, 10, true, false},
    };
    auto tiled = picture(16, 16, statePattern, true, tiles);
    ASSERT_TRUE(tiled->isTiled());
    auto green = picture(4, 4, kGreen);
    for (const Case& c : cases) {
        m_gl.clear(0, 0, 0, 0);
        if (c.greenBefore) quad(*green, 4, 4);
        tiled->setBlitColor(1, c.tintRed ? 0.0f : 1.0f, c.tintRed ? 0.0f : 1.0f, 1);
        const float w = float(c.sx2 - c.sx1), h = float(c.sy2 - c.sy1);
        tiled->blitArbitraryQuad(float(c.sx1), float(c.sy1), float(c.sx2), float(c.sy1), float(c.sx2),
                                 float(c.sy2), float(c.sx1), float(c.sy2), 40, 40, 40 + w, 40, 40 + w, 40 + h,
                                 40, 40 + h);
        const auto frame = m_gl.readFrame();
        const auto px = [&](int x, int y) { return frame[size_t(y) * kSize + x]; };
        for (int y = 38; y < 42 + int(h); ++y) {
            for (int x = 38; x < 42 + int(w); ++x) {
                uint32_t expected = kClear;
                if (x >= 40 && x < 40 + int(w) && y >= 40 && y < 40 + int(h)) {
                    expected = statePattern(c.sx1 + x - 40, c.sy1 + y - 40);
                    if (c.tintRed) expected = rgba(testsupport::red(expected), 0, 0, 255);
                }
                EXPECT_EQ(hexPixel(px(x, y)), hexPixel(expected)) << c.name << " at " << x << "," << y;
            }
        }
        if (c.greenBefore) EXPECT_EQ(hexPixel(px(5, 5)), hexPixel(kGreen)) << c.name;
    }
    tiled->setBlitColor(1, 1, 1, 1);
}

TEST_F(KGLRenderStateTest, TiledQuadsQueueTheVerticesOfTheClipAndTheMappingBitForBit) {
    // Every triangle of a tiled quad that is not an upright rectangle is clipped to each piece and
    // its corners mapped into the destination. A triangle inside a piece whose corners the mapping
    // gives back unchanged takes them as they are: the queued vertices must stay those of the clip
    // and the mapping, bit for bit. An upright rectangle onto an upright rectangle is one quad a
    // piece: the destination's corners must be queued bit for bit, and every seam between two
    // pieces must fall on the same value on both sides.
    const float inf = std::numeric_limits<float>::infinity();
    // Four tiles in one texture, each at its own place there (a piece of another texture would
    // send the queue on before the next piece is queued).
    const KTextureTile quarters[] = {
        {0, 0, 8, 8, 0, 8, 8}, {8, 0, 16, 8, 0, 0, 8}, {0, 8, 8, 16, 0, 8, 0}, {8, 8, 16, 16, 0, 0, 0}, {}};
    const KTextureTile single[] = {{0, 0, 16, 16, 0, 0, 0}, {}};
    struct Case {
        const char* name;
        bool quartered;
        float s[8]; // source corners, around the quad
        float d[8]; // destination corners
    };
    const Case cases[] = {
        {"whole picture, one tile", false, {0, 0, 16, 0, 16, 16, 0, 16}, {40, 40, 56, 40, 56, 56, 40, 56}},
        {"whole picture, four tiles", true, {0, 0, 16, 0, 16, 16, 0, 16}, {40, 40, 56, 40, 56, 56, 40, 56}},
        {"inside one tile, scaled",
         true,
         {9, 9, 15, 9, 15, 15, 9, 15},
         {10.5f, 7.25f, 70.5f, 7.25f, 70.5f, 67.25f, 10.5f, 67.25f}},
        {"turned", false, {0, 0, 16, 0, 16, 16, 0, 16}, {50, 30, 61.3f, 41.3f, 50, 52.6f, 38.7f, 41.3f}},
        {"turned, four tiles",
         true,
         {0, 0, 16, 0, 16, 16, 0, 16},
         {50, 30, 61.3f, 41.3f, 50, 52.6f, 38.7f, 41.3f}},
        {"fractional source",
         false,
         {0.5f, 0.25f, 15.5f, 0.25f, 15.5f, 15.75f, 0.5f, 15.75f},
         {3, 3, 90, 3, 90, 90, 3, 90}},
        {"fractional source inside a tile",
         true,
         {1.3f, 1.7f, 6.9f, 1.7f, 6.9f, 7.1f, 1.3f, 7.1f},
         {20, 20, 77.7f, 20, 77.7f, 77.7f, 20, 77.7f}},
        // Its corners inside the one tile, but the mapping does not give them back exactly.
        {"a turned source inside the tile",
         false,
         {15.6f, 4.9f, 8.6f, 4.2f, 8, 1.3f, 1.1f, 6.7f},
         {20, 20, 77.7f, 20, 77.7f, 77.7f, 20, 77.7f}},
        {"at the window's corner", false, {0, 0, 16, 0, 16, 16, 0, 16}, {0, 0, 16, 0, 16, 16, 0, 16}},
        {"a corner at -0", false, {0, 0, 16, 0, 16, 16, 0, 16}, {-0.0f, 10, 16, 10, 16, 26, -0.0f, 26}},
        {"mirrored", true, {16, 0, 0, 0, 0, 16, 16, 16}, {40, 40, 56, 40, 56, 56, 40, 56}},
        // Edges where the mapping's rounding does not land on the far corner by itself.
        {"fractional, across the seams",
         true,
         {4.9f, 6.6f, 11.3f, 6.6f, 11.3f, 13.4f, 4.9f, 13.4f},
         {62.25f, 14.75f, 175.678574f, 14.75f, 175.678574f, 46.6071434f, 62.25f, 46.6071434f}},
        {"flat", false, {0, 0, 16, 0, 16, 0, 0, 0}, {40, 40, 56, 40, 56, 56, 40, 56}},
        {"an infinite corner", false, {0, 0, 16, 0, 16, 16, 0, 16}, {40, 40, inf, 40, 56, 56, 40, 56}},
    };
    auto one = picture(16, 16, statePattern, true, single);
    auto four = picture(16, 16, statePattern, true, quarters);
    ASSERT_TRUE(one->isTiled());
    ASSERT_TRUE(four->isTiled());
    for (const Case& c : cases) {
        KGLRenderState::flushPending();
        KGraphicGL& p = c.quartered ? *four : *one;
        p.blitArbitraryQuad(c.s[0], c.s[1], c.s[2], c.s[3], c.s[4], c.s[5], c.s[6], c.s[7], c.d[0], c.d[1],
                            c.d[2], c.d[3], c.d[4], c.d[5], c.d[6], c.d[7]);
        KTextureTile pieces[4 * K_MAX_TEXTURE_TILES];
        const int count =
            buildTileCoverage(c.quartered ? 4 : 1, c.quartered ? quarters : single, 16, 16, pieces);
        const float h = KGLRenderState::currentRenderHeight;
        const bool upright = c.s[1] == c.s[3] && c.s[2] == c.s[4] && c.s[5] == c.s[7] && c.s[6] == c.s[0] &&
                             c.d[1] == c.d[3] && c.d[2] == c.d[4] && c.d[5] == c.d[7] && c.d[6] == c.d[0];
        if (upright) {
            // Two triangles for each piece the source rectangle covers some of; none when it is flat.
            int met = 0;
            for (int k = 0; k < count; ++k) {
                const float left = std::max(std::min(c.s[0], c.s[2]), pieces[k].x1);
                const float right = std::min(std::max(c.s[0], c.s[2]), pieces[k].x2);
                const float top = std::max(std::min(c.s[1], c.s[5]), pieces[k].y1);
                const float bottom = std::min(std::max(c.s[1], c.s[5]), pieces[k].y2);
                met += left < right && top < bottom ? 1 : 0;
            }
            ASSERT_EQ(KGLRenderState::pendingCount, 6 * met) << c.name;
            const float* queued = KGLRenderState::pendingPositions;
            const int n = KGLRenderState::pendingCount;
            const auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
            for (int corner = 0; corner < 4 && n > 0; ++corner) {
                const float x = c.d[corner * 2], y = h - c.d[corner * 2 + 1];
                bool found = false;
                for (int v = 0; v < n && !found; ++v) {
                    found = same(queued[v * 2], x) && same(queued[v * 2 + 1], y);
                }
                EXPECT_TRUE(found) << c.name << ": corner " << corner << " not queued as given";
            }
            // A value that is none of the destination's edges is a seam: another quad has it too.
            for (int v = 0; v < n; ++v) {
                for (int axis = 0; axis < 2; ++axis) {
                    const float value = queued[v * 2 + axis];
                    const float edgeA = axis == 0 ? c.d[0] : h - c.d[1];
                    const float edgeB = axis == 0 ? c.d[4] : h - c.d[5];
                    if (same(value, edgeA) || same(value, edgeB)) continue;
                    bool shared = false;
                    for (int w = 0; w < n && !shared; ++w) {
                        shared = w / 6 != v / 6 && same(queued[w * 2 + axis], value);
                    }
                    EXPECT_TRUE(shared) << c.name << ": vertex " << v << " axis " << axis << " at " << value;
                }
            }
            continue;
        }
        // The same draw the long way: each piece, each triangle clipped, each corner mapped.
        const float dw = KGLRenderState::divisorWidth, dh = KGLRenderState::divisorHeight;
        const float sources[2][6] = {{c.s[0], c.s[1], c.s[2], c.s[3], c.s[4], c.s[5]},
                                     {c.s[0], c.s[1], c.s[4], c.s[5], c.s[6], c.s[7]}};
        const float destinations[2][6] = {{c.d[0], c.d[1], c.d[2], c.d[3], c.d[4], c.d[5]},
                                          {c.d[0], c.d[1], c.d[4], c.d[5], c.d[6], c.d[7]}};
        std::vector<float> positions, texels;
        for (int k = 0; k < count; ++k) {
            const KTextureTile& piece = pieces[k];
            for (int tri = 0; tri < 2; ++tri) {
                const float* s = sources[tri];
                float clipped[K_MAX_CLIPPED_TRIANGLES * 6];
                const int n = clipTrianglesToTile(s[0], s[1], s[2], s[3], s[4], s[5], piece.x1, piece.y1,
                                                  piece.x2, piece.y2, clipped);
                const float area = triangleDoubleArea(s);
                for (int i = 0; i < n * 3; ++i) {
                    const float px = clipped[i * 2], py = clipped[i * 2 + 1];
                    float mx = 0, my = 0;
                    mapPointBarycentric(area, s, px, py, destinations[tri], mx, my);
                    positions.insert(positions.end(), {mx, h - my});
                    texels.insert(texels.end(), {(px - piece.x1 + piece.textureX) / dw,
                                                 (py - piece.y1 + piece.textureY) / dh});
                }
            }
        }
        ASSERT_EQ(KGLRenderState::pendingCount * 2, int(positions.size())) << c.name;
        EXPECT_GT(KGLRenderState::pendingCount, 0) << c.name;
        EXPECT_EQ(
            std::memcmp(KGLRenderState::pendingPositions, positions.data(), positions.size() * sizeof(float)),
            0)
            << c.name;
        EXPECT_EQ(std::memcmp(KGLRenderState::pendingTexCoords, texels.data(), texels.size() * sizeof(float)),
                  0)
            << c.name;
    }
    KGLRenderState::flushPending();
}

// Triangles appended to the queue land after the ones waiting, bit for bit, whatever their count
// (one triangle and one quad take a copy of their own) and however full the queue is; a queue too
// full to take them is drawn and emptied first. Nothing outside the appended vertices changes.
TEST_F(KGLRenderStateTest, QueuedVerticesLandAfterTheWaitingOnes) {
    constexpr int kFull = KGLRenderState::kPendingVertices;
    const float marker = -12345.5f;
    for (const int count : {1, 2, 3, 4, 6, 9, 12}) {
        for (const int waiting :
             {0, 1, 5, kFull - 13, kFull - 12, kFull - 7, kFull - 6, kFull - 4, kFull - 3, kFull - 1}) {
            std::vector<float> p(size_t(count) * 2), t(size_t(count) * 2);
            for (int i = 0; i < count * 2; ++i) {
                p[size_t(i)] = float(i) * 1.25f + 0.1f;
                t[size_t(i)] = -float(i) / 7.0f;
            }
            // Waiting vertices far off screen, so that a flush draws nothing.
            KGLRenderState::discardPending();
            for (int i = 0; i < kFull * 2; ++i) {
                KGLRenderState::pendingPositions[i] = i < waiting * 2 ? -1.0e6f : marker;
                KGLRenderState::pendingTexCoords[i] = i < waiting * 2 ? 0.5f : marker;
            }
            KGLRenderState::pendingCount = waiting;
            KGLRenderState::queueTriangles(p.data(), t.data(), count);
            const bool fits = waiting + count <= kFull;
            const int start = fits ? waiting : 0;
            ASSERT_EQ(KGLRenderState::pendingCount, start + count) << count << " after " << waiting;
            EXPECT_EQ(
                std::memcmp(KGLRenderState::pendingPositions + start * 2, p.data(), p.size() * sizeof(float)),
                0)
                << count << " after " << waiting;
            EXPECT_EQ(
                std::memcmp(KGLRenderState::pendingTexCoords + start * 2, t.data(), t.size() * sizeof(float)),
                0)
                << count << " after " << waiting;
            // The vertices past the appended ones are untouched, and so are the waiting ones.
            const int end = (start + count) * 2;
            if (fits && end < kFull * 2) {
                EXPECT_EQ(KGLRenderState::pendingPositions[end], marker) << count << " after " << waiting;
                EXPECT_EQ(KGLRenderState::pendingTexCoords[end], marker) << count << " after " << waiting;
            }
            if (fits && waiting > 0) {
                EXPECT_EQ(KGLRenderState::pendingPositions[waiting * 2 - 1], -1.0e6f);
                EXPECT_EQ(KGLRenderState::pendingTexCoords[waiting * 2 - 1], 0.5f);
            }
        }
    }
    KGLRenderState::discardPending();
}

TEST_F(KGLRenderStateTest, MoreDrawsThanTheQueueHoldsAreAllMade) {
    auto dot = picture(1, 1, kRed);
    const int count = KGLRenderState::kPendingVertices / 6 + 100;
    for (int i = 0; i < count; ++i) {
        quad(*dot, float(i % 200), float(i / 200));
    }
    const auto frame = m_gl.readFrame();
    int red = 0;
    for (uint32_t p : frame) {
        red += p == kRed ? 1 : 0;
    }
    EXPECT_EQ(red, count);
}

TEST_F(KGLRenderStateTest, DrawsBeforeARenderTargetStayOnTheScreen) {
    if (!GLFunctions::framebufferObjects) {
        GTEST_SKIP() << "no render targets here";
    }
    auto red = picture(8, 8, kRed);
    auto green = picture(8, 8, kGreen);
    KGraphicGL target;
    ASSERT_TRUE(target.makeRenderTarget(64, 64, true, true, false));
    quad(*red, 10, 10);
    target.beginRenderToTarget();
    quad(*green, 0, 0);
    quad(*red, 4, 4);
    target.endRenderToTarget();
    quad(*green, 12, 12);
    target.blitAlphaRectF(0, 0, 64, 64, 100, 100);
    EXPECT_EQ(at(10, 10), hexPixel(kRed));
    EXPECT_EQ(at(13, 13), hexPixel(kGreen));
    EXPECT_EQ(at(101, 101), hexPixel(kGreen));
    EXPECT_EQ(at(105, 105), hexPixel(kRed));
    // Nothing of the screen's draws went into the target.
    EXPECT_EQ(at(112, 112), hexPixel(kClear));
}

TEST_F(KGLRenderStateTest, AGrabbedBackBufferHoldsTheDrawsJustMade) {
    auto red = picture(8, 8, kRed);
    quad(*red, 10, 10);
    KGraphicGL grabbed;
    ASSERT_TRUE(grabbed.grabBackBuffer(nullptr, false));
    m_gl.clear(0, 0, 0, 1);
    grabbed.blitRectF(0, 0, kSize, kSize, 0, 0);
    EXPECT_EQ(at(12, 12), hexPixel(kRed));
    EXPECT_EQ(at(30, 30), hexPixel(kBlack));
}

// ---- Through a game window ----

// The frame about to be presented, (x, y) from the top left.
uint32_t stateBackPixel(int x, int y) {
    glFinish();
    glReadBuffer(GL_BACK);
    uint32_t p = 0;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, kSize - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p);
    return p | 0xFF000000u;
}

TEST(KGLRenderStateWindowTest, ClipsAndWorldMatricesApplyToTheDrawsMadeUnderThem) {
    std::unique_ptr<KWindowGL> window(new KWindowGL(false));
    if (!window->createGameWindow(kSize, kSize, -1, true, "coalescing")) {
        std::fprintf(stderr, "*** SKIPPED: no OpenGL window could be created ***\n");
        GTEST_SKIP() << "no OpenGL window could be created";
    }
    std::vector<uint32_t> pixels(16 * 8, kRed);
    KGraphicGL red;
    ASSERT_TRUE(red.makePictureFromArray(pixels.data(), 16, 8, true, true, false));
    window->setClearColor(0, 0, 0, 1);
    window->setWorldView(0, 0, 0, 1, true);
    float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float moved[16];
    std::memcpy(moved, identity, sizeof moved);
    moved[12] = 100; // 100 to the right

    // Left half clipped in, then the same clip again: the draws still wait together.
    window->setWorldMatrix(identity);
    window->setClipRect(true, 0, 0, 128, kSize, false);
    red.blitAlphaRectF(0, 0, 16, 8, 120, 10);
    window->setWorldMatrix(identity);
    window->setClipRect(true, 0, 0, 128, kSize, false);
    red.blitAlphaRectF(0, 0, 16, 8, 120, 30);
    EXPECT_EQ(KGLRenderState::pendingCount, 12);
    // Right half: the draws made so far keep the left half.
    window->setClipRect(true, 128, 0, kSize, kSize, false);
    red.blitAlphaRectF(0, 0, 16, 8, 120, 50);
    window->setClipRect(false, 0, 0, 0, 0, false);
    // A moved world: the draw before stays where it was made.
    red.blitAlphaRectF(0, 0, 16, 8, 10, 70);
    window->setWorldMatrix(moved);
    red.blitAlphaRectF(0, 0, 16, 8, 10, 90);
    window->setWorldMatrix(identity);

    struct Case {
        int x, y;
        uint32_t expected;
    };
    const Case cases[] = {
        {124, 12, kRed}, {130, 12, kBlack}, {124, 32, kRed},   {130, 32, kBlack}, {124, 52, kBlack},
        {130, 52, kRed}, {12, 72, kRed},    {112, 72, kBlack}, {12, 92, kBlack},  {112, 92, kRed},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hexPixel(stateBackPixel(c.x, c.y)), hexPixel(c.expected)) << "at " << c.x << "," << c.y;
    }
}

// A flush leaves the arrays pointed at the queue's; every draw from the shared arrays (fills, lines,
// points, the window's bars) must point them back, whatever drew in between (a batch, another
// flush), and every flush must point them at the queue again.
TEST_F(KGLRenderStateTest, DrawsFromTheSharedArraysAfterAFlushUseTheirOwnCorners) {
    auto red = picture(8, 8, kRed);
    auto green = picture(4, 4, kGreen);
    struct Step {
        const char* name;
        std::function<void()> draw;
        int x, y;
        uint32_t expected;
    };
    KGraphicGL pen;
    KBatchGL batch;
    ASSERT_TRUE(batch.allocateQuads(4));
    const Step steps[] = {
        {"queued picture", [&] { quad(*red, 10, 10); }, 12, 12, kRed},
        {"fill after a flush", [&] { pen.drawRect(30, 10, 40, 20, 0, 0, 1, 1); }, 35, 15, kBlue},
        {"queued picture again", [&] { quad(*red, 50, 10); }, 52, 12, kRed},
        {"line after a flush", [&] { pen.drawLine(70.5f, 10, 70.5f, 30, 0, 1, 0, 1); }, 70, 20, kGreen},
        {"two pictures, two flushes", [&] {
             quad(*red, 80, 10);
             quad(*green, 100, 10);
         },
         102, 12, kGreen},
        {"point after two flushes", [&] { pen.plotPixel(120.5f, 10.5f, 0, 0, 1, 1); }, 120, 10, kBlue},
        {"queued picture before the window's fill", [&] { quad(*red, 130, 10); }, 131, 11, kRed},
        {"the window's fill", [&] { fillRectGL(150, 10, 160, 20, 0, 1, 0, 1); }, 155, 15, kGreen},
        {"queued picture before a batch", [&] { quad(*green, 170, 10); }, 171, 11, kGreen},
        {"batch", [&] {
             batch.beginBatch(red.get());
             batch.blitRect(0, 0, 8, 8, 180, 10);
             batch.endBatch();
         },
         182, 12, kRed},
        {"queued picture after a batch", [&] { quad(*green, 200, 10); }, 201, 11, kGreen},
        {"fill after a batch and a flush", [&] { pen.drawRect(210, 10, 220, 20, 0, 0, 1, 1); }, 215, 15, kBlue},
        {"batch, then a fill", [&] {
             batch.beginBatch(green.get());
             batch.blitRect(0, 0, 4, 4, 230, 10);
             batch.endBatch();
             pen.drawRect(240, 10, 250, 20, 1, 0, 0, 1);
         },
         245, 15, kRed},
        {"queued picture last", [&] { quad(*red, 10, 40); }, 17, 47, kRed},
    };
    for (const Step& s : steps) {
        s.draw();
    }
    for (const Step& s : steps) {
        EXPECT_EQ(at(s.x, s.y), hexPixel(s.expected)) << s.name;
    }
    // The batch's quads stayed where they were drawn, and nothing drew between the steps' spots.
    EXPECT_EQ(at(233, 13), hexPixel(kGreen));
    const auto frame = m_gl.readFrame();
    for (int y = 31; y < 40; ++y) {
        for (int x = 0; x < kSize; ++x) {
            ASSERT_EQ(hexPixel(frame[size_t(y) * kSize + x]), hexPixel(kClear)) << "at " << x << "," << y;
        }
    }
}

} // namespace
