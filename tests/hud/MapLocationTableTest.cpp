// The map's geography: the two campaigns' tables chosen by the save slot, the scene of each map
// location and back, and the per-player map states that scenes write.
#include "hud/MapLocationTable.h"

#include "core/NamedValueStore.h"
#include "tests/support/ProfileSandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using Tide::GetMapState;
using Tide::SetMapState;

namespace {

class MapLocationTableTest : public ::testing::Test {
protected:
    // Building reads the save slot at that moment. A test that changes the slot has to build again
    // before it looks at the tables.
    void SetUp() override { Tide::BuildMapLocationTables(); }
    void TearDown() override {
        // The slot goes back before the rebuild; in the other order the shared tables would keep
        // the bonus chapter's rows for the next test.
        box.profile().SetSaveSlot(0);
        Tide::BuildMapLocationTables();
    }

    // Searches the ordered list, so it answers for the campaign built last.
    static bool Known(const std::string& location) {
        const auto& order = Tide::MapLocationOrder();
        return std::find(order.begin(), order.end(), location) != order.end();
    }

    testsupport::ProfileSandbox box;
};

} // namespace

TEST_F(MapLocationTableTest, TheMainGameListsItsThirtyThreeLocationsInMapOrderWithTheirScenesAndRoads) {
    const auto& order = Tide::MapLocationOrder();
    ASSERT_EQ(order.size(), 33u);
    EXPECT_EQ(order.front(), "CH1-VascoRoom");
    // Index 13 is the fourteenth location; with the first and the last it pins the order without
    // repeating the whole list.
    EXPECT_EQ(order[13], "CH2-Forest");
    EXPECT_EQ(order.back(), "CH3-Vascos-prison");
    EXPECT_EQ(Tide::MapLocationScenes().size(), 33u);
    // Three locations have no road of their own.
    EXPECT_EQ(Tide::MapRoads().size(), 30u);
    EXPECT_EQ(Tide::MapRoads().count("CH1-VascoRoom"), 0u);
    EXPECT_EQ(Tide::MapRoads().count("CH2-Crystal-island"), 0u);
    EXPECT_EQ(Tide::MapRoads().count("CH2-Ship-house"), 0u);
    // A road is stored under its own location and names another one, which may carry a different
    // chapter prefix.
    EXPECT_EQ(Tide::MapRoads().at("CH3-Sea-hall"), "CH1-Museum");
    EXPECT_FALSE(Known("CE-Cleft"));
}

TEST_F(MapLocationTableTest, MapNamesAndSceneIdsDifferWhereTheArtIsNamedOtherwise) {
    struct Case {
        const char* location;
        const char* scene;
    };
    // The rows hold names that are equal, names that differ by a hyphen and one that differs by a
    // capital letter alone, so neither name can be worked out from the other and the table must
    // hold both.
    const Case cases[] = {
        {"CH1-VascoRoom", "CH1-VascoRoom"},
        {"CH2-Crystal-cave", "CH2-CrystalCave"},
        {"CH2-Shore-2", "CH2-Shore2"},
        {"CH3-Velkor-room", "CH3-Velkor-Room"},
        {"CH3-Underwater-plateau", "CH3-Underwater-plateau"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        EXPECT_EQ(Tide::MapLocationScenes().at(c.location), c.scene);
        EXPECT_EQ(Tide::GetMapLocationOfScene(c.scene), c.location);
    }
    // A scene id that names no map location, and a map name that is no scene id.
    EXPECT_EQ(Tide::GetMapLocationOfScene("CH1-Beach"), "");
    // The reverse lookup goes by scene id alone. Whatever it does not find gives an empty string,
    // so a caller has to expect one for scenes that are off the map.
    EXPECT_EQ(Tide::GetMapLocationOfScene("CH2-Crystal-cave"), "");
}

TEST_F(MapLocationTableTest, AnotherSaveSlotPlaysTheBonusChapterAndTheMainGameIsNotKnown) {
    // The slot comes first, since the build picks the campaign by it.
    box.profile().SetSaveSlot(1);
    Tide::BuildMapLocationTables();
    const auto& order = Tide::MapLocationOrder();
    ASSERT_EQ(order.size(), 12u);
    EXPECT_EQ(order.front(), "CE-Vascos-Prison");
    EXPECT_EQ(order.back(), "CE-Aquapolis-House");
    EXPECT_EQ(Tide::MapLocationScenes().at("CE-City-Center"), "CE-CitySquare");
    EXPECT_EQ(Tide::MapRoads().size(), 11u);
    EXPECT_FALSE(Known("CH1-VascoRoom"));
    // The main game's scenes are not on this map: loading one changes no state.
    Tide::SetMapStateForScene("CH1-VascoRoom", Tide::kMapOpen);
    // The default of -1 comes back, which shows that no value was stored under the key.
    EXPECT_EQ(Tide::GetProfileInt(L"CH1-VascoRoom_MAP_STATE", -1), -1);
}

TEST_F(MapLocationTableTest, BuildingTwiceKeepsOneCopyOfEveryRow) {
    // With the one in SetUp this makes three builds. If a build appended to the ordered list
    // without clearing it, the list would hold 99 names and not 33.
    Tide::BuildMapLocationTables();
    Tide::BuildMapLocationTables();
    EXPECT_EQ(Tide::MapLocationOrder().size(), 33u);
    EXPECT_EQ(Tide::MapLocationScenes().size(), 33u);
    EXPECT_EQ(Tide::MapRoads().size(), 30u);
}

TEST_F(MapLocationTableTest, MapStatesAreProfileValuesPerLocation) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; a row that
        // needed a local variable would not compile.
        void (*change)();
        const char* location;
        int state;
    };
    // The rows run in turn on one profile. "Never written" has to stay ahead of "written", because
    // both look at CH1-Dam and the second one opens it.
    const Case cases[] = {
        {"never written", [] {}, "CH1-Dam", Tide::kMapHidden},
        {"written", [] { SetMapState("CH1-Dam", Tide::kMapOpen); }, "CH1-Dam", Tide::kMapOpen},
        {"locked", [] { Tide::SetMapLocationLocked("CH1-Shore"); }, "CH1-Shore", Tide::kMapLocked},
        {"by its scene", [] { Tide::SetMapStateForScene("CH2-CrystalCave", Tide::kMapOpen); },
         "CH2-Crystal-cave", Tide::kMapOpen},
        {"a scene without a location", [] { Tide::SetMapStateForScene("CH1-Beach", Tide::kMapOpen); },
         "CH1-Beach", Tide::kMapHidden},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(GetMapState(c.location), c.state);
    }
    // The key is the location name with "_MAP_STATE", stored like every plain profile int.
    EXPECT_EQ(Tide::GetProfileInt(L"ch2-crystal-cave_map_state", -1), Tide::kMapOpen);
}

