/*
 * Exercises the single-line Text object: its fonts and fallbacks, auto-fit by width, string table
 * lookup, colours, pixel snapping and the way it is placed and drawn. Tests make a text in a test
 * scene, set its box and style, call ComputeScreenRect and then Draw, and read the result from the
 * draw log, whose lines are parsed back into numbers. Error cases are read from the recorded
 * message boxes or the captured log. Pixel snap and outline display have class-wide settings, so
 * the fixture puts them back after a test.
 */
#include "framework/Text.h"

#include "framework/Graphics.h"
#include "framework/StringManager.h"
#include "framework/TideImage.h"
#include "tests/support/BitmapFontFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingBackEnd.h"
#include "tests/support/SpriteResources.h"
#include "tests/support/TestObjScene.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <cstdlib>
#include <string>
#include <vector>

using testsupport::DrawLog;
using testsupport::RecordingGraphic;
using testsupport::RecordingWindow;
using testsupport::SpriteResources;
using testsupport::TestObjScene;
using Tide::AppServices;
using Tide::Text;

namespace {

// Numbers between the parentheses of a log line.
std::vector<double> args(const std::string& line) {
    // For "W.setWorldMatrix(1,0,0,1,100,-50)" the result is the six numbers 1, 0, 0, 1, 100, -50.
    // The line must hold an opening bracket, since parsing starts right after the first one.
    std::vector<double> out;
    const char* p = line.c_str() + line.find('(') + 1;
    while (*p != '\0' && *p != ')') {
        char* end = nullptr;
        out.push_back(std::strtod(p, &end));
        // strtod leaves end at p when it finds no number. Without this exit p would stay where it
        // is and the loop would not finish; the 0 already stored remains as the last entry.
        if (end == p) break;
        p = *end == ',' ? end + 1 : end;
    }
    return out;
}

// The scene is declared after the resources and the window, so it is destroyed first, while the
// font it points to still exists.
class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(res.parsed);
        AppServices::SetSize(800, 600);
        AppServices::SetWindow(&window);
        ASSERT_TRUE(res.sceneFontOpen);
        scene.defaultFont = &res.sceneFont;
    }
    void TearDown() override {
        // The window is a member of the fixture, so the global pointer to it is cleared before it
        // goes away. The two settings after it are static and would otherwise leak into the next
        // test.
        AppServices::SetWindow(nullptr);
        Text::SetPixelSnapDefault(true);
        Text::SetShowOutlines(false);
    }

    // A GUI text (scale 1) ready for sizes; `text` set.
    template <class T = Text> T* MakeText(const std::wstring& text) {
        auto* t = scene.Make<T>();
        // Adding to render comes first because setting a font or size before it raises a warning
        // box, which would upset the tests that count boxes.
        t->AddToRender(1);
        t->SetText(text);
        return t;
    }

    // First glyph's x of each face draw, in font pixels.
    static std::vector<double> glyphXs() {
        std::vector<double> out;
        // The fifth argument of a glyph draw is its x relative to the frame's origin, so one entry
        // comes back per glyph, in drawing order.
        for (const std::string& line : DrawLog::only("blitAlphaRectZoom"))
            out.push_back(args(line)[4]);
        return out;
    }

    SpriteResources res;
    RecordingWindow window;
    TestObjScene scene;
};

TEST_F(TextTest, StartsWithTheScenesFontAndItsSize) {
    Text* t = scene.Make<Text>();
    EXPECT_EQ(t->mTypeTag, L"Text");
    EXPECT_EQ(t->GetFont(), &res.sceneFont);
    EXPECT_EQ(t->GetBaseSize(), 12.0f);
    EXPECT_EQ(t->GetFontSize(), 12.0f);
    EXPECT_EQ(t->GetOutlineFont(), nullptr);
    EXPECT_TRUE(t->GetPixelSnap());
    EXPECT_EQ(t->GetOutlineColor(), (Tide::Color{0, 0, 0, 255}));
}

