/*
 * Checks that a TextML object breaks its text into lines within its box, and that auto-fit lowers
 * the font size until the block of lines fits the box height. The fixture gives a test a scene
 * with a default font, a recording window and one text already added to render. The tests then set
 * box, size and text and read back the block height, the font size, the draw log or the number of
 * fits counted by a subclass.
 */
#include "framework/TextML.h"

#include "framework/Graphics.h"
#include "tests/support/BitmapFontFixture.h"
#include "tests/support/RecordingBackEnd.h"
#include "tests/support/SpriteResources.h"
#include "tests/support/TestObjScene.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using testsupport::DrawLog;
using testsupport::RecordingWindow;
using testsupport::SpriteResources;
using testsupport::TestObjScene;
using Tide::AppServices;
using Tide::TextML;

namespace {

// Counts the fits: each one starts by setting the owner's size while fitting.
class CountingTextML : public TextML {
public:
    using TextML::TextML;
    void SetFontSize(float size) override {
        // Comparing with the base size leaves out the other sizes set while fitting, so one fit
        // adds one however many sizes it tries.
        if (IsFitting() && size == GetBaseSize()) ++fits;
        TextML::SetFontSize(size);
    }
    int fits = 0;
};

class TextMLTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(res.parsed);
        AppServices::SetSize(800, 600);
        AppServices::SetWindow(&window);
        ASSERT_TRUE(res.sceneFontOpen);
        scene.defaultFont = &res.sceneFont;
        text = scene.Make<CountingTextML>();
        text->AddToRender(1);
    }
    void TearDown() override { AppServices::SetWindow(nullptr); }

    // Members are destroyed in reverse order, so the scene goes before the resources whose font it
    // points to.
    SpriteResources res;
    RecordingWindow window;
    TestObjScene scene;
    CountingTextML* text = nullptr;
};

TEST_F(TextMLTest, WrapsInsideTheBoxWidth) {
    EXPECT_EQ(text->mTypeTag, L"TextML");
    text->Place(0, 100.0f, 100.0f, 40.0f, 200.0f);
    text->SetFontSize(12.0f);
    text->SetText(L"abcd abcd");
    const float oneLine = text->GetBlockHeight();
    text->SetText(L"abcd abcd abcd abcd abcd abcd");
    const float sixWords = text->GetBlockHeight();
    ASSERT_GT(oneLine, 0.0f);
    // Nine characters fit a line of 40 pixels: the longer text takes more lines.
    EXPECT_GT(sixWords, 2.0f * oneLine);

    Tide::Graphics g;
    text->ComputeScreenRect();
    DrawLog::clear();
    text->Draw(g);
    std::set<std::string> rows;
    for (const std::string& line : DrawLog::only("blitAlphaRectZoom")) {
        // Cutting at the bracket and then dropping five more fields leaves the sixth argument, the
        // glyph's y, so each distinct value stands for one line of text.
        std::string fields = line.substr(line.find('(') + 1);
        for (int i = 0; i < 5; ++i)
            fields = fields.substr(fields.find(',') + 1);
        rows.insert(fields.substr(0, fields.find(',')));
    }
    EXPECT_GE(rows.size(), 3u);
}

TEST_F(TextMLTest, AutoFitShrinksUntilTheBlockFitsTheBoxHeight) {
    text->Place(0, 100.0f, 100.0f, 40.0f, 40.0f);
    text->SetFontSize(24.0f);
    text->SetText(L"abcd abcd abcd abcd abcd abcd");
    ASSERT_GT(text->GetBlockHeight(), 40.0f);
    text->SetAutoFit(true);
    const float fitted = text->GetFontSize();
    EXPECT_LT(fitted, 24.0f);
    EXPECT_GE(fitted, 2.0f);
    EXPECT_LE(text->GetBlockHeight(), 40.0f);
    EXPECT_EQ(text->GetBaseSize(), 24.0f);
    // Half a point more would not fit: the fit found the largest size.
    text->SetAutoFit(false);
    // Auto-fit has to be off by now, or setting the size would start a new fit and hide the
    // overflow.
    text->SetFontSize(fitted + 0.5f);
    EXPECT_GT(text->GetBlockHeight(), 40.0f);
}

TEST_F(TextMLTest, EachChangeRefitsOnce) {
    text->Place(0, 100.0f, 100.0f, 40.0f, 40.0f);
    text->SetFontSize(24.0f);
    text->SetAutoFit(true);
    // Fits run by the set-up calls above must not count towards the changes below.
    text->fits = 0;
    text->SetText(L"abcd abcd abcd abcd");
    EXPECT_EQ(text->fits, 1);
    text->SetSpacing(1.0f);
    EXPECT_EQ(text->fits, 2);
    text->SetAlignment(1);
    EXPECT_EQ(text->fits, 3);
    text->SetSize(60.0f, 40.0f);
    EXPECT_EQ(text->fits, 4);
    text->SetFontSize(20.0f);
    EXPECT_EQ(text->fits, 5);
    EXPECT_TRUE(text->GetAutoFit());
    EXPECT_EQ(text->GetBaseSize(), 20.0f);
}

} // namespace
