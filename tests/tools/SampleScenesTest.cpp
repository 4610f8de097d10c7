// The sample scenes: their readable description, the plain scenes of the table's ids, and the scene
// folders written into the sample tree, read back with the game's own readers.
#include "core/XMLElement.h"
#include "core/XMLParser.h"
#include "engine/KImage.h"
#include "framework/ResourceManager.h"
#include "hud/LoadInventoryItemImages.h"
#include "platform/FileSystem.h"
#include "scenes/SceneFileReader.h"
#include "scenes/SceneRegistryTable.h"
#include "tools/SampleCaptions.h"
#include "tools/SampleDataWriter.h"
#include "tools/SampleSceneDescription.h"
#include "tools/SampleSceneWriter.h"
#include "tests/support/ScopedCurrentDir.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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

using SceneObject = SampleSceneDescription::Object;

// ---- Reading the description ----

TEST(SampleSceneDescription, ReadsScenesWithTheirPicturesAndTeleports) {
    // The text mixes what the parser must skip with what it must keep. #102030 stays a word
    // because a colour follows the # directly, while the # followed by a space begins a comment
    // that runs to the end of the line.
    const std::string text = "# a comment line\n"
                             "\n"
                             "scene A \"The first\" #102030   # trailing comment\n"
                             "    object tree 100 200 50 60.5 #a0b0c0 \"a tree\" circle layer 3\n"
                             "    teleport go 640 384 200 100 B direction 6\n"
                             "scene B Second #ffffff\n"
                             "    teleport back 1 2 3 4 A\n";
    SampleSceneDescription description;
    // The second argument is only a name for the messages; the text itself comes from memory, so
    // no t.txt has to exist on disk. On a failure the parser's own message is shown with the
    // assertion.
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
    const SceneObject& tree = a.objects[0];
    EXPECT_EQ(tree.kind, SceneObject::kPicture);
    EXPECT_EQ(tree.name, "tree");
    // The four numbers after the name are x, y, width and height, so 60.5 is the last of 100 200
    // 50 60.5. Fractions must survive the reading, which is why the height is not a whole number
    // here.
    EXPECT_FLOAT_EQ(tree.height, 60.5f);
    EXPECT_EQ(tree.label, "a tree");
    EXPECT_TRUE(tree.ellipse);
    EXPECT_EQ(tree.layer, 3);
    const SceneObject& go = a.objects[1];
    EXPECT_EQ(go.kind, SceneObject::kTeleport);
    EXPECT_EQ(go.target, "B");
    EXPECT_EQ(go.direction, 6);
    // No layer was given for this teleport, so it gets 0, the value that lies in front of all
    // others.
    EXPECT_EQ(go.layer, 0);
    EXPECT_EQ(description.scenes()[1].caption, "Second");
    // The way back names no direction, which leaves the default of 2. The options are checked once
    // present (go has 6) and once absent, so a default that overwrites a given value would show.
    EXPECT_EQ(description.scenes()[1].objects[0].direction, 2);
    // The addresses are compared, not the contents: find() must hand out the stored scene itself.
    // The pointer is therefore good only as long as the description keeps its scenes unchanged. An
    // id that is not described gives null, not an error.
    EXPECT_EQ(description.find("B"), &description.scenes()[1]);
    EXPECT_EQ(description.find("C"), nullptr);
}

// One faulty description and the complete message it must give. Both are string literals, so
// copying a case around copies only pointers that stay valid for the whole run.
struct SceneMistakeCase {
    const char* text;
    const char* message; // what errorText() holds
};

class SampleSceneMistake : public ::testing::TestWithParam<SceneMistakeCase> {};

