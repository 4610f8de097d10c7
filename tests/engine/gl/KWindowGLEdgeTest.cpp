// The window's edge pixels: a picture drawn over the whole game area must reach the last column
// and the last row of the viewport once the frame's own overlays (edge strips, bars) are drawn, in
// a window and in every full-screen layout, with the picture in one texture or in tiles.
#include "engine/KImage.h"
#include "engine/KWindowGeometry.h"
#include "engine/gl/KGraphicGL.h"
#include "engine/gl/KWindowGL.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The frame about to be presented, rows from the top of the screen, 0x00BBGGRR.
std::vector<uint32_t> readBackBuffer(int width, int height) {
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<unsigned char> rgba(size_t(width) * size_t(height) * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<uint32_t> rows(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const unsigned char* src = &rgba[size_t(height - 1 - y) * size_t(width) * 4];
        for (int x = 0; x < width; ++x)
            rows[size_t(y) * width + x] =
                uint32_t(src[x * 4]) | uint32_t(src[x * 4 + 1]) << 8 | uint32_t(src[x * 4 + 2]) << 16;
    }
    return rows;
}

std::string hex(uint32_t p) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", p);
    return text;
}

struct EdgeCase {
    const char* name;
    int gameWidth;
    int gameHeight;
    bool windowed;
    bool tiled; // the picture split over several textures, as large pictures are
    // Where the game lands on the screen (x and y from the top-left corner) and how large it is.
    int viewportX;
    int viewportY;
    int viewportWidth;
    int viewportHeight;
};

void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.name;
}

class KWindowGLEdges : public testing::TestWithParam<EdgeCase> {};

// The case's window with aspect correction on, or null with the reason to skip: no OpenGL window,
// or a full-screen case on a desktop other than the offscreen driver's 1024 x 768.
std::unique_ptr<KWindowGL> openCaseWindow(const EdgeCase& c, const char* title, std::string& skip) {
    std::unique_ptr<KWindowGL> window(new KWindowGL(true));
    window->setAspectCorrection(true);
    if (!window->createGameWindow(c.gameWidth, c.gameHeight, -1, c.windowed, title)) {
        std::fprintf(stderr, "*** SKIPPED: no OpenGL window could be created ***\n");
        skip = "no OpenGL window could be created";
        return nullptr;
    }
    if (!c.windowed && (window->getDesktopWidth() != 1024 || window->getDesktopHeight() != 768)) {
        skip = "desktop is " + std::to_string(window->getDesktopWidth()) + "x" +
               std::to_string(window->getDesktopHeight()) + ", not the offscreen 1024x768";
        return nullptr;
    }
    return window;
}

TEST_P(KWindowGLEdges, AFullWindowPictureReachesTheLastColumnAndRow) {
    const EdgeCase& c = GetParam();
    std::string skip;
    const std::unique_ptr<KWindowGL> window = openCaseWindow(c, "edges", skip);
    if (!window) GTEST_SKIP() << skip;
    const KViewportLayout& layout = window->getLayout();
    const int screenWidth = layout.screenWidth, screenHeight = layout.screenHeight;
    ASSERT_EQ(layout.viewportX, c.viewportX);
    ASSERT_EQ(screenHeight - layout.viewportY - layout.viewportHeight, c.viewportY);
    ASSERT_EQ(layout.viewportWidth, c.viewportWidth);
    ASSERT_EQ(layout.viewportHeight, c.viewportHeight);

    // One opaque colour over the whole game area, on a screen first painted white so that anything
    // the frame leaves black was blackened by the frame itself.
    const uint32_t colour = 0xFF2A8CD4u; // 0xAABBGGRR
    std::vector<uint32_t> pixels(size_t(c.gameWidth) * size_t(c.gameHeight), colour);
    KGraphicGL picture;
    ASSERT_TRUE(picture.makePictureFromArray(pixels.data(), c.gameWidth, c.gameHeight, true, false, c.tiled));
    glDisable(GL_SCISSOR_TEST);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    window->resetWorldView();
    if (layout.correctionActive) glEnable(GL_SCISSOR_TEST);
    picture.blitRect(0, 0, float(c.gameWidth), float(c.gameHeight), 0, 0);
    window->drawFrameOverlays();

    const std::vector<uint32_t> frame = readBackBuffer(screenWidth, screenHeight);
    const auto at = [&](int x, int y) { return hex(frame[size_t(y) * screenWidth + x]); };
    const std::string drawn = hex(colour & 0xFFFFFF);
    const int left = c.viewportX, right = c.viewportX + c.viewportWidth - 1;
    const int top = c.viewportY, bottom = c.viewportY + c.viewportHeight - 1;
    int wrong = 0;
    for (int y = top; y <= bottom && wrong < 5; ++y) {
        for (const int x : {left, left + 1, right - 1, right}) {
            if (at(x, y) == drawn) continue;
            ++wrong;
            ADD_FAILURE() << "column " << x << " row " << y << " is " << at(x, y) << ", not " << drawn;
        }
    }
    for (int x = left; x <= right && wrong < 10; ++x) {
        for (const int y : {top, top + 1, bottom - 1, bottom}) {
            if (at(x, y) == drawn) continue;
            ++wrong;
            ADD_FAILURE() << "row " << y << " column " << x << " is " << at(x, y) << ", not " << drawn;
        }
    }
    // Beside the viewport the bars are black, right up to its edge.
    if (left > 0) {
        EXPECT_EQ(at(left - 1, screenHeight / 2), "000000") << "left pillar";
        EXPECT_EQ(at(right + 1, screenHeight / 2), "000000") << "right pillar";
    }
    if (top > 0) {
        EXPECT_EQ(at(screenWidth / 2, top - 1), "000000") << "bar above";
        EXPECT_EQ(at(screenWidth / 2, bottom + 1), "000000") << "bar below";
    }
}

