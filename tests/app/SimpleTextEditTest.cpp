/*
 * Drives a one-line text field through its key handlers and checks its text, caret and font size.
 * Each test builds a field with makeEdit, which creates it in a test scene, places it and fits the
 * text; characters then go in through KeyChar and movement keys through KeyDown. The bitmap font
 * has known advances, so widths and caret positions can be worked out by hand. Blinking follows
 * the scene clock that the test moves on, and deletion is read from the scene's pending list.
 */
#include "app/SimpleTextEdit.h"

#include "engine/KEvent.h"
#include "framework/AppServices.h"
#include "framework/TideFont.h"
#include "tests/support/BitmapFontFixture.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestObjScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using Tide::SimpleTextEdit;

namespace {

constexpr int kGuiLayer = 1;

// A field over the test bitmap font: its glyphs "abcd^xyz " (and '|' here) advance 4 pixels at
// the font's size 12, so a character is 4 / 12 of the size wide in object units.
class TextEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The extra entry gives '|' the same advance as the letters, so the caret's own glyph is
        // in the font.
        testsupport::writeBitmapFont(
            dir, "font", 0, "",
            "    <Char code=\"|\" graphic_id=\"0\" sx1=\"0\" sy1=\"0\" sx2=\"2\" sy2=\"7\" "
            "advance=\"4\" x_offset=\"0\" y_offset=\"0\"/>\n");
        const std::string path = dir.file("font.xml");
        ASSERT_TRUE(font.Open(std::wstring(path.begin(), path.end())));
        scene.defaultFont = &font;
    }

    SimpleTextEdit* makeEdit(const std::wstring& text, float width, int maxLength = 12, float startSize = 12,
                             float minSize = 6) {
        SimpleTextEdit* edit =
            scene.Make<SimpleTextEdit>(kGuiLayer, text, L"FONT_TEST", startSize, minSize, maxLength);
        scene.owned.push_back(edit->GetCaret()); // the scene owns the caret as it owns the field
        edit->SetPosition(100, 50);
        edit->SetSize(width, 10);
        // Fitting compares the text with the field's width, so it comes after SetSize.
        edit->FitText();
        return edit;
    }
    static void type(SimpleTextEdit* edit, const std::wstring& text) {
        for (wchar_t c : text)
            edit->KeyChar(int(c));
    }

    testsupport::TempDir dir;
    testsupport::RecordingMessageBoxSink boxes; // the test font is no resource: its box is expected
    Tide::TideFont font;
    testsupport::TestObjScene scene;
};

} // namespace

TEST_F(TextEditTest, TypingInsertsAtTheCaretAndTheCaretFollows) {
    SimpleTextEdit* edit = makeEdit(L"", 100);
    EXPECT_TRUE(std::count(scene.keyListeners.begin(), scene.keyListeners.end(), edit) >= 1);
    type(edit, L"abd");
    EXPECT_EQ(edit->GetText(), L"abd");
    EXPECT_EQ(edit->GetCaretPosition(), 3);
    // The caret goes from 3 to 2, so the c lands between b and d and the caret steps on to 3
    // again.
    edit->KeyDown(K_VK_LEFT);
    type(edit, L"c");
    EXPECT_EQ(edit->GetText(), L"abcd");
    EXPECT_EQ(edit->GetCaretPosition(), 3);
    edit->KeyDown(K_VK_UP); // no other key moves it
    edit->KeyDown(K_VK_END);
    EXPECT_EQ(edit->GetCaretPosition(), 3);
}

TEST_F(TextEditTest, RefusesCharactersPastTheLimitOutsideTheFontAndTheCaretGlyph) {
    SimpleTextEdit* edit = makeEdit(L"", 1000, 12);
    // The field is 1000 wide and x is in the font, so only the limit of 12 can refuse the next
    // character.
    type(edit, L"abcdabcdabcd");
    EXPECT_EQ(edit->GetText(), L"abcdabcdabcd");
    type(edit, L"x"); // the thirteenth
    EXPECT_EQ(edit->GetText(), L"abcdabcdabcd");

    SimpleTextEdit* other = makeEdit(L"ab", 1000);
    // The font lacks the first two characters but does have '|': that one is refused by a rule of
    // its own.
    type(other, L"q\u0436|");
    EXPECT_EQ(other->GetText(), L"ab");
    EXPECT_EQ(other->GetCaretPosition(), 2);
}

TEST_F(TextEditTest, BackspaceAndDeleteRemoveBeforeTheCaretAndNothingAtTheStart) {
    SimpleTextEdit* edit = makeEdit(L"abcd", 100);
    // The caret starts at the end, 4, and two steps left put it at 2: the backspace takes the b
    // before it and leaves the caret at 1.
    edit->KeyDown(K_VK_LEFT);
    edit->KeyDown(K_VK_LEFT);
    edit->KeyChar(8);
    EXPECT_EQ(edit->GetText(), L"acd");
    EXPECT_EQ(edit->GetCaretPosition(), 1);
    // Code 127 works like 8 here: it takes the a before the caret, not the c after it.
    edit->KeyChar(127);
    EXPECT_EQ(edit->GetText(), L"cd");
    EXPECT_EQ(edit->GetCaretPosition(), 0);
    edit->KeyChar(8);
    EXPECT_EQ(edit->GetText(), L"cd");
    edit->KeyDown(K_VK_LEFT);
    EXPECT_EQ(edit->GetCaretPosition(), 0);
    for (int i = 0; i < 4; ++i)
        edit->KeyDown(K_VK_RIGHT);
    EXPECT_EQ(edit->GetCaretPosition(), 2);
}

