// The classic hidden-object scenes of the sample tree: each scene of the table's object lists is
// described with every object of its list, its groups, shadows and a blocker, reached from the hub;
// the panel texts of its objects and groups are in the tree's strings; and the "attr" option of the
// description sets a node attribute of the scene file.
#include "scenes/ObjectNameFields.h"
#include "scenes/SceneRegistryTable.h"
#include "tools/SampleDataWriter.h"
#include "tools/SampleHiddenObjectTexts.h"
#include "tools/SampleSceneDescription.h"
#include "tools/SampleSceneWriter.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using sampledata::SampleDataWriter;
using sampledata::SampleSceneDescription;
using sampledata::SampleSceneWriter;

namespace {

// Shadows named apart from their tools, and the tool each belongs to.
const std::map<std::string, std::string> kToolShadows = {
    {"CE-AncestralHall-Pillar-HO_matchbox_s", "CE-AncestralHall-Pillar-HO_match_a"},
    {"CE-AquapolisHouse-ClosetHO_flaitron-with-shadow_s", "CE-AquapolisHouse-ClosetHO_flatiron_a"},
};

using HoObject = SampleSceneDescription::Object;

// Every id of the scene table that has a classic object list.
std::vector<std::string> ClassicIds() {
    std::vector<std::string> ids;
    for (const auto& row : Tide::SceneRegistryTable::Rows())
        if (!Tide::SceneRegistryTable::HidenObjectList(row.id).empty()) ids.push_back(row.id);
    return ids;
}

class SampleHiddenObjectScenes : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_description = new SampleSceneDescription();
        s_parsed = s_description->parseFolder(SampleDataWriter::defaultSceneFolder());
    }
    static void TearDownTestSuite() {
        delete s_description;
        s_description = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(s_parsed) << s_description->errorText(); }

    // The names of the scene's pictures.
    static std::set<std::string> PictureNames(const SampleSceneDescription::Scene& scene) {
        std::set<std::string> names;
        for (const HoObject& object : scene.objects)
            if (object.kind == HoObject::kPicture) names.insert(object.name);
        return names;
    }

    static SampleSceneDescription* s_description;
    static bool s_parsed;
};

SampleSceneDescription* SampleHiddenObjectScenes::s_description = nullptr;
bool SampleHiddenObjectScenes::s_parsed = false;

TEST_F(SampleHiddenObjectScenes, EveryClassicListEntryIsAnObjectOfItsDescribedScene) {
    const std::vector<std::string> ids = ClassicIds();
    EXPECT_EQ(ids.size(), 15u);
    for (const std::string& id : ids) {
        const SampleSceneDescription::Scene* scene = s_description->find(id);
        ASSERT_NE(scene, nullptr) << id << " is not described";
        const std::set<std::string> names = PictureNames(*scene);
        for (const std::string& entry : Tide::SceneRegistryTable::HidenObjectList(id))
            EXPECT_EQ(names.count(entry), 1u) << id << " lacks " << entry;
    }
}

TEST_F(SampleHiddenObjectScenes, GroupsHaveSeveralMembersAndScenesHaveShadowsAndABlocker) {
    for (const std::string& id : ClassicIds()) {
        const SampleSceneDescription::Scene* scene = s_description->find(id);
        ASSERT_NE(scene, nullptr) << id;
        const std::set<std::string> names = PictureNames(*scene);
        // Each group of the list fills its slot with three members of the same digit kind.
        for (const std::string& entry : Tide::SceneRegistryTable::HidenObjectList(id)) {
            const std::string kind = Tide::GetNameThirdField(entry);
            if (kind == "o") continue;
            int members = 0;
            for (const std::string& name : names)
                if (Tide::GetNameThirdField(name) == kind) ++members;
            EXPECT_EQ(members, 3) << id << " group " << kind;
        }
        // A shadow stands for a findable object of the scene, and something blocks clicks.
        int shadows = 0, blockers = 0;
        for (const HoObject& object : scene->objects) {
            const std::string kind = Tide::GetNameThirdField(object.name);
            if (kind == "s") {
                ++shadows;
                // A findable object's, an interactive tool's ("_a") the player carries, or a still
                // picture's ("_f") that the scene shows and hides with its shadow.
                const std::string prefix = Tide::GetNamePrefix(object.name);
                // A few tools' shadows bear names of their own, which their scenes give them.
                const auto named = kToolShadows.find(object.name);
                if (named != kToolShadows.end())
                    EXPECT_EQ(names.count(named->second), 1u) << object.name << " shadows nothing";
                else
                    EXPECT_EQ(
                        names.count(prefix + "_o") + names.count(prefix + "_a") + names.count(prefix + "_f"), 1u)
                        << object.name << " shadows nothing";
                EXPECT_GT(object.layer, 10) << object.name << " is drawn behind its object";
            }
            if (kind == "a" || kind == "z") ++blockers;
        }
        EXPECT_GE(shadows, 1) << id;
        EXPECT_GE(blockers, 1) << id;
    }
}

TEST_F(SampleHiddenObjectScenes, TheHubLeadsToEveryClassicSceneAndBack) {
    const SampleSceneDescription::Scene* hub = s_description->find("SAMPLE-HiddenObjects");
    ASSERT_NE(hub, nullptr);
    std::set<std::string> targets;
    for (const HoObject& object : hub->objects)
        if (object.kind == HoObject::kTeleport) targets.insert(object.target);
    for (const std::string& id : ClassicIds())
        EXPECT_EQ(targets.count(id), 1u) << id;
    EXPECT_EQ(targets.count("SCENE_DEFAULT"), 1u);
}

