#include "framework/AtlasParser.h"
#include "framework/ResourceManager.h"

#include "engine/KResource.h"
#include "tests/support/BtlBuilder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <vector>

using testsupport::BtlBuilder;
using testsupport::LogCapture;
using testsupport::narrow;
using testsupport::RecordingMessageBoxSink;
using testsupport::TempDir;
using testsupport::wide;
using Tide::AtlasCell;
using Tide::AtlasParser;
using Tide::ResourceManager;

namespace {

// The same three cells in both forms: a full one, one with only an id, and one whose pair values
// read in the odd ways designers write them.
const char* const kAtlasXml =
    "<?xml version=\"1.0\"?>\n"
    "<Atlas>\n"
    "  <Cell id=\"btn\" leftTopPos=\"0.25 0.5\" size=\"0,25 0.125\" poly=\"1,2,3,4\"/>\n"
    "  <!-- the cells below are read past this comment -->\n"
    "  <Cell id=\"only\"/>\n"
    "  <Other id=\"skipped\"/>\n"
    "  <Cell id=\"odd\" leftTopPos=\"12,5 30\" size=\"12.5;30\" colisionImage=\"m.msk\"/>\n"
    "</Atlas>\n";

std::string atlasBtl() {
    BtlBuilder b;
    b.String(0, "btn").FloatPair(1, 0.25f, 0.5f).FloatPair(2, 0.25f, 0.125f).String(4, "1,2,3,4").EndNode();
    b.String(0, "only").EndNode();
    b.String(0, "odd").FloatPair(1, 12.5f, 30.0f).String(3, "m.msk").EndNode();
    return b.bytes();
}

std::string maskFile() {
    return std::string("\x01\x00\x00\x00\x01\x00\x00\x00\x20", 9);
}

class AtlasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { KResource::createFileSystemArchive(); }
    void SetUp() override {
        dir.write("Atlas/UI.xml", kAtlasXml);
        dir.write("Atlas/UI.btl", atlasBtl());
        dir.write("Atlas/m.msk", maskFile());
    }
    void TearDown() override { AtlasParser::SetUseBinaryForm(false); }

    bool parseManifest(const std::string& items) {
        dir.write("resources.xml", "<ResourceManifest>\n<Resources id=\"ui\">\n<SetDefaults path=\"" +
                                       dir.path() + "/atlas\" idprefix=\"PRE_\"/>\n" + items +
                                       "\n</Resources>\n</ResourceManifest>\n");
        return manager.ParseResourcesFile(wide(dir.file("resources.xml")));
    }

    TempDir dir;
    RecordingMessageBoxSink boxes;
    ResourceManager manager;
};

void expectCells(const std::vector<AtlasCell>& cells) {
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0].id, L"btn");
    EXPECT_FLOAT_EQ(cells[0].x, 0.25f);
    EXPECT_FLOAT_EQ(cells[0].y, 0.5f);
    EXPECT_FLOAT_EQ(cells[0].width, 0.25f);
    EXPECT_FLOAT_EQ(cells[0].height, 0.125f);
    EXPECT_EQ(cells[0].polygon, L"1,2,3,4");
    EXPECT_EQ(cells[0].collisionImage, L"");
    // Only an id: at (0, 0), 10 x 10.
    EXPECT_EQ(cells[1].id, L"only");
    EXPECT_FLOAT_EQ(cells[1].x, 0.0f);
    EXPECT_FLOAT_EQ(cells[1].y, 0.0f);
    EXPECT_FLOAT_EQ(cells[1].width, 10.0f);
    EXPECT_FLOAT_EQ(cells[1].height, 10.0f);
    // "12,5 30" is 12.5 and 30; "12.5;30" has no blank and keeps the default size.
    EXPECT_EQ(cells[2].id, L"odd");
    EXPECT_FLOAT_EQ(cells[2].x, 12.5f);
    EXPECT_FLOAT_EQ(cells[2].y, 30.0f);
    EXPECT_FLOAT_EQ(cells[2].width, 10.0f);
    EXPECT_FLOAT_EQ(cells[2].height, 10.0f);
    EXPECT_EQ(cells[2].collisionImage, L"m.msk");
}

