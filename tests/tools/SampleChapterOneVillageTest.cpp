// The scene data of chapter 1's village, museum and residence as the scene files get it: the ways
// that the locations' classes open and close carry their hint-graph passages, the catchers the
// classes answer themselves are plain catchers, a way that first stands as a lock or a closed door
// holds the way above it, what covers another click area keeps the clicks from it, the pick-ups lie
// under no catcher, and what is clicked lies in the 4:3 window above the HUD and, in a close-up, clear
// of its frame.
#include "tests/support/SampleDescriptionTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

using sampledata::SampleSceneDescription;

namespace {

const char* const kVillageScenes[] = {"CH1-FishingVillage", "CH1-Museum", "CH1-EntranceVasco",
                                      "CH1-VascoResidence"};

class SampleChapterOneVillage : public testsupport::SampleDescriptionTest {};

TEST_F(SampleChapterOneVillage, WaysBetweenScenesCarryTheirPassageOfTheHintGraph) {
    struct Case {
        const char* scene;
        const char* node;
        const char* target;
    };
    const Case cases[] = {
        {"CH1-FishingVillage", "CATCHER_MG", "CH1-FishingVillage-DolphinCageMG"},
        // Shut until the whistle was blown, and in chapter 1 at all.
        {"CH1-FishingVillage", "CATCHER_TP_FORWARD", "CH1-EntranceVasco"},
        {"CH1-FishingVillage", "CATCHER_TP_RIGHT", "CH3-Wharf"},
        {"CH1-FishingVillage", "CATCHER_TP_LEFT", "CH1-FishermanRoom"},
        {"CH1-Museum", "CATCHER_MUSEUM_UP", "CH3-SeaHall"},
        {"CH1-EntranceVasco", "CATCHER_CASTLE_UP", "CH1-VascoResidence"},
        {"CH1-VascoResidence", "CATCHER_CrystalMG", "CH1-VascoResidence-CrystalMG"},
        {"CH1-VascoResidence", "CATCHER_VascoRoom", "CH1-VascoRoom"},
        {"CH1-VascoResidence", "CATCHER_TP_LEFT", "CH3-Vascos-prison"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.node);
        const auto nodes = Nodes(c.scene);
        ASSERT_EQ(nodes.count(c.node), 1u);
        const Tide::SceneNodeRecord& node = nodes.at(c.node);
        EXPECT_EQ(node.nodeType, "CatcherTeleport");
        EXPECT_EQ(node.targetSceneId, c.target);
        EXPECT_TRUE(node.opensHintPassage);
    }
    // The way into the museum's search is no passage of the graph.
    const auto museum = Nodes("CH1-Museum");
    ASSERT_EQ(museum.count("CATCHER_MUSEUM_HO"), 1u);
    EXPECT_EQ(museum.at("CATCHER_MUSEUM_HO").targetSceneId, "CH1-Museum-HO");
    EXPECT_FALSE(museum.at("CATCHER_MUSEUM_HO").opensHintPassage);
}

TEST_F(SampleChapterOneVillage, CatchersTheClassesAnswerThemselvesArePlainCatchers) {
    const std::pair<const char*, const char*> cases[] = {
        {"CH1-FishingVillage", "CATCHER_MOVE_FORWARD"}, {"CH1-FishingVillage", "CATCHER_MOVE_RIGHT"},
        {"CH1-FishingVillage", "CATCHER_BB"},           {"CH1-FishingVillage", "CATCHER_DOLPHIN_BB"},
        {"CH1-FishingVillage", "CHAPTER3_DOLPHIN_BB"},  {"CH1-Museum", "CATCHER_CLICK_FAKE_RACK"},
        {"CH1-Museum", "CATCHER_CLICK_LUKE"},           {"CH1-EntranceVasco", "CATCHER_CLICK_BOOMERANG"},
        {"CH1-VascoResidence", "CATCHER_MOVE_FORWARD"}, {"CH1-VascoResidence", "CATCHER_EAGLE"},
    };
    for (const auto& [scene, name] : cases) {
        SCOPED_TRACE(std::string(scene) + " " + name);
        const auto nodes = Nodes(scene);
        ASSERT_EQ(nodes.count(name), 1u);
        EXPECT_EQ(nodes.at(name).nodeType, "CatcherClick");
        EXPECT_EQ(nodes.at(name).targetSceneId, Tide::SceneNodeRecord().targetSceneId);
    }
}

TEST_F(SampleChapterOneVillage, AWayThatFirstStandsAsALockHoldsTheWayAboveIt) {
    struct Case {
        const char* scene;
        const char* way;
        const char* lock;
    };
    const Case cases[] = {
        // The door close-ups with their sockets, the closed door, the dungeon door's close-up.
        {"CH1-EntranceVasco", "CATCHER_CASTLE_UP", "CATCHER_DOOR_CU"},
        {"CH1-Museum", "CATCHER_MUSEUM_UP", "CATCHER_DOOR_CU"},
        {"CH1-VascoResidence", "CATCHER_VascoRoom", "CATCHER_MOVE_FORWARD"},
        {"CH1-VascoResidence", "CATCHER_TP_LEFT", "CATCHER_DungeonDoorCU"},
        // The hatch is opened before the search behind it.
        {"CH1-Museum", "CATCHER_CLICK_LUKE", "CATCHER_MUSEUM_HO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.way);
        const auto nodes = Nodes(c.scene);
        ASSERT_EQ(nodes.count(c.way), 1u);
        ASSERT_EQ(nodes.count(c.lock), 1u);
        const Tide::SceneNodeRecord& way = nodes.at(c.way);
        const Tide::SceneNodeRecord& lock = nodes.at(c.lock);
        // The same place: each covers the other.
        EXPECT_TRUE(Covers(way, lock));
        EXPECT_TRUE(Covers(lock, way));
        // Layer 0 is drawn last and takes the click first; the way keeps it from the lock.
        EXPECT_LT(way.layer, lock.layer);
        EXPECT_TRUE(way.blocksMouse);
    }
}

TEST_F(SampleChapterOneVillage, WhatCoversAnotherClickAreaKeepsItsClicks) {
    struct Case {
        const char* scene;
        const char* closeUp;
        const char* above;
        const char* below;
    };
    const Case cases[] = {
        // From the jack's work to the glue both places are on: the glue place wins.
        {"CH1-Museum", "CH1-Museum-RackCU", "CATCHER_CLICK_MOMENT", "CATCHER_CLICK_WRONG_MOMENT"},
        // The key behind the showcase's panel is out of reach until the medals let the panel drop.
        {"CH1-Museum", "CH1-Museum-ShowcaseCU", "CATCHER_CLICK_PICTURES", "inv_CH1-KEY-FISHERMAN_o"},
        // The pearl lies in the middle shell, which opens first.
        {"CH1-FishingVillage", "CH1-FishingVillage-ShellsCU", "CU2_CATCHER_MID_SHELL_CLICK",
         "CATCHER_CH1_PEARL_1"},
        // The paint set is taken only once the paint is in.
        {"CH1-FishingVillage", "CH1-FishingVillage-BrokenBoatCU", "CU1_CATCHER_PAINT_SET",
         "inv_CH1-PAINT-SET_o"},
        // The tapestry is cut before the fire iron behind it is taken.
        {"CH1-VascoResidence", "CH1-VascoResidence-GobelenCU", "CU3_CATCHER_GOBELEN",
         "CU3_CATCHER_FIRE_IRON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.above) + " over " + c.below);
        const auto nodes = Nodes(c.scene, c.closeUp);
        ASSERT_EQ(nodes.count(c.above), 1u);
        ASSERT_EQ(nodes.count(c.below), 1u);
        const Tide::SceneNodeRecord& above = nodes.at(c.above);
        const Tide::SceneNodeRecord& below = nodes.at(c.below);
        EXPECT_TRUE(Covers(above, below));
        EXPECT_LT(above.layer, below.layer);
        EXPECT_TRUE(above.blocksMouse);
    }
}

TEST_F(SampleChapterOneVillage, PickUpsOfTheScenesLieUnderNoCatcher) {
    // A pick-up of the location itself is taken with the first click: no catcher, teleport or
    // close-up opener lies over it (the isinglass lies beside the broken boat, not on it).
    for (const char* sceneId : kVillageScenes) {
        const auto nodes = Nodes(sceneId);
        for (const auto& [name, pickUp] : nodes) {
            if (pickUp.nodeType != "PickUpObj") continue;
            for (const auto& [other, node] : nodes)
                if (IsClickArea(node) && other != name) {
                    EXPECT_FALSE(Overlap(pickUp, node)) << sceneId << ": " << name << " under " << other;
                }
        }
    }
    EXPECT_EQ(Nodes("CH1-FishingVillage").count("inv_CH1-ISINGLASS_o"), 1u);
    EXPECT_EQ(Nodes("CH1-FishingVillage").count("inv_CH1-NAVAJA_o"), 1u);
}

TEST_F(SampleChapterOneVillage, WhatIsClickedLiesInTheWindowAboveTheHud) {
    // A 4:3 window shows x 128 .. 1152; the inventory strip opens up to y 608 and the hint button
    // reaches up to y 606.
    int checked = 0;
    for (const char* sceneId : kVillageScenes) {
        const SampleSceneDescription::Scene* scene = s_description->find(sceneId);
        ASSERT_NE(scene, nullptr) << sceneId;
        std::vector<std::string> closeUps{""};
        for (const SampleSceneDescription::CloseUp& closeUp : scene->closeUps)
            closeUps.push_back(closeUp.id);
        for (const std::string& closeUp : closeUps)
            for (const auto& [name, node] : Nodes(sceneId, closeUp)) {
                if (!IsClickArea(node)) continue;
                ++checked;
                EXPECT_GE(node.x - node.width / 2, 128.0f) << sceneId << " " << closeUp << ": " << name;
                EXPECT_LE(node.x + node.width / 2, 1152.0f) << sceneId << " " << closeUp << ": " << name;
                // The letter put away by a click anywhere covers its whole close-up.
                if (name != "CATCHER_CLICK_LETTER") {
                    EXPECT_LE(node.y + node.height / 2, 606.0f) << sceneId << " " << closeUp << ": " << name;
                }
            }
    }
    EXPECT_GT(checked, 60);
}

TEST_F(SampleChapterOneVillage, WhatIsClickedInACloseUpKeepsClearOfItsFrame) {
    // The square frame of a close-up of W x H in the middle of the design area puts a corner of
    // 112 x 114 centred 35 pixels in from each corner of the picture, and its close button of 138 x
    // 142 at 11 pixels left of the right edge and 10 below the top: a catcher or pick-up under them
    // would lose its clicks to the frame.
    int checked = 0;
    for (const char* sceneId : kVillageScenes) {
        const SampleSceneDescription::Scene* scene = s_description->find(sceneId);
        ASSERT_NE(scene, nullptr) << sceneId;
        for (const SampleSceneDescription::CloseUp& closeUp : scene->closeUps) {
            const float left = 640 - closeUp.width / 2, top = 384 - closeUp.height / 2;
            const float right = left + closeUp.width, bottom = top + closeUp.height;
            const float parts[][4] = {
                {left + 35, top + 35, 112, 114},    {right - 35, top + 35, 112, 114},
                {left + 35, bottom - 35, 112, 114}, {right - 35, bottom - 35, 112, 114},
                {right - 11, top + 10, 138, 142},
            };
            for (const auto& [name, node] : Nodes(sceneId, closeUp.id)) {
                if (!IsClickArea(node)) continue;
                // A catcher as large as the picture (the letter put away by any click) has no frame.
                if (node.width >= closeUp.width && node.height >= closeUp.height) continue;
                ++checked;
                for (const auto& part : parts)
                    EXPECT_FALSE(
                        Overlap(node.x, node.y, node.width, node.height, part[0], part[1], part[2], part[3]))
                        << closeUp.id << ": " << name << " under the frame at (" << part[0] << ", " << part[1]
                        << ")";
            }
        }
    }
    EXPECT_GT(checked, 30);
}

} // namespace