// A present leaves out the strips beyond the game area while the world view spans exactly the game
// area of the back buffer. Drawn there by hand, as a present used to draw them (black quads through
// the world view just reset), they must colour no pixel of the screen: the frame with them and the
// frame without them are the same, pixel for pixel, over a picture whose every pixel differs.
TEST_P(KWindowGLEdges, TheStripsLeftOutColourNoPixel) {
    const EdgeCase& c = GetParam();
    std::string skip;
    const std::unique_ptr<KWindowGL> window = openCaseWindow(c, "strips", skip);
    if (!window) GTEST_SKIP() << skip;
    const KViewportLayout& layout = window->getLayout();
    std::vector<uint32_t> pixels(size_t(c.gameWidth) * size_t(c.gameHeight));
    for (int y = 0; y < c.gameHeight; ++y)
        for (int x = 0; x < c.gameWidth; ++x)
            pixels[size_t(y) * c.gameWidth + x] = 0xFF000000u | uint32_t(x & 0xFF) | uint32_t(y & 0xFF) << 8 |
                                                  uint32_t((x >> 8) * 16 + (y >> 8) + 0x40) << 16;
    KGraphicGL picture;
    ASSERT_TRUE(picture.makePictureFromArray(pixels.data(), c.gameWidth, c.gameHeight, true, false, c.tiled));
    const auto drawGame = [&] {
        glDisable(GL_SCISSOR_TEST);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        window->resetWorldView();
        if (layout.correctionActive) glEnable(GL_SCISSOR_TEST);
        picture.blitRect(0, 0, float(c.gameWidth), float(c.gameHeight), 0, 0);
    };
    EXPECT_FALSE(window->edgeStripsCanShow());
    drawGame();
    window->drawFrameOverlays();
    const std::vector<uint32_t> without = readBackBuffer(layout.screenWidth, layout.screenHeight);

    drawGame();
    window->resetWorldView();
    KRectF strips[2];
    KWindowGeometry::edgeStrips(c.gameWidth, c.gameHeight, strips);
    const float h = KWindowGL::getCurrentRenderHeight();
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_RECTANGLE_ARB);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    glColor4f(0, 0, 0, 1);
    for (const KRectF& r : strips) {
        glBegin(GL_QUADS);
        glVertex2f(r.x1, h - r.y1);
        glVertex2f(r.x2, h - r.y1);
        glVertex2f(r.x2, h - r.y2);
        glVertex2f(r.x1, h - r.y2);
        glEnd();
    }
    glPopAttrib();
    window->drawFrameOverlays();
    const std::vector<uint32_t> with = readBackBuffer(layout.screenWidth, layout.screenHeight);

    ASSERT_EQ(with.size(), without.size());
    int differing = 0;
    for (size_t i = 0; i < with.size(); ++i) {
        if (with[i] == without[i]) continue;
        if (++differing <= 5)
            ADD_FAILURE() << "column " << i % size_t(layout.screenWidth) << " row "
                          << i / size_t(layout.screenWidth) << " is " << hex(with[i]) << " with the strips, "
                          << hex(without[i]) << " without";
    }
    EXPECT_EQ(differing, 0);
    // The edge columns and rows of the picture are on screen in both frames.
    EXPECT_NE(without[size_t(c.viewportY) * size_t(layout.screenWidth) + size_t(c.viewportX)], 0xFFFFFFu);
}

// The strips are still drawn where they could show: into a render target left open over the
// present, or at a render height other than the game's.
TEST(KWindowGLEdgeStrips, AreKeptWhereTheViewSpansMoreThanTheGameArea) {
    std::unique_ptr<KWindowGL> window(new KWindowGL(true));
    window->setAspectCorrection(true);
    if (!window->createGameWindow(200, 150, -1, true, "strips")) {
        std::fprintf(stderr, "*** SKIPPED: no OpenGL window could be created ***\n");
        GTEST_SKIP() << "no OpenGL window could be created";
    }
    EXPECT_FALSE(window->edgeStripsCanShow());
    KGraphicGL target;
    if (!target.makeRenderTarget(256, 256, true, true, false)) GTEST_SKIP() << "no render targets";
    target.beginRenderToTarget();
    EXPECT_TRUE(window->isRenderingIntoTarget());
    EXPECT_TRUE(window->edgeStripsCanShow());
    target.endRenderToTarget();
    EXPECT_FALSE(window->edgeStripsCanShow());
    const float height = KWindowGL::getCurrentRenderHeight();
    KWindowGL::setCurrentRenderHeight(height + 10);
    EXPECT_TRUE(window->edgeStripsCanShow());
    KWindowGL::setCurrentRenderHeight(height);
    EXPECT_FALSE(window->edgeStripsCanShow());
}

// The full-screen rows need the offscreen driver's 1024 x 768 desktop: the same aspect (scale 1),
// a wider game (bars above and below, scale 1.6) and a narrower one (pillars, scale 1.5).
INSTANTIATE_TEST_SUITE_P(
    Layouts, KWindowGLEdges,
    testing::Values(EdgeCase{"Windowed", 200, 150, true, false, 0, 0, 200, 150},
                    EdgeCase{"WindowedOddSize", 201, 149, true, false, 0, 0, 201, 149},
                    EdgeCase{"FullScreenSameAspect", 1024, 768, false, false, 0, 0, 1024, 768},
                    EdgeCase{"FullScreenSameAspectTiled", 1024, 768, false, true, 0, 0, 1024, 768},
                    EdgeCase{"Letterboxed", 640, 400, false, false, 0, 64, 1024, 640},
                    EdgeCase{"Pillarboxed", 640, 512, false, false, 32, 0, 960, 768}),
    [](const testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

} // namespace