TEST_F(AtlasTest, TheXmlAndTheNodeFileFormGiveTheSameCells) {
    std::vector<AtlasCell> fromXml;
    std::vector<AtlasCell> fromBtl;
    // Letter case on disk differs from the path: the file layer finds the files.
    ASSERT_TRUE(AtlasParser::ParseFile(wide(dir.file("atlas/ui.xml")), fromXml, false));
    ASSERT_TRUE(AtlasParser::ParseFile(wide(dir.file("atlas/ui.xml")), fromBtl, true));
    expectCells(fromXml);
    expectCells(fromBtl);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST(AtlasFloatPairs, ReadSplitsAtTheFirstBlankAndReportsAbsentAndUnsplitValues) {
    TiXmlElement cell("Cell");
    cell.SetAttribute("a", "1 2");
    cell.SetAttribute("b", "3;4");
    cell.SetAttribute("c", "x 2,5 7");
    struct Case {
        const char* name;
        int result;
        std::pair<float, float> pair;
    };
    const Case cases[] = {
        {"a", 0, {1.0f, 2.0f}},
        {"b", 2, {-1.0f, -1.0f}}, // unchanged
        {"missing", 1, {-1.0f, -1.0f}},
        {"c", 0, {0.0f, 0.0f}}, // neither half reads as one number
    };
    for (const Case& c : cases) {
        std::pair<float, float> pair{-1.0f, -1.0f};
        EXPECT_EQ(AtlasParser::ReadFloatPair(&cell, c.name, pair), c.result) << c.name;
        EXPECT_EQ(pair, c.pair) << c.name;
    }
}

TEST_F(AtlasTest, AMissingDescriptionShowsWhichAtlasAndGivesNoCells) {
    std::vector<AtlasCell> cells;
    EXPECT_FALSE(AtlasParser::ParseFile(wide(dir.file("res/atlas/gone.xml")), cells, false));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "Err");
    EXPECT_EQ(boxes.boxes[0].text, "Can't open atlas " + dir.file("res/atlas/gone.xml"));

    // The node-file form opens the name with ".btl" and names it without its extension.
    boxes.boxes.clear();
    EXPECT_FALSE(AtlasParser::ParseFile(wide(dir.file("res/atlas/gone.xml")), cells, true));
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].text, "Can't open file, " + dir.file("res/atlas/gone.btl"));
    EXPECT_EQ(boxes.boxes[1].caption, "Err");
    EXPECT_EQ(boxes.boxes[1].text, "Can't open atlas " + dir.file("res/atlas/gone"));
    EXPECT_TRUE(cells.empty());
}

TEST_F(AtlasTest, ACellWithBothAPolygonAndAMaskIsKeptAndReported) {
    dir.write("both.xml", "<Atlas><Cell id=\"c\" poly=\"1,2\" colisionImage=\"m.msk\"/></Atlas>");
    std::vector<AtlasCell> cells;
    ASSERT_TRUE(AtlasParser::ParseFile(wide(dir.file("both.xml")), cells, false));
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0].polygon, L"1,2");
    EXPECT_EQ(cells[0].collisionImage, L"m.msk");
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "AtlasParser::Error");
    EXPECT_EQ(boxes.boxes[0].text,
              "colizion poly and colizion image same time using [file=" + dir.file("both.xml") + " :: Id=c]");
}

TEST_F(AtlasTest, AnAtlasImageDefinesItsCellsInEitherForm) {
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "node file" : "xml");
        ResourceManager fresh;
        AtlasParser::SetUseBinaryForm(binary);
        dir.write("resources.xml", "<ResourceManifest><Resources id=\"ui\"><SetDefaults path=\"" +
                                       dir.path() +
                                       "/atlas\" idprefix=\"PRE_\"/><Image id=\"sheet\" path=\"ui.png\" "
                                       "atlasXml=\"UI.xml\"/></Resources></ResourceManifest>");
        ASSERT_TRUE(fresh.ParseResourcesFile(wide(dir.file("resources.xml"))))
            << narrow(fresh.GetErrorText());
        // Cell ids take no prefix; the cells point at the image by its full id.
        const ResourceManager::AtlasCellRes* btn = fresh.GetAtlasCellRes(L"btn");
        ASSERT_NE(btn, nullptr);
        EXPECT_EQ(fresh.GetAtlasCellRes(L"PRE_btn"), nullptr);
        EXPECT_EQ(btn->type, Tide::kResourceAtlasCell);
        EXPECT_EQ(btn->atlasImageId, L"PRE_sheet");
        EXPECT_EQ(btn->group, L"ui");
        EXPECT_FLOAT_EQ(btn->width, 0.25f);
        EXPECT_EQ(btn->polygonText, L"1,2,3,4");
        EXPECT_EQ(fresh.GetImageRes(L"PRE_sheet")->atlasPath, wide(dir.path()) + L"/atlas/UI.xml");
        // The mask comes from the default path.
        const ResourceManager::AtlasCellRes* odd = fresh.GetAtlasCellRes(L"odd");
        ASSERT_NE(odd, nullptr);
        EXPECT_EQ(odd->mask.bytes, (std::vector<uint8_t>{0x20}));
        // Cells are not part of the group's list.
        EXPECT_EQ(fresh.GetGroup(L"ui")->size(), 1u);
    }
}