// The message is compared in full, so its wording, the file name and the line are all fixed by
// these cases. Changing a message in the parser means changing the matching case below.
TEST_P(SampleSceneMistake, StopsWithTheFileAndLine) {
    SampleSceneDescription description;
    EXPECT_FALSE(description.parse(GetParam().text, "m.txt"));
    EXPECT_EQ(description.errorText(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, SampleSceneMistake,
    ::testing::Values(
        SceneMistakeCase{"object a 1 2 3 4 #000000 x\n", "m.txt:1: object before any scene"},
        SceneMistakeCase{"scene A x #00000g\n", "m.txt:1: bad colour #00000g"},
        SceneMistakeCase{"scene A x\n", "m.txt:1: scene takes: ID \"Caption\" #colour"},
        SceneMistakeCase{"scene A x #000000\nscene A y #000000\n",
                         "m.txt:2: scene A is described already (m.txt:1)"},
        SceneMistakeCase{"scene .. x #000000\n", "m.txt:1: \"..\" cannot be a scene folder"},
        SceneMistakeCase{"scene A x #000000\nbox a 1 2 3 4\n", "m.txt:2: unknown statement box"},
        SceneMistakeCase{"scene A x #000000\nobject a 1 2 0 4 #000000 x\n",
                         "m.txt:2: an object needs a width and a height above 0"},
        SceneMistakeCase{"scene A x #000000\nobject a 1 two 3 4 #000000 x\n", "m.txt:2: bad number two"},
        SceneMistakeCase{"scene A x #000000\nobject a 1 2 3 4 #000000 x layer 32\n",
                         "m.txt:2: layer is 0 .. 31, not 32"},
        SceneMistakeCase{"scene A x #000000\nteleport a 1 2 3 4 B direction 0\n",
                         "m.txt:2: direction is 1 .. 9, not 0"},
        SceneMistakeCase{"scene A x #000000\nteleport a 1 2 3 4 B circle\n",
                         "m.txt:2: unknown option circle"},
        SceneMistakeCase{"scene A x #000000\nobject a 1 2 3 4 #000000 x\nteleport a 1 2 3 4 B\n",
                         "m.txt:3: object a is in scene A already"},
        SceneMistakeCase{"scene A \"x #000000\n", "m.txt:1: a quote is not closed"},
        SceneMistakeCase{"scene A x #000000\nobject a 1 2 3 1e9 #000000 x\n", "m.txt:2: bad number 1e9"},
        // Pick-ups, catchers, close-ups and items.
        SceneMistakeCase{"scene A x #000000\npickup key 1 2 3 4 #000000 x\n",
                         "m.txt:2: a pick-up is named inv_<ITEM>_o with an item id in capitals, not key"},
        SceneMistakeCase{
            "scene A x #000000\npickup inv_t-key_o 1 2 3 4 #000000 x\n",
            "m.txt:2: a pick-up is named inv_<ITEM>_o with an item id in capitals, not inv_t-key_o"},
        SceneMistakeCase{"scene A x #000000\npickup inv__o 1 2 3 4 #000000 x\n",
                         "m.txt:2: a pick-up is named inv_<ITEM>_o with an item id in capitals, not inv__o"},
        SceneMistakeCase{"scene A x #000000\ncatcher c 1 2 3\n", "m.txt:2: catcher takes: NAME X Y W H"},
        SceneMistakeCase{"scene A x #000000\ncatcher c 1 2 3 4 circle\n", "m.txt:2: unknown option circle"},
        SceneMistakeCase{"scene A x #000000\nobject a 1 2 3 4 #000000 x zoom\n",
                         "m.txt:2: unknown option zoom"},
        SceneMistakeCase{"scene A x #000000\ncloseup-catcher c 1 2 3 4\n",
                         "m.txt:2: closeup-catcher takes: NAME X Y W H CLOSEUP"},
        SceneMistakeCase{"scene A x #000000\ncloseup-catcher c 1 2 3 4 cu frame round\n",
                         "m.txt:2: frame is square, circleBig, circleMiddle or circleSmall, not round"},
        SceneMistakeCase{"scene A x #000000\ncatcher c 1 2 3 4 noframe\n", "m.txt:2: unknown option noframe"},
        SceneMistakeCase{"closeup cu x #000000 10 10\n", "m.txt:1: closeup before any scene"},
        SceneMistakeCase{"scene A x #000000\ncloseup cu x #000000 10\n",
                         "m.txt:2: closeup takes: ID \"Caption\" #colour W H [circle]"},
        SceneMistakeCase{"scene A x #000000\ncloseup cu x #000000 10 10 round\n",
                         "m.txt:2: closeup takes: ID \"Caption\" #colour W H [circle]"},
        SceneMistakeCase{"scene A x #000000\ncloseup cu x #000000 1300 10\n",
                         "m.txt:2: a close-up is at most 1280 x 768 and above 0, not 1300 x 10"},
        SceneMistakeCase{"scene A x #000000\ncloseup a/b x #000000 10 10\n",
                         "m.txt:2: \"a/b\" cannot be a close-up folder"},
        SceneMistakeCase{"scene A x #000000\ncloseup cu x #000000 10 10\ncloseup cu y #000000 10 10\n",
                         "m.txt:3: close-up cu is in scene A already"},
        SceneMistakeCase{
            "scene A x #000000\ncloseup cu x #000000 10 10\ncatcher c 1 2 3 4\ncatcher c 1 2 3 4\n",
            "m.txt:4: object c is in close-up cu of scene A already"},
        SceneMistakeCase{"item\n", "m.txt:1: item takes: ID [ID ...]"},
        SceneMistakeCase{
            "item T-KEY t-gear\n",
            "m.txt:1: an item id is capitals, digits, '-' and '_' (not NOTHING or EMPTY), not t-gear"},
        SceneMistakeCase{
            "item EMPTY\n",
            "m.txt:1: an item id is capitals, digits, '-' and '_' (not NOTHING or EMPTY), not EMPTY"},
        SceneMistakeCase{
            "item NOTHING\n",
            "m.txt:1: an item id is capitals, digits, '-' and '_' (not NOTHING or EMPTY), not NOTHING"}));

TEST(SampleSceneDescription, ReadsPickUpsCatchersCloseUpsAndItems) {
    // What follows a closeup statement belongs to that close-up, until another closeup or scene
    // begins. The indentation is for the reader alone: the mistake cases nest objects in a
    // close-up without indenting them. An item statement may stand before the first scene or after
    // the last close-up, as it belongs to neither.
    const std::string text = "item T-KEY CH1-LADDER\n"
                             "scene A \"A\" #000000\n"
                             "    pickup inv_T-KEY_o 10 20 30 40 #ffffff \"key\" circle layer 4\n"
                             "    catcher LOCK 50 60 70 80 take\n"
                             "    closeup-catcher OPEN 1 2 3 4 cu frame circleSmall noframe layer 2\n"
                             "    closeup-catcher PLAIN 1 2 3 4 cu\n"
                             "    closeup cu \"The close-up\" #102030 400 300 circle\n"
                             "        pickup inv_T-GEAR_o 600 380 50 50 #c0c0c0 gear\n"
                             "        catcher LOCK 1 2 3 4 zoom\n"
                             "    closeup other x #000000 10 10\n"
                             "item T-KEY_2 T-KEY\n";
    SampleSceneDescription description;
    ASSERT_TRUE(description.parse(text, "p.txt")) << description.errorText();
    // T-KEY is named on the first and on the last line but is kept once, at its first place. The
    // order is that of the first mention, since the vectors are compared element by element.
    EXPECT_EQ(description.items(), (std::vector<std::string>{"T-KEY", "CH1-LADDER", "T-KEY_2"}));
    ASSERT_EQ(description.scenes().size(), 1u);
    const auto& scene = description.scenes()[0];
    // Four, not seven: the three statements before the first closeup are not the whole list, but
    // the gear and the second LOCK go to the close-up. The objects are key, LOCK, OPEN and PLAIN.
    ASSERT_EQ(scene.objects.size(), 4u);
    const SceneObject& key = scene.objects[0];
    EXPECT_EQ(key.kind, SceneObject::kPickUp);
    EXPECT_EQ(key.label, "key");
    EXPECT_TRUE(key.ellipse);
    EXPECT_EQ(key.layer, 4);
    const SceneObject& lock = scene.objects[1];
    EXPECT_EQ(lock.kind, SceneObject::kCatcher);
    EXPECT_TRUE(lock.take);
    // The two options of a catcher are independent flags. LOCK sets take here, and its namesake in
    // the close-up sets zoom, so a parser that mixes them up fails in one of the two places.
    EXPECT_FALSE(lock.zoom);
    EXPECT_EQ(lock.layer, 0);
    EXPECT_FLOAT_EQ(lock.height, 80.0f);
    const SceneObject& open = scene.objects[2];
    EXPECT_EQ(open.kind, SceneObject::kCloseUpCatcher);
    EXPECT_EQ(open.closeUpId, "cu");
    EXPECT_EQ(open.frameType, "circleSmall");
    EXPECT_TRUE(open.noFrame);
    EXPECT_EQ(open.layer, 2);
    EXPECT_EQ(open.line, 5);
    // PLAIN gives no frame option, which means a square frame that is shown.
    EXPECT_EQ(scene.objects[3].frameType, "square");
    EXPECT_FALSE(scene.objects[3].noFrame);
    // The close-ups keep their own objects; a name may repeat that of a scene object.
    ASSERT_EQ(scene.closeUps.size(), 2u);
    // The reference points into the description, which outlives it in this test. The size check
    // before it keeps the indexing within the vector.
    const auto& cu = scene.closeUps[0];
    EXPECT_EQ(cu.id, "cu");
    EXPECT_EQ(cu.caption, "The close-up");
    EXPECT_EQ(cu.background.b, 0x30);
    EXPECT_FLOAT_EQ(cu.width, 400.0f);
    EXPECT_FLOAT_EQ(cu.height, 300.0f);
    EXPECT_TRUE(cu.ellipse);
    ASSERT_EQ(cu.objects.size(), 2u);
    EXPECT_EQ(cu.objects[0].kind, SceneObject::kPickUp);
    EXPECT_TRUE(cu.objects[1].zoom);
    // The second close-up follows a round one and has no objects. It must start from the defaults
    // and must not inherit the circle or the objects of the one before.
    EXPECT_FALSE(scene.closeUps[1].ellipse);
    EXPECT_TRUE(scene.closeUps[1].objects.empty());
}

// Two rules that look alike but differ in strictness. isItemId() demands capitals, digits, '-' and
// '_' and refuses the two reserved words. itemOfPickUp() only takes off "inv_" and "_o", so
// "inv_x_o" gives "x" although x is no item id. A parser that wants a valid pick-up has to ask
// both questions.
TEST(SampleSceneDescription, NamesItemsAndThePickUpsThatGiveThem) {
    // An empty pickUpItem stands for a name that is no pick-up. That is also the answer for
    // "inv__o", where nothing is left between the front and the end.
    struct Case {
        const char* text;
        bool item;
        const char* pickUpItem;
    };
    const Case cases[] = {
        {"T-KEY", true, ""},
        {"CH1-SPADE-WITH-SHELL", true, ""},
        {"A_1", true, ""},
        {"t-key", false, ""},
        {"T KEY", false, ""},
        {"", false, ""},
        {"EMPTY", false, ""},
        {"NOTHING", false, ""},
        {"inv_T-KEY_o", false, "T-KEY"},
        {"inv_x_o", false, "x"},
        {"inv__o", false, ""},
        {"inv_T-KEY", false, ""},
        {"T-KEY_o", false, ""},
        {"inv_T-KEY_oo", false, ""},
    };
    for (const Case& c : cases) {
        // Names the case in a failure, since all the cases share the same two checks.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SampleSceneDescription::isItemId(c.text), c.item);
        EXPECT_EQ(SampleSceneDescription::itemOfPickUp(c.text), c.pickUpItem);
    }
}

TEST(SampleSceneDescription, SplitsWordsKeepingQuotedTextsAndColours) {
    std::vector<std::string> words;
    // The quote at the end stands after the comment sign, so it opens nothing and the line is
    // accepted. The colour keeps its # and the case of its letters, and the quoted text loses its
    // quotes but keeps its space.
    ASSERT_TRUE(SampleSceneDescription::splitWords("a  \"b c\" #12abEF d # note \"x", words));
    EXPECT_EQ(words, (std::vector<std::string>{"a", "b c", "#12abEF", "d"}));
    // The same vector is used again without being emptied here. The call has to clear it, or the
    // four words of the line above would still be in front. An empty pair of quotes counts as a
    // word, and a # right behind it starts a comment.
    ASSERT_TRUE(SampleSceneDescription::splitWords("\"\"#", words));
    EXPECT_EQ(words, std::vector<std::string>{""});
    // A quote left open is the failure splitWords() reports; the parser turns it into "a quote is
    // not closed" with the line.
    EXPECT_FALSE(SampleSceneDescription::splitWords("a \"b", words));
}

// ---- Collecting the scenes of the tree ----

TEST(SampleSceneWriter, EveryTableIdAndTheDefaultSceneGetAScene) {
    // Only two scenes are described, and one of them has an id the table knows. collect() must add
    // a plain scene for each table id that has no description, add the default scene, and keep
    // Extra, which the table does not know.
    SampleSceneDescription description;
    ASSERT_TRUE(description.parse("scene CH1-Dam Dam #000000\n    teleport up 1 2 3 4 Extra\n"
                                  "scene Extra Extra #000000\n",
                                  "d.txt"));
    SampleSceneWriter writer;
    ASSERT_TRUE(writer.collect(description)) << writer.errorText();
    std::set<std::string> ids;
    // insert() says in its second value whether the id was new. Checking it here matters because
    // the set would hide a doubled scene from the counts below.
    for (const auto& scene : writer.scenes())
        EXPECT_TRUE(ids.insert(scene.id).second) << scene.id << " twice";
    for (const auto& row : Tide::SceneRegistryTable::Rows())
        EXPECT_EQ(ids.count(row.id), 1u) << row.id;
    EXPECT_EQ(ids.count("SCENE_DEFAULT"), 1u);
    // The 90 ids already include CH1-Dam, so describing it adds nothing: 90 + 1 + 1 = 92. The
    // number has to be changed when the table gains or loses a row.
    EXPECT_EQ(ids.size(), 92u); // 90 ids of the table, the default scene and Extra
    // The described scene wins over the plain one.
    EXPECT_EQ(writer.scenes()[0].caption, "Dam");
}

TEST(SampleSceneWriter, ATeleportToNoSceneIsRefused) {
    SampleSceneDescription description;
    // Reading succeeds although the target does not exist. A target may be described further down
    // or be an id of the table, so it can be judged only by collect(), when the whole set of
    // scenes is known.
    ASSERT_TRUE(description.parse("scene A x #000000\n    teleport away 1 2 3 4 CH9-Nowhere\n", "n.txt"));
    SampleSceneWriter writer;
    EXPECT_FALSE(writer.collect(description));
    // The line of the teleport itself.
    EXPECT_EQ(writer.errorText(), "n.txt:2: the teleport away of A leads to CH9-Nowhere, which is no scene");
}

TEST(SampleSceneWriter, ACloseUpCatcherOpensOnlyACloseUpOfItsScene) {
    SampleSceneDescription description;
    ASSERT_TRUE(description.parse("scene A x #000000\n"
                                  "    closeup-catcher open 1 2 3 4 mine\n"
                                  "    closeup mine x #000000 10 10\n"
                                  "        closeup-catcher deeper 1 2 3 4 theirs\n"
                                  "scene B x #000000\n"
                                  "    closeup theirs x #000000 10 10\n",
                                  "c.txt"));
    SampleSceneWriter writer;
    EXPECT_FALSE(writer.collect(description));
    EXPECT_EQ(writer.errorText(),
              "c.txt:4: the close-up catcher deeper of A opens theirs, which is no close-up of A");
}

TEST(SampleSceneWriter, ItemsAreTheNamedOnesThenThoseOfThePickUps) {
    SampleSceneDescription description;
    // The item statement stands last and still comes first in the result. After T-KEY the scene's
    // pick-ups add T-GEAR, their T-KEY is known already, and the close-up adds T-NUT, while its
    // second T-GEAR adds nothing. That leaves three ids, each once.
    ASSERT_TRUE(description.parse("scene A x #000000\n"
                                  "    pickup inv_T-GEAR_o 1 2 3 4 #000000 gear\n"
                                  "    pickup inv_T-KEY_o 1 2 3 4 #000000 key\n"
                                  "    closeup cu x #000000 10 10\n"
                                  "        pickup inv_T-NUT_o 1 2 3 4 #000000 nut\n"
                                  "        pickup inv_T-GEAR_o 1 2 3 4 #000000 gear\n"
                                  "item T-KEY\n",
                                  "i.txt"));
    SampleSceneWriter writer;
    ASSERT_TRUE(writer.collect(description)) << writer.errorText();
    EXPECT_EQ(writer.items(), (std::vector<std::string>{"T-KEY", "T-GEAR", "T-NUT"}));
    // The size is put straight behind the id, with no sign between them. The scan of the item
    // folder and the image ids IMAGE_<item>64 and IMAGE_<item>128 in a later test use the same
    // form.
    EXPECT_EQ(SampleSceneWriter::itemPicturePath("T-KEY", 64), "res/images/invitems/T-KEY64.png");
}

TEST(SampleSceneWriter, PlainScenesLeadBackToTheParentAndToTheDefaultScene) {
    // The targets are compared in order: the parent scene comes first and the default scene
    // second. A scene without a parent has only the second, and the default scene has none, so it
    // does not lead to itself.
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
        // plainScene() is static and works from the id alone, so no description and no collect()
        // are needed to see what a scene without a description looks like.
        const auto scene = SampleSceneWriter::plainScene(c.id);
        std::vector<std::string> targets;
        size_t pictures = 0;
        // Everything that is not a teleport is counted as a picture. The else belongs to the inner
        // if, so adding a statement between them needs braces.
        for (const SceneObject& object : scene.objects)
            if (object.kind == SceneObject::kTeleport)
                targets.push_back(object.target);
            else
                ++pictures;
        EXPECT_EQ(targets, c.targets);
        EXPECT_EQ(pictures, c.pictures);
    }
    const auto peak = SampleSceneWriter::plainScene("CH2-PeakHO");
    // The hidden objects are named like pick-ups, inv_<ITEM>_o, when they are items. That way
    // itemOfPickUp() finds the item in them as it does in a described scene.
    EXPECT_EQ(peak.objects[0].name, "inv_CH2-BOOT_o");
    // An item to find reads as the item, not its id.
    EXPECT_EQ(peak.objects[0].label, "Boot");
    EXPECT_EQ(peak.objects[1].label, "binoculars");
}

TEST(SampleSceneWriter, NodesPutTheBackgroundFirstAndASignUnderEveryTeleport) {
    SampleSceneDescription description;
    // Two objects give four nodes: the background, the box, and a sign and a catcher for the
    // teleport. B is described as well, but nodesOf() looks only at the scene it is given, without
    // collect() being called first.
    ASSERT_TRUE(description.parse("scene A \"A\" #000000\n"
                                  "    object box 10 20 30 40 #ffffff \"Box\" layer 7\n"
                                  "    teleport go 100 200 50 60 B direction 8\n"
                                  "scene B \"B\" #000000\n",
                                  "a.txt"));
    const auto nodes = SampleSceneWriter::nodesOf(description.scenes()[0]);
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(nodes[0].objectName, "background");
    // Layers with higher numbers lie further back, and 31 is the highest a description may give,
    // so no object can end up behind the background by its layer.
    EXPECT_EQ(nodes[0].layer, 31);
    // A node is placed by its centre: 1280 wide around 640 covers 0 to 1280, the full width of the
    // screen.
    EXPECT_FLOAT_EQ(nodes[0].x, 640.0f);
    EXPECT_FLOAT_EQ(nodes[0].width, 1280.0f);
    // Image ids are built as IMAGE_SAMPLE_, the scene, an underscore and the object's name. The
    // sign has a name and so a picture of its own, made from the teleport's name with _sign behind
    // it.
    EXPECT_EQ(nodes[0].imageId, "IMAGE_SAMPLE_A_background");
    EXPECT_EQ(nodes[1].objectName, "box");
    EXPECT_EQ(nodes[1].nodeType, "Sprite");
    EXPECT_EQ(nodes[1].layer, 7);
    EXPECT_EQ(nodes[2].objectName, "go_sign");
    EXPECT_EQ(nodes[2].imageId, "IMAGE_SAMPLE_A_go_sign");
    // The catcher follows its sign directly and keeps the teleport's plain name, place and size.
    // The sign must not take that name, as the node called go is the one that carries the target
    // and the direction.
    const Tide::SceneNodeRecord& go = nodes[3];
    EXPECT_EQ(go.nodeType, "CatcherTeleport");
    EXPECT_EQ(go.objectName, "go");
    EXPECT_EQ(go.targetSceneId, "B");
    EXPECT_EQ(go.walkDirection, 8);
    EXPECT_FLOAT_EQ(go.x, 100.0f);
    EXPECT_FLOAT_EQ(go.height, 60.0f);
    EXPECT_EQ(go.layer, 0);
    // A space and a slash are replaced, so a name can neither break a path nor reach into another
    // folder by a slash.
    EXPECT_EQ(SampleSceneWriter::pictureFile("a b/c"), "a_b_c.png");
}

// A way that opens later carries no sign of its own: neither its node nor its picture's words.
TEST(SampleSceneWriter, ATeleportWithoutSignGetsOnlyItsCatcher) {
    SampleSceneDescription description;
    // Both teleports lead to B, so their signs would read the same. Only the first is told to have
    // none, and it has an option behind nosign to show that the reading goes on after it.
    ASSERT_TRUE(description.parse("scene A \"A\" #000000\n"
                                  "    teleport go 100 200 50 60 B nosign direction 8\n"
                                  "    teleport back 100 600 50 60 B\n"
                                  "scene B \"B\" #000000\n",
                                  "a.txt"))
        << description.errorText();
    std::vector<std::string> names;
    for (const Tide::SceneNodeRecord& node : SampleSceneWriter::nodesOf(description.scenes()[0]))
        names.push_back(node.objectName);
    // The background, one node for go and two for back. The order is part of the check: the sign
    // stands right before its own catcher.
    EXPECT_EQ(names, (std::vector<std::string>{"background", "go", "back_sign", "back"}));
    EXPECT_EQ(description.scenes()[0].objects[0].direction, 8) << "the options after it are read";
    const std::vector<std::string> texts = SampleSceneWriter::shownTexts(description.scenes()[0]);
    // With two ways to B a count of 1 means that the words of the missing sign are left out too. A
    // count of 2 would mean that the texts list a sign no one can see.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), SampleSceneWriter::signText("B")), 1);
}

TEST(SampleSceneWriter, PickUpsAndCatchersBecomeTheNodesTheFactoryBuildsThemFrom) {
    SampleSceneDescription description;
    ASSERT_TRUE(description.parse("scene A \"A\" #000000\n"
                                  "    pickup inv_T-KEY_o 10 20 30 40 #ffffff key layer 3\n"
                                  "    catcher LOCK 50 60 70 80 zoom\n"
                                  "    catcher TAKE 1 2 3 4 take layer 6\n"
                                  "    closeup-catcher OPEN 100 110 120 130 cu frame circleMiddle\n"
                                  "    closeup-catcher BARE 1 2 3 4 cu noframe\n"
                                  "    closeup cu \"cu\" #000000 400 390\n"
                                  "        pickup inv_T-GEAR_o 600 380 50 50 #c0c0c0 gear\n"
                                  "        catcher JAR 700 400 60 80\n",
                                  "a.txt"));
    // The reference into the description is passed on to both forms of nodesOf(): with the scene
    // alone it gives the scene's nodes, with a close-up as well it gives those of the close-up.
    const auto& scene = description.scenes()[0];
    const auto nodes = SampleSceneWriter::nodesOf(scene);
    // The background and the five objects of the scene itself. The pick-up and the catcher inside
    // the close-up are not among them; they go to the close-up's own file.
    ASSERT_EQ(nodes.size(), 6u);
    const Tide::SceneNodeRecord& key = nodes[1];
    EXPECT_EQ(key.nodeType, "PickUpObj");
    EXPECT_EQ(key.objectName, "inv_T-KEY_o");
    EXPECT_EQ(key.imageId, "IMAGE_SAMPLE_A_inv_T-KEY_o");
    EXPECT_TRUE(key.blocksMouse); // the factory makes a pick-up clickable by it
    EXPECT_EQ(key.layer, 3);
    EXPECT_FLOAT_EQ(key.width, 30.0f);

    // What a catcher's node must hold, with its index in the scene's nodes. Index 0 is the
    // background and 1 the pick-up, so the catchers start at 2.
    struct CatcherCase {
        size_t index;
        const char* type;
        const char* name;
        bool zoom, take;
        const char* closeUp;
        const char* frame;
        bool noFrame;
        int layer;
    };
    // A close-up catcher has zoom set without being told to, while a plain one needs the option. A
    // plain catcher has no close-up to name and carries UNKNOWN_CLOSEUP_ID, but its frame is still
    // filled with the default, square.
    const CatcherCase catchers[] = {
        {2, "CatcherClick", "LOCK", true, false, "UNKNOWN_CLOSEUP_ID", "square", false, 0},
        {3, "CatcherClick", "TAKE", false, true, "UNKNOWN_CLOSEUP_ID", "square", false, 6},
        {4, "CatcherCloseUp", "OPEN", true, false, "cu", "circleMiddle", false, 0},
        {5, "CatcherCloseUp", "BARE", true, false, "cu", "square", true, 0},
    };
    for (const CatcherCase& c : catchers) {
        SCOPED_TRACE(c.name);
        const Tide::SceneNodeRecord& node = nodes[c.index];
        EXPECT_EQ(node.nodeType, c.type);
        EXPECT_EQ(node.objectName, c.name);
        EXPECT_EQ(node.zoom, c.zoom);
        EXPECT_EQ(node.take, c.take);
        // Kept apart from the table because no catcher in it may set this flag, whichever options
        // it has.
        EXPECT_FALSE(node.goTo);
        EXPECT_EQ(node.closeUpId, c.closeUp);
        EXPECT_EQ(node.frameType, c.frame);
        EXPECT_EQ(node.noFrame, c.noFrame);
        EXPECT_EQ(node.layer, c.layer);
        EXPECT_EQ(node.imageId, "UNKNOWN"); // a catcher has no picture
    }
    EXPECT_FLOAT_EQ(nodes[4].x, 100.0f);
    EXPECT_FLOAT_EQ(nodes[4].height, 130.0f);

    // The close-up's file: its picture in the middle (the widest, so the frame goes around it),
    // then its objects, pictures named after scene and close-up.
    const auto inside = SampleSceneWriter::nodesOf(scene, scene.closeUps[0]);
    // The close-up's background, its pick-up and its catcher. The count is asserted first because
    // the lines below index the vector directly.
    ASSERT_EQ(inside.size(), 3u);
    EXPECT_EQ(inside[0].objectName, "background");
    // The close-up's id stands between the scene's and the object's. Without it the two
    // backgrounds, both named background, would share one image id.
    EXPECT_EQ(inside[0].imageId, "IMAGE_SAMPLE_A_cu_background");
    // 640 and 384 are half of the 1280 by 768 screen, so the picture sits in its middle with the
    // size from the description, 400 by 390, instead of filling the screen.
    EXPECT_FLOAT_EQ(inside[0].x, 640.0f);
    EXPECT_FLOAT_EQ(inside[0].y, 384.0f);
    EXPECT_FLOAT_EQ(inside[0].width, 400.0f);
    EXPECT_FLOAT_EQ(inside[0].height, 390.0f);
    EXPECT_EQ(inside[0].layer, 31);
    EXPECT_EQ(inside[1].nodeType, "PickUpObj");
    EXPECT_EQ(inside[1].imageId, "IMAGE_SAMPLE_A_cu_inv_T-GEAR_o");
    EXPECT_EQ(inside[2].nodeType, "CatcherClick");
    EXPECT_EQ(inside[2].objectName, "JAR");
}

TEST(SampleSceneWriter, ASearchsCatcherNamesAPictureOfItsFolderAndOtherCatchersNone) {
    // A search shows the node's picture of every node whose name ends in "_c": those catchers name
    // one of their scene or close-up; any other catcher, and a teleport, names none.
    SampleSceneDescription description;
    // Besides names with the ending there are three that must not match: CUT lacks it, rope_cut
    // has "_c" in the middle only, and GO_c ends in it but is a teleport. One catcher sits in the
    // close-up to show that its picture's id carries the close-up's id.
    ASSERT_TRUE(description.parse("scene A \"A\" #000000\n"
                                  "    catcher A-HO_CutRope_c 10 20 30 40\n"
                                  "    catcher CUT 10 20 30 40\n"
                                  "    catcher rope_cut 10 20 30 40\n"
                                  "    closeup-catcher OPEN_c 1 2 3 4 cu\n"
                                  "    teleport GO_c 1 2 3 4 A\n"
                                  "    closeup cu \"cu\" #000000 400 390\n"
                                  "        catcher USE_c 700 400 60 80\n",
                                  "a.txt"));
    const auto& scene = description.scenes()[0];
    // Both files are gathered in one map, which works because no name in the text above occurs
    // twice. A repeated one would overwrite the first and hide it.
    std::map<std::string, std::string> images; // catcher -> picture
    // rfind() with position 0 tests for a beginning. It takes CatcherClick, CatcherCloseUp and
    // CatcherTeleport alike and leaves out the background and the teleport's sign, which are
    // sprites.
    for (const Tide::SceneNodeRecord& node : SampleSceneWriter::nodesOf(scene))
        if (node.nodeType.rfind("Catcher", 0) == 0) images[node.objectName] = node.imageId;
    for (const Tide::SceneNodeRecord& node : SampleSceneWriter::nodesOf(scene, scene.closeUps[0]))
        if (node.nodeType.rfind("Catcher", 0) == 0) images[node.objectName] = node.imageId;
    const std::map<std::string, std::string> expected{{"A-HO_CutRope_c", "IMAGE_SAMPLE_A_A-HO_CutRope_c"},
                                                      {"CUT", "UNKNOWN"},
                                                      {"rope_cut", "UNKNOWN"},
                                                      {"OPEN_c", "IMAGE_SAMPLE_A_OPEN_c"},
                                                      {"GO_c", "UNKNOWN"},
                                                      {"USE_c", "IMAGE_SAMPLE_A_cu_USE_c"}};
    // The whole maps are compared, so a catcher that is missing or one too many fails as well as a
    // wrong picture.
    EXPECT_EQ(images, expected);
}

TEST(SampleSceneWriter, TeleportsAndCatchersTakeNodeAttributes) {
    // A way the scene's class opens later carries its hint-graph passage; plain and close-up
    // catchers take attributes the same way, and a catcher without one keeps the node's default.
    SampleSceneDescription description;
    // attr takes two words, the attribute and its value, and further options may follow it, as
    // layer 4 does at CLICK. WALK has no attribute and shows the default.
    ASSERT_TRUE(description.parse("scene A \"A\" #000000\n"
                                  "    teleport DOOR 10 20 30 40 B attr transitToSceneActivator 1\n"
                                  "    teleport WALK 10 20 30 40 B\n"
                                  "    catcher CLICK 1 2 3 4 attr transitToSceneActivator 1 layer 4\n"
                                  "    closeup-catcher LOOK 1 2 3 4 cu attr transitToSceneActivator 1\n"
                                  "    closeup cu \"cu\" #000000 400 390\n"
                                  "scene B \"B\" #000000\n",
                                  "a.txt"));
    const auto nodes = SampleSceneWriter::nodesOf(description.scenes()[0]);
    // The pointers lead into nodes, so that vector has to stay alive and unchanged for as long as
    // the map is used.
    std::map<std::string, const Tide::SceneNodeRecord*> byName;
    for (const Tide::SceneNodeRecord& node : nodes)
        byName[node.objectName] = &node;
    const std::pair<const char*, bool> cases[] = {
        {"DOOR", true}, {"WALK", false}, {"CLICK", true}, {"LOOK", true}};
    for (const auto& [name, passage] : cases) {
        SCOPED_TRACE(name);
        // Asserted before the lookup because operator[] would add a null pointer for an unknown
        // name, and the next line would follow it.
        ASSERT_EQ(byName.count(name), 1u);
        EXPECT_EQ(byName[name]->opensHintPassage, passage);
    }
    EXPECT_EQ(byName["DOOR"]->targetSceneId, "B");
    EXPECT_EQ(byName["CLICK"]->layer, 4);

    // A fresh description, so that nothing of the first text can play a part. The value is judged
    // while reading: 2 is refused at once with the attribute's name and line.
    SampleSceneDescription wrong;
    EXPECT_FALSE(wrong.parse(
        "scene A \"A\" #000000\n    teleport DOOR 10 20 30 40 B attr transitToSceneActivator 2\n", "a.txt"));
    EXPECT_EQ(wrong.errorText(), "a.txt:2: attr transitToSceneActivator is 0 or 1, not 2");
}

// ---- The sample tree ----

// The sample tree, written once from the descriptions kept in the repository.
class SampleSceneTree : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The shared tree's place arrives in s_path, and
    // s_description holds the same descriptions, so the tests can work out what the files should
    // contain. The outcome is only stored here and is judged in SetUp().
    static void SetUpTestSuite() {
        s_error = new std::string();
        s_written = testsupport::SharedSampleTree("default", {}, s_own, s_path, *s_error);
        s_description = new SampleSceneDescription();
        s_description->parseFolder(SampleDataWriter::defaultSceneFolder());
    }
    // The pointers were made with new in SetUpTestSuite() and are owned by the suite, so they are
    // deleted here, after the last test. Nothing may keep a pointer to a scene of s_description
    // beyond this.
    static void TearDownTestSuite() {
        s_own.reset();
        delete s_error;
        delete s_description;
    }
    // A fatal failure in SetUp() keeps the test's body from running. Each test then reports why
    // the tree is missing instead of failing on the first file it cannot open.
    void SetUp() override { ASSERT_TRUE(s_written) << *s_error; }

    // All paths of the tests go through s_path, so they hold whatever the current directory is. A
    // close-up's folder is found below its scene's, at closeups/ and its id.
    static std::string file(const std::string& relative) { return s_path + "/" + relative; }
    static std::string folder(const std::string& id) { return file("res/scenes/" + id); }

    inline static std::unique_ptr<TempDir> s_own;
    // Empty until SetUpTestSuite() has run, so file() and folder() give useful paths only from
    // within the tests.
    inline static std::string s_path;
    static bool s_written;
    static std::string* s_error;
    static SampleSceneDescription* s_description;
};
// The static members that are not inline need these definitions outside the class. Their first
// values also hold if the set-up ends early: not written, and null pointers, which delete accepts.
bool SampleSceneTree::s_written = false;
std::string* SampleSceneTree::s_error = nullptr;
SampleSceneDescription* SampleSceneTree::s_description = nullptr;

