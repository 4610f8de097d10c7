/*
 * Tests text measuring and line breaking with a font whose glyphs are all 4 pixels wide, so
 * expected widths can be worked out by counting characters. The fixture writes a second font that
 * has punctuation marks, loads it and makes one text object, which the wrapping functions use as
 * their measuring tool. Word wrap, character wrap and the choice between them by language code are
 * then checked against lists of expected lines.
 */
#include "scenes/AnimSpriteExtTextWrap.h"

#include "framework/Text.h"
#include "tests/support/SpriteResources.h"
#include "tests/support/TestObjScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::SpriteResources;
using testsupport::TestObjScene;

namespace {

// The test font's glyphs "abcd^xyz " and the marks ". \u3002 \uFF01" each advance 4 pixels at its
// own size 12, so a text of n characters is 4n wide.
class TextWrapTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(res.parsed);
        // Adds a full stop, the ideographic stop and the fullwidth exclamation mark to the glyphs.
        // The codes of the last two are written as the UTF-8 bytes of U+3002 and U+FF01.
        testsupport::writeBitmapFont(
            res.dir, "markfont", 0, {},
            "    <Char code=\".\" graphic_id=\"0\" sx1=\"0\" sy1=\"0\" sx2=\"2\" sy2=\"7\" "
            "advance=\"4\" x_offset=\"0\" y_offset=\"0\"/>\n"
            "    <Char code=\"\xE3\x80\x82\" graphic_id=\"0\" sx1=\"0\" sy1=\"0\" sx2=\"2\" "
            "sy2=\"7\" advance=\"4\" x_offset=\"0\" y_offset=\"0\"/>\n"
            "    <Char code=\"\xEF\xBC\x81\" graphic_id=\"0\" sx1=\"0\" sy1=\"0\" sx2=\"2\" "
            "sy2=\"7\" advance=\"4\" x_offset=\"0\" y_offset=\"0\"/>\n");
        // A second manifest is needed to make the new font known; its default path points at the
        // test folder, where the font was just written.
        res.dir.write("marks.xml", "<?xml version=\"1.0\"?>\n<ResourceManifest>\n  <Resources id=\"marks\">\n"
                                   "    <SetDefaults path=\"" +
                                       res.dir.path() +
                                       "\"/>\n    <Font id=\"markfont\" path=\"markfont.xml\"/>\n"
                                       "  </Resources>\n</ResourceManifest>\n");
        ASSERT_TRUE(res.manager.ParseResourcesFile(res.wide("marks.xml")));
        text = scene.Make<Tide::Text>();
        // The negative size leaves the font at its own size, so "abc" measures 3 * 4 = 12.
        text->SetFont(L"mainfont", -1.0f);
    }

    SpriteResources res;
    TestObjScene scene;
    Tide::Text* text = nullptr;
};

TEST_F(TextWrapTest, MeasuresTheTextAtTheObjectsSize) {
    text->SetText(L"abc");
    EXPECT_FLOAT_EQ(Tide::MeasuredTextWidth(*text), 12.0f);
    text->SetFontSize(24.0f);
    EXPECT_FLOAT_EQ(Tide::MeasuredTextWidth(*text), 24.0f);
}

TEST_F(TextWrapTest, SpacedWidthAddsTheSpacingBetweenCharactersAndKeepsTheText) {
    text->SetText(L"abcd");
    // Four characters have three gaps: 16 + 4.5 = 20.5.
    EXPECT_FLOAT_EQ(Tide::MeasureSpacedTextWidth(*text, 1.5f), 16.0f + 3 * 1.5f);
    EXPECT_EQ(text->GetText(), L"abcd");
    text->SetText(L"a");
    EXPECT_FLOAT_EQ(Tide::MeasureSpacedTextWidth(*text, 10.0f), 4.0f) << "one character has no gap";
    text->SetText(L"");
    // Guards the empty text, where counting gaps as length minus one would give -10.
    EXPECT_FLOAT_EQ(Tide::MeasureSpacedTextWidth(*text, 10.0f), 0.0f);
}

struct WordCase {
    const char* name;
    std::wstring text;
    float maxWidth;
    std::vector<std::wstring> lines;
};

void PrintTo(const WordCase& c, std::ostream* os) {
    *os << c.name;
}

class WrapByWord : public TextWrapTest, public ::testing::WithParamInterface<WordCase> {};

TEST_P(WrapByWord, BreaksAtSpaces) {
    const WordCase& c = GetParam();
    // Starts with a stale line to show that the list is replaced, not appended to.
    std::vector<std::wstring> lines{L"left over"};
    Tide::WrapTextByWord(c.text, *text, c.maxWidth, lines, false, 0.0f);
    EXPECT_EQ(lines, c.lines);
    // Wrapping measures through this object and overwrites its text, so a caller that wants to
    // show something must set the text afterwards.
    EXPECT_EQ(text->GetText(), L"") << "the object is left empty";
}