TEST_F(AtlasTest, ACellIdDefinedTwiceFailsTheLaterAtlas) {
    dir.write("Atlas/other.xml", "<Atlas><Cell id=\"fresh\"/><Cell id=\"only\"/></Atlas>");
    EXPECT_FALSE(parseManifest("<Image id=\"a\" path=\"a.png\" atlasXml=\"ui.xml\"/>\n"
                               "<Image id=\"b\" path=\"b.png\" atlasXml=\"other.xml\"/>"));
    EXPECT_EQ(narrow(manager.GetErrorText()), "Tide::ResourceManager::ParseAtlasXml : ERROR : Resource "
                                              "already defined. [ only ] On Line 5 in File '" +
                                                  dir.file("resources.xml") + "'.");
    // Cells are taken from the last: the one after the duplicate in the file was defined, and the
    // image item itself still went on.
    EXPECT_EQ(manager.GetAtlasCellRes(L"only")->atlasImageId, L"PRE_a");
    EXPECT_EQ(manager.GetAtlasCellRes(L"fresh"), nullptr);
    EXPECT_NE(manager.GetImageRes(L"PRE_b"), nullptr);
}

TEST_F(AtlasTest, WithinOneDescriptionTheLaterOfTwoEqualIdsIsDefined) {
    dir.write("Atlas/twice.xml",
              "<Atlas><Cell id=\"x\" leftTopPos=\"1 1\"/><Cell id=\"x\" leftTopPos=\"2 2\"/></Atlas>");
    EXPECT_FALSE(parseManifest("<Image id=\"a\" path=\"a.png\" atlasXml=\"twice.xml\"/>"));
    ASSERT_NE(manager.GetAtlasCellRes(L"x"), nullptr);
    EXPECT_FLOAT_EQ(manager.GetAtlasCellRes(L"x")->x, 2.0f);
}

} // namespace

// TinyXML steps over a UTF-8 character by the length its first byte claims, so a character the end
// of the text cuts short would make it read past the text (and parse whatever memory follows). Such
// a description is read as far as its last whole character, with a warning; whole characters and
// texts read as before.
TEST_F(AtlasTest, ADescriptionEndingInsideAMultiByteCharacterIsReadUpToItWithAWarning) {
    const std::string head = "<?xml version=\"1.0\"?><Atlas><Cell id=\"whole\"/><Cell id=\"x";
    struct Case {
        const char* name;
        std::string text;
        unsigned dropped; // 0: no warning
    };
    const Case cases[] = {
        {"a three-byte lead alone", head + "\xe8", 1},
        {"a three-byte lead and one more byte", head + "\xe8\x80", 2},
        {"a four-byte lead and two more bytes", head + "\xf0\x9f\x98", 3},
        {"two cut leads in a row", head + "\xe8\xe8", 2},
        // Bytes after a zero are never read; the character before the zero is cut by it.
        {"a lead before a zero byte", head + std::string("\xe8\0\" past=\"beyond\"/></Atlas>", 27), 1},
        {"a whole two-byte character", head + "\xc3\xa9", 0},
        {"a whole four-byte character", head + "\xf0\x9f\x98\x80", 0},
        {"plain text", head + "\"/></Atlas>", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("cut.xml", c.text);
        LogCapture log;
        std::vector<AtlasCell> cells;
        EXPECT_TRUE(AtlasParser::ParseFile(wide(dir.file("cut.xml")), cells, false));
        const std::string warning = "Tide::AtlasParser::LoadXmlDocument : WARNING : Atlas [" +
                                    dir.file("cut.xml") + "] ends inside a multi-byte character; its last " +
                                    std::to_string(c.dropped) + " bytes are dropped.";
        if (c.dropped) {
            EXPECT_TRUE(log.contains(warning)) << warning;
        } else {
            for (const std::string& line : log.lines())
                EXPECT_EQ(line.find("multi-byte"), std::string::npos) << line;
        }
        // The cell before the damage is read whatever follows it.
        ASSERT_FALSE(cells.empty());
        EXPECT_EQ(cells[0].id, L"whole");
        for (const AtlasCell& cell : cells)
            EXPECT_EQ(cell.id.find(L"past"), std::wstring::npos);
    }
}
