/*
 * Draws known pixels with KGraphicGL and reads the frame, a texture or a saved file back to
 * compare. The fixture's picture() builds a picture from a colour formula, and the tests work out
 * the expected pixels from that formula again. Tests of large pictures make an 800 x 600
 * GlTestContext of their own before the picture. The capability flags in GLFunctions and the
 * target stack in KGLRenderState are shared across tests: TearDown loads the flags again, and the
 * tests that begin targets leave the stack empty.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "engine/KImage.h"
#include "engine/KResource.h"
#include "engine/gl/GLFunctions.h"
#include "engine/gl/KGLRenderState.h"
#include "engine/gl/KGraphicGL.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using testsupport::alpha;
using testsupport::blue;
using testsupport::GlTestContext;
using testsupport::hexPixel;
using testsupport::green;
using testsupport::red;
using testsupport::rgba;

namespace {

using PixelFn = std::function<uint32_t(int x, int y)>;

// Calls the function once per pixel, row by row from the top, so that pixel (x, y) sits at y * w +
// x, the layout in which the tests hand arrays to makePictureFromArray.
std::vector<uint32_t> makePixels(int w, int h, const PixelFn& fn) {
    std::vector<uint32_t> pixels(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            pixels[size_t(y) * w + x] = fn(x, y);
        }
    }
    return pixels;
}

// A distinct opaque colour for every pixel of a picture up to 4096 wide.
uint32_t pattern(int x, int y) {
    // Red and green hold the low bytes of x and y; blue holds the next four bits of each, x in the
    // low half. Pixel (700, 300) is red 188, green 44 and blue 2 + 16 = 18. Alpha is 255, so no
    // pattern pixel equals the 0 of an empty frame.
    return rgba(x & 0xFF, y & 0xFF, ((x >> 8) & 0xF) | ((y >> 8) & 0xF) << 4, 255);
}

// The pixels of a picture's texture `index`, rows from the top.
std::vector<uint32_t> texturePixels(KGraphicGL& picture, int index, int& width, int& height) {
    const GLint name = picture.textureName(index);
    EXPECT_GE(name, 0);
    GLint target = GL_TEXTURE_2D;
    // A texture coordinate width of 1 marks a rectangle texture, which has to be bound and read
    // through its own target. The other textures stay on GL_TEXTURE_2D.
    if (picture.getTextureCoordWidth() == 1.0f) {
        target = GL_TEXTURE_RECTANGLE_ARB;
    }
    glBindTexture(GLenum(target), GLuint(name));
    // Width and height come back as the texture's, which can be larger than the picture's. Callers
    // must step from row to row by this width, as the tests do with texels[w + x].
    glGetTexLevelParameteriv(GLenum(target), 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GLenum(target), 0, GL_TEXTURE_HEIGHT, &height);
    std::vector<uint32_t> pixels(size_t(width) * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GLenum(target), 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The bind above went straight to OpenGL, so the render state is told to drop what it
    // remembers of the bound texture. Otherwise a later blit could take its own texture for still
    // bound.
    KGLRenderState::forgetTexture();
    return pixels;
}

// Compares channel by channel with the same tolerance for each. Alpha is left out unless asked
// for, so a check through this function with the default says nothing about alpha, even at
// tolerance 0.
bool near(uint32_t actual, uint32_t expected, int tolerance, bool withAlpha = false) {
    return std::abs(red(actual) - red(expected)) <= tolerance &&
           std::abs(green(actual) - green(expected)) <= tolerance &&
           std::abs(blue(actual) - blue(expected)) <= tolerance &&
           (!withAlpha || std::abs(alpha(actual) - alpha(expected)) <= tolerance);
}

// Holds a 256 x 256 context, which is why tests index the frame with y * 256 + x. Pictures made in
// a test body are destroyed before the fixture, and so while m_gl and m_arrays still exist.
class KGraphicGLTest : public ::testing::Test {
protected:
    void SetUp() override { TIDE_REQUIRE_GL(m_gl); }
    void TearDown() override {
        // Tests switch capabilities off to reach the fallbacks; the next test gets them back.
        GLFunctions::load();
    }

    // A picture made from a pixel function, its pixels kept alive beside it.
    std::unique_ptr<KGraphicGL> picture(int w, int h, const PixelFn& fn, bool hasAlpha = true,
                                        bool tiling = false) {
        // Growing the outer vector moves the inner ones without moving their pixel buffers, so
        // pointers handed to earlier pictures stay valid when another picture is added.
        m_arrays.push_back(makePixels(w, h, fn));
        auto p = std::make_unique<KGraphicGL>();
        EXPECT_TRUE(p->makePictureFromArray(m_arrays.back().data(), w, h, true, hasAlpha, tiling));
        return p;
    }

    GlTestContext m_gl{256, 256};
    std::vector<std::vector<uint32_t>> m_arrays;
};

// The four mirrorings go side by side, 20 columns apart, so one read of the frame serves them.
// Column and row have their own channel: reds 10, 50, 90, 130 and greens 20, 80, 140 show which
// source pixel landed where.
TEST_F(KGraphicGLTest, BlitRectCopiesEveryPixelAndFlipsTheSource) {
    auto p = picture(4, 3, [](int x, int y) { return rgba(40 * x + 10, 60 * y + 20, 7, 255); });
    struct Case {
        bool flipX;
        bool flipY;
        int dx;
        int dy;
    };
    const Case cases[] = {
        {false, false, 10, 20}, {true, false, 30, 20}, {false, true, 50, 20}, {true, true, 70, 20}};
    for (const Case& c : cases) {
        p->blitRect(0, 0, 4, 3, short(c.dx), short(c.dy), c.flipX, c.flipY);
    }
    const auto frame = m_gl.readFrame();
    for (const Case& c : cases) {
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 4; ++x) {
                // Mirroring turns the source around inside the same destination box: with flipX,
                // destination column 0 shows source column 3.
                const int sx = c.flipX ? 3 - x : x;
                const int sy = c.flipY ? 2 - y : y;
                EXPECT_EQ(hexPixel(frame[size_t(c.dy + y) * 256 + c.dx + x]),
                          hexPixel(rgba(40 * sx + 10, 60 * sy + 20, 7, 255)))
                    << "flip " << c.flipX << c.flipY << " at " << x << "," << y;
            }
        }
    }
    // The source rectangle is honoured and nothing lands outside the destination.
    m_gl.clear(0, 0, 0, 0);
    // Right and bottom of the source rectangle are exclusive: 1, 1 to 3, 2 is two pixels in one
    // row. Source pixel (1, 1) is red 50, green 80 and lands at (100, 100).
    p->blitRect(1, 1, 3, 2, 100, 100);
    EXPECT_EQ(hexPixel(m_gl.pixel(100, 100)), hexPixel(rgba(50, 80, 7, 255)));
    EXPECT_EQ(hexPixel(m_gl.pixel(101, 100)), hexPixel(rgba(90, 80, 7, 255)));
    EXPECT_EQ(m_gl.pixel(102, 100), 0u);
    EXPECT_EQ(m_gl.pixel(100, 101), 0u);
    EXPECT_EQ(m_gl.pixel(99, 100), 0u);
}

TEST_F(KGraphicGLTest, AlphaBlitTurnedNinetyDegreesAboutItsCentre) {
    // Left half red, right half blue; turned counter-clockwise the right half goes up.
    auto p = picture(8, 4, [](int x, int) { return x < 4 ? rgba(255, 0, 0, 255) : rgba(0, 0, 255, 255); });
    // The three numbers after the position are angle in degrees, zoom and blend. The 8 x 4 picture
    // turns about the centre of its unturned box and so becomes 4 wide and 8 high around the same
    // point.
    p->blitAlphaRectFx(0, 0, 8, 4, 100, 100, 90, 1, 1);
    // The turned picture covers x 102..106 and y 98..106 (centre 104, 102).
    for (int x = 102; x < 106; ++x) {
        for (int y = 98; y < 102; ++y) {
            EXPECT_EQ(hexPixel(m_gl.pixel(x, y)), hexPixel(rgba(0, 0, 255, 255))) << x << "," << y;
        }
        for (int y = 102; y < 106; ++y) {
            EXPECT_EQ(hexPixel(m_gl.pixel(x, y)), hexPixel(rgba(255, 0, 0, 255))) << x << "," << y;
        }
    }
    // One pixel beyond each side of the turned box, so a picture that is shifted or a pixel too
    // large is caught as well as a wrong colour.
    EXPECT_EQ(m_gl.pixel(101, 102), 0u);
    EXPECT_EQ(m_gl.pixel(106, 102), 0u);
    EXPECT_EQ(m_gl.pixel(104, 97), 0u);
    EXPECT_EQ(m_gl.pixel(104, 106), 0u);
    EXPECT_EQ(m_gl.pixel(100, 100), 0u) << "the unturned corner stays empty";
}

// The first call has zoom 0, the second blend 0, the third zoom -1 and the stretch blend 0. One
// read of the frame covers the four, since none of them may leave a pixel.
TEST_F(KGraphicGLTest, FxBlitsWithZoomOrBlendNotAboveZeroDrawNothing) {
    auto p = picture(8, 8, [](int, int) { return rgba(255, 255, 255, 255); });
    p->blitAlphaRectFx(0, 0, 8, 8, 10, 10, 0, 0, 1);
    p->blitAlphaRectFx(0, 0, 8, 8, 10, 10, 0, 1, 0);
    p->blitRectFx(0, 0, 8, 8, 10, 10, 0, -1);
    p->stretchAlphaRect(0, 0, 8, 8, 10, 10, 20, 20, 0);
    for (uint32_t pixel : m_gl.readFrame()) {
        ASSERT_EQ(pixel, 0u);
    }
    // Zoom 2 about the centre: 16x16 around (14, 14).
    p->blitRectFx(0, 0, 8, 8, 10, 10, 0, 2);
    // The zoom keeps the centre at 10 + 4 = 14 and doubles the half width to 8, so the picture
    // covers 6 up to 22 with 22 left out: 6 and 21 are drawn, 5 and 22 are not.
    EXPECT_EQ(m_gl.pixel(6, 6), rgba(255, 255, 255, 255));
    EXPECT_EQ(m_gl.pixel(21, 21), rgba(255, 255, 255, 255));
    EXPECT_EQ(m_gl.pixel(5, 6), 0u);
    EXPECT_EQ(m_gl.pixel(22, 21), 0u);
}

// Destination (0.2, 0.4, 0.6) under a source texel (1, 0.5, 0) with alpha 0.5.
struct BlendCase {
    const char* name;
    std::function<void(KGraphicGL&)> set;
    float srcFactor[3];  // multiplies the source colour (per channel)
    float destFactor[3]; // multiplies the destination colour
};

// The expected value is source times its factor plus destination times its factor, per channel.
// For red in mode 1, 128 from the source and 51 * 127 / 255 = 25.4 from the destination make 153.
// The factors are written out by hand, so the table does not lean on the code it tests.
TEST_F(KGraphicGLTest, EachAlphaModeAndBlendFactorBlendsAsDocumented) {
    const float src[3] = {1.0f, 128 / 255.0f, 0.0f};
    const float a = 128 / 255.0f;
    const float dst[3] = {51 / 255.0f, 102 / 255.0f, 153 / 255.0f};
    const BlendCase cases[] = {
        {"mode 0", [](KGraphicGL& p) { p.setAlphaMode(0); }, {a, a, a}, {1, 1, 1}},
        {"mode 4", [](KGraphicGL& p) { p.setAlphaMode(4); }, {a, a, a}, {1, 1, 1}},
        {"mode 1", [](KGraphicGL& p) { p.setAlphaMode(1); }, {a, a, a}, {1 - a, 1 - a, 1 - a}},
        {"mode 2", [](KGraphicGL& p) { p.setAlphaMode(2); }, {1, 1, 1}, {1 - a, 1 - a, 1 - a}},
        {"mode 3", [](KGraphicGL& p) { p.setAlphaMode(3); }, {0, 0, 0}, {1 - a, 1 - a, 1 - a}},
        {"mode 5", [](KGraphicGL& p) { p.setAlphaMode(5); }, {0, 0, 0}, {src[0], src[1], src[2]}},
        {"unknown mode keeps the last",
         [](KGraphicGL& p) { p.setAlphaMode(2), p.setAlphaMode(9); },
         {1, 1, 1},
         {1 - a, 1 - a, 1 - a}},
        {"factors 1, 1", [](KGraphicGL& p) { p.setBlendFactors(1, 1); }, {1, 1, 1}, {1, 1, 1}},
        {"factors dst colour, zero",
         [](KGraphicGL& p) { p.setBlendFactors(2, 0); },
         {dst[0], dst[1], dst[2]},
         {0, 0, 0}},
        {"factors zero, 1 - src colour",
         [](KGraphicGL& p) { p.setBlendFactors(0, 10); },
         {0, 0, 0},
         {1 - src[0], 1 - src[1], 1 - src[2]}},
        {"factors dst alpha, zero", [](KGraphicGL& p) { p.setBlendFactors(6, 0); }, {1, 1, 1}, {0, 0, 0}},
        {"unknown codes: src alpha, one",
         [](KGraphicGL& p) { p.setBlendFactors(42, -1); },
         {a, a, a},
         {1, 1, 1}},
    };
    for (const BlendCase& c : cases) {
        // The frame is cleared with alpha 1, which makes the destination alpha factor come out as
        // 1 in its case. Clearing again per case keeps one blend from becoming the next one's
        // background.
        m_gl.clear(dst[0], dst[1], dst[2], 1);
        auto p = picture(4, 4, [](int, int) { return rgba(255, 128, 0, 128); });
        c.set(*p);
        p->blitAlphaRect(0, 0, 4, 4, 20, 20);
        const uint32_t got = m_gl.pixel(21, 21);
        int expected[3];
        for (int i = 0; i < 3; ++i) {
            // Sums above 1 are cut off as OpenGL does: with factors 1, 1 the red channel is 1 +
            // 0.2 and becomes 255.
            const float v = src[i] * c.srcFactor[i] + dst[i] * c.destFactor[i];
            expected[i] = int(std::lround(std::min(1.0f, v) * 255));
        }
        // Two steps of tolerance leave room for rounding in the blending. The alpha of 0 passed
        // here is a filler, because near does not compare it.
        EXPECT_TRUE(near(got, rgba(expected[0], expected[1], expected[2], 0), 2))
            << c.name << ": got " << hexPixel(got) << " expected " << expected[0] << "," << expected[1] << ","
            << expected[2];
        // The opaque blit ignores the blend mode entirely.
        p->blitRect(0, 0, 4, 4, 40, 20);
        EXPECT_TRUE(near(m_gl.pixel(41, 21), rgba(255, 128, 0, 0), 1)) << c.name;
    }
}

// Tint multiplies the texel: white under green 0.5 gives 127.5, so 127 and 128 both pass. The
// colour is set back to white before the second part, or the tint would mix into the blend result.
TEST_F(KGraphicGLTest, BlitColourTintsAndBlendScalesAlpha) {
    auto p = picture(4, 4, [](int, int) { return rgba(255, 255, 255, 255); });
    p->setBlitColor(1, 0.5f, 0, 2); // alpha is limited to 1
    p->blitRect(0, 0, 4, 4, 0, 0);
    EXPECT_TRUE(near(m_gl.pixel(1, 1), rgba(255, 128, 0, 255), 1)) << hexPixel(m_gl.pixel(1, 1));
    p->setBlitColor(1, 1, 1, 1);
    m_gl.clear(0, 0, 0, 1);
    p->blitAlphaRectFx(0, 0, 4, 4, 10, 10, 0, 1, 0.5f);
    // White at blend 0.5 over black is again 127.5 per colour channel. Alpha is not checked, as
    // near leaves it out.
    EXPECT_TRUE(near(m_gl.pixel(11, 11), rgba(128, 128, 128, 255), 2)) << hexPixel(m_gl.pixel(11, 11));
}

// The large context is declared before the picture, so the picture is destroyed first, while its
// context still exists. Colours are compared at tolerance 0 with a pattern that differs at each
// pixel, so a tile taken from the wrong place shows at once.
TEST_F(KGraphicGLTest, EightHundredBySixHundredPictureDrawsThroughSevenTilesExactly) {
    GlTestContext big(800, 600);
    TIDE_REQUIRE_GL(big);
    auto p = picture(800, 600, pattern, false, true);
    ASSERT_TRUE(p->isTiled());
    EXPECT_EQ(p->textureCount(), 2);
    EXPECT_EQ(p->getTextureWidth(), 512);
    EXPECT_EQ(p->getTextureHeight(), 512);
    // Two textures of 512 x 512 at four bytes make 2,097,152 bytes. A single power-of-two texture
    // for 800 x 600 would be 1024 x 1024, twice as much.
    EXPECT_EQ(p->getTextureMemorySize(), 2 * 512 * 512 * 4);
    p->blitRect(0, 0, 800, 600, 0, 0);
    auto frame = big.readFrame();
    int wrong = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            // Counts each wrong pixel but prints the first four, so a misplaced tile does not
            // flood the log.
            if (!near(frame[size_t(y) * 800 + x], pattern(x, y), 0) && ++wrong < 5) {
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << hexPixel(frame[size_t(y) * 800 + x])
                              << ", expected " << hexPixel(pattern(x, y));
            }
        }
    }
    EXPECT_EQ(wrong, 0);

    // A piece across the tile seams, mirrored both ways.
    big.clear(0, 0, 0, 0);
    p->blitRectF(500, 410, 540, 430, 10, 10, true, true);
    frame = big.readFrame();
    wrong = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            // The 40 x 20 piece is turned around both ways, so its first pixel on screen must be
            // source pixel (539, 429). Mirroring has to reorder whole tiles as well as the pixels
            // within them.
            const uint32_t expected = pattern(500 + 39 - x, 410 + 19 - y);
            if (!near(frame[size_t(10 + y) * 800 + 10 + x], expected, 0) && ++wrong < 5) {
                ADD_FAILURE() << "mirrored pixel " << x << "," << y;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    // The rows just above and just below the 20 drawn ones, 9 and 30, must have stayed empty.
    EXPECT_EQ(frame[size_t(9) * 800 + 10], 0u);
    EXPECT_EQ(frame[size_t(30) * 800 + 10], 0u);

    // With linear filtering the tile seams still read true neighbours.
    big.clear(0, 0, 0, 0);
    // Drawn one to one, the samples fall on texel centres, so filtering should change next to
    // nothing. Two steps of tolerance allow for rounding, while a seam mixed with a tile that lies
    // elsewhere in the texture would be far off.
    p->setTextureQuality(true);
    p->blitRect(0, 0, 800, 600, 0, 0);
    frame = big.readFrame();
    wrong = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            wrong += near(frame[size_t(y) * 800 + x], pattern(x, y), 2) ? 0 : 1;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(KGraphicGLTest, ArbitraryQuadOnATiledPictureCoversTheSameArea) {
    GlTestContext big(800, 600);
    TIDE_REQUIRE_GL(big);
    auto p = picture(800, 600, pattern, false, true);
    // The whole picture onto itself: every piece of the coverage lands where it belongs.
    p->blitArbitraryQuad(0, 0, 800, 0, 800, 600, 0, 600, 0, 0, 800, 0, 800, 600, 0, 600);
    const auto frame = big.readFrame();
    int wrong = 0;
    int empty = 0;
    // The outermost two pixels are skipped, so the check covers the inside of the quad and its
    // seams. An empty pixel is counted on its own, because a gap between two pieces is a different
    // failure from a wrong texel.
    for (int y = 2; y < 598; ++y) {
        for (int x = 2; x < 798; ++x) {
            const uint32_t got = frame[size_t(y) * 800 + x];
            empty += got == 0 ? 1 : 0;
            // A mapped sample may land on the neighbouring texel.
            bool ok = false;
            for (int dy = -1; dy <= 1 && !ok; ++dy) {
                for (int dx = -1; dx <= 1 && !ok; ++dx) {
                    ok = near(got, pattern(x + dx, y + dy), 0);
                }
            }
            wrong += ok ? 0 : 1;
        }
    }
    EXPECT_EQ(empty, 0);
    EXPECT_EQ(wrong, 0);
}

// Unlike the general quad test above, no neighbouring texel is accepted: an upright box at a whole
// scale must be as exact as a blit. The two pixels around the box are checked too, as far as they
// lie on the screen.
TEST_F(KGraphicGLTest, AxisAlignedQuadOnATiledPictureDrawsEveryPixelFromItsOwnTexel) {
    GlTestContext big(800, 600);
    TIDE_REQUIRE_GL(big);
    auto p = picture(800, 600, pattern, false, true);
    ASSERT_TRUE(p->isTiled());
    // Source rectangle sx..sx+sw, sy..sy+sh onto the destination box at dx, dy, `scale` times as
    // large, mirrored as asked; the pixels around the box stay black.
    struct Case {
        const char* name;
        int sx, sy, sw, sh;
        int dx, dy, scale;
        bool flipX, flipY;
    };
    const Case cases[] = {
        {"the whole picture onto itself", 0, 0, 800, 600, 0, 0, 1, false, false},
        {"across both seams, moved", 480, 490, 60, 40, 30, 20, 1, false, false},
        {"across both seams, mirrored both ways", 480, 490, 60, 40, 30, 20, 1, true, true},
        {"across the seams, twice as large, mirrored sideways", 500, 500, 30, 25, 100, 50, 2, true, false},
        {"inside one piece", 100, 100, 50, 50, 0, 0, 1, false, false},
    };
    for (const Case& c : cases) {
        big.clear(0, 0, 0, 0);
        const float x1 = float(c.dx), y1 = float(c.dy);
        const float x2 = float(c.dx + c.sw * c.scale), y2 = float(c.dy + c.sh * c.scale);
        // Mirroring is asked for by swapping the destination corners while the source corners
        // stay. With dx 100, sw 30 and scale 2, the mirrored left edge is at 160 and the right one
        // at 100.
        const float l = c.flipX ? x2 : x1, r = c.flipX ? x1 : x2;
        const float t = c.flipY ? y2 : y1, b = c.flipY ? y1 : y2;
        const float sx1 = float(c.sx), sy1 = float(c.sy), sx2 = float(c.sx + c.sw), sy2 = float(c.sy + c.sh);
        p->blitArbitraryQuad(sx1, sy1, sx2, sy1, sx2, sy2, sx1, sy2, l, t, r, t, r, b, l, b);
        const auto frame = big.readFrame();
        int wrong = 0;
        for (int y = std::max(0, c.dy - 2); y < std::min(600, c.dy + c.sh * c.scale + 2); ++y) {
            for (int x = std::max(0, c.dx - 2); x < std::min(800, c.dx + c.sw * c.scale + 2); ++x) {
                const int u = x - c.dx, v = y - c.dy;
                uint32_t expected = 0;
                if (u >= 0 && v >= 0 && u < c.sw * c.scale && v < c.sh * c.scale) {
                    // Whole division gives the same texel to a run of scale pixels. In the doubled
                    // case, screen x 103 has u 3, so ix is 30 - 1 - 1 = 28 and the source column
                    // is 528.
                    const int ix = c.flipX ? c.sw - 1 - u / c.scale : u / c.scale;
                    const int iy = c.flipY ? c.sh - 1 - v / c.scale : v / c.scale;
                    expected = pattern(c.sx + ix, c.sy + iy);
                }
                const uint32_t got = frame[size_t(y) * 800 + x];
                // An expected 0 stands for outside the box, which works because pattern pixels
                // have alpha 255 and so are not 0. There the whole pixel must be 0; inside, the
                // colour alone is compared.
                const bool ok = expected == 0 ? got == 0 : near(got, expected, 0);
                if (!ok && ++wrong < 4) {
                    ADD_FAILURE() << c.name << ": pixel " << x << "," << y << " is " << hexPixel(got)
                                  << ", expected " << hexPixel(expected);
                }
            }
        }
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

TEST_F(KGraphicGLTest, UprightQuadDrawsWhatTheArbitraryQuadOfItsCornersDraws) {
    GlTestContext big(800, 600);
    TIDE_REQUIRE_GL(big);
    // The short road for upright rectangles must leave the same pixels as the general quad given the
    // rectangle's four corners: on a tiled picture (across seams, inside one piece) and on one
    // texture, mirrored, scaled, tinted half transparent over a coloured background.
    struct Case {
        const char* name;
        float sx1, sy1, sx2, sy2;
        float dx1, dy1, dx2, dy2;
    };
    const Case cases[] = {
        {"the whole picture onto itself", 0, 0, 800, 600, 0, 0, 800, 600},
        {"across both seams, moved", 480, 490, 540, 530, 30, 20, 90, 60},
        {"across the seams, mirrored both ways", 480, 490, 540, 530, 90, 60, 30, 20},
        {"twice as large, mirrored sideways", 500, 500, 530, 525, 160, 50, 100, 100},
        {"inside one piece, shrunk, off whole pixels", 100, 100, 150, 150, 10.5f, 20.25f, 35.5f, 44.75f},
        {"partly off the screen", 0, 0, 200, 200, 700, 500, 900, 700},
    };
    for (const bool tiling : {true, false}) {
        auto p = picture(800, 600, pattern, true, tiling);
        ASSERT_EQ(p->isTiled(), tiling);
        // At alpha 0.6 over a coloured frame, a pixel drawn twice where two pieces meet blends
        // twice and comes out different. An opaque picture would hide that.
        p->setBlitColor(0.5f, 1.0f, 0.75f, 0.6f);
        // Clears to the same colour before either blit, so both results start from equal frames
        // and can be compared as whole vectors, alpha included.
        const auto draw = [&big](const std::function<void()>& blit) {
            big.clear(0.1f, 0.3f, 0.2f, 1);
            blit();
            return big.readFrame();
        };
        for (const Case& c : cases) {
            const auto expected = draw([&] {
                p->blitArbitraryQuad(c.sx1, c.sy1, c.sx2, c.sy1, c.sx2, c.sy2, c.sx1, c.sy2, c.dx1, c.dy1, c.dx2,
                                     c.dy1, c.dx2, c.dy2, c.dx1, c.dy2);
            });
            // The upright form takes two opposite corners where the general one takes four.
            // Mirroring is again expressed by the destination: dx1 90 with dx2 30 draws from right
            // to left.
            const auto got =
                draw([&] { p->blitUprightQuad(c.sx1, c.sy1, c.sx2, c.sy2, c.dx1, c.dy1, c.dx2, c.dy2); });
            EXPECT_EQ(got, expected) << c.name << (tiling ? ", tiled" : ", one texture");
        }
    }
}

TEST_F(KGraphicGLTest, ArbitraryQuadFollowsThePictureLoadedAgainIntoTheSameObject) {
    GlTestContext big(800, 600);
    TIDE_REQUIRE_GL(big);
    // The same object drawn, loaded again at other sizes (other tiles) and drawn again must draw
    // what a fresh picture of the new pixels draws, pixel for pixel.
    struct Case {
        const char* name;
        int width;
        int height;
        bool tiling;
        const KTextureTile* tiles;
    };
    // The same size cut another way: two halves side by side, each its own texture.
    static const KTextureTile kHalves[] = {{0, 0, 400, 600, 0, 0, 0}, {400, 0, 800, 600, 1, 0, 0}, {}};
    // The order matters, since one object goes through the whole list. The last two entries keep
    // 800 x 600: the first of them brings the same tiles again, the second other tiles, which a
    // check of the size alone would not notice.
    const Case cases[] = {{"smaller, tiled", 600, 400, true, nullptr},
                          {"one texture", 200, 100, false, nullptr},
                          {"back to tiled", 800, 600, true, nullptr},
                          {"the same size again", 800, 600, true, nullptr},
                          {"the same size in other tiles", 800, 600, true, kHalves}};
    // A fixed blue of 77 and other steps in red and green set the new pictures apart from pattern,
    // with which the object was first loaded.
    const auto other = [](int x, int y) { return rgba((x * 3) & 0xFF, (y * 5) & 0xFF, 77, 255); };
    auto p = picture(800, 600, pattern, false, true);
    const auto drawWhole = [&big](KGraphicGL& g, int w, int h) {
        big.clear(0, 0, 0, 0);
        const float fw = float(w), fh = float(h);
        // The destination corners form neither a rectangle nor a parallelogram, so the quad takes
        // the general road. At 800 x 600 they are (10, 5), (780, 15), (795, 570) and (0, 590).
        g.blitArbitraryQuad(0, 0, fw, 0, fw, fh, 0, fh, 10, 5, fw - 20, 15, fw - 5, fh - 30, 0, fh - 10);
        return big.readFrame();
    };
    const auto first = drawWhole(*p, 800, 600);
    // A second draw without a reload in between must give the same frame, so whatever the first
    // draw leaves behind in the object may not change the next one.
    EXPECT_EQ(drawWhole(*p, 800, 600), first) << "drawn twice";
    for (const Case& c : cases) {
        m_arrays.push_back(makePixels(c.width, c.height, other));
        ASSERT_TRUE(
            p->makePictureFromArray(m_arrays.back().data(), c.width, c.height, true, false, c.tiling, c.tiles))
            << c.name;
        EXPECT_EQ(p->isTiled(), c.tiling) << c.name;
        // A new object has no earlier picture to remember, so its frame is the measure for the
        // reloaded one. Both read the same array, which m_arrays keeps alive.
        auto fresh = std::make_unique<KGraphicGL>();
        ASSERT_TRUE(
            fresh->makePictureFromArray(m_arrays.back().data(), c.width, c.height, true, false, c.tiling, c.tiles))
            << c.name;
        const auto expected = drawWhole(*fresh, c.width, c.height);
        const auto got = drawWhole(*p, c.width, c.height);
        EXPECT_EQ(got, expected) << c.name;
        // Guards against a reload that had no visible effect; the last three cases have the first
        // picture's size, so there the pixels have to make the difference.
        EXPECT_NE(got, first) << c.name << ": the old picture's pixels";
    }
}

// Two pixels, one red and one blue, go over a green frame. Were the red and blue of the key
// swapped on the way, the first two cases would clear the wrong pixel; the green key matches
// neither and must leave both.
TEST_F(KGraphicGLTest, ColourKeyMatchesRedWithRedAndBlueWithBlue) {
    // A red and a blue pixel; keying red must clear the red one only.
    struct Case {
        int r, g, b;
        bool redClear;
        bool blueClear;
    };
    const Case cases[] = {{255, 0, 0, true, false}, {0, 0, 255, false, true}, {0, 255, 0, false, false}};
    for (const Case& c : cases) {
        m_gl.clear(0, 1, 0, 1);
        auto p = std::make_unique<KGraphicGL>();
        // The key is set before the pixels are handed over, so that it is known when the picture
        // is made.
        p->setColorKey(true, c.r, c.g, c.b);
        const uint32_t pixels[2] = {rgba(255, 0, 0, 255), rgba(0, 0, 255, 255)};
        ASSERT_TRUE(p->makePictureFromArray(pixels, 2, 1, true, true, false));
        p->blitAlphaRect(0, 0, 2, 1, 10, 10);
        // A keyed pixel is transparent, so the green of the frame shows in its place; the other
        // pixel must cover it.
        EXPECT_EQ(hexPixel(m_gl.pixel(10, 10)), hexPixel(c.redClear ? rgba(0, 255, 0, 255) : rgba(255, 0, 0, 255)))
            << "key " << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(hexPixel(m_gl.pixel(11, 10)), hexPixel(c.blueClear ? rgba(0, 255, 0, 255) : rgba(0, 0, 255, 255)))
            << "key " << c.r << "," << c.g << "," << c.b;
    }
}

// Linear filtering mixes neighbouring texels, so the colour stored in a transparent texel can show
// as a rim around a shape. The cases set two opaque neighbours against each other to fix which one
// wins; the grid reads row by row, so index 1 is above the centre and 7 below.
TEST_F(KGraphicGLTest, TransparentPixelsBorrowAnOpaqueNeighboursColour) {
    const uint32_t clear = rgba(9, 9, 9, 0);
    const uint32_t R = rgba(255, 0, 0, 255), B = rgba(0, 0, 255, 255), G = rgba(0, 255, 0, 255);
    struct Case {
        const char* name;
        uint32_t grid[9]; // 3x3, the centre is transparent
        uint32_t expectedColour;
    };
    const Case cases[] = {
        {"below wins over above",
         {clear, R, clear, clear, clear, clear, clear, B, clear},
         rgba(0, 0, 255, 0)},
        {"above, then above-left",
         {G, R, clear, clear, clear, clear, clear, clear, clear},
         rgba(255, 0, 0, 0)},
        {"above-left before above-right",
         {G, clear, R, clear, clear, clear, clear, clear, clear},
         rgba(0, 255, 0, 0)},
        {"below-left before right",
         {clear, clear, clear, clear, clear, R, G, clear, clear},
         rgba(0, 255, 0, 0)},
        {"left before right", {clear, clear, clear, B, clear, R, clear, clear, clear}, rgba(0, 0, 255, 0)},
        {"no opaque neighbour keeps its colour",
         {clear, clear, clear, clear, clear, clear, clear, clear, clear},
         rgba(9, 9, 9, 0)},
    };
    for (const Case& c : cases) {
        KGraphicGL p;
        ASSERT_TRUE(p.makePictureFromArray(c.grid, 3, 3, true, true, false));
        int w = 0, h = 0;
        const auto texels = texturePixels(p, 0, w, h);
        ASSERT_GE(w, 3);
        // Reads the centre, column 1 of row 1, by the texture's own width. The colour is borrowed
        // but alpha stays 0, so the pixel remains invisible.
        EXPECT_EQ(hexPixel(texels[size_t(1) * w + 1]), hexPixel(c.expectedColour)) << c.name;
    }
}

// Rows of opaque pixels with one transparent pixel at the start, inside or at the end of the
// row, in rows of many widths (the whole row is scanned, whatever its length): that pixel alone
// takes its neighbour's colour (the one below it first); the others keep their own. A row with
// nothing transparent is copied as it is.
TEST_F(KGraphicGLTest, OneTransparentPixelInAnOpaqueRowBorrowsAndTheRestStay) {
    // Green tells the row: 1, 61 and 121 from the top. A borrowed colour thus shows whether it
    // came from above or below.
    const auto colour = [](int x, int y) { return rgba(uint8_t(x * 7), uint8_t(y * 60 + 1), uint8_t(200 - x), 255); };
    for (int width : {1, 2, 3, 7, 8, 9, 15, 16, 17, 31, 33, 64, 100}) {
        // The value -1 stands for a row with nothing transparent. For width 1 the other three
        // positions are all 0, so that single pixel is the whole row.
        for (int at : {-1, 0, width / 2, width - 1}) {
            std::vector<uint32_t> grid(size_t(width) * 3);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < width; ++x)
                    grid[size_t(y) * width + x] = colour(x, y);
            if (at >= 0) grid[size_t(width) + at] = rgba(9, 9, 9, 0);
            KGraphicGL p;
            ASSERT_TRUE(p.makePictureFromArray(grid.data(), width, 3, true, true, false));
            int w = 0, h = 0;
            const auto texels = texturePixels(p, 0, w, h);
            ASSERT_GE(w, width);
            for (int x = 0; x < width; ++x) {
                // Masking with 0xFFFFFF drops the alpha byte, which is the top one. At width 8
                // with pixel 4 transparent, texel 4 must be (28, 121, 196, 0) from the row below,
                // and texel 5 its own (35, 61, 195, 255).
                const uint32_t expected = x == at ? (colour(x, 2) & 0xFFFFFF) : colour(x, 1);
                EXPECT_EQ(hexPixel(texels[size_t(w) + x]), hexPixel(expected))
                    << "width " << width << ", transparent at " << at << ", pixel " << x;
            }
        }
    }
}

// In these cases sides go up to a power of two: 16 x 23 becomes 16 x 32, or 32 x 32 when sides
// must be equal. Tiled, the same picture gets 64 x 64, and 100 x 30 gets 128 x 64 or 128 x 128.
TEST_F(KGraphicGLTest, TextureSizesFollowNonSquareSupportAndTiling) {
    struct Case {
        int w, h;
        bool nonSquare;
        bool tiling;
        float textureW, textureH;
        float coordW; // 1 for rectangle textures
    };
    const Case cases[] = {
        {16, 23, true, false, 16, 32, 1},      {16, 23, false, false, 32, 32, 32},
        {16, 16, true, false, 16, 16, 16},     {16, 23, true, true, 64, 64, 64},
        {100, 30, false, true, 128, 128, 128}, {100, 30, true, true, 128, 64, 1},
    };
    for (const Case& c : cases) {
        // Set before the picture is made, since the texture's size is settled then. TearDown loads
        // the real value again.
        GLFunctions::nonSquareTextures = c.nonSquare;
        auto p = picture(c.w, c.h, pattern, true, c.tiling);
        EXPECT_EQ(p->getTextureWidth(), c.textureW) << c.w << "x" << c.h << " nonSquare " << c.nonSquare;
        EXPECT_EQ(p->getTextureHeight(), c.textureH) << c.w << "x" << c.h << " nonSquare " << c.nonSquare;
        // Coordinate width 1 goes with textures of unequal sides. With non-square support on, 16 x
        // 16 still has 16, so it is the resulting shape that counts and not the flag.
        EXPECT_EQ(p->getTextureCoordWidth(), c.coordW) << c.w << "x" << c.h;
        EXPECT_EQ(p->isTiled(), c.tiling);
        // Whatever the texture, the picture draws the same.
        m_gl.clear(0, 0, 0, 0);
        p->blitRect(0, 0, float(c.w), float(c.h), 5, 5);
        // The far corner is the pixel that goes wrong first when the coordinates are scaled by the
        // wrong size; the near corner would look right even then.
        EXPECT_EQ(hexPixel(m_gl.pixel(5 + c.w - 1, 5 + c.h - 1)), hexPixel(pattern(c.w - 1, c.h - 1)));
        EXPECT_EQ(hexPixel(m_gl.pixel(5, 5)), hexPixel(pattern(0, 0)));
    }
}

// Right and bottom edges are exclusive: the rectangle 10, 10 to 20, 15 ends with pixel (19, 14).
TEST_F(KGraphicGLTest, PrimitivesDrawInTheirColourAndNothingWithoutAlpha) {
    KGraphicGL p;
    p.drawRect(10, 10, 20, 15, 1, 0, 0, 1);
    EXPECT_EQ(m_gl.pixel(10, 10), rgba(255, 0, 0, 255));
    EXPECT_EQ(m_gl.pixel(19, 14), rgba(255, 0, 0, 255));
    EXPECT_EQ(m_gl.pixel(20, 14), 0u);
    EXPECT_EQ(m_gl.pixel(19, 15), 0u);
    // The four shapes with alpha 0 or below all pass over (35, 35), so a single pixel tells
    // whether one of them was drawn.
    p.drawRect(30, 30, 40, 40, 1, 1, 1, 0);
    p.drawLine(30, 30, 40, 40, 1, 1, 1, 0);
    p.plotPixel(35, 35, 1, 1, 1, -1);
    p.drawQuad(30, 30, 40, 30, 40, 40, 30, 40, 1, 1, 1, 0);
    EXPECT_EQ(m_gl.pixel(35, 35), 0u);
    p.drawQuad(50, 50, 60, 50, 60, 60, 50, 60, 0, 0, 1, 1);
    EXPECT_EQ(m_gl.pixel(55, 55), rgba(0, 0, 255, 255));
    // At x 70.5 the line runs through the centres of column 70, so which column it falls into does
    // not hang on rounding.
    p.drawLine(70.5f, 0, 70.5f, 100, 0, 1, 0, 1);
    EXPECT_EQ(m_gl.pixel(70, 50), rgba(0, 255, 0, 255));
    // A picture blit after the untextured primitives still binds its texture.
    auto q = picture(2, 2, [](int, int) { return rgba(1, 2, 3, 255); });
    q->blitRect(0, 0, 2, 2, 100, 100);
    EXPECT_EQ(m_gl.pixel(101, 101), rgba(1, 2, 3, 255));
}

TEST_F(KGraphicGLTest, LoadsFromMemoryAndFromFilesInEveryLoadMode) {
    // A 3x2 TGA made by the engine's own encoder.
    KImage image;
    ASSERT_TRUE(image.allocatePixels(3, 2));
    for (int i = 0; i < 6; ++i) {
        // Red rises and green falls with the index, so a pixel read back names its place: (2, 1)
        // has index 5 and is (200, 55, 100), and (0, 0) is (0, 255, 100).
        image.getPixels()[i] = rgba(40 * i, 255 - 40 * i, 100, 255);
    }
    image.setHasAlpha(true);
    unsigned char* bytes = nullptr;
    size_t size = 0;
    ASSERT_TRUE(KImage::encode(K_IMAGE_TGA, &image, &bytes, &size));
    // The encoder's buffer belongs to the caller and is released with delete[]. The copy in the
    // vector frees itself, even if the test stops early.
    std::vector<unsigned char> tga(bytes, bytes + size);
    delete[] bytes;

    KGraphicGL p;
    // Three refusals come before the good load into the same object, so a failed load must leave
    // it fit for use. Mode 3 is refused here although the data itself is complete.
    EXPECT_FALSE(p.loadPictureFromPtr("a.tga", tga.data(), tga.size(), true, true, false, 3));
    EXPECT_FALSE(p.loadPictureFromPtr("a.tga", tga.data(), 5, true, true, false, 0)) << "truncated";
    EXPECT_FALSE(p.loadPictureFromPtr("a.tga", nullptr, 0, true, true, false, 2)) << "nothing decoded";
    ASSERT_TRUE(p.loadPictureFromPtr("a.tga", tga.data(), tga.size(), true, true, false, 0));
    EXPECT_EQ(p.getWidth(), 3);
    EXPECT_EQ(p.getHeight(), 2);
    p.blitRect(0, 0, 3, 2, 0, 0);
    EXPECT_EQ(hexPixel(m_gl.pixel(2, 1)), hexPixel(rgba(200, 55, 100, 255)));

    testsupport::TempDir dir;
    dir.write("pic.tga", std::string(tga.begin(), tga.end()));
    // Put in place before the first loadPicture, which reads its file through KResource, and taken
    // down again by the shutdown at the end.
    KResource::createFileSystemArchive();
    KGraphicGL f;
    EXPECT_FALSE(f.loadPicture(dir.file("missing.tga").c_str(), true, true, false));
    ASSERT_TRUE(f.loadPicture(dir.file("pic.tga").c_str(), true, true, false, 1));
    EXPECT_EQ(f.textureCount(), 0) << "mode 1 only decodes";
    // With the file gone, mode 2 can succeed solely from the pixels that mode 1 left in the
    // object. It uses them up, so the second mode 2 call has nothing to upload and fails.
    std::remove(dir.file("pic.tga").c_str());
    ASSERT_TRUE(f.loadPicture(dir.file("pic.tga").c_str(), true, true, false, 2)) << "mode 2 reads nothing";
    EXPECT_EQ(f.textureCount(), 1);
    m_gl.clear(0, 0, 0, 0);
    f.blitRect(0, 0, 3, 2, 0, 0);
    EXPECT_EQ(hexPixel(m_gl.pixel(0, 0)), hexPixel(rgba(0, 255, 100, 255)));
    EXPECT_FALSE(f.loadPicture(dir.file("pic.tga").c_str(), true, true, false, 2))
        << "decoded pixels are gone";
    KResource::shutdown();
}

// Four steps on one 40 x 30 target: draw and blit it, add to it in a second begin, save it, and
// clear it. The later checks lean on what the earlier steps left in the target.
TEST_F(KGraphicGLTest, RenderTargetKeepsItsDrawingAndSavesIt) {
    KGraphicGL target;
    ASSERT_TRUE(target.makeRenderTarget(40, 30, true, true, false));
    EXPECT_FALSE(target.isRenderTargetLost());
    target.beginRenderToTarget();
    KGraphicGL pen;
    // Blue over the whole target and red in 10 x 5 pixels at the top left. The uneven layout shows
    // a target that comes out upside down, which a single colour would not.
    pen.drawRect(0, 0, 40, 30, 0, 0, 1, 1);
    pen.drawRect(0, 0, 10, 5, 1, 0, 0, 1);
    target.endRenderToTarget();
    EXPECT_EQ(KGLRenderState::targetCount, 0);

    // The game's frame was not touched; the target draws with its top left where it was drawn.
    EXPECT_EQ(m_gl.pixel(5, 2), 0u);
    target.blitRect(0, 0, 40, 30, 100, 100);
    // Blitted to (100, 100), the red part ends at pixel (109, 104) and the blue at (139, 129),
    // each checked at its last pixel and the one beyond.
    EXPECT_EQ(hexPixel(m_gl.pixel(100, 100)), hexPixel(rgba(255, 0, 0, 255)));
    EXPECT_EQ(hexPixel(m_gl.pixel(109, 104)), hexPixel(rgba(255, 0, 0, 255)));
    EXPECT_EQ(hexPixel(m_gl.pixel(110, 104)), hexPixel(rgba(0, 0, 255, 255)));
    EXPECT_EQ(hexPixel(m_gl.pixel(139, 129)), hexPixel(rgba(0, 0, 255, 255)));
    EXPECT_EQ(m_gl.pixel(140, 129), 0u);

    // A second begin keeps the contents; clearRenderTarget starts from transparent black.
    target.beginRenderToTarget();
    pen.drawRect(30, 20, 40, 30, 0, 1, 0, 1);
    target.endRenderToTarget();
    testsupport::TempDir dir;
    const std::string path = dir.file("target.tga");
    ASSERT_TRUE(target.savePicture(path.c_str(), K_IMAGE_TGA));
    const std::string saved = testsupport::TempDir::read(path);
    KImage image;
    ASSERT_TRUE(KImage::decode(K_IMAGE_TGA, reinterpret_cast<const unsigned char*>(saved.data()),
                               saved.size(), &image));
    ASSERT_EQ(image.getWidth(), 40);
    ASSERT_EQ(image.getHeight(), 30);
    // Saved rows run from the top, at index y * 40 + x. Red and blue from the first begin are
    // still there beside the green corner added by the second, so the second begin did not clear.
    EXPECT_EQ(hexPixel(image.getPixels()[0]), hexPixel(rgba(255, 0, 0, 255)));
    EXPECT_EQ(hexPixel(image.getPixels()[15 * 40 + 20]), hexPixel(rgba(0, 0, 255, 255)));
    EXPECT_EQ(hexPixel(image.getPixels()[29 * 40 + 39]), hexPixel(rgba(0, 255, 0, 255)));

    // Nothing is drawn between begin and end, so what is saved next shows the cleared target
    // alone: alpha is 0 too, not just the colour.
    target.clearRenderTarget();
    target.beginRenderToTarget();
    target.endRenderToTarget();
    ASSERT_TRUE(target.savePicture(path.c_str(), K_IMAGE_TGA));
    const std::string cleared = testsupport::TempDir::read(path);
    ASSERT_TRUE(KImage::decode(K_IMAGE_TGA, reinterpret_cast<const unsigned char*>(cleared.data()),
                               cleared.size(), &image));
    EXPECT_EQ(hexPixel(image.getPixels()[0]), hexPixel(rgba(0, 0, 0, 0)));
    EXPECT_EQ(hexPixel(image.getPixels()[29 * 40 + 39]), hexPixel(rgba(0, 0, 0, 0)));
}

// Failures come as a false return, two of them checked with a log line: a folder that does not
// exist and a format without an encoder, which is logged as -1. A picture with no pixels is
// refused as well. A good save follows on the picture that failed twice.
TEST_F(KGraphicGLTest, SavePictureReportsAFileItCannotCreate) {
    auto p = picture(4, 4, pattern);
    testsupport::LogCapture log;
    testsupport::TempDir dir;
    EXPECT_FALSE(p->savePicture(dir.file("no/such/folder/out.tga").c_str(), K_IMAGE_TGA));
    EXPECT_FALSE(log.linesStartingWith("OpenGL: failed to create").empty());
    EXPECT_FALSE(p->savePicture(dir.file("out.xyz").c_str(), K_IMAGE_UNKNOWN));
    EXPECT_TRUE(log.contains("OpenGL: failed to encode image in format -1 for savePicture"));
    KGraphicGL empty;
    EXPECT_FALSE(empty.savePicture(dir.file("empty.tga").c_str(), K_IMAGE_TGA));
    ASSERT_TRUE(p->savePicture(dir.file("ok.tga").c_str(), K_IMAGE_TGA));
    const std::string saved = testsupport::TempDir::read(dir.file("ok.tga"));
    KImage image;
    ASSERT_TRUE(KImage::decode(K_IMAGE_TGA, reinterpret_cast<const unsigned char*>(saved.data()),
                               saved.size(), &image));
    EXPECT_EQ(hexPixel(image.getPixels()[3 * 4 + 2]), hexPixel(pattern(2, 3)));
}

// Targets nest like a stack whose entry 0 is the one drawn to now. Ends have to come in the
// reverse order of the begins, as the inner target's end makes the outer one current again.
TEST_F(KGraphicGLTest, TargetStackHoldsFourAndResumesNestedTargets) {
    KGraphicGL targets[5];
    for (auto& t : targets) {
        ASSERT_TRUE(t.makeRenderTarget(8, 8, true, true, false));
    }
    KGraphicGL pen;
    // Outer target gets red, the inner one green; after the inner ends, drawing goes on in the outer.
    targets[0].beginRenderToTarget();
    targets[1].beginRenderToTarget();
    pen.drawRect(0, 0, 8, 8, 0, 1, 0, 1);
    targets[1].endRenderToTarget();
    EXPECT_EQ(KGLRenderState::targetCount, 1);
    EXPECT_EQ(KGLRenderState::targetStack[0], &targets[0]);
    pen.drawRect(0, 0, 4, 8, 1, 0, 0, 1);
    targets[0].endRenderToTarget();
    EXPECT_EQ(m_gl.pixel(1, 1), 0u) << "nothing reached the frame";
    targets[0].blitRect(0, 0, 8, 8, 0, 0);
    EXPECT_EQ(m_gl.pixel(1, 1), rgba(255, 0, 0, 255));
    // Red covers columns 0 to 3, so column 6 shows what the target held before: transparent black,
    // not the inner target's green.
    EXPECT_EQ(m_gl.pixel(6, 1), 0u) << "the outer target was cleared and only got the red half";
    targets[1].blitRect(0, 0, 8, 8, 20, 0);
    EXPECT_EQ(m_gl.pixel(26, 1), rgba(0, 255, 0, 255));

    // A fifth begin drops the first from the stack.
    for (auto& t : targets) {
        t.beginRenderToTarget();
    }
    // After five begins the entries are targets 4, 3, 2 and 1 from the front. Target 0, the
    // oldest, has fallen out and will not be resumed.
    EXPECT_EQ(KGLRenderState::targetCount, 4);
    EXPECT_EQ(KGLRenderState::targetStack[0], &targets[4]);
    EXPECT_EQ(KGLRenderState::targetStack[3], &targets[1]);
    testsupport::LogCapture log;
    // Ending 4 and 3 leaves 2 and 1 open. The log capture starts before this, so the two lines
    // expected further down are from endGLFrame and not from these regular ends.
    targets[4].endRenderToTarget();
    targets[3].endRenderToTarget();
    EXPECT_EQ(KGLRenderState::targetCount, 2);
    // Two left open at the end of the frame: each is ended with a line, and drawing goes back to
    // the frame.
    endGLFrame();
    EXPECT_EQ(KGLRenderState::targetCount, 0);
    EXPECT_EQ(log.linesStartingWith("OpenGL: missing endRenderToTarget").size(), 2u);
    m_gl.clear(0, 0, 0, 0);
    pen.drawRect(0, 0, 2, 2, 1, 1, 1, 1);
    EXPECT_EQ(m_gl.pixel(1, 1), rgba(255, 255, 255, 255));
}

TEST_F(KGraphicGLTest, RenderTargetsNeedFramebufferObjects) {
    // Switching the flag off stands in for a driver without framebuffer objects. TearDown loads
    // the flags again, so later tests can make targets.
    GLFunctions::framebufferObjects = false;
    KGraphicGL target;
    testsupport::LogCapture log;
    EXPECT_FALSE(target.makeRenderTarget(32, 32, true, true, false));
    EXPECT_TRUE(log.linesStartingWith("OpenGL:").empty()) << "no line without support";
    target.beginRenderToTarget(); // not a target: nothing happens
    EXPECT_EQ(KGLRenderState::targetCount, 0);
}

// The callback sees each grabbed pixel once and may change it in place through the references: 256
// * 256 = 65,536 calls. Changing red in the corner alone shows that its change reaches the picture
// and goes to the right position.
TEST_F(KGraphicGLTest, GrabbedBackBufferDrawsBackTheSamePixels) {
    KGraphicGL pen;
    pen.drawRect(0, 0, 256, 256, 0, 0, 1, 1);
    pen.drawRect(10, 20, 30, 40, 1, 1, 0, 1);
    KGraphicGL grabbed;
    // A static can be used in a lambda without being captured, so the callback stays free of
    // captures. It keeps its value when the test is run again in one process, hence the reset to
    // 0.
    static int calls;
    calls = 0;
    ASSERT_TRUE(grabbed.grabBackBuffer(
        [](int x, int y, unsigned char& r, unsigned char&, unsigned char&) {
            ++calls;
            if (x == 0 && y == 0) {
                r = 77;
            }
        },
        false));
    EXPECT_EQ(calls, 256 * 256);
    EXPECT_EQ(grabbed.getWidth(), 256);
    m_gl.clear(0, 0, 0, 0);
    grabbed.blitRect(0, 0, 256, 256, 0, 0);
    EXPECT_EQ(hexPixel(m_gl.pixel(10, 20)), hexPixel(rgba(255, 255, 0, 255)));
    EXPECT_EQ(hexPixel(m_gl.pixel(29, 39)), hexPixel(rgba(255, 255, 0, 255)));
    EXPECT_EQ(hexPixel(m_gl.pixel(30, 40)), hexPixel(rgba(0, 0, 255, 255)));
    // The corner was blue, and the callback set red to 77 without touching the other two channels.
    EXPECT_EQ(hexPixel(m_gl.pixel(0, 0)), hexPixel(rgba(77, 0, 255, 255)));
}

// Alpha is taken from the mask's green channel alone. The clear column is magenta, with red and
// blue at 255, so a mask read from another channel or from brightness would not come out clear.
TEST_F(KGraphicGLTest, MaskGreenBecomesAlpha) {
    // Mask: left column opaque, right column clear.
    KImage colour, mask;
    ASSERT_TRUE(colour.allocatePixels(2, 2));
    ASSERT_TRUE(mask.allocatePixels(2, 2));
    for (int i = 0; i < 4; ++i) {
        colour.getPixels()[i] = rgba(255, 0, 0, 255);
        // Rows are two pixels wide, so even indexes are the left column: green 255 there makes it
        // opaque, and green 0 on the right makes it transparent.
        mask.getPixels()[i] = i % 2 == 0 ? rgba(0, 255, 0, 255) : rgba(255, 0, 255, 255);
    }
    unsigned char *cb = nullptr, *mb = nullptr;
    size_t cs = 0, ms = 0;
    ASSERT_TRUE(KImage::encode(K_IMAGE_TGA, &colour, &cb, &cs));
    ASSERT_TRUE(KImage::encode(K_IMAGE_TGA, &mask, &mb, &ms));
    KGraphicGL p;
    const bool loaded = p.loadPictureWithMaskFromPtr("c.tga", cb, cs, "m.tga", mb, ms, true, false);
    ASSERT_TRUE(loaded);
    m_gl.clear(0, 0, 1, 1);
    p.blitAlphaRect(0, 0, 2, 2, 0, 0);
    // Over a blue frame the opaque column shows the picture's red and the clear one lets the blue
    // through.
    EXPECT_EQ(hexPixel(m_gl.pixel(0, 1)), hexPixel(rgba(255, 0, 0, 255)));
    EXPECT_EQ(hexPixel(m_gl.pixel(1, 1)), hexPixel(rgba(0, 0, 255, 255)));

    // A mask of another size is refused rather than read past its end.
    KImage small;
    ASSERT_TRUE(small.allocatePixels(1, 1));
    small.getPixels()[0] = rgba(0, 255, 0, 255);
    unsigned char* sb = nullptr;
    size_t ss = 0;
    ASSERT_TRUE(KImage::encode(K_IMAGE_TGA, &small, &sb, &ss));
    testsupport::LogCapture log;
    // The colour bytes are used a second time here, which is why the three encoded buffers are not
    // released until the end of the test.
    EXPECT_FALSE(p.loadPictureWithMaskFromPtr("c.tga", cb, cs, "m.tga", sb, ss, true, false));
    EXPECT_EQ(log.linesStartingWith("OpenGL: mask is 1x1").size(), 1u);
    delete[] cb;
    delete[] mb;
    delete[] sb;
}

} // namespace
