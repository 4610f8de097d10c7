#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/KFactories.h"
#include "engine/KGraphic.h"
#include "engine/KList.h"
#include "engine/KResource.h"
#include "engine/KText.h"
#include "engine/KTrueText.h"
#include "engine/KWindow.h"
#include "engine/gl/KGraphicGL.h"
#include "tests/support/GlTestContext.h"

#ifndef TIDE_TEST_FONT
#define TIDE_TEST_FONT ""
#endif

using testsupport::blue;
using testsupport::GlTestContext;
using testsupport::green;
using testsupport::red;
using testsupport::rgba;

namespace {

constexpr uint32_t kTextWhite = 0xFFFFFFFFu;
constexpr uint32_t kTextGreen = 0xFF00FF00u;

class KTextGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        TIDE_REQUIRE_GL(m_gl);
        // The factories make pictures and batches for the renderer a window was asked for.
        delete createKWindow(K_RENDERER_OPENGL);
        m_gl.clear(0, 0, 0, 1);
    }

    // Whether any pixel of the rectangle is lit (any channel above 100).
    bool lit(int x1, int y1, int x2, int y2) {
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) {
                uint32_t p = m_gl.pixel(x, y);
                if (red(p) > 100 || green(p) > 100 || blue(p) > 100) return true;
            }
        return false;
    }

    GlTestContext m_gl{256, 256};
};

// A 32 x 32 page: 'A' a white 8 x 8 square at (0, 0), 'B' a green one at (8, 0), the rest clear.
std::vector<uint32_t> bitmapPage() {
    std::vector<uint32_t> pixels(32 * 32, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            pixels[size_t(y * 32 + x)] = x < 8 ? kTextWhite : kTextGreen;
    return pixels;
}

} // namespace

