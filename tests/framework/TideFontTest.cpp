/*
 * Checks how a TideFont is opened, measured, duplicated and cached. XML descriptions written to a
 * temporary folder give bitmap fonts with page pictures from the image cache and a glyph table;
 * other files give TrueType faces. Widths come from the glyph table plus kerning, with the face as
 * fallback for characters the table lacks. The tests also cover damaged input, and the cache test
 * shows the purge order between fonts and images that share pages.
 */
#include "framework/TideFont.h"

#include "engine/KResource.h"
#include "engine/KText.h"
#include "engine/KTrueText.h"
#include "framework/AppServices.h"
#include "framework/FontManager.h"
#include "framework/ImageManager.h"
#include "tests/support/BitmapFontFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingBackEnd.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using testsupport::LogCapture;
using testsupport::RecordingBackEnd;
using testsupport::TempDir;
using testsupport::wide;
using testsupport::writeBitmapFont;
using Tide::AppServices;
using Tide::FontManager;
using Tide::ImageManager;
using Tide::SharedItemRef;
using Tide::TideFont;

namespace {

// The image cache is registered before a test opens a font, because page pictures are loaded
// through it. Reset drops that registration while the cache, a member, still exists.
class TideFontTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { KResource::createFileSystemArchive(); }
    void SetUp() override { AppServices::SetImageCache(&images); }
    void TearDown() override { AppServices::Reset(); }

    RecordingBackEnd backEnd;
    ImageManager images;
    TempDir dir;
};

TEST_F(TideFontTest, BitmapFontLoadsWithItsMetricsPagesAndTable) {
    // The pictures under ids 8 and -1 do not exist, yet Open must succeed: planes with these ids
    // are skipped. Under id 1 a missing picture makes Open fail.
    writeBitmapFont(
        dir, "font", 0,
        "    <Plane id=\"8\" path=\"nowhere.png\"/>\n    <Plane id=\"-1\" path=\"nowhere.png\"/>\n");
    TideFont font;
    ASSERT_TRUE(font.Open(wide(dir.file("font.xml"))));
    EXPECT_EQ(font.GetAscent(), 22);
    EXPECT_EQ(font.GetDescent(), 5);
    // Leading is what the height leaves after ascent and descent: 30 - 22 - 5 = 3.
    EXPECT_EQ(font.GetLeading(), 3);
    EXPECT_EQ(font.GetHeight(), 30);
    EXPECT_EQ(font.GetSize(), 12);
    EXPECT_EQ(font.GetName(), L"Test Face");
    EXPECT_EQ(font.GetStyle(), L"Bold");
    ASSERT_NE(font.GetPage(0), nullptr);
    EXPECT_EQ(font.GetPage(0)->GetWidth(), 64);
    EXPECT_EQ(font.GetPage(1), nullptr);
    ASSERT_EQ(font.GetGlyphs().size(), 9u);
    const TideFont::Glyph& b = font.GetGlyphs()[1];
    EXPECT_EQ(b.codePoint, int32_t('b'));
    EXPECT_EQ(b.left, 4.0f);
    EXPECT_EQ(b.right, 6.0f);
    EXPECT_EQ(b.bottom, 7.0f);
    EXPECT_EQ(b.advance, 4.0f);
    EXPECT_NE(dynamic_cast<KText*>(font.GetTextFace()), nullptr);
    // Two characters with an advance of 4 each and no kerning.
    EXPECT_EQ(font.StringWidth(L"ab"), 8);
    EXPECT_EQ(font.CharWidth(L'a'), 4);
}

TEST_F(TideFontTest, AttributesReadAsTheirFormatsSay) {
    // Decimal commas must be understood, so "5,75" reads as 5.75. The second entry has nothing but
    // a code and must still get a place in the table.
    writeBitmapFont(dir, "font", 0, {},
                    "    <Char code=\"q\" graphic_id=\"0\" sx1=\"1,5\" advance=\"5,75\" y_offset=\"-2\"/>\n"
                    "    <Char code=\"r\"/>\n");
    TideFont font;
    ASSERT_TRUE(font.Open(wide(dir.file("font.xml"))));
    ASSERT_EQ(font.GetGlyphs().size(), 11u);
    // The nine standard characters come first and the added ones follow in file order, so q is at
    // 9 and r at 10.
    const TideFont::Glyph& q = font.GetGlyphs()[9];
    EXPECT_EQ(q.left, 1.5f);
    EXPECT_EQ(q.advance, 5.75f);
    EXPECT_EQ(q.yOffset, -2.0f);
    EXPECT_EQ(q.right, 0.0f);           // missing attributes stay 0
    EXPECT_EQ(font.CharWidth(L'q'), 5); // truncated advance
    const TideFont::Glyph& r = font.GetGlyphs()[10];
    EXPECT_EQ(r.codePoint, int32_t('r'));
    EXPECT_EQ(r.advance, 0.0f);
}