TEST_F(MapLocationTableTest, OtherLocationsAreHiddenOrLockedButHiddenOnesAndTheSceneOwnStayAsTheyAre) {
    struct Case {
        bool hide;
        int otherOpen, otherLocked, otherHidden, own;
    };
    // Locking turns open into locked and leaves the other two states alone; hiding turns open and
    // locked into hidden. The scene's own location stays open both times.
    const Case cases[] = {
        {false, Tide::kMapLocked, Tide::kMapLocked, Tide::kMapHidden, Tide::kMapOpen},
        {true, Tide::kMapHidden, Tide::kMapHidden, Tide::kMapHidden, Tide::kMapOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hide ? "hide" : "lock");
        // All four states are written again for each row, because the call under test changed them
        // in the row before.
        SetMapState("CH1-Dam", Tide::kMapOpen);
        SetMapState("CH1-Shore", Tide::kMapLocked);
        SetMapState("CH1-Museum", Tide::kMapHidden);
        SetMapState("CH1-CityEmbankment", Tide::kMapOpen);
        Tide::SetOtherMapLocationsState("CH1-CityEmbankment", c.hide);
        EXPECT_EQ(GetMapState("CH1-Dam"), c.otherOpen);
        EXPECT_EQ(GetMapState("CH1-Shore"), c.otherLocked);
        EXPECT_EQ(GetMapState("CH1-Museum"), c.otherHidden);
        EXPECT_EQ(GetMapState("CH1-CityEmbankment"), c.own);
        // Nothing is written for a location that stays hidden.
        EXPECT_EQ(Tide::GetProfileInt(L"CH1-Museum_MAP_STATE", -1), Tide::kMapHidden);
        // This location was never written and so counts as hidden. The call must pass over it
        // without creating a key, otherwise the default of -1 would not come back.
        EXPECT_EQ(Tide::GetProfileInt(L"CH1-FishermanRoom_MAP_STATE", -1), -1);
    }
}

TEST_F(MapLocationTableTest, TheCurrentKeySceneIsTheLastLocationLoadedOrUnknown) {
    EXPECT_EQ(Tide::GetCurrentKeySceneName(), "unknown_location");
    // Written straight to the profile, which shows that the name is read from there at each call
    // and not kept from the first one.
    Tide::SetProfileString(L"CURRENT_KEY_SCENE_LOCATION_NAME", L"CH1-Dam");
    EXPECT_EQ(Tide::GetCurrentKeySceneName(), "CH1-Dam");
}
