/*
 * Tests how ResourceManager turns manifest XML into resource records, and what it reports when the
 * text is wrong. Most tests write a manifest into a temporary directory, have a manager read it
 * from there, then look the records up by id or compare the stored error text, the captured log
 * and the recorded message boxes. Tests that loop over tables of manifests build a new manager per
 * row, so ids, defaults and errors do not pass from one row to the next. The value formats (frame
 * lists, integer lists, scales) and collision mask files are also tested by calling their parsers
 * directly, without a manifest.
 */
#include "framework/ResourceManager.h"

#include "engine/KResource.h"
#include "framework/TideImage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::LogCapture;
using testsupport::narrow;
using testsupport::RecordingMessageBoxSink;
using testsupport::TempDir;
using testsupport::wide;
using Tide::ResourceManager;

namespace {

// Each test gets its own instance, so the directory, the recorded boxes and the manager start
// empty every time. Manifests that must share defaults have to be read inside one test.
class ResourceManifestTest : public ::testing::Test {
protected:
    // GoogleTest runs this once, before the first test of the suite and not before each one. The
    // tests declared with plain TEST belong to another suite and do not get this call.
    static void SetUpTestSuite() { KResource::createFileSystemArchive(); }

    // Writes `body` as a manifest and reads it; answers the read's result.
    bool parse(const std::string& body, const std::string& name = "resources.xml") {
        // The file has to exist before the manager is asked for its path. A second call with the
        // same name writes to the same path, so a test that wants two files passes a second name.
        dir.write(name, body);
        return manager.ParseResourcesFile(wide(dir.file(name)));
    }
    std::wstring base() const { return wide(dir.path()); }

