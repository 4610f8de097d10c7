#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/KResource.h"
#include "engine/KTrueText.h"
#include "tests/support/TempDir.h"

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