TEST_F(KTextGLTest, BitmapFaceDrawsGlyphsWhereTheLayoutPutsThem) {
    std::vector<uint32_t> pixels = bitmapPage();
    std::unique_ptr<KGraphic> page(createKGraphic());
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->makePictureFromArray(pixels.data(), 32, 32, true, true, false));
    const KTextGlyphRecord table[] = {
        {'A', 0, 0, 7, 7, 10, 12, 0, 0, 0},
        {'B', 8, 0, 15, 7, 10, 12, 0, 0, 0},
        {' ', 20, 20, 23, 27, 4, 12, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    KText face;
    face.setCharacterTable(table);
    face.setTexture(0, page.get());

    face.drawStringFromLeft("AxB", 10, 20); // 'x' has no glyph: B follows A directly
    EXPECT_EQ(m_gl.pixel(10, 20), kTextWhite);
    EXPECT_EQ(m_gl.pixel(17, 27), kTextWhite);
    EXPECT_EQ(m_gl.pixel(20, 20), kTextGreen);
    EXPECT_EQ(m_gl.pixel(27, 27), kTextGreen);
    EXPECT_FALSE(lit(18, 20, 20, 28)); // the two pixels between the glyphs
    EXPECT_FALSE(lit(28, 20, 60, 28));
    EXPECT_FALSE(lit(10, 28, 30, 40));

    // A 15-pixel box holds one glyph a line: B goes 12 pixels further down.
    m_gl.clear(0, 0, 0, 1);
    face.drawTextBlock("A B", 100, 115, 50, K_TEXT_LEFT);
    EXPECT_EQ(m_gl.pixel(100, 50), kTextWhite);
    EXPECT_EQ(m_gl.pixel(100, 62), kTextGreen);
    EXPECT_EQ(m_gl.pixel(107, 69), kTextGreen);
    EXPECT_FALSE(lit(108, 50, 130, 62));

    // Right-aligned drawing ends at x; the colour tints every glyph.
    m_gl.clear(0, 0, 0, 1);
    face.setColor(1, 0, 0, 1);
    face.drawStringFromRight("AB", 200, 100);
    EXPECT_EQ(m_gl.pixel(180, 100), rgba(255, 0, 0, 255));
    EXPECT_EQ(m_gl.pixel(190, 107), rgba(0, 0, 0, 255)); // green times red is black
    EXPECT_FALSE(lit(170, 100, 180, 108));
}

TEST_F(KTextGLTest, BitmapFaceCaretCallbackRunsBetweenTheGlyphsItSurrounds) {
    std::vector<uint32_t> pixels = bitmapPage();
    std::unique_ptr<KGraphic> page(createKGraphic());
    ASSERT_TRUE(page->makePictureFromArray(pixels.data(), 32, 32, true, true, false));
    const KTextGlyphRecord table[] = {{'A', 0, 0, 7, 7, 10, 12, 0, 0, 0},
                                      {'B', 8, 0, 15, 7, 10, 12, 0, 0, 0},
                                      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
    KText face;
    face.setCharacterTable(table);
    face.setTexture(0, page.get());
    struct Seen {
        GlTestContext* gl;
        std::vector<bool> bLit;
    } seen{&m_gl, {}};
    // At each phase, whether the caret character (B, at x 40) is on screen yet.
    auto caret = [](KTextFace*, void* user, int, float, float, float, float) {
        Seen* s = static_cast<Seen*>(user);
        s->bLit.push_back(green(s->gl->pixel(42, 12)) > 200);
    };
    face.drawTextBlockWithCaret("AB", 30, 10, 100, 40, K_TEXT_LEFT, 0, 0, 0, 1, caret, &seen);
    EXPECT_EQ(seen.bLit, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(m_gl.pixel(32, 12), kTextWhite);
}

// A face draws what its glyphs are when it draws, however they were before: a new table, page
// spacing, page offset, page picture or kerning switch after glyphs were drawn.
TEST_F(KTextGLTest, BitmapFaceDrawsItsGlyphsAsTheyAreAfterEveryChange) {
    std::vector<uint32_t> pixels = bitmapPage();
    std::vector<uint32_t> greenPixels(32 * 32, kTextGreen);
    std::unique_ptr<KGraphic> page(createKGraphic()), greenPage(createKGraphic());
    ASSERT_TRUE(page && greenPage);
    ASSERT_TRUE(page->makePictureFromArray(pixels.data(), 32, 32, true, true, false));
    ASSERT_TRUE(greenPage->makePictureFromArray(greenPixels.data(), 32, 32, true, true, false));
    const KTextGlyphRecord first[] = {
        {'A', 0, 0, 7, 7, 10, 12, 0, 0, 0},
        {'B', 8, 0, 15, 7, 10, 12, 0, -4, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    // A is drawn from B's square, wider; B is missing.
    const KTextGlyphRecord second[] = {
        {'A', 8, 0, 15, 7, 14, 12, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    KText::setKerning(false);
    KText face;
    face.setCharacterTable(first);
    face.setTexture(0, page.get());
    auto draw = [&](const char* text) {
        m_gl.clear(0, 0, 0, 1);
        face.drawStringFromLeft(text, 10, 20);
    };

    draw("AB");
    EXPECT_EQ(m_gl.pixel(10, 20), kTextWhite);
    EXPECT_EQ(m_gl.pixel(20, 20), kTextGreen);

    face.setCharacterTable(second);
    draw("AB");
    EXPECT_EQ(m_gl.pixel(10, 20), kTextGreen);
    EXPECT_EQ(m_gl.pixel(17, 27), kTextGreen);
    EXPECT_FALSE(lit(18, 20, 60, 28)); // no B

    face.setCharacterTable(first);
    face.setPageSpacing(0, 6);
    draw("AB");
    EXPECT_EQ(m_gl.pixel(10, 20), kTextWhite);
    EXPECT_FALSE(lit(18, 20, 26, 28));
    EXPECT_EQ(m_gl.pixel(26, 20), kTextGreen);

    face.setPageYOffset(0, 5);
    draw("AB");
    EXPECT_FALSE(lit(0, 0, 256, 25));
    EXPECT_EQ(m_gl.pixel(10, 25), kTextWhite);
    EXPECT_EQ(m_gl.pixel(26, 32), kTextGreen);

    // With the switch on, B moves 4 pixels left to its kerning.
    KText::setKerning(true);
    draw("AB");
    EXPECT_EQ(m_gl.pixel(22, 25), kTextGreen);
    EXPECT_FALSE(lit(30, 25, 60, 33));
    KText::setKerning(false);

    face.setTexture(0, greenPage.get());
    draw("AB");
    EXPECT_EQ(m_gl.pixel(10, 25), kTextGreen);
    EXPECT_EQ(m_gl.pixel(26, 25), kTextGreen);
    EXPECT_FALSE(lit(18, 25, 26, 33));
}

TEST_F(KTextGLTest, TrueTypeFaceRendersGlyphPagesAndDrawsFromThem) {
    const std::string font = TIDE_TEST_FONT;
    if (font.empty() || !std::ifstream(font).good()) GTEST_SKIP() << "DejaVuSans.ttf not installed";
    KResource::createFileSystemArchive();
    KTrueText face(font.c_str());
    ASSERT_TRUE(face.setHeightPix(32));
    ASSERT_GE(face.getPageCount(), 1);

    const int x = 40, y = 60;
    const int advance = int(face.getCharWidth('H', 0));
    face.drawStringFromLeft("H", x, y);
    // The H stands inside its advance and the line's height, and nowhere else.
    EXPECT_TRUE(lit(x, y, x + advance, y + face.getHeight()));
    EXPECT_FALSE(lit(0, 0, 256, y));
    EXPECT_FALSE(lit(x + advance + 2, 0, 256, 256));
    EXPECT_FALSE(lit(0, y + face.getHeight(), 256, 256));
    EXPECT_FALSE(lit(0, 0, x - 2, 256));

    // Its two stems: lit columns left and right with a dark gap between them at mid-height.
    const int mid = y + face.getHeight() / 2;
    int firstLit = -1, lastLit = -1;
    for (int px = x; px < x + advance; ++px) {
        if (green(m_gl.pixel(px, mid)) <= 128) continue;
        if (firstLit < 0) firstLit = px;
        lastLit = px;
    }
    int gaps = 0;
    for (int px = firstLit; px >= 0 && px < lastLit; ++px)
        gaps += green(m_gl.pixel(px, mid)) <= 128;
    EXPECT_GE(firstLit, x);
    EXPECT_GT(lastLit, firstLit + 8);
    EXPECT_GT(gaps, 3);

    // The pages' textures rebuilt from their arrays (as after a lost device) still hold the glyphs.
    for (KGraphicGL* p = KList<KGraphicGL>::instance().head(); p; p = KList<KGraphicGL>::next(p))
        p->reloadFromArray();
    m_gl.clear(0, 0, 0, 1);
    face.setColor(0, 0, 1, 1);
    face.drawStringFromLeft("H", x, y);
    EXPECT_TRUE(lit(x, y, x + advance, y + face.getHeight()));
    EXPECT_EQ(red(m_gl.pixel(firstLit, mid)), 0);
    EXPECT_GT(blue(m_gl.pixel(firstLit, mid)), 128);
}

TEST_F(KTextGLTest, TrueTypeBlockWrapsWordsOntoLines) {
    const std::string font = TIDE_TEST_FONT;
    if (font.empty() || !std::ifstream(font).good()) GTEST_SKIP() << "DejaVuSans.ttf not installed";
    KResource::createFileSystemArchive();
    KTrueText face(font.c_str());
    face.setHeightPix(20);
    const int line = face.getHeight();
    const int wordWidth = int(face.getStringWidth("III", 0, 1, -1));
    // Two words in a box only one word wide: the second lands on the second line.
    face.drawTextBlock("III III", 10, 10 + wordWidth + 4, 10, K_TEXT_LEFT);
    EXPECT_TRUE(lit(10, 10, 10 + wordWidth + 2, 10 + line));
    EXPECT_TRUE(lit(10, 10 + line, 10 + wordWidth + 2, 10 + 2 * line));
    EXPECT_FALSE(lit(10 + wordWidth + 6, 0, 256, 256));
    EXPECT_FALSE(lit(0, 10 + 2 * line + 2, 256, 256));
}
