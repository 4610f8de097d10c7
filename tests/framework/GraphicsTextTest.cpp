/*
 * Checks how Graphics draws, measures and wraps text, using a small bitmap font that is written to
 * a temporary directory and opened anew for each test. A drawing call ends as colour and glyph
 * blits in DrawLog, and a helper of the fixture boils these down to short strings that the tests
 * compare along with the returned width or height. The image cache and the application size are
 * shared through AppServices, so they are installed before the font is opened and withdrawn after
 * the test.
 */
#include "engine/KResource.h"
#include "framework/AppServices.h"
#include "framework/Graphics.h"
#include "framework/ImageManager.h"
#include "framework/TideFont.h"
#include "tests/support/BitmapFontFixture.h"
#include "tests/support/RecordingBackEnd.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::DrawLog;
using testsupport::RecordingBackEnd;
using testsupport::RecordingWindow;
using testsupport::TempDir;
using testsupport::wide;
using testsupport::writeBitmapFont;
using Tide::AppServices;
using Tide::Color;
using Tide::Graphics;
using Tide::ImageManager;
using Tide::Rect;
using Tide::TideFont;
using TextLines = std::vector<std::string>;

namespace {

// The glyphs of the fixture font are 4 pixels apart; each drawn glyph shows in the log as a
// queued blit and each colour change as the page's blit colour.
class GraphicsTextTest : public ::testing::Test {
protected:
    // Runs once for the suite, ahead of the first SetUp, so the archive exists before any font
    // file is opened.
    static void SetUpTestSuite() { KResource::createFileSystemArchive(); }
    void SetUp() override {
        AppServices::SetSize(800, 600);
        AppServices::SetImageCache(&images);
        writeBitmapFont(dir, "font");
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use the font and its face without checking them again.
        ASSERT_TRUE(font.Open(wide(dir.file("font.xml"))));
        ASSERT_NE(font.GetTextFace(), nullptr);
    }
    void TearDown() override {
        // AppServices was given the address of a member, so it must drop it before the fixture is
        // destroyed.
        AppServices::Reset();
        Graphics::SetCurrentRenderTarget(nullptr);
    }
    // Blit colours and glyph positions (x, y) in drawing order.
    static TextLines drawn() {
        TextLines out;
        for (const std::string& line : DrawLog::only({"setBlitColor", "blitAlphaRectZoom"})) {
            if (line.find("setBlitColor") != std::string::npos) {
                // Only the arguments are kept, because the picture's name in front of them does
                // not matter to these tests.
                out.push_back(line.substr(line.find('(')));
            } else {
                // blitAlphaRectZoom(sx1,sy1,sx2,sy2,dx,dy,...): keep the source left and (dx, dy).
                std::vector<std::string> fields;
                std::string field;
                // The closing bracket ends a field just as a comma does; without that the last
                // argument would be lost.
                for (char c : line.substr(line.find('(') + 1)) {
                    if (c == ',' || c == ')') {
                        fields.push_back(field);
                        field.clear();
                    } else {
                        field += c;
                    }
                }
                // The source left tells the letters apart: 0, 4, 8 and 12 are a, b, c and d, and
                // 16 is the caret.
                out.push_back("glyph " + fields[0] + " at " + fields[4] + "," + fields[5]);
            }
        }
        return out;
    }