TEST_F(TideFontTest, ACharacterMissingFromTheTableIsMeasuredByTheFace) {
    writeBitmapFont(dir, "font");
    TideFont font;
    ASSERT_TRUE(font.Open(wide(dir.file("font.xml"))));
    KTextFace* face = font.GetTextFace();
    ASSERT_NE(face, nullptr);
    // The face's width is rounded up, unlike a table advance, which is cut off.
    EXPECT_EQ(font.CharWidth(L'Q'), int(std::ceil(face->getCharWidth('Q', 0))));
}

TEST_F(TideFontTest, KerningWidensEveryCharacterOnceThePagesAreSet) {
    writeBitmapFont(dir, "font", 1);
    TideFont font;
    ASSERT_TRUE(font.Open(wide(dir.file("font.xml"))));
    EXPECT_EQ(font.GetKerning(), 1);
    // Kerning is added after each character, the last one included: 2 * (4 + 1) = 10, and with a
    // kerning of 3 it is 2 * (4 + 3) = 14.
    EXPECT_EQ(font.StringWidth(L"ab"), 10);
    font.SetKerning(3);
    EXPECT_EQ(font.StringWidth(L"ab"), 14);
    EXPECT_EQ(font.GetCharKerning(L'a', L'b'), 3);
}

TEST_F(TideFontTest, TheExtensionIsComparedInLowerCase) {
    writeBitmapFont(dir, "font");
    // The same description under an upper-case name: the extension decides which kind of face is
    // made, so it must not depend on case.
    dir.write("CAPS.XML", TempDir::read(dir.file("font.xml")));
    TideFont font;
    ASSERT_TRUE(font.Open(wide(dir.file("CAPS.XML"))));
    EXPECT_NE(dynamic_cast<KText*>(font.GetTextFace()), nullptr);
    EXPECT_FALSE(font.SetPointSize(20)); // bitmap fonts have one size
    EXPECT_EQ(font.GetSize(), 12);
}

// Any other file is handed to a TrueType face, which loads it itself; the point size is stored and
// the answer is the face's: a face whose file could not be read cannot take a size.
TEST_F(TideFontTest, OtherFilesAreTrueTypeFaces) {
    struct Case {
        const char* what;
        std::string path;
        // The expected answer of SetPointSize, which is true only when the face could read its
        // file.
        bool sized;
    };
    // The missing file needs nothing installed, so this case runs in any build. A real font is
    // added only when the build names one.
    std::vector<Case> cases = {{"no such file", dir.file("face.ttf"), false}};
#ifdef TIDE_TEST_FONT
    cases.push_back({"the system's DejaVu Sans", TIDE_TEST_FONT, true});
#else
    std::fprintf(stderr, "*** no TrueType test font: only the missing file is checked ***\n");
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TideFont font;
        EXPECT_TRUE(font.Open(c.path));
        EXPECT_NE(dynamic_cast<KTrueText*>(font.GetTextFace()), nullptr);
        EXPECT_EQ(font.SetPointSize(20), c.sized);
        EXPECT_EQ(font.GetSize(), 20);
    }
}

TEST_F(TideFontTest, BrokenDescriptionsFailToOpen) {
    // Id 1 is a usable page number, so its missing picture counts as an error and is not skipped.
    writeBitmapFont(dir, "font", 0, "    <Plane id=\"1\" path=\"missing.png\"/>\n");
    dir.write("bad.xml", "<ZevezFont ascent=\"3\"><ImagePlanes></Oops>");
    LogCapture log;
    // Three ways to fail: a page that cannot be loaded, a file that does not exist and XML whose
    // tags do not match.
    for (const char* file : {"font.xml", "nothing.xml", "bad.xml"}) {
        // The constructor opens the file but returns nothing, so a failure shows only as a font
        // without a face, and measuring then gives -1.
        TideFont font(wide(dir.file(file)));
        EXPECT_EQ(font.GetTextFace(), nullptr) << file;
        EXPECT_EQ(font.StringWidth(L"ab"), -1) << file;
        EXPECT_EQ(font.CharWidth(L'a'), -1) << file;
    }
    // Only the missing page is logged under the class's name; the other two failures add no such
    // line.
    EXPECT_EQ(
        log.linesStartingWith("Tide::TideFont"),
        (std::vector<std::string>{
            "Tide::TideFont::ParseXMLFile :XML Font Loading Error:Could not load Glyph Page: missing.png"}));
}

