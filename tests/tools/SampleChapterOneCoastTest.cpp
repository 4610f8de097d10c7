// The scene data of chapter 1's coast and city as the scene files get it: the ways that the
// locations' classes open and close carry their hint-graph passages, the catchers the classes answer
// themselves are plain catchers, the doors that are first a lock and then a way in hold the way in
// above the lock, the catchers of the outskirts' box lie so that it is emptied in order, and what
// covers another click area keeps the clicks from it.
#include "tests/support/SampleDescriptionTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

using sampledata::SampleSceneDescription;

namespace {

class SampleChapterOneCoast : public testsupport::SampleDescriptionTest {};

TEST_F(SampleChapterOneCoast, WaysBetweenScenesCarryTheirPassageOfTheHintGraph) {
    struct Case {
        const char* scene;
        const char* node;
        const char* target;
    };
    const Case cases[] = {
        {"CH1-Shore", "SHIP_HOUSE", "CH1-HouseShip"},
        {"CH1-HouseShip", "CATCHER_GO_DAM", "CH1-Dam"},
        {"CH1-Dam", "CATCHER_MG", "CH1-DamMG"},
        {"CH1-CityEmbankment", "CATCHER_UP_JUKE_MG", "CH1-CityEmbankment-JukeBoxMG"},
        {"CH1-CityEmbankment", "CATCHER_UP_CITY_MG", "CH1-CityEmbankment-DoloresDoorMG"},
        // Shut at the start: only the enabled catcher opens the way into the house.
        {"CH1-CityEmbankment", "CATCHER_HOUSE_UP", "CH1-DoloresHouse"},
        {"CH1-CityEmbankment", "CATCHER_UP_OUTSKIRTS", "CH1-CityOutskirts"},
        {"CH1-CityOutskirts", "CATCHER_CITYOUTSCIRTS_MG", "CH1-CityOutscirts-MermaidMG"},
        // Shut at the start as well: the museum opens with the won mini-game.
        {"CH1-CityOutskirts", "CATCHER_TO_MUSEUM_UP", "CH1-Museum"},
        {"CH1-CityOutskirts", "CATCHER_UP_FISHINGVILLAGE", "CH1-FishingVillage"},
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
    // The ways into the hidden-object scenes are no passages of the graph.
    EXPECT_FALSE(Nodes("CH1-SmallIsland").at("CATCHER_HO").opensHintPassage);
    EXPECT_FALSE(Nodes("CH1-CityOutskirts").at("CATCHER_CITYOUTSCIRTS_HO").opensHintPassage);
}

TEST_F(SampleChapterOneCoast, CatchersTheClassesAnswerThemselvesArePlainCatchers) {
    const std::pair<const char*, const char*> cases[] = {
        {"CH1-SmallIsland", "CATCHER_DOLPHIN"},
        {"CH1-SmallIsland", "CATCHER_SAND"},
        {"CH1-Dam", "CATHCER_TELEPORT_CITYEMBANKMENT"},
        {"CH1-Dam", "CATCHER_ROPE"},
        {"CH1-CityEmbankment", "CATHCER_CLICK_START_SCENE"},
        {"CH1-CityEmbankment", "CATHCER_NO_PASS"},
    };
    for (const auto& [scene, name] : cases) {
        SCOPED_TRACE(std::string(scene) + " " + name);
        const auto nodes = Nodes(scene);
        ASSERT_EQ(nodes.count(name), 1u);
        EXPECT_EQ(nodes.at(name).nodeType, "CatcherClick");
        EXPECT_EQ(nodes.at(name).targetSceneId, Tide::SceneNodeRecord().targetSceneId);
    }
    // The house ship's box opens the close-up the hint table names.
    EXPECT_EQ(Nodes("CH1-HouseShip").at("BOX_CU").closeUpId, "CH1-HouseShip-CU-box");
}

TEST_F(SampleChapterOneCoast, DoorsThatBecomeAWayInHoldTheWayAboveTheLock) {
    struct Case {
        const char* scene;
        const char* way;
        const char* lock;
    };
    const Case cases[] = {{"CH1-CityEmbankment", "CATCHER_HOUSE_UP", "CATCHER_UP_CITY_MG"},
                          {"CH1-CityOutskirts", "CATCHER_TO_MUSEUM_UP", "CATCHER_CITYOUTSCIRTS_MG"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        const auto nodes = Nodes(c.scene);
        const Tide::SceneNodeRecord& way = nodes.at(c.way);
        const Tide::SceneNodeRecord& lock = nodes.at(c.lock);
        // The same door: each covers the other.
        EXPECT_TRUE(Covers(way, lock));
        EXPECT_TRUE(Covers(lock, way));
        // Layer 0 is drawn last and takes the click first; the way keeps it from the lock.
        EXPECT_LT(way.layer, lock.layer);
        EXPECT_TRUE(way.blocksMouse);
    }
}

TEST_F(SampleChapterOneCoast, TheOutskirtsBoxIsEmptiedInOrder) {
    // The lever jack lies across the whole box, the box over the net: while the lever is there it
    // takes every click on the box, then the shut box takes them, and only the open box lets the
    // net be taken.
    const auto nodes = Nodes("CH1-CityOutskirts", "CH1-CityOutskirts-BoxCU");
    const Tide::SceneNodeRecord& lever = nodes.at("CATCHER_LEVER_CLICK");
    const Tide::SceneNodeRecord& box = nodes.at("CATCHER_BOX_CLICK");
    const Tide::SceneNodeRecord& net = nodes.at("CATCHER_NET_CLICK");
    EXPECT_TRUE(Covers(lever, box));
    EXPECT_TRUE(Covers(box, net));
    EXPECT_LT(lever.layer, box.layer);
    EXPECT_LT(box.layer, net.layer);
    // Catchers do not keep clicks from what lies below unless told to.
    EXPECT_TRUE(lever.blocksMouse);
    EXPECT_TRUE(box.blocksMouse);
}

TEST_F(SampleChapterOneCoast, WhatCoversAnotherClickAreaKeepsItsClicks) {
    // The shore radio's cover lies over the battery until it is open, and the album's photos, map
    // and clamp lie on the album, whose own catcher turns the page.
    struct Case {
        const char* scene;
        const char* closeUp;
        const char* above;
        const char* below;
    };
    const Case cases[] = {
        {"CH1-Shore", "CH1-Shore-RadioCU", "OPEN_COVER", "inv_CH1-UNCHARGED-BATTERY_o"},
        {"CH1-HouseShip", "CH1-HouseShip-AlbumCU", "LEFT_FOTO", "ALBUM"},
        {"CH1-HouseShip", "CH1-HouseShip-AlbumCU", "RIGHT_FOTO", "ALBUM"},
        {"CH1-HouseShip", "CH1-HouseShip-AlbumCU", "CENTER_FOTO", "ALBUM"},
        {"CH1-HouseShip", "CH1-HouseShip-AlbumCU", "LAST_FOTO", "ALBUM"},
        {"CH1-HouseShip", "CH1-HouseShip-AlbumCU", "MAP", "ALBUM"},
        {"CH1-HouseShip", "CH1-HouseShip-AlbumCU", "CLAMP", "ALBUM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.above) + " over " + c.below);
        const auto nodes = Nodes(c.scene, c.closeUp);
        const Tide::SceneNodeRecord& above = nodes.at(c.above);
        const Tide::SceneNodeRecord& below = nodes.at(c.below);
        EXPECT_TRUE(Overlap(above, below));
        EXPECT_LT(above.layer, below.layer);
        EXPECT_TRUE(above.blocksMouse);
    }
}

TEST_F(SampleChapterOneCoast, WhatIsClickedLiesInTheNarrowWindowAboveTheHud) {
    // A 4:3 window shows x 128 .. 1152 of the design area; the inventory strip opens up to y 608 and
    // the hint button reaches up to y 606. Catchers, ways, pick-ups and the mini-games' buttons of
    // the chapter's scenes and close-ups stay clear of both.
    const char* const scenes[] = {"CH1-SmallIsland",
                                  "CH1-Shore",
                                  "CH1-HouseShip",
                                  "CH1-Dam",
                                  "CH1-DamMG",
                                  "CH1-CityEmbankment",
                                  "CH1-CityOutskirts",
                                  "CH1-CityEmbankment-DoloresDoorMG",
                                  "CH1-CityEmbankment-JukeBoxMG",
                                  "CH1-CityOutscirts-MermaidMG"};
    using Object = SampleSceneDescription::Object;
    int checked = 0;
    auto check = [&checked](const std::vector<Object>& objects) {
        for (const Object& o : objects) {
            const bool clicked = o.kind == Object::kCatcher || o.kind == Object::kCloseUpCatcher ||
                                 o.kind == Object::kTeleport || o.kind == Object::kPickUp ||
                                 o.name.find("button") != std::string::npos;
            if (!clicked) continue;
            SCOPED_TRACE(o.name);
            EXPECT_GE(o.x - o.width / 2, 128.0f);
            EXPECT_LE(o.x + o.width / 2, 1152.0f);
            EXPECT_LE(o.y + o.height / 2, 606.0f);
            ++checked;
        }
    };
    for (const char* id : scenes) {
        SCOPED_TRACE(id);
        const SampleSceneDescription::Scene* scene = s_description->find(id);
        ASSERT_NE(scene, nullptr);
        check(scene->objects);
        for (const auto& closeUp : scene->closeUps)
            check(closeUp.objects);
    }
    EXPECT_GT(checked, 100);
}

} // namespace