TEST_F(TextEditTest, LongTextShrinksTheFontInHalfStepsNeverBelowTheMinimum) {
    // 12 glyphs are 48 units at size 12; the field is 40 wide: 40 / 48 x 12 = 10 fits.
    SimpleTextEdit* edit = makeEdit(L"abcdabcdabcd", 40);
    // Half a step more would not fit: at 10.5 the 12 glyphs take 42 units.
    EXPECT_FLOAT_EQ(edit->GetFontSize(), 10.0f);
    EXPECT_FLOAT_EQ(edit->GetCaret()->GetFontSize(), 10.0f);
    edit->KeyChar(8);
    EXPECT_FLOAT_EQ(edit->GetFontSize(), 10.5f); // 11 glyphs: 44 at 12, 40.33 at 11, 38.5 at 10.5
    // With a minimum of 11 the text stops shrinking there and overflows.
    SimpleTextEdit* floor = makeEdit(L"abcdabcdabcd", 40, 16, 12, 11);
    EXPECT_FLOAT_EQ(floor->GetFontSize(), 11.0f);
    SimpleTextEdit* fits = makeEdit(L"abcd", 40);
    EXPECT_FLOAT_EQ(fits->GetFontSize(), 12.0f);
}

TEST_F(TextEditTest, CaretStandsAfterTheTextBeforeItInTheCentredLine) {
    SimpleTextEdit* edit = makeEdit(L"abcd", 100); // 16 units wide, centred on 100
    SimpleTextEdit::Cursor* caret = edit->GetCaret();
    ASSERT_NE(caret, nullptr);
    // Half of the 16 units lies right of the centre: 100 + 8.
    EXPECT_FLOAT_EQ(caret->GetX(), 108.0f);
    EXPECT_FLOAT_EQ(caret->GetY(), 50.0f);
    EXPECT_FLOAT_EQ(caret->GetWidth(), SimpleTextEdit::kCaretWidth);
    EXPECT_FLOAT_EQ(caret->GetHeight(), 10.0f);
    EXPECT_EQ(caret->GetText(), L"|");
    edit->KeyDown(K_VK_LEFT);
    edit->KeyDown(K_VK_LEFT);
    edit->KeyDown(K_VK_LEFT);
    // Only the a is left before the caret: the line starts at 92 and the a is 4 wide.
    EXPECT_FLOAT_EQ(caret->GetX(), 96.0f);
    EXPECT_EQ(edit->GetText(), L"abcd"); // measuring left the text as it was
    EXPECT_EQ(edit->GetAlignment(), 1);
    EXPECT_EQ(caret->GetAlignment(), 1);
}

TEST_F(TextEditTest, CaretBlinksEveryHalfSecond) {
    SimpleTextEdit* edit = makeEdit(L"ab", 100);
    SimpleTextEdit::Cursor* caret = edit->GetCaret();
    std::string seen;
    // 200 ticks of 0.01 make 2 seconds. The samples fall near 0.25, 0.75, 1.25 and 1.75, far
    // enough from each switch that rounding in the clock cannot change them.
    for (int tick = 0; tick < 200; ++tick) {
        scene.guiClock += 0.01f;
        caret->Update(scene.guiClock);
        // Looked at in the middle of each half second.
        if (tick % 50 == 24) seen += caret->IsVisible() ? '+' : '-';
    }
    EXPECT_EQ(seen, "+-+-");
}

TEST_F(TextEditTest, BlankIsEmptyOrOnlySpaces) {
    const struct {
        const wchar_t* text;
        bool blank;
    } cases[] = {{L"", true}, {L"   ", true}, {L" a ", false}, {L"\t", false}};
    for (const auto& c : cases)
        EXPECT_EQ(makeEdit(c.text, 100)->IsBlank(), c.blank) << int(c.text[0]);
}

TEST_F(TextEditTest, RemovingTheFieldRemovesItsCaret) {
    SimpleTextEdit* edit = makeEdit(L"ab", 100);
    SimpleTextEdit::Cursor* caret = edit->GetCaret();
    // The field is read again below, so the scene must only queue it here; it has to queue the
    // caret as well, and the field has to drop its pointer to it.
    scene.DeleteObject(edit);
    EXPECT_NE(std::find(scene.pendingDelete.begin(), scene.pendingDelete.end(), caret),
              scene.pendingDelete.end());
    EXPECT_EQ(edit->GetCaret(), nullptr);
}
