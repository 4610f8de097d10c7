// The scene data of chapter 1's houses as the scene files get it: the ways into the antagonist's
// mini-games carry their hint-graph passages, every pick-up is reached by a click unless a lid, a
// door or the antagonist holds it back, and what is clicked lies in the 4:3 window above the HUD and
// clear of the close-ups' frames.
#include "tests/support/SampleDescriptionTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

using sampledata::SampleSceneDescription;

namespace {

const char* const kHouseScenes[] = {"CH1-DoloresHouse", "CH1-FishermanRoom", "CH1-VascoRoom",
                                    "CH1-VaskoRoomMGBilliards", "CH1-VaskoRoom-FarvaterMG"};

class SampleChapterOneHouses : public testsupport::SampleDescriptionTest {};

TEST_F(SampleChapterOneHouses, TheWaysIntoTheMiniGamesCarryTheirPassageOfTheHintGraph) {
    // The antagonist's room keeps the billiards shut on the first visit and both games once won: the
    // hint must not lead through a way that is disabled. The searches have no passage of the graph.
    const std::map<std::string, std::pair<std::string, bool>> expected = {
        {"CH1-DoloresHouse/CATCHER_HO", {"CH1-DoloresHouse-HO", false}},
        {"CH1-FishermanRoom/CATCHER_HO", {"CH1-FishermanRoomHO", false}},
        {"CH1-VascoRoom/CATHCER_TELEPORT_MG_BILIARD", {"CH1-VaskoRoomMGBilliards", true}},
        {"CH1-VascoRoom/CATHCER_TELEPORT_MG_FARVATER", {"CH1-VaskoRoom-FarvaterMG", true}},
    };
    std::map<std::string, std::pair<std::string, bool>> seen;
    for (const char* id : {"CH1-DoloresHouse", "CH1-FishermanRoom", "CH1-VascoRoom"})
        for (const Tide::SceneNodeRecord& node : NodeList(id))
            if (node.nodeType == "CatcherTeleport")
                seen[std::string(id) + "/" + node.objectName] = {node.targetSceneId, node.opensHintPassage};
    EXPECT_EQ(seen, expected);
}

TEST_F(SampleChapterOneHouses, EveryPickUpIsReachedButWhatALidADoorOrTheAntagonistHoldsBack) {
    // A click reaches a pick-up unless a click area above it takes the click: in a scene a catcher
    // or a picture that blocks the mouse, in a close-up any picture (a close-up's pictures all block
    // the mouse). Drawn above means a lower layer. The yellow stone lies beside Dolores's valise, so
    // it is taken while the valise is locked.
    const std::map<std::string, std::set<std::string>> heldBack = {
        {"inv_CH1-BANK-PAINT_o", {"CH1-DoloresHouse-ValiseCU_box-close_f"}},
        {"CH1-DoloresHouse-ValiseCU/inv_CH3-BILLIARD-BALL_o", {"CH1-DoloresHouse-ValiseCU_box-close_f"}},
        {"inv_CH1-SHARK-FIGURINE_o", {"CH1-FishermanRoom-NicheCU_close-box_f"}},
        {"inv_CH3-GAS-MASK_o", {"CATCHER_VASCO_CU"}},
        {"CH1-VaskoRoom-FarvaterMG/inv_CH3-BILLIARD-BALL_o", {"CH1-VaskoRoom-FarvaterMG_ship-cover-close_f"}},
    };
    std::map<std::string, std::set<std::string>> seen;
    std::set<std::string> pickUps;
    auto look = [&](const std::vector<Tide::SceneNodeRecord>& nodes, bool closeUp, const std::string& where) {
        for (const Tide::SceneNodeRecord& pickUp : nodes) {
            if (pickUp.nodeType != "PickUpObj") continue;
            const std::string name = pickUp.objectName == "inv_CH3-BILLIARD-BALL_o"
                                         ? where + "/" + pickUp.objectName
                                         : pickUp.objectName;
            pickUps.insert(name);
            for (const Tide::SceneNodeRecord& other : nodes) {
                const bool takesClicks =
                    IsClickArea(other) || other.blocksMouse || (closeUp && other.objectName != "background");
                if (&other == &pickUp || !takesClicks || other.layer >= pickUp.layer) continue;
                if (Overlap(pickUp, other)) seen[name].insert(other.objectName);
            }
        }
    };
    for (const char* id : kHouseScenes) {
        look(NodeList(id), false, id);
        for (const SampleSceneDescription::CloseUp& closeUp : Scene(id).closeUps)
            look(NodeList(id, &closeUp), true, closeUp.id);
    }
    EXPECT_EQ(seen, heldBack);
    // The items the houses give from the floor, the valise, the photographs, the niche and the desk.
    for (const char* item :
         {"inv_CH1-YELLOW-STONE_o", "inv_CH1-IMAGE-WAVE_o", "inv_CH1-SPERM-WHALE-FIGURINE_o",
          "inv_CH3-VASCO-SIGNET_o", "inv_CH3-AQUAPOLIS-TOWER-FIGURINE_o"})
        EXPECT_EQ(pickUps.count(item), 1u) << item;
}

TEST_F(SampleChapterOneHouses, WhatIsClickedLiesInTheNarrowWindowAboveTheHudAndClearOfTheFrames) {
    // A 4:3 window shows x 128 .. 1152; the inventory strip opens up to y 608 and the hint button
    // reaches up to y 606. A square close-up frame of W x H puts a corner of 112 x 114 centred 35
    // pixels in from each corner of its picture and its close button of 138 x 142 at 11 pixels left
    // of the right edge and 10 below the top.
    int checked = 0;
    auto inWindow = [&checked](const Tide::SceneNodeRecord& node, const std::string& where) {
        EXPECT_GE(node.x - node.width / 2, 128.0f) << where << ": " << node.objectName;
        EXPECT_LE(node.x + node.width / 2, 1152.0f) << where << ": " << node.objectName;
        EXPECT_LE(node.y + node.height / 2, 606.0f) << where << ": " << node.objectName;
        ++checked;
    };
    for (const char* id : kHouseScenes) {
        for (const Tide::SceneNodeRecord& node : NodeList(id))
            if (IsClickArea(node)) inWindow(node, id);
        for (const SampleSceneDescription::CloseUp& closeUp : Scene(id).closeUps) {
            const float left = 640 - closeUp.width / 2, top = 384 - closeUp.height / 2;
            const float right = left + closeUp.width, bottom = top + closeUp.height;
            const float parts[][4] = {
                {left + 35, top + 35, 112, 114},    {right - 35, top + 35, 112, 114},
                {left + 35, bottom - 35, 112, 114}, {right - 35, bottom - 35, 112, 114},
                {right - 11, top + 10, 138, 142},
            };
            for (const Tide::SceneNodeRecord& node : NodeList(id, &closeUp)) {
                if (!IsClickArea(node)) continue;
                inWindow(node, closeUp.id);
                for (const auto& part : parts) {
                    Tide::SceneNodeRecord frame;
                    frame.x = part[0];
                    frame.y = part[1];
                    frame.width = part[2];
                    frame.height = part[3];
                    EXPECT_FALSE(Overlap(node, frame))
                        << closeUp.id << ": " << node.objectName << " under the frame at (" << part[0] << ", "
                        << part[1] << ")";
                }
            }
        }
    }
    EXPECT_GT(checked, 50);
}

} // namespace