TEST_F(SampleSceneTree, EverySceneAndCloseUpFileReadsBackAsWritten) {
    SampleSceneWriter writer;
    // Collecting again from the same descriptions gives the scenes the tree was written from. The
    // expected nodes are thus calculated, not listed by hand, and the test follows any change of
    // the descriptions.
    ASSERT_TRUE(writer.collect(*s_description)) << writer.errorText();
    // 90 ids of the table and the default scene make 91. Described scenes outside the table only
    // add to that, hence at least.
    ASSERT_GE(writer.scenes().size(), 91u);
    size_t closeUps = 0;
    for (const auto& scene : writer.scenes()) {
        SCOPED_TRACE(scene.id);
        // The pairs hold a folder and the nodes its file should have: first the scene itself, then
        // each close-up. A scene with two close-ups gives three pairs, all checked by the same
        // loop.
        std::vector<std::pair<std::string, std::vector<Tide::SceneNodeRecord>>> files{
            {folder(scene.id), SampleSceneWriter::nodesOf(scene)}};
        for (const auto& closeUp : scene.closeUps)
            files.emplace_back(folder(scene.id) + "/closeups/" + closeUp.id,
                               SampleSceneWriter::nodesOf(scene, closeUp));
        closeUps += scene.closeUps.size();
        for (const auto& [path, expected] : files) {
            SCOPED_TRACE(path);
            std::vector<Tide::SceneNodeRecord> nodes;
            ASSERT_TRUE(Tide::SceneFileReader::ReadSceneFile(path + "/scene_base.btl", nodes));
            // The sizes must agree before the loop, since it uses one index for both vectors.
            ASSERT_EQ(nodes.size(), expected.size());
            for (size_t i = 0; i < nodes.size(); ++i)
                EXPECT_TRUE(nodes[i] == expected[i]) << nodes[i].objectName;
        }
    }
    // Without this the test would pass just as well if no scene had a close-up, and that half of
    // it would check nothing.
    EXPECT_GE(closeUps, 1u);
}

