#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/KResource.h"
#include "engine/KTrueText.h"
#include "tests/support/KeptGlyphCheck.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TrueTypeBuilder.h"

// The system's DejaVu Sans from the fonts-dejavu-core package; never a copy in the project.
#ifndef TIDE_TEST_FONT
#define TIDE_TEST_FONT ""
#endif

namespace {

class KTrueTextFace : public ::testing::Test {
protected:
    void SetUp() override {
        KResource::createFileSystemArchive();
        font = TIDE_TEST_FONT;
        if (font.empty() || !std::ifstream(font).good()) {
            std::fprintf(stderr, "*** SKIPPED: DejaVuSans.ttf not installed (fonts-dejavu-core) ***\n");
            GTEST_SKIP() << "DejaVuSans.ttf not installed";
        }
    }
    std::string font;
};

} // namespace

// Runs before any test below chooses a character set (tests of one executable run in file order).
TEST_F(KTrueTextFace, WithoutAChosenSetRendersTheSingleByteSet) {
    KTrueText face(font.c_str());
    EXPECT_EQ(face.getDefaultEncoding(), K_TEXT_SINGLEBYTE);
    EXPECT_GT(face.getStringWidth("A", 0, 1, -1), 0);
    EXPECT_EQ(face.getGlyphCount(), 225);
    // The default size is 12 pixels: below 20, so 256-pixel pages, and every glyph fits on one.
    EXPECT_LE(face.getPageSize(), 256);
    EXPECT_EQ(face.getPageCount(), 1);
    EXPECT_GT(face.getHeight(), 10);
}

TEST_F(KTrueTextFace, MeasuresByAdvanceAndSpacing) {
    KTrueText face(font.c_str());
    ASSERT_TRUE(face.setHeightPix(24));
    float a = face.getCharWidth('A', 0), v = face.getCharWidth('V', 0);
    EXPECT_GT(a, 10);
    EXPECT_FLOAT_EQ(face.getStringWidth("AV", 0, 1, -1), a + v); // no kerning
    EXPECT_FLOAT_EQ(face.getStringWidth("AV", 2, 1, -1), a + v + 4);
    EXPECT_FLOAT_EQ(face.getStringWidth("AV", 0, 0.5f, -1), (a + v) / 2);
    EXPECT_FLOAT_EQ(face.getCharWidth(0, 3), 0);
    EXPECT_FLOAT_EQ(face.getCharKerning('V'), 0);
    EXPECT_GE(face.getHeight(), 24);
}

TEST_F(KTrueTextFace, CharactersOutsideTheSetMeasureAsTheReplacementCharacter) {
    KTrueText face(font.c_str());
    face.setHeightPix(20);
    const float replacement = face.getCharWidth(0xFFFD, 0);
    EXPECT_GT(replacement, 0);
    EXPECT_FLOAT_EQ(face.getCharWidth(0x4E00, 0), replacement);
    EXPECT_TRUE(face.hasCharacter(0x4E00));
    EXPECT_FALSE(face.hasCharacter(0xFEFF));
    EXPECT_FLOAT_EQ(face.getCharWidth(0xFEFF, 0), 0);
}

TEST_F(KTrueTextFace, HeightChangesRebuildThePages) {
    KTrueText face(font.c_str());
    face.setHeightPix(12);
    const float small = face.getCharWidth('W', 0);
    EXPECT_LE(face.getPageSize(), 256);
    face.setHeightPix(12);
    EXPECT_FLOAT_EQ(face.getCharWidth('W', 0), small);
    face.setHeightPix(40); // 20 pixels and more: 512-pixel pages, several of them
    EXPECT_GT(face.getCharWidth('W', 0), small * 2);
    EXPECT_GT(face.getPageSize(), 256);
    EXPECT_LE(face.getPageSize(), 512);
    face.setHeightPix(200); // huge glyphs run out of pages: the rest measure as U+FFFD
    EXPECT_EQ(face.getPageCount(), KTrueText::kMaxPages);
    EXPECT_LT(face.getGlyphCount(), 225);
}

