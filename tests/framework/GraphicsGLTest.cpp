/*
 * Draws images, a stretched panel and bitmap text through the framework's drawing context and
 * compares single pixels of the resulting frame with exact colours. Each test builds its own
 * picture or font, draws with a fresh context and probes points just inside and just outside the
 * expected edges. The fixture clears the frame to black beforehand, so black means that nothing
 * was drawn there, and TearDown resets the shared services, render target and picture makers for
 * the next test.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "engine/KFactories.h"
#include "engine/KResource.h"
#include "framework/AppServices.h"
#include "framework/Graphics.h"
#include "framework/ImageManager.h"
#include "framework/TideFont.h"
#include "framework/TideImage.h"
#include "tests/support/BitmapFontFixture.h"
#include "tests/support/GlPictures.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/ScissorWindow.h"
#include "tests/support/RecordingBackEnd.h"
#include "tests/support/TempDir.h"

#include <cstdio>
#include <string>
#include <vector>

using testsupport::GlTestContext;
using testsupport::hexPixel;
using testsupport::rgba;
using testsupport::ScissorWindow;
using testsupport::TempDir;
using Tide::AppServices;
using Tide::Color;
using Tide::Graphics;
using Tide::Rect;
using Tide::TideImage;

namespace {

constexpr int kGraphicsSize = 128;
// The same packed values serve as image bits for SetBits and as expected frame pixels, so both
// sides have to agree on the channel order.
const uint32_t kBlack = rgba(0, 0, 0, 255);
const uint32_t kRed = rgba(255, 0, 0, 255);
const uint32_t kGreen = rgba(0, 255, 0, 255);
const uint32_t kBlue = rgba(0, 0, 255, 255);
const uint32_t kWhite = rgba(255, 255, 255, 255);

// What the player sees: the framework drawing through the OpenGL pictures and batches into a
// real (offscreen) frame, read back pixel by pixel.
class GraphicsGLTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { KResource::createFileSystemArchive(); }
    void SetUp() override {
        TIDE_REQUIRE_GL(m_gl);
        testsupport::useGlPictures(kGraphicsSize, kGraphicsSize, &m_window);
        AppServices::SetImageCache(&m_images);
        m_gl.clear(0, 0, 0, 1);
    }
    // The fixture's members are destroyed only after this returns, so the context still exists
    // while the image cache is purged.
    void TearDown() override {
        glDisable(GL_SCISSOR_TEST);
        m_images.PurgeUnused(true);
        AppServices::Reset();
        Graphics::SetCurrentRenderTarget(nullptr);
        setPictureMakers(nullptr, nullptr);
    }

    // The context is declared first and so destroyed last, after the window and the image cache.
    GlTestContext m_gl{kGraphicsSize, kGraphicsSize};
    ScissorWindow m_window{kGraphicsSize};
    Tide::ImageManager m_images;
};

TEST_F(GraphicsGLTest, ANineSlicePanelKeepsItsCornersAndStretchesItsMiddle) {
    // 6 x 6: red 2 x 2 corners, green edges, a blue middle.
    std::vector<uint32_t> pixels(36);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            // Columns and rows 0, 1, 4 and 5 are the border. A pixel in both borders is a corner,
            // in one an edge, in neither part of the 2 x 2 middle.
            const bool edgeX = x < 2 || x >= 4;
            const bool edgeY = y < 2 || y >= 4;
            pixels[size_t(y * 6 + x)] = edgeX && edgeY ? kRed : (edgeX || edgeY ? kGreen : kBlue);
        }
    }
    TideImage panel;
    panel.SetBits(pixels.data(), 6, 6);
    Graphics g;
    // Linear filtering would blend neighbouring slices where the panel is stretched, and the
    // probes compare exact colours.
    g.SetLinearFilter(false);
    // The panel covers x 10 to 69 and y 20 to 49. With 2-pixel corners left unscaled, the middle
    // grows from 2 x 2 to 56 x 26, so (66, 47) is still blue while (68, 48) is already a corner.
    g.DrawImageNineSlice(Rect{10, 20, 60, 30}, &panel);
    struct Probe {
        int x, y;
        uint32_t expected;
    };
    const Probe probes[] = {
        {10, 20, kRed},   {11, 21, kRed},   {68, 21, kRed},   {11, 48, kRed},
        {68, 48, kRed}, // corners stay 2 x 2
        {13, 21, kGreen}, {40, 21, kGreen}, {66, 21, kGreen}, {11, 35, kGreen},
        {68, 35, kGreen}, {13, 23, kBlue},  {40, 35, kBlue},  {66, 47, kBlue},  // stretched middle
        {9, 20, kBlack},  {70, 35, kBlack}, {40, 19, kBlack}, {40, 50, kBlack}, // nothing outside
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(hexPixel(m_gl.pixel(p.x, p.y)), hexPixel(p.expected)) << "at " << p.x << "," << p.y;
    }
}

// A 20 x 10 image, red on the left, green on the right, drawn at (40, 40) turned about its centre
// (50, 45): a positive angle turns it counter-clockwise on screen, so at 90 degrees its right half
// points up.
TEST_F(GraphicsGLTest, RotatedImagesTurnCounterClockwiseOnScreen) {
    std::vector<uint32_t> pixels(20 * 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            pixels[size_t(y * 20 + x)] = x < 10 ? kRed : kGreen;
    TideImage image;
    image.SetBits(pixels.data(), 20, 10);
    struct Case {
        float angle;
        uint32_t above, below, left, right; // at (50, 39), (50, 51), (44, 45), (56, 45)
    };
    // Unturned, the image covers x 40 to 59 and y 40 to 49, so the points above and below it are
    // black. At 90 degrees it covers about x 45 to 55 and y 35 to 55: now those two points are hit
    // and the left and right ones miss.
    const Case cases[] = {
        {0, kBlack, kBlack, kRed, kGreen},
        {90, kGreen, kRed, kBlack, kBlack},
        {180, kBlack, kBlack, kGreen, kRed},
        {270, kRed, kGreen, kBlack, kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        // Without this the previous angle's pixels would stay: the red at (44, 45) from 0 degrees
        // would show where 90 degrees expects black.
        m_gl.clear(0, 0, 0, 1);
        Graphics g;
        g.SetLinearFilter(false);
        g.DrawImageRotatedF(&image, 40, 40, c.angle, nullptr);
        EXPECT_EQ(hexPixel(m_gl.pixel(50, 39)), hexPixel(c.above));
        EXPECT_EQ(hexPixel(m_gl.pixel(50, 51)), hexPixel(c.below));
        EXPECT_EQ(hexPixel(m_gl.pixel(44, 45)), hexPixel(c.left));
        EXPECT_EQ(hexPixel(m_gl.pixel(56, 45)), hexPixel(c.right));
    }
}

TEST_F(GraphicsGLTest, AClippedImageShowsOnlyInsideTheClip) {
    std::vector<uint32_t> pixels(32 * 32, kWhite);
    TideImage image;
    image.SetBits(pixels.data(), 32, 32);
    Graphics g;
    // The translation comes first because the clip rectangle is given in translated coordinates:
    // (4, 6) becomes (8, 10).
    g.Translate(4, 4);
    g.SetClipRect(4, 6, 10, 8); // (8, 10) to (18, 18) on screen
    // The image covers (4, 4) to (36, 36), which contains all the probes, so a black one can only
    // come from the clip. The clip's right and bottom edges are exclusive: 17 is drawn, 18 is not.
    g.DrawImage(&image, 0, 0);
    EXPECT_EQ(hexPixel(m_gl.pixel(8, 10)), hexPixel(kWhite));
    EXPECT_EQ(hexPixel(m_gl.pixel(17, 17)), hexPixel(kWhite));
    EXPECT_EQ(hexPixel(m_gl.pixel(7, 12)), hexPixel(kBlack));
    EXPECT_EQ(hexPixel(m_gl.pixel(12, 9)), hexPixel(kBlack));
    EXPECT_EQ(hexPixel(m_gl.pixel(18, 12)), hexPixel(kBlack));
    EXPECT_EQ(hexPixel(m_gl.pixel(20, 30)), hexPixel(kBlack)); // drawn image area, clipped away
}

TEST_F(GraphicsGLTest, ColourCodedTextShowsInTwoColours) {
    TempDir dir;
    testsupport::writeBitmapFont(dir, "font");
    Tide::TideFont font;
    const std::string path = dir.file("font.xml");
    // Each byte of the path becomes one wide character, which is right only for an ASCII path.
    ASSERT_TRUE(font.Open(std::wstring(path.begin(), path.end())));
    Graphics g;
    g.SetFont(&font);
    g.SetColor(Color{0, 255, 0, 255});
    // Glyphs are 3 x 8 white cells advancing 4: "ab" at x 10..17 in green, "cd" at 18..25 in red.
    EXPECT_EQ(g.DrawCodedString(L"ab^FF0000^cd", 10, 40, -1), 16);
    // The colour code takes no width, so four glyphs advance 16 in all. The glyphs start at x 10,
    // 14, 18 and 22, and the probes hit the middle column of each; 13 is the empty column after
    // the first.
    EXPECT_EQ(hexPixel(m_gl.pixel(11, 43)), hexPixel(kGreen));
    EXPECT_EQ(hexPixel(m_gl.pixel(15, 43)), hexPixel(kGreen));
    EXPECT_EQ(hexPixel(m_gl.pixel(19, 43)), hexPixel(kRed));
    EXPECT_EQ(hexPixel(m_gl.pixel(23, 43)), hexPixel(kRed));
    EXPECT_EQ(hexPixel(m_gl.pixel(13, 43)), hexPixel(kBlack)); // the gap between two glyphs
    EXPECT_EQ(hexPixel(m_gl.pixel(11, 38)), hexPixel(kBlack)); // above the line
}

} // namespace