TEST_F(SampleSceneTree, EveryPictureANodeNamesIsInItsFoldersResourcesAndOnDisk) {
    SampleSceneWriter writer;
    ASSERT_TRUE(writer.collect(*s_description));
    int searchCatchers = 0;
    // The assertions leave only this lambda, not the test, so a broken folder is reported and the
    // next one is still looked at. They also require that it returns nothing. The counter is
    // captured by reference because it is added up over all folders.
    auto check = [&searchCatchers](const std::string& path, const std::vector<Tide::SceneNodeRecord>& nodes) {
        SCOPED_TRACE(path);
        Tide::XMLParser parser;
        ASSERT_TRUE(parser.OpenFileNarrow(path + "/resources.xml"));
        std::map<std::string, std::string> images; // id -> path
        std::string prefix;
        Tide::XMLElement e;
        while (parser.NextElement(&e)) {
            if (e.type != Tide::XMLElement::kStartTag) continue;
            // The prefix applies to the images after it, so the elements must be taken in the
            // order of the file. Joined with the short id it gives the full id that a node's
            // imageId uses.
            if (e.value == L"SetDefaults") prefix = narrow(e.GetAttribute(L"idprefix", L""));
            if (e.value == L"Image")
                images[prefix + narrow(e.GetAttribute(L"id", L""))] = narrow(e.GetAttribute(L"path", L""));
        }
        EXPECT_FALSE(parser.HasFailed());
        for (const Tide::SceneNodeRecord& node : nodes) {
            // Catchers show nothing, but a search's catcher shows a picture with nothing on it.
            const bool catcher = node.nodeType.rfind("Catcher", 0) == 0;
            // These are the catchers without a picture. A catcher that does name one goes on and
            // has to pass the same checks as a sprite, and more below.
            if (catcher && node.imageId == "UNKNOWN") continue;
            // These name an animation, an effect or a movie, or their frames in an animation file.
            // A cross-fade's pictures are the two sprites before it.
            const std::set<std::string> media{"VertexAnimObj", "VertexAnimObjLm", "MagicParticleObj",
                                              "MovieObj",      "ImageAnim",       "CrossFadeObj"};
            if (media.count(node.nodeType) != 0) continue;
            const auto it = images.find(node.imageId);
            // Asserted, because the iterator is followed in the next line. The path in the
            // resource file counts from the folder that file lies in and includes the ending.
            ASSERT_NE(it, images.end()) << node.imageId;
            EXPECT_TRUE(std::filesystem::is_regular_file(path + "/" + it->second)) << it->second;
            if (!catcher) continue;
            EXPECT_GE(node.objectName.size(), 2u);
            // Only catchers get this far. It ties the two rules together: a catcher with a picture
            // must have a name ending in "_c", as the search expects.
            EXPECT_EQ(node.objectName.substr(node.objectName.size() - 2), "_c");
            std::vector<unsigned char> bytes;
            KImage image;
            ASSERT_TRUE(platform::FileSystem::readFile(path + "/" + it->second, bytes));
            ASSERT_TRUE(KImage::decode(K_IMAGE_PNG, bytes.data(), bytes.size(), &image));
            const uint32_t* pixels = image.getPixels();
            const size_t count = size_t(image.getWidth()) * size_t(image.getHeight());
            // The top eight bits of a pixel are its opacity. All of them being 0 means that the
            // picture is wholly transparent, whatever colours lie below: 0x00FFFFFF passes,
            // 0x01000000 does not.
            EXPECT_TRUE(std::all_of(pixels, pixels + count, [](uint32_t p) { return p >> 24 == 0; }))
                << node.objectName << " is seen";
            ++searchCatchers;
        }
    };
    for (const auto& scene : writer.scenes()) {
        check(folder(scene.id), SampleSceneWriter::nodesOf(scene));
        for (const auto& closeUp : scene.closeUps)
            check(folder(scene.id) + "/closeups/" + closeUp.id, SampleSceneWriter::nodesOf(scene, closeUp));
    }
    // The searches' catchers of the sample tree (the small island's search has eight).
    EXPECT_GE(searchCatchers, 8);
}

