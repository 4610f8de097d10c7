// The sample scenes: their readable description, the plain scenes of the table's ids, and the scene
// folders written into the sample tree, read back with the game's own readers.
#include "app/core/XMLElement.h"
#include "app/core/XMLParser.h"
#include "framework/ResourceManager.h"
#include "scenes/SceneFileReader.h"
#include "scenes/SceneRegistryTable.h"
#include "tools/SampleDataWriter.h"
#include "tools/SampleSceneDescription.h"
#include "tools/SampleSceneWriter.h"
#include "tests/support/ScopedCurrentDir.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

using sampledata::Rgb;
using sampledata::SampleDataWriter;
using sampledata::SampleSceneDescription;
using sampledata::SampleSceneWriter;
using testsupport::narrow;
using testsupport::TempDir;

namespace {

using Object = SampleSceneDescription::Object;

// ---- Reading the description ----

TEST(SampleSceneDescription, ReadsScenesWithTheirPicturesAndTeleports) {
    const std::string text = "# a comment line\n"
                             "\n"
                             "scene A \"The first\" #102030   # trailing comment\n"
                             "    object tree 100 200 50 60.5 #a0b0c0 \"a tree\" circle layer 3\n"
                             "    teleport go 640 384 200 100 B direction 6\n"
                             "scene B Second #ffffff\n"
                             "    teleport back 1 2 3 4 A\n";
    SampleSceneDescription description;
    ASSERT_TRUE(description.parse(text, "t.txt")) << description.errorText();
    ASSERT_EQ(description.scenes().size(), 2u);
    const auto& a = description.scenes()[0];
    EXPECT_EQ(a.id, "A");
    EXPECT_EQ(a.caption, "The first");
    EXPECT_EQ(a.background.r, 0x10);
    EXPECT_EQ(a.background.g, 0x20);
    EXPECT_EQ(a.background.b, 0x30);
    EXPECT_EQ(a.line, 3);
    ASSERT_EQ(a.objects.size(), 2u);
    const Object& tree = a.objects[0];
    EXPECT_EQ(tree.kind, Object::kPicture);
    EXPECT_EQ(tree.name, "tree");
    EXPECT_FLOAT_EQ(tree.height, 60.5f);
    EXPECT_EQ(tree.label, "a tree");
    EXPECT_TRUE(tree.ellipse);
    EXPECT_EQ(tree.layer, 3);
    const Object& go = a.objects[1];
    EXPECT_EQ(go.kind, Object::kTeleport);
    EXPECT_EQ(go.target, "B");
    EXPECT_EQ(go.direction, 6);
    EXPECT_EQ(go.layer, 0);
    EXPECT_EQ(description.scenes()[1].caption, "Second");
    EXPECT_EQ(description.scenes()[1].objects[0].direction, 2);
    EXPECT_EQ(description.find("B"), &description.scenes()[1]);
    EXPECT_EQ(description.find("C"), nullptr);
}

struct MistakeCase {
    const char* text;
    const char* message; // what errorText() holds
};

class SampleSceneMistake : public ::testing::TestWithParam<MistakeCase> {};

TEST_P(SampleSceneMistake, StopsWithTheFileAndLine) {
    SampleSceneDescription description;
    EXPECT_FALSE(description.parse(GetParam().text, "m.txt"));
    EXPECT_EQ(description.errorText(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, SampleSceneMistake,
    ::testing::Values(
        MistakeCase{"object a 1 2 3 4 #000000 x\n", "m.txt:1: object before any scene"},
        MistakeCase{"scene A x #00000g\n", "m.txt:1: bad colour #00000g"},
        MistakeCase{"scene A x\n", "m.txt:1: scene takes: ID \"Caption\" #colour"},
        MistakeCase{"scene A x #000000\nscene A y #000000\n",
                    "m.txt:2: scene A is described already (m.txt:1)"},
        MistakeCase{"scene .. x #000000\n", "m.txt:1: \"..\" cannot be a scene folder"},
        MistakeCase{"scene A x #000000\nbox a 1 2 3 4\n", "m.txt:2: unknown statement box"},
        MistakeCase{"scene A x #000000\nobject a 1 2 0 4 #000000 x\n",
                    "m.txt:2: an object needs a width and a height above 0"},
        MistakeCase{"scene A x #000000\nobject a 1 two 3 4 #000000 x\n", "m.txt:2: bad number two"},
        MistakeCase{"scene A x #000000\nobject a 1 2 3 4 #000000 x layer 32\n",
                    "m.txt:2: layer is 0 .. 31, not 32"},
        MistakeCase{"scene A x #000000\nteleport a 1 2 3 4 B direction 0\n",
                    "m.txt:2: direction is 1 .. 9, not 0"},
        MistakeCase{"scene A x #000000\nteleport a 1 2 3 4 B circle\n", "m.txt:2: unknown option circle"},
        MistakeCase{"scene A x #000000\nobject a 1 2 3 4 #000000 x\nteleport a 1 2 3 4 B\n",
                    "m.txt:3: object a is in scene A already"},
        MistakeCase{"scene A \"x #000000\n", "m.txt:1: a quote is not closed"},
        MistakeCase{"scene A x #000000\nobject a 1 2 3 1e9 #000000 x\n", "m.txt:2: bad number 1e9"}));

TEST(SampleSceneDescription, SplitsWordsKeepingQuotedTextsAndColours) {
    std::vector<std::string> words;
    ASSERT_TRUE(SampleSceneDescription::splitWords("a  \"b c\" #12abEF d # note \"x", words));
    EXPECT_EQ(words, (std::vector<std::string>{"a", "b c", "#12abEF", "d"}));
    ASSERT_TRUE(SampleSceneDescription::splitWords("\"\"#", words));
    EXPECT_EQ(words, std::vector<std::string>{""});
    EXPECT_FALSE(SampleSceneDescription::splitWords("a \"b", words));
}

// ---- Collecting the scenes of the tree ----

TEST(SampleSceneWriter, EveryTableIdAndTheDefaultSceneGetAScene) {
    SampleSceneDescription description;
    ASSERT_TRUE(description.parse("scene CH1-Dam Dam #000000\n    teleport up 1 2 3 4 Extra\n"
                                  "scene Extra Extra #000000\n",
                                  "d.txt"));
    SampleSceneWriter writer;
    ASSERT_TRUE(writer.collect(description)) << writer.errorText();
    std::set<std::string> ids;
    for (const auto& scene : writer.scenes())
        EXPECT_TRUE(ids.insert(scene.id).second) << scene.id << " twice";
    for (const auto& row : Tide::SceneRegistryTable::Rows())
        EXPECT_EQ(ids.count(row.id), 1u) << row.id;
    EXPECT_EQ(ids.count("SCENE_DEFAULT"), 1u);
    EXPECT_EQ(ids.size(), 92u); // 90 ids of the table, the default scene and Extra
    // The described scene wins over the plain one.
    EXPECT_EQ(writer.scenes()[0].caption, "Dam");
}

TEST(SampleSceneWriter, ATeleportToNoSceneIsRefused) {
    SampleSceneDescription description;
    ASSERT_TRUE(description.parse("scene A x #000000\n    teleport away 1 2 3 4 CH9-Nowhere\n", "n.txt"));
    SampleSceneWriter writer;
    EXPECT_FALSE(writer.collect(description));
    EXPECT_EQ(writer.errorText(), "n.txt:1: the teleport away of A leads to CH9-Nowhere, which is no scene");
}

TEST(SampleSceneWriter, PlainScenesLeadBackToTheParentAndToTheDefaultScene) {
    struct Case {
        const char* id;
        std::vector<std::string> targets;
        size_t pictures;
    };
    const Case cases[] = {
        {"CH2-RazorMG", {"CH2-Shore", "SCENE_DEFAULT"}, 0},
        // A classic hidden-object scene shows its twelve objects.
        {"CH2-PeakHO", {"CH2-Peak", "SCENE_DEFAULT"}, 12},
        {"CH1-SmallIsland", {"SCENE_DEFAULT"}, 0},
        {"SCENE_DEFAULT", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const auto scene = SampleSceneWriter::plainScene(c.id);
        std::vector<std::string> targets;
        size_t pictures = 0;
        for (const Object& object : scene.objects)
            if (object.kind == Object::kTeleport)
                targets.push_back(object.target);
            else
                ++pictures;
        EXPECT_EQ(targets, c.targets);
        EXPECT_EQ(pictures, c.pictures);
    }
    const auto peak = SampleSceneWriter::plainScene("CH2-PeakHO");
    EXPECT_EQ(peak.objects[0].name, "inv_CH2-BOOT_o");
    EXPECT_EQ(peak.objects[0].label, "CH2-BOOT");
    EXPECT_EQ(peak.objects[1].label, "binoculars");
}

TEST(SampleSceneWriter, NodesPutTheBackgroundFirstAndASignUnderEveryTeleport) {
    SampleSceneDescription description;
    ASSERT_TRUE(description.parse("scene A \"A\" #000000\n"
                                  "    object box 10 20 30 40 #ffffff \"Box\" layer 7\n"
                                  "    teleport go 100 200 50 60 B direction 8\n"
                                  "scene B \"B\" #000000\n",
                                  "a.txt"));
    const auto nodes = SampleSceneWriter::nodesOf(description.scenes()[0]);
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(nodes[0].objectName, "background");
    EXPECT_EQ(nodes[0].layer, 31);
    EXPECT_FLOAT_EQ(nodes[0].x, 640.0f);
    EXPECT_FLOAT_EQ(nodes[0].width, 1280.0f);
    EXPECT_EQ(nodes[0].imageId, "IMAGE_SAMPLE_A_background");
    EXPECT_EQ(nodes[1].objectName, "box");
    EXPECT_EQ(nodes[1].nodeType, "Sprite");
    EXPECT_EQ(nodes[1].layer, 7);
    EXPECT_EQ(nodes[2].objectName, "go_sign");
    EXPECT_EQ(nodes[2].imageId, "IMAGE_SAMPLE_A_go_sign");
    const Tide::SceneNodeRecord& go = nodes[3];
    EXPECT_EQ(go.nodeType, "CatcherTeleport");
    EXPECT_EQ(go.objectName, "go");
    EXPECT_EQ(go.targetSceneId, "B");
    EXPECT_EQ(go.walkDirection, 8);
    EXPECT_FLOAT_EQ(go.x, 100.0f);
    EXPECT_FLOAT_EQ(go.height, 60.0f);
    EXPECT_EQ(go.layer, 0);
    EXPECT_EQ(SampleSceneWriter::pictureFile("a b/c"), "a_b_c.png");
}

// ---- The sample tree ----

// The sample tree, written once from the descriptions kept in the repository.
class SampleSceneTree : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_dir = new TempDir();
        SampleDataWriter writer;
        s_written = writer.write(s_dir->path());
        s_error = new std::string(writer.errorText());
        s_description = new SampleSceneDescription();
        s_description->parseFolder(SampleDataWriter::defaultSceneFolder());
    }
    static void TearDownTestSuite() {
        delete s_dir;
        delete s_error;
        delete s_description;
    }
    void SetUp() override { ASSERT_TRUE(s_written) << *s_error; }

    static std::string folder(const std::string& id) { return s_dir->file("res/scenes/" + id); }

    static TempDir* s_dir;
    static bool s_written;
    static std::string* s_error;
    static SampleSceneDescription* s_description;
};
TempDir* SampleSceneTree::s_dir = nullptr;
bool SampleSceneTree::s_written = false;
std::string* SampleSceneTree::s_error = nullptr;
SampleSceneDescription* SampleSceneTree::s_description = nullptr;

TEST_F(SampleSceneTree, EverySceneFileReadsBackAsWritten) {
    SampleSceneWriter writer;
    ASSERT_TRUE(writer.collect(*s_description)) << writer.errorText();
    ASSERT_GE(writer.scenes().size(), 91u);
    for (const auto& scene : writer.scenes()) {
        SCOPED_TRACE(scene.id);
        std::vector<Tide::SceneNodeRecord> nodes;
        ASSERT_TRUE(Tide::SceneFileReader::ReadSceneFile(folder(scene.id) + "/scene_base.btl", nodes));
        const auto expected = SampleSceneWriter::nodesOf(scene);
        ASSERT_EQ(nodes.size(), expected.size());
        for (size_t i = 0; i < nodes.size(); ++i)
            EXPECT_TRUE(nodes[i] == expected[i]) << nodes[i].objectName;
    }
}

TEST_F(SampleSceneTree, EveryPictureANodeNamesIsInTheScenesResourcesAndOnDisk) {
    SampleSceneWriter writer;
    ASSERT_TRUE(writer.collect(*s_description));
    for (const auto& scene : writer.scenes()) {
        SCOPED_TRACE(scene.id);
        Tide::XMLParser parser;
        ASSERT_TRUE(parser.OpenFileNarrow(folder(scene.id) + "/resources.xml"));
        std::map<std::string, std::string> images; // id -> path
        std::string prefix;
        Tide::XMLElement e;
        while (parser.NextElement(&e)) {
            if (e.type != Tide::XMLElement::kStartTag) continue;
            if (e.value == L"SetDefaults") prefix = narrow(e.GetAttribute(L"idprefix", L""));
            if (e.value == L"Image")
                images[prefix + narrow(e.GetAttribute(L"id", L""))] = narrow(e.GetAttribute(L"path", L""));
        }
        EXPECT_FALSE(parser.HasFailed());
        for (const Tide::SceneNodeRecord& node : SampleSceneWriter::nodesOf(scene)) {
            if (node.nodeType == "CatcherTeleport") continue;
            const auto it = images.find(node.imageId);
            ASSERT_NE(it, images.end()) << node.imageId;
            EXPECT_TRUE(std::filesystem::is_regular_file(folder(scene.id) + "/" + it->second)) << it->second;
        }
    }
}

TEST_F(SampleSceneTree, EveryDescribedSceneIsReachedFromTheDefaultSceneByClicking) {
    // From the default scene every described scene can be reached by clicking, and from each of
    // them the way leads back.
    std::map<std::string, std::set<std::string>> ways;
    for (const auto& scene : s_description->scenes())
        for (const Object& object : scene.objects)
            if (object.kind == Object::kTeleport) ways[scene.id].insert(object.target);
    std::set<std::string> reached{"SCENE_DEFAULT"};
    std::vector<std::string> open{"SCENE_DEFAULT"};
    while (!open.empty()) {
        const std::string id = open.back();
        open.pop_back();
        for (const std::string& next : ways[id])
            if (reached.insert(next).second) open.push_back(next);
    }
    for (const auto& scene : s_description->scenes())
        EXPECT_EQ(reached.count(scene.id), 1u) << scene.id;
    EXPECT_TRUE(ways["CH1-SmallIsland"].count("CH1-Shore") && ways["CH1-Shore"].count("CH1-SmallIsland"));
}

TEST_F(SampleSceneTree, TheFirstStartUpGroupHoldsWhatEveryPlayableSceneNeeds) {
    // The default font (without it a scene ends the game), the black of the fades and the system
    // pointers over walks and close-ups.
    testsupport::ScopedCurrentDir current(s_dir->path());
    Tide::ResourceManager resources;
    ASSERT_TRUE(resources.ParseResourcesFile(L"res/resdb/resources.xml")) << narrow(resources.GetErrorText());
    const auto* font = resources.GetFontRes(L"FONT_DEFAULT");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->group, L"map");
    std::vector<std::wstring> images{L"IMAGE_FG_BLACK", L"IMAGE_NOT_CUSTOM_ZOOM"};
    for (int direction = 1; direction <= 9; ++direction)
        images.push_back(L"IMAGE_NOT_CUSTOM_WALK_" + std::to_wstring(direction));
    for (const std::wstring& id : images) {
        const auto* image = resources.GetImageRes(id);
        ASSERT_NE(image, nullptr) << narrow(id);
        EXPECT_EQ(image->group, L"map") << narrow(id);
    }
}

} // namespace