TEST_F(KTrueTextFace, WithoutAFontEverythingMeasuresNothing) {
    testsupport::TempDir dir;
    const std::string garbage = dir.path() + "/garbage.ttf";
    std::ofstream(garbage) << "this is not a font at all";
    struct Case {
        std::string path;
    } cases[] = {{""}, {dir.path() + "/missing.ttf"}, {garbage}};
    for (const Case& c : cases) {
        KTrueText face(c.path.empty() ? nullptr : c.path.c_str());
        EXPECT_FALSE(face.setHeightPix(12)) << c.path;
        EXPECT_EQ(face.getHeight(), 0);
        EXPECT_FLOAT_EQ(face.getStringWidth("abc", 0, 1, -1), 0);
        EXPECT_EQ(face.getTextBlockHeight("abc", 0, 100, 0, 0), 0);
        EXPECT_EQ(face.getCharIndexAtX("abc", 0, 100, 0, 0, 5, true), -1);
        face.drawStringFromLeft("abc", 0, 0); // nothing to draw with, and no crash
    }
    KTrueText face;
    EXPECT_FALSE(face.loadFont(garbage.c_str()));
    EXPECT_TRUE(face.loadFont(font.c_str()));
    EXPECT_GT(face.getStringWidth("abc", 0, 1, -1), 0);
}

TEST_F(KTrueTextFace, CharacterSetKeepsAtMost2048Characters) {
    std::vector<uint16_t> ideographs;
    for (uint16_t c = 0x4E00; c < 0x4E00 + 2000; ++c)
        ideographs.push_back(c);
    ideographs.push_back(0);
    EXPECT_FALSE(KTrueText::setCharacterSet(ideographs.data()));
    {
        KTrueText face(font.c_str());
        EXPECT_EQ(face.getDefaultEncoding(), K_TEXT_UTF16);
        EXPECT_GT(face.getStringWidth("A\0\0", 0, 1, -1), 0);
        EXPECT_EQ(face.getGlyphCount(), KTrueText::kMaxCharacters);
    }
    const uint16_t empty[] = {0};
    EXPECT_TRUE(KTrueText::setCharacterSet(empty));
    KTrueText face(font.c_str());
    face.getCharWidth('A', 0);
    EXPECT_EQ(face.getGlyphCount(), 1 + 96); // U+FFFD and 32..127
    // Duplicates, the byte-order mark, U+FFFD and control characters add nothing; a pair adds one.
    const uint16_t text[] = {'A', 0xE9, 0xE9, 0xFEFF, 0xFFFD, 9, 0xD83D, 0xDE00, 0};
    EXPECT_TRUE(KTrueText::setCharacterSet(text));
    KTrueText other(font.c_str());
    other.getCharWidth('A', 0);
    EXPECT_EQ(other.getGlyphCount(), 1 + 96 + 2);
}

namespace {

// Fonts made by the tests: every printable ASCII character and U+FFFD a small rectangle, with
// chosen characters as large as a case needs.
struct LargeGlyphCase {
    const char* label;
    int unitsPerEm;
    int pixels;        // the face's height; at 16 units per em and 12 pixels one unit is one pixel
    int largeSize;     // side of 'M' and 'W' in font units
    bool skipped;      // 'M' and 'W' are too large for a page
    int placementPage; // the page size named in the log line
    int pages;         // a glyph nearly a page tall fills a page of its own
};

const LargeGlyphCase kLargeGlyphCases[] = {
    // 16 units per em is legal: a font drawn for 2048 but saying 16 renders glyphs of a thousand
    // pixels and more.
    {"SmallUnitsPerEm", 16, 12, 1200, true, 256, 1},
    {"JustFitsASmallPage", 16, 12, 240, false, 256, 3},
    {"JustTooLargeForASmallPage", 16, 12, 250, true, 256, 1},
    {"LargerPage", 16, 24, 240, false, 512, 3}, // two pixels a unit: 480 pixels
    {"TooLargeForALargePage", 16, 24, 260, true, 512, 1},
    {"EveryDayUnitsPerEm", 2048, 12, 1800, false, 256, 1},
};

std::string smallGlyphFont(int unitsPerEm, int largeSize) {
    const int unit = unitsPerEm / 16; // font units per pixel at 12 pixels (16 pixels per em)
    testsupport::TrueTypeBuilder font(unitsPerEm);
    font.lineMetrics(12 * unit, -4 * unit)
        .glyphs(0x21, 0x7E, 6 * unit, 9 * unit, 8 * unit)
        .glyph(0x20, 0, 0, 5 * unit)
        .glyph(0xFFFD, 7 * unit, 10 * unit, 9 * unit);
    for (char c : {'M', 'W'})
        font.glyph(uint32_t(c), largeSize, largeSize, largeSize + unit);
    return font.build();
}

} // namespace