TEST_F(SampleSceneTree, TheWorkshopHoldsAKeyALockAndAShelfCloseUpWithAGear) {
    const SampleSceneDescription::Scene* workshop = s_description->find("SAMPLE-Workshop");
    ASSERT_NE(workshop, nullptr);
    // Gives the checks access by name. The pointers lead into s_description, which lives until the
    // end of the suite.
    std::map<std::string, const SceneObject*> objects;
    for (const SceneObject& object : workshop->objects)
        objects[object.name] = &object;
    struct Case {
        const char* name;
        SceneObject::Kind kind;
    };
    // The kind is checked along with the name, because a picture called CATCHER_LOCK, for example,
    // would be found by its name but could not be clicked.
    for (const Case& c :
         {Case{"inv_T-KEY_o", SceneObject::kPickUp}, Case{"CATCHER_LOCK", SceneObject::kCatcher},
          Case{"lock", SceneObject::kPicture}, Case{"box_open", SceneObject::kPicture},
          Case{"CATCHER_CLOSEUP_SHELF", SceneObject::kCloseUpCatcher},
          Case{"to_default", SceneObject::kTeleport}}) {
        // Guards the lookups below too: after the loop each name used with operator[] is known to
        // be in the map, so none of them yields a null pointer.
        ASSERT_EQ(objects.count(c.name), 1u) << c.name;
        EXPECT_EQ(objects[c.name]->kind, c.kind) << c.name;
    }
    EXPECT_EQ(objects["CATCHER_CLOSEUP_SHELF"]->closeUpId, "shelf");
    EXPECT_EQ(objects["CATCHER_CLOSEUP_SHELF"]->frameType, "circleMiddle");
    EXPECT_EQ(objects["to_default"]->target, "SCENE_DEFAULT");
    ASSERT_EQ(workshop->closeUps.size(), 1u);
    const auto& shelf = workshop->closeUps[0];
    EXPECT_EQ(shelf.id, "shelf");
    bool gear = false, catcher = false;
    for (const SceneObject& object : shelf.objects) {
        // The gear has to be a pick-up with exactly this name, while for the catcher any name will
        // do. Each flag stays true once set, whatever objects follow.
        gear = gear || (object.kind == SceneObject::kPickUp && object.name == "inv_T-GEAR_o");
        catcher = catcher || object.kind == SceneObject::kCatcher;
    }
    EXPECT_TRUE(gear);
    EXPECT_TRUE(catcher);
    // The catchers lie over the pictures they stand for.
    EXPECT_FLOAT_EQ(objects["CATCHER_LOCK"]->x, objects["lock"]->x);
    EXPECT_FLOAT_EQ(objects["CATCHER_LOCK"]->y, objects["lock"]->y);
}