TEST_F(TideFontTest, WithoutAnImageCacheThePagesAreNotLoaded) {
    // This undoes the registration made in SetUp. Without a cache the font still opens, but its
    // page stays null.
    AppServices::SetImageCache(nullptr);
    writeBitmapFont(dir, "font");
    TideFont font;
    EXPECT_TRUE(font.Open(wide(dir.file("font.xml"))));
    EXPECT_EQ(font.GetPage(0), nullptr);
}

TEST_F(TideFontTest, MetricsAtTheEdgesOfTheIntegerRangeAreClampedNotOverflowed) {
    // A damaged description may hold any number; the derived metrics must stay in range.
    const std::string xml = "<ZevezFont ascent=\"2147483647\" descent=\"2147483647\" height=\"-2147483648\" "
                            "size=\"12\" kerning=\"0\"></ZevezFont>";
    TideFont font;
    font.ParseXMLData(reinterpret_cast<const unsigned char*>(xml.data()), xml.size(), L"");
    EXPECT_EQ(font.GetAscent(), 2147483647);
    // Height minus ascent minus descent would be about -6.4 billion, so the result is held at the
    // smallest int. That value is written as a subtraction because 2147483648 does not fit an int
    // before the minus sign is applied.
    EXPECT_EQ(font.GetLeading(), -2147483647 - 1);
}

TEST_F(TideFontTest, DuplicatesShareThePagesAndCopyTheTable) {
    writeBitmapFont(dir, "font", 2);
    TideFont font;
    ASSERT_TRUE(font.Open(wide(dir.file("font.xml"))));
    // The caller owns the duplicate. Its page pointer is the original's, but its text face is a
    // separate object.
    std::unique_ptr<TideFont> copy(font.Duplicate());
    EXPECT_EQ(copy->GetPage(0), font.GetPage(0));
    EXPECT_EQ(copy->GetGlyphs().size(), font.GetGlyphs().size());
    EXPECT_EQ(copy->GetAscent(), 22);
    EXPECT_EQ(copy->GetKerning(), 2);
    ASSERT_NE(copy->GetTextFace(), nullptr);
    EXPECT_NE(copy->GetTextFace(), font.GetTextFace());
    EXPECT_EQ(copy->StringWidth(L"ab"), font.StringWidth(L"ab"));
}

TEST_F(TideFontTest, TheFontCacheSharesFontsByPathAndVariant) {
    writeBitmapFont(dir, "font");
    FontManager fonts;
    SharedItemRef<TideFont> a, b, c, empty;
    bool isNew = false;
    fonts.GetFont(wide(dir.file("font.xml")), L"", a, &isNew);
    EXPECT_TRUE(isNew);
    fonts.GetFont(wide(dir.file("font.xml")), L"", b, &isNew);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(a.Get(), b.Get());
    // The same path with another variant name is a different entry, so a new font is made.
    fonts.GetFont(wide(dir.file("font.xml")), L"big", c, &isNew);
    EXPECT_TRUE(isNew);
    EXPECT_NE(a.Get(), c.Get());
    fonts.GetFont(L"!scratch", L"", empty);
    ASSERT_NE(empty.Get(), nullptr);
    EXPECT_EQ(empty.Get()->GetTextFace(), nullptr);
    // A font whose file is missing is still made; it just has no face.
    SharedItemRef<TideFont> missing;
    fonts.GetFont(wide(dir.file("gone.xml")), L"", missing);
    ASSERT_NE(missing.Get(), nullptr);
    EXPECT_EQ(missing.Get()->GetTextFace(), nullptr);

    a.Release();
    b.Release();
    fonts.PurgeUnused(false);
    // The four entries were the plain font, its "big" variant, the scratch font and the missing
    // one. Only the plain font has lost both of its references, so three remain.
    EXPECT_EQ(fonts.GetEntryCount(), 3u);
    // Fonts go first at the end of a frame, so their pages are unreferenced by the image purge.
    c.Release();
    empty.Release();
    missing.Release();
    fonts.PurgeUnused(false);
    EXPECT_EQ(fonts.GetEntryCount(), 0u);
    images.PurgeUnused(false);
    // The count reaches zero only if the purged fonts have let go of their page pictures.
    EXPECT_EQ(images.GetEntryCount(), 0u);
}

} // namespace
