/*
 * Tests how KTextFace breaks text into lines, aligns, measures and hit-tests it, using a fake face
 * with round glyph widths so that expected positions can be worked out by hand. The layout asks
 * the fake for glyph widths and hands it finished lines, which it stores with their position and
 * spacing for the tests to compare. Recorded lines pile up until a test clears them. The pre-end
 * symbols are set through a free function rather than on the face, so the fixture resets them
 * after each test. The last tests lay out the same text repeatedly, to show that a repeated layout
 * gives the same lines and still follows changes in widths, box, style or symbols.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/KTextFace.h"

namespace {

// Every character is 10 pixels wide except the space (5) and those given otherwise; the face
// records the lines the layout draws instead of drawing them. Text is UTF-8.
class FakeFace : public KTextFace {
public:
    struct Line {
        std::u32string text;
        int x, y;
        float spacing;
        // The extra width per space in force when the line was drawn. It has to be stored with the
        // line because the face's own value is back at 0 after the block.
        float spaceExtra;
    };

    // Advance by code point; an entry here wins over the default of 10, or 5 for the space.
    std::map<int32_t, float> widths;
    std::map<int32_t, float> kernings;
    std::vector<Line> lines;
    float lineSpacing = 0;
    // Written through setSpaceWidth and read back through spaceExtra, which is how a justified
    // line's wider spaces reach the drawing call.
    float extra = 0;

    int getDefaultEncoding() override { return K_TEXT_UTF8; }
    int getHeight() override { return 20; }
    void setColor(float, float, float, float) override {}
    void setBlend(float) override {}
    void setAlphaMode(int) override {}
    bool hasCharacter(int32_t) override { return true; }
    float getLineSpacing() override { return lineSpacing; }
    void setLineSpacing(float s) override { lineSpacing = s; }
    void setSpaceWidth(float e) override { extra = e; }

    // Decodes up to the first zero, so what is recorded is exactly the string passed for this one
    // line, including any space left at its end.
    void drawStringFromLeft(const char* text, int x, int y, float spacing, int encoding) override {
        std::u32string s;
        long index = 0;
        for (int32_t c; (c = decodeNextChar(encoding, text, index)) != 0;)
            s.push_back(char32_t(c));
        lines.push_back({s, x, y, spacing, extra});
    }

    // The width a drawn line takes, space extra included.
    float drawnWidth(const Line& line) {
        float w = 0;
        for (char32_t c : line.text)
            w += getCharWidth(int32_t(c), line.spacing) + (c == U' ' ? line.spaceExtra : 0);
        return w;
    }

protected:
    // Answers true for any code, so no character is skipped for want of a glyph. Only advance and
    // kerning are filled in; the other fields of g stay as the caller left them.
    bool findGlyph(int32_t c, Glyph& g) override {
        auto it = widths.find(c);
        g.advance = it != widths.end() ? it->second : (c == ' ' ? 5.0f : 10.0f);
        auto k = kernings.find(c);
        g.kerning = k != kernings.end() ? k->second : 0;
        return true;
    }
    bool prepareGlyphs() override { return true; }
    float blendFactor() override { return 1; }
    float spaceExtra() override { return extra; }
    bool zoomsScaledGlyphs() override { return false; }
};

std::vector<std::u32string> texts(const FakeFace& face) {
    std::vector<std::u32string> out;
    for (const auto& l : face.lines)
        out.push_back(l.text);
    return out;
}

class TextLayout : public ::testing::Test {
protected:
    // Runs even when an assertion has ended the test early, so symbols set by one test cannot
    // change the line breaks of the next.
    void TearDown() override { setTextPreEndSymbols(nullptr, 0); }
    // GoogleTest builds a new fixture for each test, so widths, kernings and recorded lines start
    // out empty.
    FakeFace face;
};

} // namespace

TEST_F(TextLayout, WrapsAtTheBoxWidthAndDropsTheTrailingSpace) {
    struct Case {
        int width;
        std::vector<std::u32string> lines;
    } cases[] = {
        {65, {U"aaa bbb"}},     // 30 + 5 + 30 fits exactly
        {64, {U"aaa", U"bbb"}}, // one pixel short: the second word moves down
        {25, {U"aaa", U"bbb"}}, // each word overflows on a line of its own
    };
    for (const Case& c : cases) {
        face.lines.clear();
        face.drawTextBlock("aaa bbb", 100, 100 + c.width, 50, K_TEXT_LEFT);
        EXPECT_EQ(texts(face), c.lines) << c.width;
        for (size_t i = 0; i < face.lines.size(); ++i) {
            EXPECT_EQ(face.lines[i].x, 100);
            // Lines follow each other at the glyph height of 20, as the line spacing is 0 here.
            EXPECT_EQ(face.lines[i].y, 50 + 20 * int(i));
        }
    }
}

TEST_F(TextLayout, AWordLongerThanTheLineOverflowsOnItsOwnLine) {
    // The ten-letter word is 100 wide in a box of 40. It is not split, and "cd" does not join it
    // either.
    face.drawTextBlock("ab abcdefghij cd", 0, 40, 0, K_TEXT_LEFT);
    EXPECT_EQ(texts(face), (std::vector<std::u32string>{U"ab", U"abcdefghij", U"cd"}));
}

// A layout that placed no character on a line would never reach the end of the text, so even a box
// of zero or negative width must move on. Word styles move on by a whole word, character styles
// and ideographs by one character.
TEST_F(TextLayout, EveryLineTakesAtLeastOneCharacterHoweverNarrowTheBox) {
    struct Case {
        const char* text;
        int style;
        int width;
        std::vector<std::u32string> lines;
    } cases[] = {
        {"abc", K_TEXT_JUSTIFIED_CHARS, 5, {U"a", U"b", U"c"}},
        {"a b", K_TEXT_JUSTIFIED_CHARS_RAW, 5, {U"a", U" ", U"b"}},
        {"\u4e00\u4e8c\u4e09", K_TEXT_LEFT, 5, {U"\u4e00", U"\u4e8c", U"\u4e09"}},
        {"ab cd", K_TEXT_LEFT, 5, {U"ab", U"cd"}},
        {"ab cd", K_TEXT_LEFT, -30, {U"ab", U"cd"}},
        {"abc", K_TEXT_JUSTIFIED_CHARS, 0, {U"a", U"b", U"c"}},
    };
    for (const Case& c : cases) {
        face.lines.clear();
        face.drawTextBlock(c.text, 0, c.width, 0, c.style);
        EXPECT_EQ(texts(face), c.lines) << c.text << " style " << c.style << " width " << c.width;
    }
}

TEST_F(TextLayout, PreEndCharactersNeverBeginALine) {
    const char* text = "\u4e00\u4e8c\u4e09\u56db\u3002"; // four ideographs and an ideographic full stop
    // Four characters take 40 of the 45 pixels and the full stop would need 50, so with no symbols
    // set it goes down alone.
    face.drawTextBlock(text, 0, 45, 0, K_TEXT_LEFT);
    EXPECT_EQ(texts(face), (std::vector<std::u32string>{U"\u4e00\u4e8c\u4e09\u56db", U"\u3002"}));

    const int32_t preEnd[] = {0x3001, 0x3002};
    setTextPreEndSymbols(preEnd, 2);
    face.lines.clear();
    face.drawTextBlock(text, 0, 45, 0, K_TEXT_LEFT);
    // The full stop takes the character before it along to the next line.
    EXPECT_EQ(texts(face), (std::vector<std::u32string>{U"\u4e00\u4e8c\u4e09", U"\u56db\u3002"}));
}

// Where the line has a space, the break goes back to that space. Without one, only the character
// before the symbol goes along: "steps." is 60 wide in 55 and becomes "step" and "s.".
TEST_F(TextLayout, APreEndCharacterAtTheOverflowMovesItsWholeWordDownWhenTheLineHasASpace) {
    const int32_t preEnd[] = {'.', ','};
    setTextPreEndSymbols(preEnd, 2);
    struct Case {
        const char* text;
        int width;
        std::vector<std::u32string> lines;
    } cases[] = {
        // "ab steps." is 85 wide: the full stop overflows a box of 80
        {"ab steps.", 80, {U"ab", U"steps."}},
        {"ab cd steps, ef", 105, {U"ab cd", U"steps, ef"}},
        // one word alone on its line still keeps the stop off the next line's start
        {"steps.", 55, {U"step", U"s."}},
    };
    for (const Case& c : cases) {
        face.lines.clear();
        face.drawTextBlock(c.text, 0, c.width, 0, K_TEXT_LEFT);
        EXPECT_EQ(texts(face), c.lines) << c.text << " in " << c.width;
    }
}

TEST_F(TextLayout, IdeographicTextBreaksBetweenAnyTwoCharacters) {
    // Two characters take 20 of the 25 pixels and a third would need 30; no space is needed for a
    // break.
    face.drawTextBlock("\u4e00\u4e8c\u4e09\u56db\u4e94", 0, 25, 0, K_TEXT_LEFT);
    EXPECT_EQ(texts(face), (std::vector<std::u32string>{U"\u4e00\u4e8c", U"\u4e09\u56db", U"\u4e94"}));
}

TEST_F(TextLayout, AlignsRightAndCentresRoundingHalfUp) {
    face.drawTextBlock("aaa", 10, 55, 0, K_TEXT_CENTERED); // (45 - 30) / 2 = 7.5
    face.drawTextBlock("aaa", 10, 55, 0, K_TEXT_RIGHT);
    face.drawTextBlock("aaa", 10, 55, 0, K_TEXT_LEFT);
    ASSERT_EQ(face.lines.size(), 3u);
    // 10 + 7.5 = 17.5 is rounded up to 18.
    EXPECT_EQ(face.lines[0].x, 18);
    // The right edge less the width: 55 - 30 = 25.
    EXPECT_EQ(face.lines[1].x, 25);
    EXPECT_EQ(face.lines[2].x, 10);
}

TEST_F(TextLayout, JustifiedLinesFillTheBoxExceptTheLast) {
    // "aa bb cc" is 20 + 5 + 20 + 5 + 20 = 70 wide, so its two spaces share the 2 missing pixels,
    // 1 each. The next line works out the same, and "g" is left for the last.
    face.drawTextBlock("aa bb cc dd ee ff g", 0, 72, 0, K_TEXT_JUSTIFIED);
    ASSERT_GE(face.lines.size(), 3u);
    // Written as i + 1 < size to leave out the last line, which is not stretched.
    for (size_t i = 0; i + 1 < face.lines.size(); ++i) {
        EXPECT_FLOAT_EQ(face.drawnWidth(face.lines[i]), 72.0f) << i;
        EXPECT_GT(face.lines[i].spaceExtra, 0.0f);
    }
    EXPECT_EQ(face.lines.back().spaceExtra, 0.0f);
    EXPECT_EQ(face.lines.back().x, 0);
    EXPECT_EQ(face.extra, 0.0f); // set back after the block

    // Justified by characters: the extra goes between characters.
    face.lines.clear();
    face.drawTextBlock("abcdefgh", 0, 35, 0, K_TEXT_JUSTIFIED_CHARS);
    ASSERT_EQ(texts(face), (std::vector<std::u32string>{U"abc", U"def", U"gh"}));
    // Three glyphs of 10 and two gaps of 2.5 reach the right edge.
    EXPECT_FLOAT_EQ(face.lines[0].spacing, 2.5f);
    EXPECT_FLOAT_EQ(face.lines[2].spacing, 0.0f);
}

// The height is 20 per line plus the line spacing of 3 between lines, so two lines give 20 + 3 +
// 20 = 43. A line feed at the end opens one more, empty line.
TEST_F(TextLayout, HeightCountsParagraphsAndAnEmptyStringIsOneLine) {
    face.setLineSpacing(3);
    struct Case {
        const char* text;
        int height;
    } cases[] = {
        {"", 20}, {"a\nb", 43}, {"a\n", 43}, {"aaa bbb", 20}, {"aaa bbb ccc", 43}, // wraps in a 70-pixel box
    };
    for (const Case& c : cases)
        EXPECT_EQ(face.getTextBlockHeight(c.text, 0, 70, 10, K_TEXT_LEFT), c.height) << c.text;
    // A null text measures like an empty one.
    EXPECT_EQ(face.getTextBlockHeight(nullptr, 0, 70, 10, K_TEXT_LEFT), 20);
    // The 30 takes the place of the face's height of 20 on both lines, while the line spacing
    // still counts: 30 + 3 + 30 = 63.
    EXPECT_EQ(face.getTextBlockHeight("a\nb", 0, 70, 10, K_TEXT_LEFT, 0, 30), 63);
}

TEST_F(TextLayout, WidestLineOfABlock) {
    // The result is the widest line, four characters of 10, and not the width of the box.
    EXPECT_EQ(face.getTextBlockWidth("aa\naaaa\na", 0, 200, 0, K_TEXT_LEFT), 40);
    EXPECT_EQ(face.getTextBlockWidth("aa\naaaa\na", 0, 200, 0, K_TEXT_CENTERED), 40);
    EXPECT_EQ(face.getTextBlockWidth("", 0, 200, 0, K_TEXT_LEFT), 0);
}

TEST_F(TextLayout, HitTestAnswersTheFirstAndPastTheLastIndexAtTheLineEnds) {
    // Box at (100, 50), 200 wide; the query's y is relative to the box top.
    struct Case {
        int x, y;
        // Index into the whole text, where the line feed takes index 3 and the second line
        // therefore starts at 4. A point in no line gives -1.
        long index;
    } cases[] = {
        {50, 5, 0},   // left of line 1: its first character
        {400, 5, 3},  // right of line 1: after its last character
        {115, 5, 1},  // inside the second character
        {50, 25, 4},  // left of line 2: the line feed counts
        {400, 25, 7}, // right of line 2: the end of the text
        {150, 60, -1} // below every line
    };
    for (const Case& c : cases)
        EXPECT_EQ(face.getTextBlockIndexAt("abc\ndef", 100, 50, 300, 200, K_TEXT_LEFT, 0, 0, 0, c.x, c.y),
                  c.index)
            << c.x << "," << c.y;
}

TEST_F(TextLayout, CaretPositionAtBothEndsAndOnTheNextLine) {
    struct Case {
        long caret;
        bool found;
        // left and right are in the same coordinates as the box, but top is counted from the box
        // top: the first line has 0 although the box starts at 50.
        int left, top, right;
    } cases[] = {
        {0, true, 100, 0, 110},  {3, true, 130, 0, 135}, // after the last character: the space's cell
        {4, true, 100, 20, 110},                         // first character of the second paragraph
        {7, true, 130, 20, 135}, {8, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int left = -1, top = -1, right = -1, bottom = -1;
        bool found = face.getTextBlockCaretPosition("abc\ndef", 100, 50, 300, 200, K_TEXT_LEFT, 0, 0, 0,
                                                    c.caret, &left, &top, &right, &bottom);
        EXPECT_EQ(found, c.found) << c.caret;
        // For a caret beyond the end of the text, 8 here, only the answer is checked, not the four
        // outputs.
        if (!c.found) continue;
        EXPECT_EQ(left, c.left) << c.caret;
        EXPECT_EQ(top, c.top) << c.caret;
        EXPECT_EQ(right, c.right) << c.caret;
        EXPECT_EQ(bottom, c.top + 20) << c.caret;
    }
}

// The callback comes three times with phases 0, 1 and 2 and the same rectangle. Caret 1 is the
// 'b', which lies from 10 + 10 = 20 to 30.
TEST_F(TextLayout, CaretCallbackSurroundsTheCaretCharacter) {
    struct Call {
        int phase;
        float left, top, right, bottom;
    };
    std::vector<Call> calls;
    // The lambda captures nothing; the list of calls reaches it through the user pointer given to
    // the draw call.
    auto record = [](KTextFace*, void* user, int phase, float l, float t, float r, float b) {
        static_cast<std::vector<Call>*>(user)->push_back({phase, l, t, r, b});
    };
    face.drawTextBlockWithCaret("ab cd", 10, 0, 200, 100, K_TEXT_LEFT, 0, 0, 0, 1, record, &calls);
    // Must stop the test on a wrong count, because the loop below indexes three entries.
    ASSERT_EQ(calls.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(calls[size_t(i)].phase, i);
        EXPECT_FLOAT_EQ(calls[size_t(i)].left, 20);
        EXPECT_FLOAT_EQ(calls[size_t(i)].right, 30);
        EXPECT_FLOAT_EQ(calls[size_t(i)].top, 0);
        EXPECT_FLOAT_EQ(calls[size_t(i)].bottom, 20);
    }
}

TEST_F(TextLayout, SingleLineMeasuresWithKerningAfterTheFirstCharacter) {
    face.kernings['V'] = -3;
    // 10 + 10 - 3 = 17: the kerning belongs to the second character of the pair.
    EXPECT_FLOAT_EQ(face.getStringWidth("AV", 0, 1, -1), 17);
    EXPECT_FLOAT_EQ(face.getStringWidth("VA", 0, 1, -1), 20); // the first character takes none
    // Spacing is added after both characters and the scale applies to the whole sum: (11 + 11 - 3)
    // * 2 = 38.
    EXPECT_FLOAT_EQ(face.getStringWidth("AV", 1, 2, -1), 38);
    // Only the first two of the three characters are measured.
    EXPECT_FLOAT_EQ(face.getNStringWidth("AVA", 2, 0, 1), 17);

    struct Case {
        int x;
        bool clamp;
        // With clamping, a point left of the text gives 0 and one to the right gives 2, the index
        // after the last character. Without it, both give -1.
        long index;
    } cases[] = {{-5, true, 0}, {-5, false, -1}, {3, true, 0},  {12, true, 1},
                 {21, true, 2}, {23, true, 2},   {40, true, 2}, {40, false, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(face.getCharIndexAtX("AV", 0, 100, 0, 0, c.x, c.clamp, -1), c.index) << c.x;
}

namespace {

// Floats are compared exactly on purpose: a repeated layout has to give identical values, not
// merely close ones.
bool sameLines(const std::vector<FakeFace::Line>& a, const std::vector<FakeFace::Line>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].text != b[i].text || a[i].x != b[i].x || a[i].y != b[i].y || a[i].spacing != b[i].spacing ||
            a[i].spaceExtra != b[i].spaceExtra)
            return false;
    return true;
}

// The lines of a text laid out after another text, so that nothing of the first is remembered.
std::vector<FakeFace::Line> linesFromScratch(FakeFace& face, const char* text, int width, int style,
                                             float spacing) {
    // Laying out a different text first makes the face work out the next one anew; those lines are
    // then cleared so that only the wanted ones are returned.
    face.drawTextBlock("another text", 0, 100, 0, K_TEXT_LEFT);
    face.lines.clear();
    face.drawTextBlock(text, 5, 5 + width, 7, style, spacing);
    return face.lines;
}

} // namespace

TEST_F(TextLayout, ATextLaidOutAgainFindsTheSameLines) {
    face.kernings['V'] = -3;
    face.widths['W'] = 31;
    struct Case {
        const char* text;
        int width;
        int style;
        float spacing;
    } cases[] = {
        {"", 40, K_TEXT_LEFT, 0},
        {"abcdefghijklmnop", 40, K_TEXT_LEFT, 0},         // one word longer than the box
        {"abcdefghijklmnop qr", 40, K_TEXT_JUSTIFIED, 0}, // the same, then a word
        {"aa   bb    cc   ", 30, K_TEXT_LEFT, 0},         // spaces at the line ends
        {"aa   bb    cc   ", 30, K_TEXT_JUSTIFIED_CHARS_RAW, 0},
        {"aa\nbb cc\n\ndd\n", 30, K_TEXT_LEFT, 0}, // line feeds, an empty paragraph
        {"AV VA AVAV VAVA", 45, K_TEXT_LEFT, 0},   // kerning at the line starts
        {"AV VA AVAV VAVA", 45, K_TEXT_CENTERED, 1.5f},
        {"W W W W W W", 70, K_TEXT_RIGHT, 0},
        {"a\tb\tc d\te", 25, K_TEXT_JUSTIFIED, 0}, // tabs
        {"abc def ghi", 35, K_TEXT_JUSTIFIED_CHARS, 0},
        {"a b c", 0, K_TEXT_LEFT, 0}, // a box narrower than any character
        {"\u4e00\u4e8c\u4e09\u56db\u3002 ab", 45, K_TEXT_LEFT, 0}, // ideographs, a pre-end character
    };
    // The first round runs without symbols and the second with these, so the whole set of texts is
    // tried under both rules.
    const int32_t preEnd[] = {0x3002, '.'};
    for (int rule = 0; rule < 2; ++rule) {
        if (rule) setTextPreEndSymbols(preEnd, 2);
        for (const Case& c : cases) {
            // Kept as a copy, because face.lines is cleared and filled again below.
            const std::vector<FakeFace::Line> reference =
                linesFromScratch(face, c.text, c.width, c.style, c.spacing);
            ASSERT_FALSE(reference.empty()) << c.text;
            // Measuring comes between the reference and the repeated draws, so those draws also
            // follow a call that lays out the text without drawing it.
            const int height = face.getTextBlockHeight(c.text, 5, 5 + c.width, 7, c.style, c.spacing);
            // With a line spacing of 0 the height is 20 for each drawn line, so measuring and
            // drawing must agree on the number of lines.
            EXPECT_EQ(height, 20 * int(reference.size())) << c.text;
            for (int again = 0; again < 2; ++again) {
                face.lines.clear();
                face.drawTextBlock(c.text, 5, 5 + c.width, 7, c.style, c.spacing);
                EXPECT_TRUE(sameLines(face.lines, reference)) << c.text << " style " << c.style << " rule " << rule;
            }
        }
    }
}

// The steps build on each other: the width of 5 for 'a' set early on stays in force to the end, so
// the order of the calls matters.
TEST_F(TextLayout, ATextLaidOutAgainFollowsWhatChangedSince) {
    auto draw = [&](const char* text, int width, int style = K_TEXT_LEFT, float spacing = 0) {
        face.lines.clear();
        face.drawTextBlock(text, 0, width, 0, style, spacing);
        return texts(face);
    };
    using Lines = std::vector<std::u32string>;
    // 30 + 5 + 30 = 65 is one more than the box.
    EXPECT_EQ(draw("aaa bbb", 64), (Lines{U"aaa", U"bbb"}));
    face.widths['a'] = 5; // 15 + 5 + 30 now fits
    EXPECT_EQ(draw("aaa bbb", 64), (Lines{U"aaa bbb"}));
    EXPECT_EQ(draw("aaa bbb", 59), (Lines{U"aaa bbb"}));
    face.kernings['a'] = 5; // every a 5 wider, but the line's first: -5 + 30 + 5 + 30
    EXPECT_EQ(draw("aaa bbb", 59), (Lines{U"aaa", U"bbb"}));
    face.kernings.clear();
    // Back to 15 + 5 + 30 = 50 without the kerning, which also has to be noticed when it is taken
    // away.
    EXPECT_EQ(draw("aaa bbb", 59), (Lines{U"aaa bbb"}));
    EXPECT_EQ(draw("aaa bbb", 50), (Lines{U"aaa bbb"}));
    EXPECT_EQ(draw("aaa bbb", 49), (Lines{U"aaa", U"bbb"})); // the box
    // Seven characters with a spacing of 1 make 50 + 7 = 57, an exact fit; a spacing of 2 no
    // longer fits.
    EXPECT_EQ(draw("aaa bbb", 57, K_TEXT_LEFT, 1), (Lines{U"aaa bbb"})); // the spacing
    EXPECT_EQ(draw("aaa bbb", 57, K_TEXT_LEFT, 2), (Lines{U"aaa", U"bbb"}));
    EXPECT_EQ(draw("ab cd", 30), (Lines{U"ab", U"cd"}));
    // With 'a' at 5, "ab c" is 15 + 5 + 10 = 30 and just fits, as this style may break inside a
    // word.
    EXPECT_EQ(draw("ab cd", 30, K_TEXT_JUSTIFIED_CHARS_RAW), (Lines{U"ab c", U"d"})); // the style

    // The same characters at another place, and the pre-end table.
    std::string text = "bbbb.";
    face.widths['.'] = 10;
    EXPECT_EQ(draw(text.c_str(), 45), (Lines{U"bbbb."})); // overflows on a line of its own
    const int32_t preEnd[] = {'.'};
    setTextPreEndSymbols(preEnd, 1);
    // The four letters fill 40 of 45 and the full stop overflows, so it now takes one 'b' along.
    EXPECT_EQ(draw(text.c_str(), 45), (Lines{U"bbb", U"b."}));
    setTextPreEndSymbols(nullptr, 0);
    // Changes the character in place, so c_str() returns the same address for a different text.
    // Lines remembered by address alone would still read "bbbb.".
    text[0] = 'c';
    EXPECT_EQ(draw(text.c_str(), 45), (Lines{U"cbbb."}));
    // Only the symbols differ from the draw before, and that alone must lead to new line breaks.
    setTextPreEndSymbols(preEnd, 1);
    EXPECT_EQ(draw(text.c_str(), 45), (Lines{U"cbb", U"b."}));
}
