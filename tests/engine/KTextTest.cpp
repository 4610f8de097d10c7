#include <gtest/gtest.h>

#include <vector>

#include "engine/KText.h"
#include "tests/support/KeptGlyphCheck.h"

namespace {

// A small bitmap-font table: glyphs 'A', 'B', 'V', space and an ideograph on page 1, 24.7 pixels
// tall, ended by the zero record.
std::vector<KTextGlyphRecord> fontTable() {
    return {
        {'A', 0, 0, 9, 23, 10, 24.7f, 0, 0, 0},
        {'B', 10, 0, 21, 23, 12, 0, 0, 0, 2},
        {'V', 22, 0, 31, 23, 10, 0, 0, -3, 0},
        {' ', 32, 0, 35, 23, 4, 0, 0, 0, 0},
        {0x4E00, 0, 0, 19, 23, 20, 0, 1, 0, 0},
        {'A', 40, 0, 47, 23, 99, 0, 0, 0, 0}, // a later duplicate: never used
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
}

class KTextFaceBitmap : public ::testing::Test {
protected:
    void SetUp() override {
        KText::setKerning(false);
        KText::setDefaultEncoding(K_TEXT_UTF8);
        table = fontTable();
        face.setCharacterTable(table.data());
    }
    void TearDown() override {
        KText::setKerning(false);
        KText::setDefaultEncoding(K_TEXT_SINGLEBYTE);
    }
    std::vector<KTextGlyphRecord> table;
    KText face;
};

} // namespace

TEST_F(KTextFaceBitmap, HeightIsTheFirstRecordsLineHeightTruncated) {
    EXPECT_EQ(face.getHeight(), 24);
    KText empty;
    EXPECT_EQ(empty.getHeight(), 0);
}

TEST_F(KTextFaceBitmap, StringWidthsFollowTheGlyphTable) {
    struct Case {
        const char* text;
        float spacing;
        float width;
    } cases[] = {
        {"A", 0, 10},
        {"AB", 0, 22},
        {"AB", 1.5f, 25},
        {"A B", 0, 26},
        {"A\xe4\xb8\x80", 0, 30}, // the ideograph, on page 1
        {"AxB", 0, 22},           // 'x' has no glyph: no gap for it
        {"", 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(face.getStringWidth(c.text, c.spacing, 1, -1), c.width) << c.text;
    EXPECT_FLOAT_EQ(face.getStringWidth("AB", 0, 2, -1), 44);
    EXPECT_FLOAT_EQ(face.getCharWidth('B', 1), 13);
    EXPECT_FLOAT_EQ(face.getCharWidth('x', 1), 0);
    EXPECT_FLOAT_EQ(face.getCharWidth(0, 1), 0);
}

TEST_F(KTextFaceBitmap, TheEarlierOfTwoRecordsWithOneCodeWins) {
    EXPECT_FLOAT_EQ(face.getCharWidth('A', 0), 10);
    EXPECT_TRUE(face.hasCharacter('A'));
    EXPECT_TRUE(face.hasCharacter(0x4E00));
    EXPECT_FALSE(face.hasCharacter('x'));
    EXPECT_FALSE(face.hasCharacter(0x4E01));
    EXPECT_FALSE(face.hasCharacter(-5));
}

TEST_F(KTextFaceBitmap, PageSpacingAddsToEveryGlyphOfItsPage) {
    KText::setKerning(true); // pages are read only with the switch on
    face.setPageSpacing(1, 5);
    face.setPageSpacing(8, 100); // no such page
    EXPECT_FLOAT_EQ(face.getCharWidth(0x4E00, 0), 25);
    EXPECT_FLOAT_EQ(face.getCharWidth('A', 0), 10);
    KText::setKerning(false); // everything on page 0 now
    EXPECT_FLOAT_EQ(face.getCharWidth(0x4E00, 0), 20);
}

TEST_F(KTextFaceBitmap, KerningNarrowsPairsButNeverTheFirstCharacter) {
    EXPECT_FLOAT_EQ(face.getStringWidth("AV", 0, 1, -1), 20); // switch off: no kerning
    KText::setKerning(true);
    EXPECT_FLOAT_EQ(face.getStringWidth("AV", 0, 1, -1), 17);
    EXPECT_LT(face.getStringWidth("AV", 0, 1, -1),
              face.getStringWidth("A", 0, 1, -1) + face.getStringWidth("V", 0, 1, -1));
    EXPECT_FLOAT_EQ(face.getStringWidth("VA", 0, 1, -1), 20);
    EXPECT_FLOAT_EQ(face.getCharKerning('V'), -3);
}

TEST_F(KTextFaceBitmap, AFaceWithoutTableMeasuresNothing) {
    face.setCharacterTable(nullptr);
    EXPECT_FLOAT_EQ(face.getStringWidth("AB", 0, 1, -1), 0);
    EXPECT_FALSE(face.hasCharacter('A'));
    EXPECT_EQ(face.getTextBlockHeight("AB", 0, 100, 0, 0), 0);
    EXPECT_EQ(face.getTextBlockIndexAt("AB", 0, 0, 100, 100, 0, 0, 0, 0, 5, 5), -1);
    int left = 7, right = 7;
    EXPECT_FALSE(face.getCharXPosition("AB", 3, 100, 0, 0, 0, &left, &right));
    EXPECT_EQ(left, 3);
    EXPECT_EQ(right, 3);
}

TEST_F(KTextFaceBitmap, BlockLayoutUsesTheFacesLineSpacing) {
    face.setLineSpacing(4);
    EXPECT_EQ(face.getTextBlockHeight("A\nB", 0, 100, 10, 0), 24 + 4 + 24);
    EXPECT_EQ(face.getTextBlockWidth("AB AB AB", 0, 50, 0, 0), 48);
}

namespace {

// A bitmap face whose kept glyphs (what its single-line drawing reads) can be compared with what
// the face's own lookup answers.
class KeptGlyphText : public KText {
public:
    using KText::findGlyph;
    using KTextFace::Glyph;
    using KTextFace::keptGlyph;
};

} // namespace

TEST(KTextKeptGlyphs, GiveWhatTheLookupGivesThroughEveryChange) {
    KText::setKerning(false);
    // Codes 0 and 255, a code from 256 up on the first page and one on a later page, a negative
    // code, a glyph the table lacks ('x'), a code given twice, and one on page 1 of the pictures.
    std::vector<KTextGlyphRecord> first = {
        {'A', 0, 0, 9, 23, 10, 24, 0, 0, 0},    {'V', 22, 0, 31, 23, 10, 0, 0, -3, 1},
        {255, 1, 2, 3, 4, 7, 0, 1, 2, 3},       {256, 5, 6, 7, 8, 9, 0, 0, 0, 0},
        {0x4E00, 0, 0, 19, 23, 20, 0, 1, 0, 0}, {'A', 40, 0, 47, 23, 99, 0, 0, 0, 0},
        {' ', 32, 0, 35, 23, 4, 0, 0, 0, 0},    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    std::vector<KTextGlyphRecord> second = {
        {'A', 50, 1, 59, 24, 11, 20, 1, 1, 0},
        {'x', 60, 0, 66, 23, 6, 0, 0, 0, 0},
        {255, 9, 9, 9, 9, 9, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    const std::vector<int32_t> codes = {0, 'A', 'V', 'x', ' ', 254, 255, 256, 257, 0x4E00, -1, -256};

    KeptGlyphText face;
    testsupport::ExpectKeptGlyphsAsLookedUp(face, codes, "without a table");
    face.setCharacterTable(first.data());
    testsupport::ExpectKeptGlyphsAsLookedUp(face, codes, "first table");
    testsupport::ExpectKeptGlyphsAsLookedUp(face, codes, "first table, asked again");

    face.setCharacterTable(second.data());
    testsupport::ExpectKeptGlyphsAsLookedUp(face, codes, "second table");
    face.setCharacterTable(first.data());
    testsupport::ExpectKeptGlyphsAsLookedUp(face, codes, "first table again");

    // (A new page picture after the glyphs were kept is drawn in the OpenGL tests.)
    face.setPageSpacing(0, 2);
    testsupport::ExpectKeptGlyphsAsLookedUp(face, codes, "page spacing");
    face.setPageYOffset(0, -4);
    testsupport::ExpectKeptGlyphsAsLookedUp(face, codes, "page offset");

    // The class-wide switch reaches a face that kept its glyphs before it was turned.
    KeptGlyphText other;
    other.setCharacterTable(first.data());
    testsupport::ExpectKeptGlyphsAsLookedUp(other, codes, "second face");
    KText::setKerning(true);
    testsupport::ExpectKeptGlyphsAsLookedUp(face, codes, "kerning on");
    testsupport::ExpectKeptGlyphsAsLookedUp(other, codes, "kerning on, second face");
    face.setPageSpacing(1, 5);
    face.setPageYOffset(1, 3);
    testsupport::ExpectKeptGlyphsAsLookedUp(face, codes, "kerning on, page 1 spacing and offset");
    KText::setKerning(false);
    testsupport::ExpectKeptGlyphsAsLookedUp(face, codes, "kerning off");
    testsupport::ExpectKeptGlyphsAsLookedUp(other, codes, "kerning off, second face");

    face.setCharacterTable(nullptr);
    testsupport::ExpectKeptGlyphsAsLookedUp(face, codes, "table taken away");
}