TEST_F(SampleSceneTree, EveryItemHasBothPicturesWhereTheItemScanFindsThem) {
    SampleSceneWriter writer;
    ASSERT_TRUE(writer.collect(*s_description));
    // A copy, because the placeholder is added to it further down.
    std::vector<std::string> items = writer.items();
    ASSERT_FALSE(items.empty());
    // The items of the sample scenes, the rewards of the hidden-object scenes and the items of the
    // game's own scenes.
    for (const char* expected : {"T-KEY", "T-GEAR", "T-COMPASS", "CH1-JACK", "CH1-LADDER",
                                 "CH1-SPADE-WITH-SHELL", "CH1-UNCHARGED-BATTERY"})
        EXPECT_NE(std::find(items.begin(), items.end(), expected), items.end()) << expected;
    for (const std::string& id : items)
        for (int size : SampleSceneWriter::kItemSizes) {
            // The trace joins the id and the size, for example T-KEY64, which is also the file's
            // name without its ending.
            SCOPED_TRACE(id + std::to_string(size));
            std::vector<unsigned char> bytes;
            ASSERT_TRUE(
                platform::FileSystem::readFile(file(SampleSceneWriter::itemPicturePath(id, size)), bytes));
            KImage image;
            ASSERT_TRUE(KImage::decode(K_IMAGE_PNG, bytes.data(), bytes.size(), &image));
            // Item pictures are square, so both sides must equal the size in the file's name.
            EXPECT_EQ(image.getWidth(), size);
            EXPECT_EQ(image.getHeight(), size);
        }
    // The game's own scan of the item folder, as the start-up makes it, knows every item in both
    // sizes, and the placeholder.
    testsupport::ScopedCurrentDir current(s_path);
    Tide::ResourceManager resources;
    // The path is relative, so it is found only while the current directory is the tree's. It is
    // also spelled with other capitals than itemPicturePath() gives, so the scan works only if the
    // file access does not mind the case.
    ASSERT_TRUE(Tide::LoadInventoryItemImages(&resources, L"Res/images/InvItems/", nullptr));
    EXPECT_EQ(Tide::GetItemImageSmallestSize(), 64);
    EXPECT_EQ(Tide::GetItemImageLargestSize(), 128);
    // EMPTY is refused as an item id and so is not in the writer's list, yet its pictures lie in
    // the same folder. It has to be added for the final count to come out.
    items.push_back("EMPTY");
    for (const std::string& id : items) {
        EXPECT_TRUE(Tide::HasItemImages(testsupport::wide(id))) << id;
        EXPECT_NE(resources.GetImageRes(L"IMAGE_" + testsupport::wide(id) + L"64"), nullptr) << id;
        EXPECT_NE(resources.GetImageRes(L"IMAGE_" + testsupport::wide(id) + L"128"), nullptr) << id;
    }
    // Every expected id was found above, so equal counts mean that the scan met no others.
    EXPECT_EQ(Tide::GetKnownItemIds().size(), items.size()) << "no other pictures in the folder";
}