TEST(KTrueTextLimits, GlyphsTooLargeForAPageAreSkippedAndLogged) {
    KResource::createFileSystemArchive();
    for (const LargeGlyphCase& c : kLargeGlyphCases) {
        SCOPED_TRACE(c.label);
        testsupport::TempDir dir;
        dir.write("large.ttf", smallGlyphFont(c.unitsPerEm, c.largeSize));
        dir.write("small.ttf", smallGlyphFont(c.unitsPerEm, c.unitsPerEm / 4));
        const std::string path = dir.file("large.ttf");
        KTrueText reference(dir.file("small.ttf").c_str());
        ASSERT_TRUE(reference.setHeightPix(c.pixels));
        const float fallback = reference.getCharWidth(0xFFFD, 0);
        ASSERT_GT(fallback, 0);

        testsupport::LogCapture log;
        KTrueText face(path.c_str());
        ASSERT_TRUE(face.setHeightPix(c.pixels));
        EXPECT_GT(face.getCharWidth('A', 0), 0);
        EXPECT_EQ(face.getPageCount(), c.pages);
        EXPECT_LE(face.getPageSize(), 2 * c.placementPage);
        EXPECT_LE(face.getPageSize(), KTrueText::kMaxPageSize);

        const std::vector<std::string> lines = log.linesStartingWith("KTrueText: " + path);
        if (c.skipped) {
            EXPECT_EQ(face.getGlyphCount(), reference.getGlyphCount() - 2);
            // Skipped characters draw as U+FFFD.
            EXPECT_FLOAT_EQ(face.getCharWidth('W', 0), fallback);
            EXPECT_FLOAT_EQ(face.getStringWidth("MW", 0, 1, K_TEXT_SINGLEBYTE), 2 * fallback);
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0], "KTrueText: " + path + ": 2 characters larger than a " +
                                    std::to_string(c.placementPage) +
                                    "-pixel glyph page skipped (U+004D U+0057), WARNING.");
        } else {
            EXPECT_EQ(face.getGlyphCount(), reference.getGlyphCount());
            EXPECT_GT(face.getCharWidth('W', 0), fallback);
            EXPECT_TRUE(lines.empty()) << lines.front();
        }
    }
}

// The font: a small units-per-em value makes every glyph huge. The face still loads, its
// pages stay within bounds and every character measures as U+FFFD would, here nothing at all.
TEST(KTrueTextLimits, FontOfOnlyHugeGlyphsKeepsItsPagesSmall) {
    KResource::createFileSystemArchive();
    testsupport::TempDir dir;
    testsupport::TrueTypeBuilder font(16);
    font.glyphs(0x20, 0x7E, 2000, 2000, 2100).glyph(0xFFFD, 2000, 2000, 2100);
    dir.write("huge.ttf", font.build());
    testsupport::LogCapture log;
    KTrueText face(dir.file("huge.ttf").c_str());
    for (int pixels : {9, 12, 24, 60}) {
        SCOPED_TRACE(pixels);
        ASSERT_TRUE(face.setHeightPix(pixels));
        EXPECT_FLOAT_EQ(face.getStringWidth("Hg", 0, 1, K_TEXT_SINGLEBYTE), 0);
        EXPECT_LE(face.getPageSize(), KTrueText::kMaxPageSize);
        // Only the characters the font has no glyph for (an empty .notdef) are placed.
        EXPECT_LE(face.getPageCount(), 1);
    }
    EXPECT_EQ(
        log.linesStartingWith("KTrueText: " + dir.file("huge.ttf") + ": 96 characters larger than").size(),
        4u);
}