// A line may be exactly as wide as the limit. A single word over the limit, such as the 28 pixels
// of "abcdxyz" against 12, stays whole, and empty or blank text gives no lines at all.
const WordCase kWordCases[] = {
    // "ab cd" is 20 wide and fits, "ab cd xy" is 32 and does not.
    {"ThirdWordWraps", L"ab cd xy", 24.0f, {L"ab cd", L"xy"}},
    {"AllFit", L"ab cd xy", 40.0f, {L"ab cd xy"}},
    {"ExactFitStays", L"ab cd", 20.0f, {L"ab cd"}},
    {"LongWordIsNeverSplit", L"abcdxyz ab", 12.0f, {L"abcdxyz", L"ab"}},
    {"LongWordFirst", L"ab abcdxyz", 12.0f, {L"ab", L"abcdxyz"}},
    {"Empty", L"", 20.0f, {}},
    {"OnlySpaces", L"   ", 20.0f, {}},
};

INSTANTIATE_TEST_SUITE_P(Texts, WrapByWord, ::testing::ValuesIn(kWordCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextWrapTest, SpacingAwareWordWrapCountsTheLetterSpacing) {
    std::vector<std::wstring> lines;
    // "ab cd" is 20 wide plain, 28 with 2 between its five characters.
    Tide::WrapTextByWord(L"ab cd", *text, 24.0f, lines, true, 2.0f);
    EXPECT_EQ(lines, (std::vector<std::wstring>{L"ab", L"cd"}));
    // The same spacing is passed, but the flag is off, so the plain width of 20 counts and fits
    // into 24.
    Tide::WrapTextByWord(L"ab cd", *text, 24.0f, lines, false, 2.0f);
    EXPECT_EQ(lines, (std::vector<std::wstring>{L"ab cd"}));
}

struct CharCase {
    const char* name;
    // In a literal, a \x escape swallows any hex digits after it, so the character following a
    // mark must not be 0-9 or a-f; x and y are fine.
    std::wstring text;
    float maxWidth;
    std::vector<std::wstring> lines;
};

void PrintTo(const CharCase& c, std::ostream* os) {
    *os << c.name;
}

class WrapByCharacter : public TextWrapTest, public ::testing::WithParamInterface<CharCase> {};

TEST_P(WrapByCharacter, BreaksBetweenCharacters) {
    const CharCase& c = GetParam();
    // SetUp gave the punctuation marks to this font, so the cases with marks need it in place of
    // the fixture's first one.
    text->SetFont(L"markfont", -1.0f);
    std::vector<std::wstring> lines{L"left over"};
    Tide::WrapTextByCharacter(*text, c.text, c.maxWidth, lines, 0.0f);
    EXPECT_EQ(lines, c.lines);
}

// A line is ended when it is already wider than the limit before the next character, so lines
// of 12 wide hold four characters.
const CharCase kCharCases[] = {
    {"Plain", L"abcdxyzab", 12.0f, {L"abcd", L"xyza", L"b"}},
    {"IdeographicStopStaysOnTheLine", L"abcd\x3002xy", 12.0f, {L"abcd\x3002", L"xy"}},
    {"CharacterBeforeAStopStaysWithIt", L"abcdx\x3002y", 12.0f, {L"abcdx\x3002", L"y"}},
    {"FullStop", L"abcd.xy", 12.0f, {L"abcd.", L"xy"}},
    {"FullwidthExclamation", L"abcd\xFF01xy", 12.0f, {L"abcd\xFF01", L"xy"}},
    {"LineFeedEndsALine", L"ab\ncd", 100.0f, {L"ab", L"cd"}},
    {"LineFeedsMakeEmptyLines", L"ab\n\ncd\n", 100.0f, {L"ab", L"", L"cd"}},
    {"Empty", L"", 12.0f, {}},
};

// With limit 12, "abc" is 12 wide and not yet over, so "d" still joins; at 16 the line ends. A
// closing mark may hang past that point, and a character right before a mark stays with it, which
// makes "abcdx" plus the stop one line. A line feed at the very end adds no empty line.
INSTANTIATE_TEST_SUITE_P(Texts, WrapByCharacter, ::testing::ValuesIn(kCharCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextWrapTest, JapaneseBreaksByCharacterEveryOtherLanguageByWord) {
    std::vector<std::wstring> lines;
    // By character, spaces count like letters: "ab c" reaches 16, over 12, and the rest is "d xy".
    // By word, "ab cd" would be 20 wide, so the three words get a line each.
    Tide::WrapTextLines(lines, *text, "jp", L"ab cd xy", 12.0f, false, 0.0f);
    EXPECT_EQ(lines, (std::vector<std::wstring>{L"ab c", L"d xy"}));
    Tide::WrapTextLines(lines, *text, "en", L"ab cd xy", 12.0f, false, 0.0f);
    EXPECT_EQ(lines, (std::vector<std::wstring>{L"ab", L"cd", L"xy"}));
}

} // namespace