// The ids the game's code knows scenes and items by are never what a player reads: every caption,
// label and way sign of every scene and close-up, and the words on every item's pictures, name
// things in words. A word of a text is an id when it is one of the scene or item ids, or has the
// shape of one: a chapter mark in front ("CH1-", "CE-", ...) or an underscore in it.
TEST_F(SampleSceneTree, NoSceneOrItemShowsThePlayerAnInternalId) {
    SampleSceneWriter writer;
    ASSERT_TRUE(writer.collect(*s_description)) << writer.errorText();
    // (Close-up ids are plain words, "shelf", "drawer": they may be a label's words.)
    std::set<std::string> ids(writer.items().begin(), writer.items().end());
    for (const auto& scene : writer.scenes())
        ids.insert(scene.id);
    // Gives the first word of the text that is an id, or an empty string if there is none. The
    // word itself is returned so that a failure can name it.
    auto idIn = [&ids](const std::string& text) -> std::string {
        std::string word;
        // The loop goes one step past the end and reads a space there. Without it the last word
        // would not be looked at: in "go CH1-Dam" that space ends CH1-Dam.
        for (size_t i = 0; i <= text.size(); ++i) {
            const char c = i < text.size() ? text[i] : ' ';
            // '-' and '_' belong to a word, or CH1-Dam would fall apart into two harmless ones.
            // The cast is needed because isalnum() is not defined for negative values, which a
            // char outside ASCII may have.
            if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') {
                word += c;
                continue;
            }
            if (ids.count(word) > 0 || word.find('_') != std::string::npos) return word;
            // Only the front is compared, with its capitals. It catches ids that are in neither
            // list, but a label such as "T-shirt" would count as well because of "T-".
            for (const char* mark : {"CH1-", "CH2-", "CH3-", "CE-", "SAMPLE-", "T-"})
                if (word.rfind(mark, 0) == 0) return word;
            word.clear();
        }
        return {};
    };
    size_t checked = 0, signs = 0;
    for (const auto& scene : writer.scenes()) {
        for (const std::string& text : SampleSceneWriter::shownTexts(scene)) {
            ++checked;
            // A way sign is known by its first line, "to". It counts among the checked texts too,
            // as its second line could show an id just like a label.
            signs += text.rfind("to\n", 0) == 0 ? 1 : 0;
            const std::string id = idIn(text);
            EXPECT_TRUE(id.empty()) << scene.id << " shows \"" << text << "\": " << id;
        }
    }
    for (const std::string& item : writer.items()) {
        // An item without a label gives an empty text, which holds no id and would pass the second
        // check. That is why being empty is tested separately.
        const std::string label = SampleSceneWriter::itemLabel(item);
        EXPECT_FALSE(label.empty()) << item;
        EXPECT_TRUE(idIn(label).empty()) << "the pictures of " << item << " show \"" << label << "\"";
    }
    // The island's search is signed with its name.
    EXPECT_EQ(SampleSceneWriter::signText("CH1-SmallIsland-HO"), "to\nSmall island search");
    EXPECT_EQ(SampleSceneWriter::itemLabel("CH1-SPADE-WITH-SHELL"), "Shovel with a\nshell stuck to it");
    EXPECT_GE(signs, writer.scenes().size()) << "every scene has ways out";
    // More texts than signs means that captions or labels were looked at as well, not only the
    // signs. The items' labels are not part of this count.
    EXPECT_GT(checked, signs);
}

TEST_F(SampleSceneTree, EveryDescribedSceneIsReachedFromTheDefaultSceneByClicking) {
    // From the default scene every described scene can be reached by clicking, and from each of
    // them the way leads back.
    std::map<std::string, std::set<std::string>> ways;
    // Collects the teleports as a map from a scene to its targets. Only the scene's own objects
    // count; a close-up's are not looked at.
    for (const auto& scene : s_description->scenes())
        for (const SceneObject& object : scene.objects)
            if (object.kind == SceneObject::kTeleport) ways[scene.id].insert(object.target);
    // Two ways of chapter 1 are moves of the locations' classes, not teleports: the dolphin carries
    // the player from the island to the shore, and the journey from the dam to the city. The lift
    // panel's way down to the canyon and the ancient city's search's way out into the city are their
    // back catchers along the bottom edge, which the game makes.
    for (const auto& [from, to] :
         {std::pair{"CH1-SmallIsland", "CH1-Shore"}, std::pair{"CH1-Dam", "CH1-CityEmbankment"},
          std::pair{"CH2-ElevatorMG", "CH2-Canyon"},
          std::pair{"CE-AncientCity-AncientCityHO", "CE-AncientCity"}}) {
        // A way listed here must not be a teleport as well. If a description gains one, this entry
        // fails and has to be taken out, so the list cannot go stale unnoticed.
        EXPECT_EQ(ways[from].count(to), 0u) << from << " has a sign to " << to;
        ways[from].insert(to);
    }
    // A search through the scenes: reached holds all that were found, open those whose ways are
    // still to be followed. The default scene is in both from the start.
    std::set<std::string> reached{"SCENE_DEFAULT"};
    std::vector<std::string> open{"SCENE_DEFAULT"};
    while (!open.empty()) {
        // Copied, because pop_back() destroys the element a reference would point to.
        const std::string id = open.back();
        open.pop_back();
        // Only a scene found for the first time is put on the list. Ways lead back and forth
        // between scenes, so without that condition the loop would not end.
        for (const std::string& next : ways[id])
            if (reached.insert(next).second) open.push_back(next);
    }
    for (const auto& scene : s_description->scenes())
        EXPECT_EQ(reached.count(scene.id), 1u) << scene.id;
    // The search of the small island is checked in both directions by itself, since being reached
    // says nothing about the way back.
    EXPECT_TRUE(ways["CH1-SmallIsland"].count("CH1-SmallIsland-HO") &&
                ways["CH1-SmallIsland-HO"].count("CH1-SmallIsland"));
}

TEST_F(SampleSceneTree, TheFirstStartUpGroupHoldsWhatEveryPlayableSceneNeeds) {
    // The default font (without it a scene ends the game), the black of the fades and the system
    // pointers over walks and close-ups.
    testsupport::ScopedCurrentDir current(s_path);
    Tide::ResourceManager resources;
    // The path is relative and depends on the current directory set above. Parsing fills the
    // manager with entries, and the lookups below ask it for their ids and groups.
    ASSERT_TRUE(resources.ParseResourcesFile(L"res/resdb/resources.xml")) << narrow(resources.GetErrorText());
    const auto* font = resources.GetFontRes(L"FONT_DEFAULT");
    ASSERT_NE(font, nullptr);
    // Being known is not enough: the resource must be in the group map, as a resource in another
    // group would not come with that one.
    EXPECT_EQ(font->group, L"map");
    std::vector<std::wstring> images{L"IMAGE_FG_BLACK", L"IMAGE_NOT_CUSTOM_ZOOM"};
    // 1 to 9 are the directions a description may give a teleport, so each has a pointer. With the
    // two images above, eleven are looked up.
    for (int direction = 1; direction <= 9; ++direction)
        images.push_back(L"IMAGE_NOT_CUSTOM_WALK_" + std::to_wstring(direction));
    for (const std::wstring& id : images) {
        const auto* image = resources.GetImageRes(id);
        ASSERT_NE(image, nullptr) << narrow(id);
        EXPECT_EQ(image->group, L"map") << narrow(id);
    }
}

// ---- Where the words go ----
// A picture's words keep clear of the pictures drawn over it: a lower layer, or later on the same
// one. A box in design pixels.
struct WordsBox {
    // The edges, with y growing downwards, so top is the smaller value. Descriptions give a centre
    // and a size instead: the pot at 200 340 with 100 by 40 covers {150, 320, 250, 360}.
    float left, top, right, bottom;
};

// One scene and what must hold for the words of one of its pictures. clearOf lists the boxes drawn
// over the picture, worked out by hand, so the test does not depend on the writer's own idea of
// them. It is empty where nothing may push the words aside.
struct WordsCase {
    // Becomes part of the test's name, so it must be unique and consist of letters, digits and
    // underscores.
    const char* name;
    const char* scene;    // the description of scene "W"
    const char* picture;  // the object whose words are looked at ("background" for the caption)
    WordsBox picturesBox; // where that picture lies, in design pixels
    std::vector<WordsBox> clearOf;
    WordsBox within;      // where its words must lie
};

class SampleSceneWords : public ::testing::TestWithParam<WordsCase> {};