TEST_F(TextTest, AutoFitHalvesTheSizeForATextTwiceTheBoxWidth) {
    Text* t = MakeText(L"abcdabcd");
    t->SetFontSize(20.0f);
    // The measured width is in font pixels at the font's own size of 12, so it is scaled to size
    // 20. Eight characters of 4 pixels make 32, which gives 53.33 on screen.
    const float width = t->GetTextWidth() * 20.0f / 12.0f;
    ASSERT_GT(width, 0.0f);
    // The box is half of that, 26.67. At size 10 the text needs 32 * 10 / 12 = 26.67 and fits,
    // while 10.5 would need 28. The extra 0.001 keeps rounding from rejecting the exact fit.
    t->SetSize(width / 2.0f + 0.001f, 30.0f);
    t->SetAutoFit(true);
    EXPECT_EQ(t->GetFontSize(), 10.0f); // 20 steps of 0.5
    EXPECT_EQ(t->GetBaseSize(), 20.0f); // the fit's own sizes never become the owner's
    EXPECT_FALSE(t->IsFitting());
    // A wider box refits from the owner's size.
    t->SetSize(width, 30.0f);
    EXPECT_EQ(t->GetFontSize(), 20.0f);
    // So does a longer text.
    t->SetText(L"abcdabcdabcdabcd");
    // Sixteen characters are 64 font pixels wide, and 64 * 10 / 12 = 53.33 just fills the box, so
    // the fit ends at 10 again.
    EXPECT_EQ(t->GetFontSize(), 10.0f);
}

TEST_F(TextTest, TextThatCannotFitStopsAtTheSmallestSize) {
    Text* t = MakeText(L"abcdabcd");
    t->SetFontSize(20.0f);
    t->SetSize(0.1f, 30.0f);
    t->SetAutoFit(true);
    // No size fits a box 0.1 wide, so the search ends at its lower limit of 2 instead of going on
    // towards zero.
    EXPECT_EQ(t->GetFontSize(), 2.0f);
    EXPECT_EQ(t->GetBaseSize(), 20.0f);
}

TEST_F(TextTest, SizesFollowTheGroupsScale) {
    scene.guiView.scaleX = 2.0f;
    scene.guiView.scaleY = 1.5f;
    Text* t = MakeText(L"ab");
    t->SetFontSize(24.0f);
    // The vertical scale is the one that counts: 24 * 1.5 / 12 gives 3, where the horizontal scale
    // would have given 4.
    EXPECT_EQ(t->GetFontScale(), 24.0f * 1.5f / 12.0f);
}

TEST_F(TextTest, SizeBeforeAddToRenderWarns) {
    // Made straight from the scene, because MakeText would already have added it to render.
    Text* t = scene.Make<Text>();
    t->SetFontSize(14.0f);
    ASSERT_EQ(res.boxes.boxes.size(), 1u);
    EXPECT_EQ(res.boxes.boxes[0].caption, "Warning");
    EXPECT_EQ(res.boxes.boxes[0].text, "Text::SetFont or Text::SetFontSize called before add to render");
    // The warning does not stop the call: the new size is still stored.
    EXPECT_EQ(t->GetFontSize(), 14.0f);
}

TEST_F(TextTest, FontsComeFromTheResources) {
    Text* t = MakeText(L"ab");
    t->SetFont(L"mainfont", -1.0f);
    ASSERT_NE(t->GetFont(), nullptr);
    EXPECT_NE(t->GetFont(), &res.sceneFont);
    EXPECT_EQ(t->GetFontId(), L"mainfont");
    EXPECT_EQ(t->GetFontSize(), 12.0f); // a negative size takes the font's own
    t->SetOutlineFont(std::string("outlinefont"));
    ASSERT_NE(t->GetOutlineFont(), nullptr);
    EXPECT_NE(t->GetOutlineFont(), t->GetFont());
    EXPECT_TRUE(res.boxes.boxes.empty());
}