TEST_F(SampleHiddenObjectScenes, EveryObjectASceneCanDealHasAPanelText) {
    const std::map<std::string, std::string> texts = sampledata::HiddenObjectTexts(s_description);
    for (const std::string& id : ClassicIds())
        for (const HoObject& object : s_description->find(id)->objects) {
            const std::string kind = Tide::GetNameThirdField(object.name);
            if (kind == "o")
                EXPECT_EQ(texts.count(object.name), 1u) << object.name;
            else if (!kind.empty() && Tide::IsAllDigits(kind)) {
                EXPECT_EQ(texts.count(Tide::GetNameFirstField(object.name) + "_OBJECT_GROUP_" + kind), 1u)
                    << object.name;
            }
        }
    // The parts of the tree carry them as strings.
    sampledata::SamplePartFiles files;
    sampledata::AddHiddenObjectTexts(files);
    EXPECT_NE(files.strings.find("<Text id=\"CH2-ForestHO_OBJECT_GROUP_2\">Playing card</Text>"),
              std::string::npos);
    EXPECT_NE(files.strings.find("<Text id=\"inv_CH1-JACK_o\">Jack</Text>"), std::string::npos);
}

TEST(SampleHiddenObjectTexts, ReadTheObjectsNames) {
    struct Case {
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"inv_CH1-JACK_o", "Jack"},
        {"inv_CE-HYDROGEN-BALLOON_o", "Hydrogen balloon"},
        {"CH1-FishermanRoomHO_knight-emblem_o", "Knight emblem"},
        {"CH2-ForestHO_OBJECT_GROUP_2", "Playing card"},
        {"CE-VascoPrison-MachineryHO_OBJECT_GROUP_2", "Ancor"},
        {"CH3-Sea-Hall-HO_4_o", "4"},
        {"CH3-Sea-Hall-HO_M_o", "M"},
    };
    const std::map<std::string, std::string> texts = sampledata::HiddenObjectTexts(nullptr);
    for (const Case& c : cases) {
        const auto it = texts.find(c.key);
        ASSERT_NE(it, texts.end()) << c.key;
        EXPECT_EQ(it->second, c.text) << c.key;
    }
}

// ---- The "attr" option ----

TEST(SampleSceneDescription, AttrSetsANodeAttributeOfTheSceneFile) {
    SampleSceneDescription description;
    ASSERT_TRUE(
        description.parse("scene A \"A\" #000000\n"
                          "    object a_box_o 10 20 30 40 #ffffff box attr hoIsInContainer 1 layer 3\n"
                          "    object a_lid_o 10 20 30 40 #ffffff lid attr hoIsInContainer 0\n"
                          "    pickup inv_T-KEY_o 1 2 3 4 #ffffff key attr rotateAngle 12.5\n"
                          "    object a_sign_o 1 2 3 4 #ffffff sign attr textID TT_SIGN attr fps 4\n",
                          "a.txt"))
        << description.errorText();
    const auto& scene = description.scenes()[0];
    ASSERT_EQ(scene.objects[0].attributes.size(), 1u);
    const auto nodes = SampleSceneWriter::nodesOf(scene);
    // The background comes first.
    ASSERT_EQ(nodes.size(), 5u);
    EXPECT_TRUE(nodes[1].inContainer);
    EXPECT_EQ(nodes[1].layer, 3);
    EXPECT_FALSE(nodes[2].inContainer);
    EXPECT_EQ(nodes[3].nodeType, "PickUpObj");
    EXPECT_FLOAT_EQ(nodes[3].rotation, 12.5f);
    EXPECT_EQ(nodes[4].textId, "TT_SIGN");
    EXPECT_EQ(nodes[4].fps, 4);
}

TEST(SampleSceneDescription, AttrRefusesWhatIsNoSettableAttribute) {
    struct Case {
        const char* option;
        const char* message;
    };
    const Case cases[] = {
        {"attr hoIsInContainer 2", "a.txt:2: attr hoIsInContainer is 0 or 1, not 2"},
        {"attr fps four", "a.txt:2: attr fps is a whole number, not four"},
        {"attr rotateAngle x", "a.txt:2: attr rotateAngle is a number, not x"},
        {"attr id other",
         "a.txt:2: attr names a node attribute of the scene file that the statement does not "
         "give itself, not id"},
        {"attr noSuchThing 1",
         "a.txt:2: attr names a node attribute of the scene file that the statement does "
         "not give itself, not noSuchThing"},
        {"attr hoIsInContainer", "a.txt:2: unknown option attr"},
    };
    for (const Case& c : cases) {
        SampleSceneDescription description;
        EXPECT_FALSE(description.parse(
            std::string("scene A \"A\" #000000\n    object a_b_o 1 2 3 4 #ffffff b ") + c.option + "\n",
            "a.txt"))
            << c.option;
        EXPECT_EQ(description.errorText(), c.message) << c.option;
    }
    // A scene medium takes no node attributes.
    SampleSceneDescription description;
    EXPECT_FALSE(
        description.parse("scene A \"A\" #000000\n    lightmap l 1 2 3 4 #ffffff attr fps 3\n", "a.txt"));
    EXPECT_EQ(description.errorText(), "a.txt:2: unknown option attr");
}

} // namespace