TEST_P(SampleSceneWords, LieClearOfWhatIsDrawnOverThem) {
    const WordsCase& c = GetParam();
    SampleSceneDescription description;
    ASSERT_TRUE(description.parse(c.scene, "words.txt")) << description.errorText();
    const std::string ttf = sampledata::SampleCaptionFont();
    ASSERT_FALSE(ttf.empty());
    // Gives pairs of a picture's id and its lines of words. The ids have no "IMAGE_" in front,
    // unlike those in the nodes.
    const auto all = SampleSceneWriter::wordsOf(description.scenes().front(), ttf);
    const std::string id = "SAMPLE_W_" + std::string(c.picture);
    const auto found = std::find_if(all.begin(), all.end(), [&](const auto& p) { return p.first == id; });
    ASSERT_NE(found, all.end()) << id;
    ASSERT_FALSE(found->second.empty());
    // A line's edges are fractions of its picture, and these two sizes turn them into design
    // pixels. In a 1280 wide picture at 0 a left edge of 0.1 lies at 128.
    const float w = c.picturesBox.right - c.picturesBox.left, h = c.picturesBox.bottom - c.picturesBox.top;
    std::string text;
    for (const sampledata::SampleWords& line : found->second) {
        text += (text.empty() ? "" : " ") + line.text;
        const WordsBox box{c.picturesBox.left + line.left * w, c.picturesBox.top + line.top * h,
                           c.picturesBox.left + line.right * w, c.picturesBox.top + line.bottom * h};
        // Words shrunk to almost nothing would keep clear of everything, so each line must have
        // some width left.
        EXPECT_GT(box.right - box.left, 4.0f) << line.text;
        EXPECT_TRUE(box.left >= c.within.left && box.right <= c.within.right && box.top >= c.within.top &&
                    box.bottom <= c.within.bottom)
            << "\"" << line.text << "\" at (" << box.left << "," << box.top << ")-(" << box.right << ","
            << box.bottom << ")";
        // Two boxes overlap when each begins before the other ends, across and down. The
        // comparisons are strict, so touching is allowed: words starting at 300 do not lie under a
        // wall that ends at 300.
        for (const WordsBox& over : c.clearOf)
            EXPECT_FALSE(box.left < over.right && over.left < box.right && box.top < over.bottom &&
                         over.top < box.bottom)
                << "\"" << line.text << "\" at (" << box.left << "," << box.top << ")-(" << box.right << ","
                << box.bottom << ") lies under (" << over.left << "," << over.top << ")-(" << over.right << ","
                << over.bottom << ")";
    }
    // Moved, shrunk or broken in two, the words are still all there.
    std::string label;
    // Finds the text the words were made from. The background is no object of the description, so
    // its text is the scene's caption, set after the loop.
    for (const auto& scene : description.scenes())
        for (const SceneObject& object : scene.objects)
            if (object.name == c.picture) label = object.label;
    if (std::string(c.picture) == "background") label = description.scenes().front().caption;
    // The lines were joined with a space, so a label broken in two becomes whole again. A label
    // with a line break of its own would not compare equal, and none of the cases has one.
    EXPECT_EQ(text, label);
}

// The 4:3 columns are 768 * 4 / 3 = 1024 wide, which leaves 128 on either side of 1280: 128 to
// 1152. The flag's box at 640, 110 runs from 565 to 715 across; down, 70 to 150 grows by the 8 of
// the waving to 62 to 158. Where the label must stay in the middle, the box allows 40 to each side
// and 24 up and down from 640, 384.
INSTANTIATE_TEST_SUITE_P(
    Cases, SampleSceneWords,
    ::testing::Values(
        // Nothing over it: the caption across the top sixth, within the 4:3 columns.
        WordsCase{"CaptionInItsPlace", "scene W \"The caption\" #203040\n", "background", {0, 0, 1280, 768}, {},
                  {128, 90, 1152, 170}},
        // A band of wall over the caption's place: it goes below, still within the 4:3 columns and
        // above the HUD's band.
        WordsCase{"CaptionBelowABand",
                  "scene W \"The caption\" #203040\n    object wall 640 150 1280 300 #506070 \"wall\" layer 20\n"
                  "    object pot 200 340 100 40 #a07050 \"pot\" layer 10\n",
                  "background", {0, 0, 1280, 768}, {{0, 0, 1280, 300}, {150, 320, 250, 360}}, {128, 300, 1152, 600}},
        // Posts over the middle of a long caption: it moves or shrinks to where they leave room.
        WordsCase{"CaptionBesidePosts",
                  "scene W \"Harpoon - knock the targets down in their order\" #203040\n"
                  "    object post1 700 150 20 200 #c0a070 \"post\" layer 20\n"
                  "    object post2 940 150 20 200 #c0a070 \"post\" layer 20\n",
                  "background", {0, 0, 1280, 768}, {{690, 50, 710, 250}, {930, 50, 950, 250}}, {128, 0, 1152, 600}},
        // A figure standing over the middle of a wide picture's label.
        WordsCase{"LabelBesideAFigure",
                  "scene W \"W\" #203040\n    object hall 640 384 1280 768 #3a4a60 \"hall\" layer 30\n"
                  "    object figure 560 330 160 300 #6a3a2a \"Vasco\" layer 20\n",
                  "hall", {0, 0, 1280, 768}, {{480, 180, 640, 480}}, {0, 0, 1280, 768}},
        // Small things lying over a table's label: it finds the gap between them.
        WordsCase{"LabelBetweenThingsOnATable",
                  "scene W \"W\" #203040\n    object table 760 530 300 110 #7a5a3a \"table with scrolls\" layer 26\n"
                  "    object fig 740 500 150 50 #c08040 \"figurines\" layer 20\n"
                  "    object niche 860 540 60 40 #5a3a2a \"niche\" layer 18\n"
                  "    object paper 700 560 80 30 #e0d8c0 \"paper\" layer 20\n",
                  "table", {610, 475, 910, 585}, {{665, 475, 815, 525}, {830, 520, 890, 560}, {660, 545, 740, 575}},
                  {610, 475, 910, 585}},
        // A picture drawn under it (a higher layer) and another state of the very same box count for
        // nothing: the label stays in the middle.
        WordsCase{"UnderNeitherWhatLiesBeneathNorItsOtherState",
                  "scene W \"W\" #203040\n    object box 640 384 200 100 #7a5a3a \"box\" layer 10\n"
                  "    object floor 640 384 400 200 #303030 \"floor\" layer 20\n"
                  "    object box_open 640 384 200 100 #9a7a5a \"open box\" layer 9\n",
                  "box", {540, 334, 740, 434}, {}, {600, 360, 680, 408}},
        // A vertex animation drawn over a band's label (the island's flag over its sea): the words keep
        // clear of the box its mesh covers over all its frames (the flag's 150 by 80, waving 8 up and
        // down).
        WordsCase{"LabelBesideAFlagAnimation",
                  "scene W \"W\" #203040\n    object sea 640 110 1280 220 #204080 \"sea\" layer 29\n"
                  "    vertexanim flagpole flag at 640 110 layer 26\n",
                  "sea", {0, 0, 1280, 220}, {{565, 62, 715, 158}}, {0, 0, 1280, 220}},
        // An animation at its own place (the flag's file centres it at 985, 225) over a shed's label.
        WordsCase{"LabelBesideAnAnimationAtItsOwnPlace",
                  "scene W \"W\" #203040\n    object shed 985 225 300 100 #7a5a3a \"shed\" layer 28\n"
                  "    vertexanim flagpole flag layer 20\n",
                  "shed", {835, 175, 1135, 275}, {{910, 177, 1060, 273}}, {835, 175, 1135, 275}},
        // An animation drawn under the picture (a higher layer) counts for nothing.
        WordsCase{"NotUnderAnAnimationBeneathIt",
                  "scene W \"W\" #203040\n    object box 640 384 200 100 #7a5a3a \"box\" layer 10\n"
                  "    vertexanim flagpole flag at 640 384 layer 20\n",
                  "box", {540, 334, 740, 434}, {}, {600, 360, 680, 408}}),
    [](const ::testing::TestParamInfo<WordsCase>& info) { return std::string(info.param.name); });

// The lookup takes only an id and needs no description from the caller. An unknown object of a
// known scene and an image outside the sample scenes both give an empty list, so a caller can ask
// about any image.
TEST(SampleSceneWords, ThePicturesOfTheTreesScenesAreKnownByTheirIds) {
    // The default scene's welcome sign and caption, with or without "IMAGE_".
    EXPECT_FALSE(sampledata::SamplePictureWords("IMAGE_SAMPLE_SCENE_DEFAULT_welcome").empty());
    EXPECT_FALSE(sampledata::SamplePictureWords("SAMPLE_SCENE_DEFAULT_background").empty());
    EXPECT_TRUE(sampledata::SamplePictureWords("IMAGE_SAMPLE_SCENE_DEFAULT_no-such-picture").empty());
    EXPECT_TRUE(sampledata::SamplePictureWords("IMAGE_OUTDOOR_CLOUDS_4").empty());
}

} // namespace