TEST_F(TextTest, MissingFontsShowTheBoxAndFallBack) {
    Text* t = MakeText(L"ab");
    t->SetFont(std::string("nope"), 16.0f);
    t->SetOutlineFont(L"gone");
    ASSERT_EQ(res.boxes.boxes.size(), 2u);
    EXPECT_EQ(res.boxes.boxes[0].caption, "Error");
    EXPECT_EQ(res.boxes.boxes[0].text, "font [nope] not exists");
    EXPECT_EQ(res.boxes.boxes[1].text, "font [gone] not exists");
    EXPECT_EQ(t->GetFont(), &res.sceneFont);
    // Only the font is replaced by the fallback; the size asked for is kept. A missing outline
    // font has no fallback and simply leaves the text without an outline.
    EXPECT_EQ(t->GetFontSize(), 16.0f);
    EXPECT_EQ(t->GetOutlineFont(), nullptr);
    // It still draws, with the scene's font.
    Tide::Graphics g;
    t->ComputeScreenRect();
    DrawLog::clear();
    t->Draw(g);
    EXPECT_EQ(glyphXs().size(), 2u);
}

TEST_F(TextTest, TextIdsComeFromTheStringTable) {
    res.dir.write("strings.xml", "<?xml version=\"1.0\"?>\n<Stringlist lang=\"en\">\n"
                                 "  <Text id=\"TT_DOOR\">abcd</Text>\n</Stringlist>\n");
    Tide::StringManager table(res.wide("strings.xml"), L"en");
    AppServices::SetStringManager(&table);
    Text* t = MakeText(L"");
    t->SetFontSize(12.0f);
    t->SetTextId(L"TT_DOOR");
    EXPECT_EQ(t->GetText(), L"abcd");
    EXPECT_EQ(t->GetTextId(), L"TT_DOOR");
    EXPECT_EQ(t->GetTextWidth(), 16.0f);
    t->SetTextId(L"TT_NONE");
    // An unknown id clears the text instead of leaving the previous string in place, and the box
    // carries the id as its caption.
    EXPECT_TRUE(t->GetText().empty());
    ASSERT_EQ(res.boxes.boxes.size(), 1u);
    EXPECT_EQ(res.boxes.boxes[0].caption, "TT_NONE");
    EXPECT_EQ(res.boxes.boxes[0].text, "no string!!!");
    // The table is a local variable, so the global pointer to it must not outlive this function.
    // Clearing it also sets up the next case, where a missing table is reported in the log rather
    // than in a box.
    AppServices::SetStringManager(nullptr);

    testsupport::LogCapture log;
    t->SetTextId(L"TT_DOOR");
    EXPECT_TRUE(t->GetText().empty());
    EXPECT_TRUE(log.contains("Tide::Text::SetTextId : ERROR : No string table for key [TT_DOOR]."));
}

TEST_F(TextTest, BrightnessDarkensTheOutlineOnly) {
    Text* t = MakeText(L"ab");
    t->SetColor(200, 100, 50, 255);
    t->SetBrightness(0.5f);
    EXPECT_EQ(t->GetOutlineColor(), (Tide::Color{0, 0, 0, 255})); // black stays black
    EXPECT_EQ(t->GetColor(), (Tide::Color{200, 100, 50, 255}));
    t->SetOutlineColor(201, 100, 51, 128);
    t->SetBrightness(0.5f);
    // Halves are cut off, not rounded: 201 gives 100 and 51 gives 25. The alpha of 128 is left as
    // it is.
    EXPECT_EQ(t->GetOutlineColor(), (Tide::Color{100, 50, 25, 128}));
    t->SetBrightness(1.0f);
    // Brightness is applied to the colour that was set, not to the darkened result, so going back
    // to 1 restores 201 exactly.
    EXPECT_EQ(t->GetOutlineColor(), (Tide::Color{201, 100, 51, 128}));
}

TEST_F(TextTest, PixelSnapWhileStandingStillUnlessMadeWithoutIt) {
    Text* still = MakeText(L"ab");
    // The first update after a move sees a changed position and turns snapping off. The second
    // sees no change and turns it on again.
    still->SetPosition(10.0f, 10.0f);
    still->UpdateActions(1.0f);
    EXPECT_FALSE(still->GetPixelSnap()); // moved since the last update
    still->UpdateActions(1.0f);
    EXPECT_TRUE(still->GetPixelSnap());

    // The default is taken when a text is made, so it has to be changed before the next MakeText.
    Text::SetPixelSnapDefault(false);
    Text* moving = MakeText(L"ab");
    EXPECT_FALSE(moving->GetPixelSnap());
    moving->UpdateActions(1.0f);
    moving->UpdateActions(1.0f);
    // Two updates without a move would turn snapping on for an ordinary text, but not for one made
    // while the default was off.
    EXPECT_FALSE(moving->GetPixelSnap());
}