TEST(KTrueTextLimits, FontAskingForTooMuchMemoryIsNotLoaded) {
    KResource::createFileSystemArchive();
    testsupport::TempDir dir;
    const std::string font = smallGlyphFont(2048, 512);
    struct Case {
        const char* label;
        std::string bytes;
        bool loads;
        bool refused; // the memory line is logged
    } cases[] = {
        {"PlainFont", font, true, false},
        {"WoffContainer", testsupport::TrueTypeBuilder::woff(font), true, false},
        // A table claiming to unpack to 2 GB: refused before anything is read.
        {"TwoGigabyteTable", testsupport::TrueTypeBuilder::woffAskingFor(0x7FF00000u), false, true},
        {"FortyMegabyteTable", testsupport::TrueTypeBuilder::woffAskingFor(40u << 20), false, true},
        // Within the cap the allocation is made and the table fails for what it holds.
        {"EightMegabyteTable", testsupport::TrueTypeBuilder::woffAskingFor(8u << 20), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = dir.file(std::string(c.label) + ".ttf");
        dir.write(std::string(c.label) + ".ttf", c.bytes);
        testsupport::LogCapture log;
        KTrueText face;
        EXPECT_EQ(face.loadFont(path.c_str()), c.loads);
        EXPECT_EQ(face.getStringWidth("A", 0, 1, K_TEXT_SINGLEBYTE) > 0, c.loads);
        const std::vector<std::string> expected = {
            "KTrueText: " + path +
            ": the font asks for more memory than a game font needs, not loaded, ERROR."};
        EXPECT_EQ(log.linesStartingWith("KTrueText: " + path),
                  c.refused ? expected : std::vector<std::string>{});
        // A refused font leaves the face usable for the next one.
        EXPECT_TRUE(face.loadFont(dir.file("PlainFont.ttf").c_str()));
        EXPECT_GT(face.getStringWidth("A", 0, 1, K_TEXT_SINGLEBYTE), 0);
    }
}

namespace {

// A TrueType face whose kept glyphs (what its single-line drawing reads) can be compared with
// what the face's own lookup answers.
class KeptGlyphTrueText : public KTrueText {
public:
    using KTextFace::Glyph;
    using KTextFace::keptGlyph;
    using KTrueText::findGlyph;
    using KTrueText::prepareGlyphs;
};

void expectTrueTypeKeptAsLookedUp(KeptGlyphTrueText& face, const char* when) {
    // 0 and characters outside the set give the replacement glyph, the byte order mark none.
    const int32_t codes[] = {0, 'A', 'W', ' ', 200, 255, 256, 0x4E00, 0xFEFF, 0xFFFD, -1};
    testsupport::ExpectKeptGlyphsAsLookedUp(face, codes, when);
}

} // namespace

// The glyphs are rendered when the face is first used and again for every new size or font.
TEST_F(KTrueTextFace, KeptGlyphsGiveWhatTheLookupGivesAfterEveryRebuild) {
    KeptGlyphTrueText face;
    expectTrueTypeKeptAsLookedUp(face, "without a font");
    ASSERT_TRUE(face.loadFont(font.c_str()));
    ASSERT_TRUE(face.prepareGlyphs());
    expectTrueTypeKeptAsLookedUp(face, "default size");
    KeptGlyphTrueText::Glyph scratch;
    const KeptGlyphTrueText::Glyph* small = face.keptGlyph('W', scratch);
    ASSERT_NE(small, nullptr);
    const float smallAdvance = small->advance;

    ASSERT_TRUE(face.setHeightPix(40));
    expectTrueTypeKeptAsLookedUp(face, "40 pixels");
    const KeptGlyphTrueText::Glyph* large = face.keptGlyph('W', scratch);
    ASSERT_NE(large, nullptr);
    EXPECT_GT(large->advance, smallAdvance * 2);

    ASSERT_TRUE(face.loadFont(font.c_str()));
    ASSERT_TRUE(face.prepareGlyphs());
    expectTrueTypeKeptAsLookedUp(face, "font loaded again");
    ASSERT_TRUE(face.setHeightPix(12));
    expectTrueTypeKeptAsLookedUp(face, "12 pixels");
}