    // Members are destroyed in reverse order, so the manager goes first, then the box sink, and
    // the directory last. Keep this order: the manager then never outlives the files it read or
    // the sink.
    TempDir dir;
    RecordingMessageBoxSink boxes;
    ResourceManager manager;
};

// Covers one item of each kind under a default path and prefix. The first group is "Menu" and the
// second "menu", which shows that group lookup ignores case while each record keeps the spelling
// of its own section.
TEST_F(ResourceManifestTest, ItemsBecomeRecordsWithTheirTypeIdPathAndGroup) {
    ASSERT_TRUE(parse("<?xml version=\"1.0\"?>\n"
                      "<ResourceManifest>\n"
                      "  <Resources id=\"Menu\">\n"
                      "    <SetDefaults path=\"Res/Items/\" idprefix=\"IMG_\"/>\n"
                      "    <Image path=\"Img/A.PNG\"/>\n"
                      "    <Image id=\"Named\" path=\"b.png\"/>\n"
                      "    <Sound id=\"click\" path=\"Snd/Click.ogg\" volume=\"40\"/>\n"
                      "    <Music id=\"theme\" path=\"Theme.ogg\" forceload=\"1\"/>\n"
                      "    <Font id=\"f\" path=\"Fonts/Arial.TTF\" size=\"12\"/>\n"
                      "    <Movie id=\"intro\" path=\"Intro.ogv\" preload=\"no\"/>\n"
                      "    <Animation id=\"walk\" imgname=\"IMG_a\" frames=\"0-3\" fps=\"12\" looped=\"\"/>\n"
                      "  </Resources>\n"
                      "  <Resources id=\"menu\">\n"
                      "    <Image id=\"x\" path=\"!program\"/>\n"
                      "    <Image id=\"fixed\" path=\"!Res/Fixed.png\"/>\n"
                      "  </Resources>\n"
                      "</ResourceManifest>\n"))
        << narrow(manager.GetErrorText());

    // What a record must hold, in the order the items stand in the manifest. The id doubles as the
    // label printed when another field differs.
    struct Row {
        int type;
        std::wstring id, path, group;
    };
    // Without an id, the lowercased file name without its extension is used: "Img/A.PNG" gives
    // "a", and the prefix makes it "IMG_a". A written id keeps its case, as in "IMG_Named". Paths
    // are joined to the default and lowercased, giving "res/items/img/a.png", but a path starting
    // with "!" is kept exactly as written. An animation has no path of its own. The defaults set
    // in the first section still hold in the second, hence "IMG_x".
    const Row expected[] = {
        {Tide::kResourceImage, L"IMG_a", L"res/items/img/a.png", L"Menu"},
        {Tide::kResourceImage, L"IMG_Named", L"res/items/b.png", L"Menu"},
        {Tide::kResourceSound, L"IMG_click", L"res/items/snd/click.ogg", L"Menu"},
        {Tide::kResourceMusic, L"IMG_theme", L"res/items/theme.ogg", L"Menu"},
        {Tide::kResourceFont, L"IMG_f", L"res/items/fonts/arial.ttf", L"Menu"},
        {Tide::kResourceMovie, L"IMG_intro", L"res/items/intro.ogv", L"Menu"},
        {Tide::kResourceAnimation, L"IMG_walk", L"", L"Menu"},
        {Tide::kResourceImage, L"IMG_x", L"!program", L"menu"},
        {Tide::kResourceImage, L"IMG_fixed", L"!Res/Fixed.png", L"menu"},
    };
    // "Menu" and "menu" are one group, in declaration order.
    const ResourceManager::ResourceGroup* group = manager.GetGroup(L"MENU");
    // This must be an ASSERT, since the next lines dereference the group.
    ASSERT_NE(group, nullptr);
    // Equal sizes are required before the loop, which indexes the expected rows with a running
    // counter and would otherwise read past their end.
    ASSERT_EQ(group->size(), std::size(expected));
    size_t i = 0;
    for (const ResourceManager::BaseRes* res : *group) {
        const Row& row = expected[i++];
        EXPECT_EQ(res->type, row.type) << narrow(row.id);
        EXPECT_EQ(res->id, row.id);
        EXPECT_EQ(res->path, row.path) << narrow(row.id);
        EXPECT_EQ(res->group, row.group) << narrow(row.id);
    }
    // Only the path "!program" sets the flag. "!Res/Fixed.png" also starts with "!" but counts as
    // an ordinary fixed path.
    EXPECT_TRUE(manager.GetImageRes(L"IMG_x")->fromProgram);
    EXPECT_FALSE(manager.GetImageRes(L"IMG_fixed")->fromProgram);
    EXPECT_EQ(manager.GetSoundRes(L"IMG_click")->volume, 40);
    EXPECT_TRUE(manager.GetMusicRes(L"IMG_theme")->forceLoad);
    EXPECT_TRUE(manager.GetFontRes(L"IMG_f")->trueType);
    EXPECT_EQ(manager.GetFontRes(L"IMG_f")->size, 12);
    // The manifest says preload="no", yet the flag is set: the presence of the attribute counts,
    // not its value.
    EXPECT_TRUE(manager.GetMovieRes(L"IMG_intro")->preload);
    const ResourceManager::AnimationRes* walk = manager.GetAnimationRes(L"IMG_walk");
    ASSERT_NE(walk, nullptr);
    // The prefix goes onto the animation's own id but not onto imgname, which the manifest has to
    // write out in full as "IMG_a".
    EXPECT_EQ(walk->imageId, L"IMG_a");
    EXPECT_EQ(walk->frames, (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_FLOAT_EQ(walk->fps, 12.0f);
    // An empty looped="" is enough to switch looping on, and leaving randomstart out leaves that
    // flag off.
    EXPECT_TRUE(walk->looped);
    EXPECT_FALSE(walk->randomStart);
    // Ids are exact: case matters.
    EXPECT_EQ(manager.GetImageRes(L"img_a"), nullptr);
}

TEST_F(ResourceManifestTest, OnlyTheFirstErrorIsKeptWithItsLineAndFile) {
    LogCapture log;
    EXPECT_FALSE(parse("<ResourceManifest>\n"
                       "<Resources id=\"g\">\n"
                       "<Image id=\"a\" path=\"a.png\" rotation=\"45\"/>\n"
                       "<Image id=\"a\" path=\"a.png\"/>\n"
                       "</Resources>\n"
                       "</ResourceManifest>\n"));
    // The stored text is built from the reporting method, the message, the line and the file. The
    // same text must also reach the log, which is why the capture is created before the read.
    const std::wstring expected =
        L"Tide::ResourceManager::ParseImageResource : ERROR : Invalid rotation value. On "
        L"Line 3 in File '" +
        wide(dir.file("resources.xml")) + L"'.";
    EXPECT_EQ(manager.GetErrorText(), expected);
    EXPECT_TRUE(manager.HasFailed());
    EXPECT_TRUE(log.contains(narrow(expected)));
    // The failing item stays defined with what was read before its error.
    EXPECT_NE(manager.GetImageRes(L"a"), nullptr);
}

// One manifest per error the reader reports: each stops the read with exactly its message and the
// line and file it was found on.
TEST_F(ResourceManifestTest, EveryErrorStopsTheReadWithItsMessageLineAndFile) {
    // One faulty manifest and the error it must give. The message excludes the line and file
    // suffix, which the loop appends.
    struct Case {
        const char* name;
        std::string body; // the whole file
        std::wstring message;
        int line; // 0: no line in the suffix
    };
    auto items = [](const std::string& inner) {
        return "<ResourceManifest>\n<Resources id=\"g\">\n" + inner + "\n</Resources>\n</ResourceManifest>\n";
    };
    // Put before every message that names its method. The two animation messages at the end of the
    // table are written without it, because the manager reports those as bare text.
    const std::wstring rm = L"Tide::ResourceManager::";
    const Case cases[] = {
        // The reader's own error text follows: none at a plain end of the text, its complaint after a
        // text that no element encloses.
        {"only a declaration", "<?xml version=\"1.0\"?>\n", rm + L"ParseResourcesFile : ERROR : ", 2},
        {"only a text", "hello\n", rm + L"ParseResourcesFile : ERROR : Unexpected End of File", 2},
        {"wrong root", "<Manifest>\n</Manifest>\n",
         rm + L"ParseResourceFile : ERROR : Expecting ResourceManifest tag.", 1},
        {"group without id", "<ResourceManifest>\n<Resources>\n</Resources>\n</ResourceManifest>\n",
         rm + L"DoParseResources : ERROR : No id specified.", 2},
        {"unknown section", "<ResourceManifest>\n<Stuff/>\n</ResourceManifest>\n",
         rm + L"DoParseResources : ERROR : Invalid Section 'Stuff'.", 2},
        {"text at top level", "<ResourceManifest>\nloose words\n</ResourceManifest>\n",
         rm + L"DoParseResources : ERROR : Element Not Expected 'loose words'.", 3},
        {"reader error in the body", items("<Image path=\"a.png\"/>\n<Image path=\"b.png"),
         rm + L"DoParseResources : ERROR : Unexpected End of File", 7}, // the open quote runs to the end
        {"unknown item", items("<Picture path=\"a.png\"/>"),
         rm + L"ParseResources : ERROR : Invalid Section 'Picture'.", 3},
        {"text among items", items("stray"), rm + L"ParseResources : ERROR : Element Not Expected 'stray'.",
         4},
        {"item with content", items("<Image path=\"a.png\">abc</Image>"),
         rm + L"ParseResources : ERROR : Unexpected element found 'abc'.", 3},
        {"animation with content", items("<Animation id=\"w\" imgname=\"a\" frames=\"1\">abc</Animation>"),
         rm + L"ParseResources : ERROR : Unexpected element found.", 3},
        {"unknown image attribute", items("<Image path=\"a.png\" colour=\"red\"/>"),
         rm + L"CheckResourceAttributes : ERROR : Unknown image modifier: 'colour'.", 3},
        {"unknown defaults attribute", items("<SetDefaults folder=\"x\"/>"),
         rm + L"CheckResourceAttributes : ERROR : Unknown SetDefaults modifier: 'folder'.", 3},
        {"unknown font attribute", items("<Font path=\"a.xml\" bold=\"1\"/>"),
         rm + L"CheckResourceAttributes : ERROR : Unknown font modifier: 'bold'.", 3},
        {"unknown sound attribute", items("<Sound path=\"a.ogg\" loop=\"1\"/>"),
         rm + L"CheckResourceAttributes : ERROR : Unknown sound modifier: 'loop'.", 3},
        {"unknown music attribute", items("<Music path=\"a.ogg\" preload=\"1\"/>"),
         rm + L"CheckResourceAttributes : ERROR : Unknown music modifier: 'preload'.", 3},
        {"unknown movie attribute", items("<Movie path=\"a.ogv\" volume=\"1\"/>"),
         rm + L"CheckResourceAttributes : ERROR : Unknown movie modifier: 'volume'.", 3},
        {"missing path", items("<Image id=\"a\"/>"), rm + L"ParseCommonResource : ERROR : No path specified.",
         3},
        {"duplicate id", items("<Image id=\"a\" path=\"a.png\"/>\n<Image id=\"a\" path=\"b.png\"/>"),
         rm + L"ParseCommonResource : ERROR : Resource already defined.", 4},
        {"bad wrap mode", items("<Image path=\"a.png\" wrapmode=\"Clamp\"/>"),
         rm + L"ParseImageResource : ERROR : Invalid wrap mode: 'Clamp'", 3},
        {"bad animation type", items("<Image path=\"a.png\" anim=\"Bounce\"/>"),
         rm + L"ParseImageResource : ERROR : Invalid animation type: 'Bounce'", 3},
        {"colorize of three", items("<Image path=\"a.png\" colorize=\"1,2,3\"/>"),
         rm + L"ParseImageResource : ERROR : Colorize color out of range.", 3},
        {"colorize above 255", items("<Image path=\"a.png\" colorize=\"1,2,3,256\"/>"),
         rm + L"ParseImageResource : ERROR : Colorize color out of range.", 3},
        {"rotation 45", items("<Image path=\"a.png\" rotation=\"45\"/>"),
         rm + L"ParseImageResource : ERROR : Invalid rotation value.", 3},
        {"sound volume", items("<Sound path=\"Click.ogg\" volume=\"101\"/>"),
         rm + L"ParseSoundResource : ERROR : Failed to load sound: click.ogg, modifier volume must be in "
              L"range "
              L"[MIN_VOLUME..MAX_VOLUME].",
         3},
        {"music volume", items("<Music path=\"Theme.ogg\" volume=\"-1\"/>"),
         rm + L"ParseMusicResource : ERROR : Failed to load stream: theme.ogg, modifier volume must be in "
              L"range "
              L"[MIN_VOLUME..MAX_VOLUME]",
         3},
        {"TrueType without size", items("<Font path=\"fonts/Arial.TTF\"/>"),
         rm + L"ParseFontResource : ERROR : FreeType Font needs modifier 'size'.", 3},
        {"TrueType size 0", items("<Font path=\"a.ttf\" size=\"0\"/>"),
         rm + L"ParseFontResource : ERROR : Free Type Font modifier 'size' out of range.", 3},
        {"duplicate animation",
         items("<Animation id=\"w\" imgname=\"a\" frames=\"1\"/>\n"
               "<Animation id=\"w\" imgname=\"a\" frames=\"2\"/>"),
         rm + L"ParseAnimationResource : ERROR : Resource already defined.", 4},
        {"animation without image", items("<Animation id=\"w\" frames=\"1\"/>"), L"No imgname specified.", 3},
        {"animation without frames", items("<Animation id=\"w\" imgname=\"a\"/>"), L"No frames specified.",
         3},
    };
    // Every case goes through the same file name, so the file suffix of the expected text has the
    // same form throughout and only message and line vary.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new manager for each case: many of them define the same ids, such as "a" and "w", and
        // an id or error left from an earlier case could hide the one under test.
        ResourceManager fresh;
        dir.write("case.xml", c.body);
        EXPECT_FALSE(fresh.ParseResourcesFile(wide(dir.file("case.xml"))));
        // The suffix starts with a space, so a message that itself ends in a space, as for the
        // file with only a declaration, gives two spaces in a row. The comparison is exact, so
        // spacing and full stops in the table matter.
        std::wstring expected = c.message;
        if (c.line > 0) expected += L" On Line " + std::to_wstring(c.line);
        expected += L" in File '" + wide(dir.file("case.xml")) + L"'.";
        EXPECT_EQ(narrow(fresh.GetErrorText()), narrow(expected));
        EXPECT_TRUE(fresh.HasFailed());
    }
}

// This error has its own form: the bare path follows the message, with no line number, no quotes
// and no closing full stop, since nothing was read that a line could point to.
TEST_F(ResourceManifestTest, AMissingFileReportsOnlyThatItIsMissing) {
    const std::wstring path = wide(dir.file("none.xml"));
    EXPECT_FALSE(manager.ParseResourcesFile(path));
    EXPECT_EQ(manager.GetErrorText(),
              L"Tide::ResourceManager::ParseResourcesFile : ERROR : Resource file not found: " + path);
}

TEST_F(ResourceManifestTest, MessagesWithoutTheManagersNameAreNotLogged) {
    LogCapture log;
    // The animation lacks its imgname, which makes the read fail with a message that does not
    // begin with "Tide::ResourceManager::". The failure is still returned to the caller, and only
    // the log stays without it.
    EXPECT_FALSE(parse("<ResourceManifest><Resources id=\"g\"><Animation id=\"w\" frames=\"1\"/>"
                       "</Resources></ResourceManifest>"));
    for (const std::string& line : log.lines())
        EXPECT_EQ(line.find("No imgname specified."), std::string::npos);
    // The record stays defined.
    EXPECT_NE(manager.GetAnimationRes(L"w"), nullptr);
}

TEST_F(ResourceManifestTest, IdsAndPathsFollowTheDefaultsPrefixAndPlaceholders) {
    // The items before SetDefaults are read with no path and no prefix, those after it with both.
    // The order inside the section therefore decides which ids and paths come out.
    ASSERT_TRUE(parse("<ResourceManifest>\n"
                      "<Resources id=\"g\">\n"
                      "<Image path=\"res/($lg)/menu.png\"/>\n"
                      "<Image id=\"same\" path=\"a.png\"/>\n"
                      "<Sound id=\"same\" path=\"a.ogg\"/>\n"
                      "<Animation id=\"anything\" imgname=\"same\" frames=\"1\" whatever=\"yes\"/>\n"
                      "<SetDefaults path=\"Data\\\" idprefix=\"P_/\"/>\n"
                      "<Image id=\"Keep\" path=\"X/($l)Y.png\"/>\n"
                      "</Resources>\n"
                      "</ResourceManifest>\n"))
        << narrow(manager.GetErrorText());
    // The placeholder is cut out and nothing else is tidied, so "res/($lg)/menu.png" keeps both
    // slashes and becomes "res//menu.png". The id "menu" comes from the file name.
    EXPECT_EQ(manager.GetImageRes(L"menu")->path, L"res//menu.png");
    // An image and a sound may share an id; an unknown attribute passes on an animation.
    EXPECT_NE(manager.GetImageRes(L"same"), nullptr);
    // Ids need to be unique only within one kind of resource. The duplicate check must not be
    // widened across kinds, or this manifest would be refused.
    EXPECT_NE(manager.GetSoundRes(L"same"), nullptr);
    // Animations pass unknown attributes through and keep them by name, whereas images, fonts,
    // sounds, music, movies and SetDefaults stop the read on one.
    EXPECT_EQ(manager.GetAnimationRes(L"anything")->attributes.at(L"whatever"), L"yes");
    // One trailing separator goes from both defaults.
    EXPECT_EQ(manager.GetDefaultPath(), L"Data/");
    // The prefix loses its trailing slash, so "P_/" becomes "P_" and the id "Keep" becomes
    // "P_Keep".
    EXPECT_EQ(manager.GetIdPrefix(), L"P_");
    // The default keeps its case as "Data/", and lowercasing happens when it is joined to an item:
    // "Data/" and "X/($l)Y.png" give "data/x/y.png" once the placeholder is gone.
    EXPECT_EQ(manager.GetImageRes(L"P_Keep")->path, L"data/x/y.png");
}

TEST_F(ResourceManifestTest, DefaultsCarryAcrossFilesAndAFileCutShortInsideAGroupIsAccepted) {
    // Sets a default path and prefix without defining any item. Both stay with the manager after
    // this read ends.
    ASSERT_TRUE(parse("<ResourceManifest><Resources id=\"a\"><SetDefaults path=\"one\" idprefix=\"Q\"/>"
                      "</Resources></ResourceManifest>"));
    // The text ends with the section and root elements still open, and the read succeeds. An end
    // inside an open quote is different: that is an error, as the table of errors shows.
    ASSERT_TRUE(parse("<ResourceManifest>\n<Resources id=\"b\">\n<Image path=\"Two.png\"/>\n", "second.xml"))
        << narrow(manager.GetErrorText());
    // The id joins the prefix "Q" from the first file with "two" from "Two.png". Finding it proves
    // that the prefix was carried over.
    ASSERT_NE(manager.GetImageRes(L"Qtwo"), nullptr);
    EXPECT_EQ(manager.GetImageRes(L"Qtwo")->path, L"one/two.png");
    EXPECT_EQ(manager.GetImageRes(L"Qtwo")->group, L"b");
}

// Three images are read: one with few attributes to show the defaults, one with nearly all of
// them, and one with grid values that cannot be used.
TEST_F(ResourceManifestTest, ImageAttributesFillTheRecord) {
    LogCapture log;
    ASSERT_TRUE(
        parse("<ResourceManifest><Resources id=\"g\">"
              "<Image id=\"plain\" path=\"a.png\" framedelay=\"9\" rows=\"2\" cols=\"3\"/>"
              "<Image id=\"full\" path=\"b.png\" nopurge=\"false\" noblend=\"\" wrapmode=\"Repeat\" "
              "variant=\"v\" alphaimage=\"Alpha.png\" rows=\"2\" cols=\"2\" total=\"3\" anim=\"PingPong\" "
              "framedelay=\"5\" colorize=\"1,2,3,4\" rotation=\"270\" mirrorx=\"\" hue=\"-20\" "
              "scalex=\"50%\" scaley=\"7px\" poly=\"1,2,3,4,5\" 16bit=\"\"/>"
              "<Image id=\"zero\" path=\"c.png\" rows=\"0\" cols=\"-3\"/>"
              "</Resources></ResourceManifest>"))
        << narrow(manager.GetErrorText());
    const ResourceManager::ImageRes* plain = manager.GetImageRes(L"plain");
    EXPECT_TRUE(plain->useAlpha);
    EXPECT_TRUE(plain->purgeBits);
    // The grid of 2 rows by 3 columns gives 6 cels when no total is written.
    EXPECT_EQ(plain->celCount, 6);
    EXPECT_EQ(plain->anim.type, Tide::ImageAnimInfo::kNone);
    EXPECT_EQ(plain->anim.frameCount, 6);
    EXPECT_EQ(plain->anim.frameDelay, Tide::ImageAnimInfo().frameDelay); // ignored without an animation
    EXPECT_EQ(plain->colorize[0], -1);

    const ResourceManager::ImageRes* full = manager.GetImageRes(L"full");
    EXPECT_FALSE(full->purgeBits); // present, whatever its value
    EXPECT_TRUE(full->nearestFilter);
    EXPECT_EQ(full->wrapMode, 1);
    // The variant, the alpha image and both scales are stored as written. "Alpha.png" is neither
    // lowercased nor joined to a path, unlike the image's own path.
    EXPECT_EQ(full->variant, L"v");
    EXPECT_EQ(full->alphaImagePath, L"Alpha.png");
    // Naming a separate alpha image turns this off, while the plain image has it on.
    EXPECT_FALSE(full->useAlpha);
    // The written total wins over the grid: 2 x 2 would be 4, but total="3" makes it 3.
    EXPECT_EQ(full->celCount, 3);
    EXPECT_EQ(full->anim.type, Tide::ImageAnimInfo::kPingPong);
    EXPECT_EQ(full->anim.frameDelay, 5);
    // The field is a plain array of four, so it is copied into a vector to be compared as a whole.
    // An image without the attribute holds -1 in the first place.
    EXPECT_EQ(std::vector<int>(full->colorize, full->colorize + 4), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(full->rotation, 270);
    EXPECT_TRUE(full->mirrorX);
    EXPECT_FALSE(full->mirrorY);
    EXPECT_EQ(full->hue, -20);
    EXPECT_EQ(full->scaleXText, L"50%");
    EXPECT_EQ(full->scaleYText, L"7px");
    EXPECT_TRUE(full->lowQuality);
    // An odd count of numbers drops the last one and tells the designer.
    ASSERT_EQ(full->polygon.size(), 2u);
    // The text "1,2,3,4,5" is paired off as (1,2) and (3,4), and the 5 has no partner. The second
    // point is checked because it is the last complete pair.
    EXPECT_FLOAT_EQ(full->polygon[1].x, 3.0f);
    EXPECT_FLOAT_EQ(full->polygon[1].y, 4.0f);
    // The sink records the box, so the test can count it and read its text. Exactly one is
    // expected, which also shows that the other two images raise none.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "ee");
    EXPECT_EQ(boxes.boxes[0].text, "Dizainer Poc!!!Proverb Colisii");

    // A grid of no rows or a negative column count would divide cel sizes by zero: one is used.
    const ResourceManager::ImageRes* zero = manager.GetImageRes(L"zero");
    EXPECT_EQ(zero->rows, 1);
    EXPECT_EQ(zero->columns, 1);
    EXPECT_EQ(zero->celCount, 1);
    // One warning for rows="0" and one for cols="-3". Each attribute falls back on its own, and
    // the read still succeeds.
    EXPECT_EQ(
        log.linesStartingWith("Tide::ResourceManager::ParseImageResource : WARNING : Image zero").size(), 2u);
}

// A cel is at least one pixel: a grid is bounded by the largest picture's side (32768) and pixel count
// (8192 x 8192), and so is "total". Past a bound the value falls back as one below 1 does, with its
// line, and the cel count never leaves the int range (columns past it once made rows x columns
// overflow). Long animations sum their delays wide.
TEST_F(ResourceManifestTest, AGridOrCelCountNoPictureCanHoldFallsBackWithItsLine) {
    // The attributes to put on a single image, the grid and cel count that must result, and the
    // warning text to look for.
    struct Case {
        const char* name;
        const char* attributes;
        int rows, columns, cels;
        const char* line; // the start of the warning, or "" for none
    };
    // Rows and columns are first checked alone against 32768, and a value above it becomes 1 while
    // the other is kept. Then their product is checked: 8193 x 8192 is 67117056, above 67108864,
    // so both fall back to 1 x 1 with one warning. A total outside 1 to 67108864 falls back to the
    // product of the grid, for example 2 x 3 = 6.
    const Case cases[] = {
        {"the largest side", "rows=\"1\" cols=\"32768\"", 1, 32768, 32768, ""},
        {"columns past the side", "rows=\"2\" cols=\"32769\"", 2, 1, 2,
         "Image x: '32769' of cols is above 32768"},
        {"columns past the int range", "rows=\"2\" cols=\"99999999999\"", 2, 1, 2,
         "Image x: '99999999999' of cols is above 32768"},
        {"rows past the side", "rows=\"2147483647\" cols=\"3\"", 1, 3, 3,
         "Image x: '2147483647' of rows is above"},
        {"the largest grid", "rows=\"8192\" cols=\"8192\"", 8192, 8192, 8192 * 8192, ""},
        {"more cels than pixels", "rows=\"8193\" cols=\"8192\"", 1, 1, 1,
         "Image x: 8193 rows of 8192 columns are more cels than a picture holds, 1 x 1 is used."},
        {"the largest total", "rows=\"2\" cols=\"2\" total=\"67108864\"", 2, 2, 67108864, ""},
        {"a total past the pixels", "rows=\"2\" cols=\"2\" total=\"67108865\"", 2, 2, 4,
         "Image x: total '67108865' lies outside 1 .. 67108864, the grid's 4 is used."},
        {"a total past the int range", "rows=\"2\" cols=\"3\" total=\"4294967296\"", 2, 3, 6,
         "Image x: total '4294967296' lies outside"},
        {"a total below 1", "total=\"-2\"", 1, 1, 1, "Image x: total '-2' lies outside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResourceManager fresh;
        LogCapture log;
        dir.write("grid.xml",
                  std::string("<ResourceManifest><Resources id=\"g\"><Image id=\"x\" path=\"x.png\" ") +
                      c.attributes + "/></Resources></ResourceManifest>");
        ASSERT_TRUE(fresh.ParseResourcesFile(wide(dir.file("grid.xml")))) << narrow(fresh.GetErrorText());
        const ResourceManager::ImageRes* image = fresh.GetImageRes(L"x");
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->rows, c.rows);
        EXPECT_EQ(image->columns, c.columns);
        EXPECT_EQ(image->celCount, c.cels);
        // The lines are picked by their fixed start, and the case's own text is then searched for
        // within the single line found. Exactly one warning per case is required, so a value must
        // not be reported twice.
        const auto lines = log.linesStartingWith("Tide::ResourceManager::ParseImageResource : WARNING : ");
        if (*c.line == '\0') {
            // The text after << is evaluated only when the expectation fails, so front() is not
            // called on an empty list.
            EXPECT_TRUE(lines.empty()) << lines.front();
        } else {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
        }
    }

    // The delays of an animation over the largest cel count, each as long as an int allows: the
    // loop's length stays the longest an int holds.
    Tide::ImageAnimInfo anim;
    // One delay for all cels: 67108864 x 2147483647 needs far more than 32 bits, so the product
    // has to be formed in a wider type and then limited.
    anim.Setup(Tide::ImageAnimInfo::kLoop, 67108864, 2147483647, 0, 0);
    EXPECT_EQ(anim.totalTime, 2147483647);
    Tide::ImageAnimInfo delays;
    // Delays listed per frame must be in place before Setup, which adds them up instead of using
    // its single delay. The sum here is 4294967299, which is limited to 2147483647; three frames
    // of delay 1 would have given 3.
    delays.frameDelays = {2147483647, 2147483647, 5};
    delays.Setup(Tide::ImageAnimInfo::kLoop, 3, 1, 0, 0);
    EXPECT_EQ(delays.totalTime, 2147483647);
    Tide::ImageAnimInfo plain;
    // The ordinary case without any limit: 4 frames of 25 give 100.
    plain.Setup(Tide::ImageAnimInfo::kLoop, 4, 25, 0, 0);
    EXPECT_EQ(plain.totalTime, 100);
}

TEST_F(ResourceManifestTest, FontsAnimationsAndNumbersReadAsTheGameWritesThem) {
    ASSERT_TRUE(parse("<ResourceManifest><Resources id=\"g\">"
                      "<Font id=\"bitmap\" path=\"fonts/menu\" size=\"0\"/>"
                      "<Animation id=\"comma\" imgname=\"a\" frames=\"1\" fps=\"12,5\"/>"
                      "<Animation id=\"dot\" imgname=\"a\" frames=\"1\" fps=\"12.5\" randomstart=\"\"/>"
                      "</Resources></ResourceManifest>"))
        << narrow(manager.GetErrorText());
    // The path has no TrueType extension, so size="0" is accepted here. The same size on a ".ttf"
    // path is an error.
    EXPECT_FALSE(manager.GetFontRes(L"bitmap")->trueType);
    // A comma is not read as a decimal point: "12,5" comes out as 15, while "12.5" stays 12.5. A
    // change of number parser has to keep both results.
    EXPECT_FLOAT_EQ(manager.GetAnimationRes(L"comma")->fps, 15.0f);
    EXPECT_FLOAT_EQ(manager.GetAnimationRes(L"dot")->fps, 12.5f);
    EXPECT_TRUE(manager.GetAnimationRes(L"dot")->randomStart);
}

TEST(ResourceValueFormats, FrameListsExpandRangesAndRepeats) {
    struct Case {
        const wchar_t* text;
        std::vector<int32_t> frames;
    };
    // A range runs from the last number to the next one without repeating the joint, so "1-3-1"
    // gives 1, 2, 3, 2, 1. "^" gives how often a frame occurs in total: "7^3" is three sevens, and
    // a count of 0 still leaves one. A range with equal ends, "2-2", gives the frame twice.
    const Case cases[] = {
        {L"0-3", {0, 1, 2, 3}},
        {L"5-2", {5, 4, 3, 2}},
        {L"1-3-1", {1, 2, 3, 2, 1}},
        {L"7^3,2", {7, 7, 7, 2}},
        {L"0,4,2", {0, 4, 2}},
        {L"3", {3}},
        {L"2-2", {2, 2}},
        {L"4^0", {4}},
        // A marker or separator at the end has nothing after it: it is ignored.
        {L"3-", {3}},
        {L"7^", {7}},
        {L"1,", {1}},
    };
    for (const Case& c : cases) {
        // Starts with a value that no case contains, so the comparison also shows that the parser
        // replaces the old contents instead of appending to them.
        std::vector<int32_t> frames{99};
        EXPECT_TRUE(ResourceManager::ParseFrameList(c.text, frames)) << narrow(c.text);
        EXPECT_EQ(frames, c.frames) << narrow(c.text);
    }
}

// A list that grows past the limit is cut there and the parser returns false, but the frames up to
// the limit stay usable.
TEST(ResourceValueFormats, FrameListsStopAtTheMostFramesAnAnimationHolds) {
    constexpr int32_t kMax = int32_t(ResourceManager::AnimationRes::kMaxFrames);
    // With a limit of 65536 this is 65535, so "0-65535" is exactly full. So is "4^65535,9", with
    // 65535 fours and one nine.
    const std::wstring last = std::to_wstring(kMax - 1);
    struct Case {
        std::wstring text;
        bool whole;
        // The first two frames and the last one kept.
        int32_t first, second, last;
    };
    // The limit can fall inside a range, inside a repeat or between two entries. In
    // "1-3,9^65535,5" the first three places are taken, 65533 nines fill the rest and the 5 is
    // dropped. In "33333333-0" the last frame kept is 33333333 - 65535 = 33267798.
    const Case cases[] = {
        // Exactly the most an animation holds.
        {L"0-" + last, true, 0, 1, kMax - 1},
        {L"4^" + last + L",9", true, 4, 4, 9},
        // A range down from tens of millions, as a damaged manifest gave it.
        {L"33333333-0", false, 33333333, 33333332, 33333333 - kMax + 1},
        {L"0-2147483647", false, 0, 1, kMax - 1},
        {L"7^2147483647", false, 7, 7, 7},
        {L"1-3,9^" + last + L",5", false, 1, 2, 9},
        {L"0-" + last + L",8", false, 0, 1, kMax - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(narrow(c.text));
        std::vector<int32_t> frames;
        EXPECT_EQ(ResourceManager::ParseFrameList(c.text, frames), c.whole);
        // Also guards the accesses below, which need at least two frames.
        ASSERT_EQ(frames.size(), size_t(kMax));
        EXPECT_EQ(frames[0], c.first);
        EXPECT_EQ(frames[1], c.second);
        EXPECT_EQ(frames.back(), c.last);
    }
}

// The cut list is only a warning at manifest level: the read goes on, the attributes after the
// list are still taken, and the next animation is read whole.
TEST_F(ResourceManifestTest, AnAnimationWithTooLongAFrameListKeepsItsFirstFramesAndSaysSo) {
    LogCapture log;
    ASSERT_TRUE(parse("<ResourceManifest><Resources id=\"g\">"
                      "<Animation id=\"long\" imgname=\"a\" frames=\"33333333-0,5\" fps=\"12\"/>"
                      "<Animation id=\"after\" imgname=\"a\" frames=\"0-3\"/>"
                      "</Resources></ResourceManifest>"))
        << narrow(manager.GetErrorText());
    const ResourceManager::AnimationRes* longest = manager.GetAnimationRes(L"long");
    ASSERT_NE(longest, nullptr);
    EXPECT_EQ(longest->frames.size(), ResourceManager::AnimationRes::kMaxFrames);
    EXPECT_EQ(longest->frames.front(), 33333333);
    EXPECT_FLOAT_EQ(longest->fps, 12.0f);
    EXPECT_EQ(manager.GetAnimationRes(L"after")->frames, (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(
        log.linesStartingWith("Tide::ResourceManager::ParseAnimationResource : WARNING : Animation long: "
                              "the frame list holds more than 65536 frames, the first 65536 are used.")
            .size(),
        1u);
}

TEST(ResourceValueFormats, IntegerListsReadEveryCommaSeparatedValue) {
    struct Case {
        const wchar_t* text;
        std::vector<int32_t> values;
    };
    // An empty field counts as 0, so the empty text gives one 0 and "1,,3" gives three values.
    // Leading spaces and a sign are accepted, reading a field stops at the first character that is
    // no digit, and a number too large becomes the greatest int.
    const Case cases[] = {
        {L"", {0}}, {L"1,,3", {1, 0, 3}}, {L" 12, -4,+5x", {12, -4, 5}}, {L"99999999999", {INT32_MAX}}};
    ResourceManager manager;
    for (const Case& c : cases) {
        std::vector<int32_t> values{7};
        manager.ParseIntList(c.text, values);
        EXPECT_EQ(values, c.values) << narrow(c.text);
    }
}

// A percentage is divided by 100 and a pixel value by the given size, so "128px" of 256 is 0.5. A
// bare number is the factor itself, and an empty text means 1.
TEST(ResourceValueFormats, ScalesArePercentPixelsOrPlainFactors) {
    struct Case {
        const wchar_t* text;
        int size;
        bool ok;
        float factor;
    };
    // Zero and negative results are refused in all three forms, and so are a text that is no
    // number, anything left over after the number, and a percentage that is far too large.
    const Case cases[] = {
        {L"", 10, true, 1.0f},           {L"50%", 10, true, 0.5f}, {L"0%", 10, false, 0},
        {L"128px", 256, true, 0.5f},     {L"0px", 256, false, 0},  {L"1.5", 10, true, 1.5f},
        {L"abc", 10, false, 0},          {L"1.5 2", 10, false, 0}, {L"-50%", 10, false, 0},
        {L"-2", 10, false, 0},           {L"0.0", 10, false, 0},   {L"-16px", 32, false, 0},
        {L"99999999999%", 10, false, 0},
    };
    for (const Case& c : cases) {
        float factor = -1.0f;
        EXPECT_EQ(ResourceManager::ParseScale(c.text, c.size, true, factor), c.ok) << narrow(c.text);
        // The factor is compared only after a success, so these cases do not settle what a refused
        // text leaves in it.
        if (c.ok) {
            EXPECT_FLOAT_EQ(factor, c.factor) << narrow(c.text);
        }
    }
}

// ---- Collision masks ----

std::string maskBytes(int32_t width, int32_t height, const std::string& points) {
    std::string out;
    // Width comes first, then height, each as four bytes with the lowest first: 2 becomes 02 00 00
    // 00. The points follow directly, so the header is 8 bytes long.
    for (int32_t v : {width, height}) {
        for (int shift = 0; shift < 32; shift += 8)
            out.push_back(char((uint32_t(v) >> shift) & 0xFF));
    }
    return out + points;
}

TEST_F(ResourceManifestTest, CollisionMasksAreReadColumnByColumnAndDamagedOnesRefused) {
    LogCapture log;
    // Six points for 2 columns of 3 rows. They are kept in file order, so bytes 1 to 3 are the
    // first column and 4 to 6 the second.
    dir.write("good.msk", maskBytes(2, 3, std::string("\x01\x02\x03\x04\x05\x06", 6)));
    ResourceManager::CollisionMask mask;
    ASSERT_TRUE(ResourceManager::LoadCollisionMask(dir.file("good.msk"), mask));
    EXPECT_EQ(mask.width, 2);
    EXPECT_EQ(mask.height, 3);
    EXPECT_EQ(mask.bytes, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));

    struct Case {
        const char* name;
        std::string bytes;
    };
    // Three kinds of damage: 4 x 4 needs 16 points but only 3 follow, sizes whose product does not
    // fit an int, and a file that ends inside the 8-byte header. The size check must therefore not
    // multiply in 32 bits.
    const Case damaged[] = {
        {"short.msk", maskBytes(4, 4, "abc")},
        {"huge.msk", maskBytes(0x7FFFFFFF, 0x7FFFFFFF, "abcd")},
        {"header.msk", std::string("\x02\x00\x00", 3)},
    };
    for (const Case& c : damaged) {
        dir.write(c.name, c.bytes);
        // Set again before each load, so that the 0 expected afterwards must come from this load
        // and not from the one before.
        mask.width = 9;
        EXPECT_FALSE(ResourceManager::LoadCollisionMask(dir.file(c.name), mask)) << c.name;
        EXPECT_EQ(mask.width, 0) << c.name;
        EXPECT_EQ(mask.height, 0) << c.name;
        EXPECT_TRUE(mask.bytes.empty()) << c.name;
    }
    // One error line per damaged file. The good file was read under the same capture, so it must
    // have added none.
    EXPECT_EQ(log.linesStartingWith("Tide::ResourceManager::LoadCollisionMask : ERROR : ").size(), 3u);

    // No points: sizes as written, no bytes. A missing file is no error and leaves no mask.
    dir.write("empty.msk", maskBytes(0, 5, ""));
    EXPECT_TRUE(ResourceManager::LoadCollisionMask(dir.file("empty.msk"), mask));
    EXPECT_TRUE(mask.bytes.empty());
    EXPECT_FALSE(ResourceManager::LoadCollisionMask(dir.file("none.msk"), mask));
    EXPECT_EQ(mask.width, 0);
}

TEST_F(ResourceManifestTest, AnImageReadsItsMaskFromTheDefaultPath) {
    // The explicit length of 2 keeps the zero byte, which would otherwise end the string. The name
    // is written as "Masks/Door.msk" but asked for in lowercase, so the file has to be found
    // despite the difference in case.
    dir.write("Masks/Door.msk", maskBytes(1, 2, std::string("\x0b\x00", 2)));
    // The default path is the temporary directory itself, so the mask is found only if its name is
    // joined to that default. The second image names a mask that does not exist, and the read must
    // still succeed.
    ASSERT_TRUE(parse("<ResourceManifest><Resources id=\"g\"><SetDefaults path=\"" + dir.path() +
                      "\"/><Image id=\"door\" path=\"door.png\" colisionImage=\"masks/door.msk\"/>"
                      "<Image id=\"none\" path=\"none.png\" colisionImage=\"missing.msk\"/>"
                      "</Resources></ResourceManifest>"))
        << narrow(manager.GetErrorText());
    // Byte 0x0b is 11, and the second point is the zero kept above.
    EXPECT_EQ(manager.GetImageRes(L"door")->mask.bytes, (std::vector<uint8_t>{11, 0}));
    EXPECT_TRUE(manager.GetImageRes(L"none")->mask.bytes.empty());
}

} // namespace