struct AlignCase {
    const char* name;
    int alignment;
    double firstX; // font pixels from the box centre
};

// A 40-wide box at font scale 1 and the 8-pixel text "ab": the box's left edge is at -20.
const AlignCase kAlignCases[] = {
    {"Left", 0, -20.0},
    {"Centre", 1, -4.0},
    {"Right", 2, 12.0},
};

// Joins the shared fixture with a table row, so each alignment runs as a test of its own.
class TextAlignTable : public TextTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignTable, PlacesTheLineInTheBox) {
    Text* t = MakeText(L"ab");
    t->SetFontSize(12.0f);
    ASSERT_EQ(t->GetTextWidth(), 8.0f);
    // The centre is put on a half pixel so that snapping shows: 100.5 must come out as 100 in the
    // matrix.
    t->Place(0, 100.5f, 50.0f, 40.0f, 20.0f);
    t->SetAlignment(GetParam().alignment);
    Tide::Graphics g;
    t->ComputeScreenRect();
    DrawLog::clear();
    t->Draw(g);
    const std::vector<double> xs = glyphXs();
    ASSERT_EQ(xs.size(), 2u);
    // Centred, the 8-pixel line starts at -8 / 2 = -4. Aligned right, it ends at the box edge of
    // 20 and so starts at 20 - 8 = 12.
    EXPECT_DOUBLE_EQ(xs[0], GetParam().firstX);
    EXPECT_DOUBLE_EQ(xs[1], GetParam().firstX + 4.0);
    // The frame's origin is the object's centre on screen, y counted upwards; snapped to whole
    // pixels while the text stands still.
    const std::vector<std::string> matrices = DrawLog::only("setWorldMatrix");
    ASSERT_FALSE(matrices.empty());
    EXPECT_EQ(matrices.back(), "W.setWorldMatrix(1,0,0,1,100,-50)");
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Text, TextAlignTable, ::testing::ValuesIn(kAlignCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextTest, MovingTextIsPlacedExactly) {
    Text::SetPixelSnapDefault(false);
    Text* t = MakeText(L"ab");
    t->Place(0, 100.5f, 50.25f, 40.0f, 20.0f);
    t->SetRotation(90.0f);
    Tide::Graphics g;
    t->ComputeScreenRect();
    DrawLog::clear();
    t->Draw(g);
    const std::vector<std::string> matrices = DrawLog::only("setWorldMatrix");
    ASSERT_FALSE(matrices.empty());
    // The first four numbers are the rotation and scale part, the last two the origin. With
    // snapping off the origin keeps its fractions.
    const std::vector<double> m = args(matrices.back());
    // A quarter turn clockwise on screen: x goes down the screen, which is -y in the frame.
    EXPECT_NEAR(m[0], 0.0, 1e-6);
    EXPECT_NEAR(m[1], -1.0, 1e-6);
    EXPECT_NEAR(m[2], 1.0, 1e-6);
    EXPECT_NEAR(m[3], 0.0, 1e-6);
    EXPECT_DOUBLE_EQ(m[4], 100.5);
    EXPECT_DOUBLE_EQ(m[5], -50.25);
}

TEST_F(TextTest, OutlineFontIsDrawnBehindTheText) {
    Text* t = MakeText(L"ab");
    t->SetFont(L"mainfont", 12.0f);
    t->SetOutlineFont(L"outlinefont");
    t->SetOutlineColor(0, 0, 0, 128);
    t->SetColor(255, 255, 255, 128);
    t->Place(0, 100.0f, 50.0f, 40.0f, 20.0f);
    Tide::Graphics g;
    t->ComputeScreenRect();
    t->ComputeScreenRect();
    DrawLog::clear();
    t->Draw(g);
    // Each face queues its glyphs in a batch of its page: the outline's batch comes first. Its
    // colour's alpha is its own times the object's.
    std::vector<std::string> order;
    std::map<std::string, std::string> colours; // page picture -> its last colour
    // The log is walked in order, because the order of the batches is what shows which face lies
    // behind. Colours are kept per picture and a later one overwrites an earlier one.
    for (const std::string& line : DrawLog::only({"setBlitColor", "beginBatch", "blitAlphaRectZoom"})) {
        const std::string who = line.substr(0, line.find('.'));
        if (line.find("setBlitColor") != std::string::npos) {
            const std::vector<double> c = args(line);
            char colour[64];
            std::snprintf(colour, sizeof colour, "%g,%g,%g,%.4f", c[0], c[1], c[2], c[3]);
            colours[who] = colour;
        } else if (line.find("beginBatch") != std::string::npos) {
            // The argument of beginBatch names the page picture, the same name that stands before
            // the dot in that picture's own lines. It therefore serves as the key into the
            // colours.
            order.push_back(line.substr(line.find('(') + 1, line.find(')') - line.find('(') - 1));
        } else {
            order.push_back("glyph");
        }
    }
    // Two faces give one batch and two glyphs each. Stopping here on any other count keeps the
    // indexes below in range.
    ASSERT_EQ(order.size(), 6u) << ::testing::PrintToString(order);
    // 128 / 255 is 0.502. The outline has its own alpha times the object's, 0.502 * 0.502 = 0.252,
    // while the text has the object's alpha alone.
    EXPECT_EQ(colours[order[0]], "0,0,0,0.2520");
    EXPECT_EQ(colours[order[3]], "1,1,1,0.5020");
    EXPECT_EQ((std::vector<std::string>{order[1], order[2], order[4], order[5]}),
              (std::vector<std::string>(4, "glyph")));
}

TEST_F(TextTest, HighlightDrawsTheTextAgainInWhite) {
    Text* t = MakeText(L"ab");
    t->Place(0, 100.0f, 50.0f, 40.0f, 20.0f);
    t->SetColor(255, 0, 0, 255);
    t->SetHighlight(true);
    Tide::Graphics g;
    t->ComputeScreenRect();
    DrawLog::clear();
    t->Draw(g);
    // Two characters drawn twice: once in the text's colour and once for the highlight on top.
    EXPECT_EQ(glyphXs().size(), 4u);
    const std::vector<std::string> colours = DrawLog::only("setBlitColor");
    ASSERT_FALSE(colours.empty());
    // The highlight is drawn last, so the final colour in the log belongs to it.
    const std::vector<double> last = args(colours.back());
    EXPECT_EQ(last[0], 1.0);
    EXPECT_EQ(last[1], 1.0);
    EXPECT_NEAR(last[3], 96.0 / 255.0, 1e-6);
}

TEST_F(TextTest, DeveloperOutlinesDrawTheBoxWhiteOrBlack) {
    Text::SetShowOutlines(true);
    Text* t = MakeText(L"ab");
    t->Place(0, 100.0f, 50.0f, 40.0f, 20.0f);
    Tide::Graphics g;
    t->ComputeScreenRect();
    DrawLog::clear();
    t->Draw(g);
    std::vector<std::string> lines = DrawLog::only("drawLine");
    ASSERT_EQ(lines.size(), 4u);
    // The box is 40 by 20 around (100, 50), so its top edge runs from (80, 40) to (120, 40). A
    // visible text has it in white.
    EXPECT_NE(lines[0].find("(80,40,120,40,1,1,1,1)"), std::string::npos) << lines[0];
    EXPECT_EQ(glyphXs().size(), 2u);

    t->SetVisible(false);
    DrawLog::clear();
    t->Draw(g);
    lines = DrawLog::only("drawLine");
    // A hidden text still shows its box, now in black, but draws no glyphs.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find(",0,0,0,1)"), std::string::npos) << lines[0];
    EXPECT_TRUE(glyphXs().empty());
}

} // namespace