    // Members are destroyed in reverse order, so the font goes first, while the cache and the back
    // end it was opened with still exist.
    RecordingBackEnd backEnd;
    ImageManager images;
    TempDir dir;
    TideFont font;
};

TEST_F(GraphicsTextTest, AColourCodeSplitsTheTextIntoTwoRuns) {
    Graphics g;
    g.SetFont(&font);
    g.SetTextColorCodes(true);
    g.SetColor(Color{0, 0, 255, 255});
    DrawLog::clear();
    // Four glyphs of 4 pixels make 16: the code between the carets takes no room, so c follows b
    // directly at x 18.
    EXPECT_EQ(g.DrawCodedStringEx(L"ab^FF0000^cd", 10, 20, -1, -1, true, 0, -1, -1), 16);
    EXPECT_EQ(drawn(), (TextLines{"(0,0,1,1)", "glyph 0 at 10,20", "glyph 4 at 14,20", "(1,0,0,1)",
                                  "glyph 8 at 18,20", "glyph 12 at 22,20"}));
    EXPECT_EQ(g.GetColor(), (Color{255, 0, 0, 255})); // the last code's colour stays
}

TEST_F(GraphicsTextTest, CodedTextCases) {
    struct Case {
        const char* what;
        const wchar_t* text;
        bool codes;
        // The width returned by the call, 4 for each glyph drawn. Characters the font has no glyph
        // for, such as the F and 0 of a code that is not interpreted, add nothing.
        int width;
        TextLines drawn;
    };
    // With codes on, a colour takes six digits and a closing caret. Bad digits are replaced one by
    // one, so zzFFzz is read as 00FF00 and gives green. The old colour is the blue that was set
    // before the call. In "ab^FF00" too little follows the caret for a code, so the rest is
    // dropped and the width stays at 8.
    const Case cases[] = {
        {"codes off: drawn as plain characters",
         L"ab^FF0000^cd",
         false,
         24,
         {"(0,0,1,1)", "glyph 0 at 0,0", "glyph 4 at 4,0", "glyph 16 at 8,0", "glyph 16 at 12,0",
          "glyph 8 at 16,0", "glyph 12 at 20,0"}},
        {"doubled caret is one caret",
         L"a^^b",
         true,
         12,
         {"(0,0,1,1)", "glyph 0 at 0,0", "glyph 16 at 4,0", "glyph 4 at 8,0"}},
        {"old colour comes back",
         L"a^00FF00^b^oldclr^c",
         true,
         12,
         {"(0,0,1,1)", "glyph 0 at 0,0", "(0,1,0,1)", "glyph 4 at 4,0", "(0,0,1,1)", "glyph 8 at 8,0"}},
        {"other o-codes are black",
         L"a^00FF00^b^orange^c",
         true,
         12,
         {"(0,0,1,1)", "glyph 0 at 0,0", "(0,1,0,1)", "glyph 4 at 4,0", "(0,0,0,1)", "glyph 8 at 8,0"}},
        {"bad digits count as 0",
         L"a^zzFFzz^b",
         true,
         8,
         {"(0,0,1,1)", "glyph 0 at 0,0", "(0,1,0,1)", "glyph 4 at 4,0"}},
        {"a caret too near the end ends the text",
         L"ab^FF00",
         true,
         8,
         {"(0,0,1,1)", "glyph 0 at 0,0", "glyph 4 at 4,0"}},
    };
    for (const Case& c : cases) {
        // A code leaves its colour set in the context, so each case needs a new one to start from
        // blue.
        Graphics g;
        g.SetFont(&font);
        g.SetTextColorCodes(c.codes);
        g.SetColor(Color{0, 0, 255, 255});
        DrawLog::clear();
        EXPECT_EQ(g.DrawCodedStringEx(c.text, 0, 0, -1, -1, true, 0, -1, -1), c.width) << c.what;
        EXPECT_EQ(drawn(), c.drawn) << c.what;
    }
}

TEST_F(GraphicsTextTest, DrawCodedStringForcesCodesForOneCall) {
    Graphics g;
    g.SetFont(&font);
    g.SetColor(Color{0, 0, 255, 255});
    // The width shows that the codes were read: with codes off, as they are in a new context, the
    // same text is 24 wide because both carets are drawn.
    EXPECT_EQ(g.DrawCodedString(L"ab^FF0000^cd", 0, 0, -1), 16);
    EXPECT_FALSE(g.GetTextColorCodes());
}

TEST_F(GraphicsTextTest, RangesJustificationAndMeasuring) {
    Graphics g;
    g.SetFont(&font);
    g.SetTextColorCodes(true);
    g.Translate(100, 50);
    DrawLog::clear();
    // Measuring draws nothing and leaves the colour alone.
    EXPECT_EQ(g.DrawCodedStringEx(L"ab^FF0000^cd", 0, 0, -1, -1, false, 0, -1, -1), 16);
    EXPECT_TRUE(drawn().empty());
    EXPECT_EQ(g.GetColor(), (Color{0, 0, 0, 255}));
    // "bc" centred in 20 pixels: (20 - 8) / 2 = 6 to the right, plus the translation.
    EXPECT_EQ(g.DrawCodedStringEx(L"abcd", 0, 0, 20, 0, true, 1, 2, -1), 8);
    EXPECT_EQ(drawn(), (TextLines{"(0,0,0,1)", "glyph 4 at 106,50", "glyph 8 at 110,50"}));
    DrawLog::clear();
    // A length past the end is cut to the text, so all four letters count. Justification 1 puts
    // them at the right: 20 - 16 = 4, plus the translation of 100. Entry 0 of the list is the
    // colour, so the first glyph is entry 1.
    EXPECT_EQ(g.DrawCodedStringEx(L"abcd", 0, 0, 20, 1, true, 0, 99, -1), 16);
    EXPECT_EQ(drawn().at(1), "glyph 0 at 104,50");
}

TEST_F(GraphicsTextTest, WithoutAFontNothingIsDrawn) {
    Graphics g;
    DrawLog::clear();
    g.DrawString(L"ab", 0, 0);
    g.DrawStringClipped(L"ab", 0, 0);
    EXPECT_EQ(g.DrawCodedStringEx(L"ab", 0, 0, -1, -1, true, 0, -1, -1), 0);
    EXPECT_EQ(g.DrawTextBlock(L"ab", 0, 0, 100, -1, -1, true), 0);
    EXPECT_EQ(g.DrawCodedTextWrapped(Rect{0, 0, 100, 100}, L"ab", -1, -1, true), 0);
    // A font object that was never opened has to behave like no font at all, which is a separate
    // case from the null font above.
    TideFont unopened;
    g.SetFont(&unopened);
    g.DrawString(L"ab", 0, 0);
    EXPECT_EQ(g.DrawCodedString(L"ab", 0, 0, -1), 0);
    g.SetFont(&font);
    g.DrawString(L"", 0, 0);
    g.DrawString(L"QQ", 0, 0); // no glyph: width 0
    EXPECT_TRUE(drawn().empty());
}

TEST_F(GraphicsTextTest, StringsDrawAtTheTranslatedPosition) {
    Graphics g;
    g.SetFont(&font);
    g.SetColor(Color{255, 255, 255, 128});
    // The half pixel is kept in the glyph positions and not rounded away; the alpha of 128 appears
    // as 128 / 255 = 0.501961.
    g.TranslateF(0.5f, 2);
    DrawLog::clear();
    g.DrawString(L"ab", 10, 20);
    EXPECT_EQ(drawn(), (TextLines{"(1,1,1,0.501961)", "glyph 0 at 10.5,22", "glyph 4 at 14.5,22"}));
}

// Lines of DrawCodedTextWrapped start at ascent - leading = 19 below the top and are a line
// spacing of 30 apart (the declared height); its height is descent + the last line's offset.
TEST_F(GraphicsTextTest, WrappedCodedTextBreaksLines) {
    struct Case {
        const char* what;
        const wchar_t* text;
        int width;
        int height;
        TextLines drawn; // glyph positions only
    };
    // The heights show a descent of 5: one line gives 5 + 19 = 24, two give 54 and three 84. In a
    // box 10 wide, two glyphs take 8 and a third would need 12, so the line breaks after two. A
    // glyph wider than the box is still placed, or the layout would never move on. The space at a
    // break is dropped, so c starts its line at x 0.
    const Case cases[] = {
        {"one line", L"ab", 100, 24, {"glyph 0 at 0,19", "glyph 4 at 4,19"}},
        {"a word wider than the box breaks inside",
         L"abcd",
         10,
         54,
         {"glyph 0 at 0,19", "glyph 4 at 4,19", "glyph 8 at 0,49", "glyph 12 at 4,49"}},
        {"at least one character a line",
         L"abc",
         2,
         84,
         {"glyph 0 at 0,19", "glyph 4 at 0,49", "glyph 8 at 0,79"}},
        {"breaks at the last space",
         L"ab cd",
         14,
         54,
         {"glyph 0 at 0,19", "glyph 4 at 4,19", "glyph 8 at 0,49", "glyph 12 at 4,49"}},
        {"a line feed always breaks", L"a\nb", 100, 54, {"glyph 0 at 0,19", "glyph 4 at 0,49"}},
        {"a final line feed adds a line", L"a\n", 100, 54, {"glyph 0 at 0,19"}},
    };
    for (const Case& c : cases) {
        Graphics g;
        g.SetFont(&font);
        DrawLog::clear();
        EXPECT_EQ(g.DrawCodedTextWrapped(Rect{0, 0, c.width, 500}, c.text, -1, -1, true), c.height) << c.what;
        TextLines glyphs;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix and lets the colour lines go.
        for (const std::string& line : drawn())
            if (line.rfind("glyph", 0) == 0) glyphs.push_back(line);
        EXPECT_EQ(glyphs, c.drawn) << c.what;
    }
}

TEST_F(GraphicsTextTest, WrappedLinesBelowTheClipAreLaidOutButNotDrawn) {
    Graphics g;
    g.SetFont(&font);
    g.SetClipRect(0, 0, 800, 40);
    DrawLog::clear();
    // Lines at 19, 49, 79 and 109: the ones broken at a space show only while their top is
    // above the clip bottom plus one line spacing (70); the last line is always drawn.
    EXPECT_EQ(g.DrawCodedTextWrapped(Rect{0, 0, 10, 500}, L"ab ab ab ab", -1, -1, true), 114);
    TextLines rows;
    // Each row begins with an a, which is glyph 0, so one entry stands for one drawn row.
    for (const std::string& line : drawn())
        if (line.rfind("glyph 0", 0) == 0) rows.push_back(line);
    EXPECT_EQ(rows, (TextLines{"glyph 0 at 0,19", "glyph 0 at 0,49", "glyph 0 at 0,109"}));
}

TEST_F(GraphicsTextTest, WrappedTextKeepsItsStartingColour) {
    Graphics g;
    g.SetFont(&font);
    g.SetTextColorCodes(true);
    g.SetColor(Color{0, 0, 255, 255});
    DrawLog::clear();
    g.DrawCodedTextWrapped(Rect{0, 0, 100, 100}, L"a^FF0000^b", -1, -1, true);
    EXPECT_EQ(drawn(), (TextLines{"(0,0,1,1)", "glyph 0 at 0,19", "(1,0,0,1)", "glyph 4 at 4,19"}));
    // This differs from DrawCodedStringEx, which leaves the colour of the last code set; here it
    // lasts only to the end of the block.
    EXPECT_EQ(g.GetColor(), (Color{0, 0, 255, 255}));
}

TEST_F(GraphicsTextTest, TextBlocksAddTheAscentToTheFaceHeight) {
    Graphics g;
    g.SetFont(&font);
    KTextFace* face = font.GetTextFace();
    const float spacing = face->getLineSpacing();
    // A spacing of 7 is passed so that there is something to put back. The face belongs to the
    // font, so a spacing left behind would alter whatever is laid out with that font next.
    EXPECT_EQ(g.GetTextBlockHeight(L"ab", 100, 7, -1),
              face->getTextBlockHeight("ab", 0, 100, 0, 0, 0, -1) + 22);
    EXPECT_EQ(face->getLineSpacing(), spacing); // restored
    DrawLog::clear();
    g.DrawTextBlock(L"ab", 5, 6, 100, -1, -1, true);
    EXPECT_EQ(drawn().size(), 3u); // colour and two glyphs
}

} // namespace
