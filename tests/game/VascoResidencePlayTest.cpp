// The residence hall played with real mouse events on the sample tree. The first play arrives from
// the entrance with the knife and goes the chapter's steps: Vasco's cut-scene, the tapestry cut for
// the fire iron, the crystal pushed out of the fireplace with it, the crystal lock's game played to
// its win with the crystal and the rings, and the door that opens once on the way into Vasco's room.
// The second play comes back from Vasco's room with the tower figurine: the model gives the dungeon
// key, the key turns the turtle lock, the valve opens the dungeon. After every step the hint button is
// asked and must point at the object where the next action really is; empty hands and wrong items only
// talk.
#include "content/chapter1/CH1_VascoResidence.h"

#include "core/NamedValueStore.h"
#include "hud/InventoryPanel.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/MotionCatcher.h"
#include "tests/support/TextHelpers.h"
#include "tests/support/VascoResidenceSteps.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using Tide::CH1_VascoResidence;

namespace {

// The hint actions done when the player first comes up from the entrance: the first half's, and
// every one of the second half's before the hall (the city, the village, the fisherman's room, the
// museum, Dolores's house, the entrance and their games).
std::vector<int> ResidenceDoneAtTheFirstVisit() {
    std::vector<int> ids = {0,   1,   2,   3,   6,   7,   8,   11,  12,  13,  14, 15, 16,  17,  18,
                            19,  20,  21,  22,  23,  24,  25,  26,  27,  28,  29, 31, 32,  37,  38,
                            39,  58,  64,  65,  66,  67,  68,  69,  70,  71,  72, 73, 74,  75,  76,
                            77,  78,  79,  80,  81,  82,  83,  84,  85,  86,  87, 88, 106, 107, 108,
                            111, 112, 122, 123, 124, 125, 126, 127, 137, 138, 139};
    for (int id = 40; id <= 57; ++id)
        ids.push_back(id);
    for (int id = 89; id <= 105; ++id)
        ids.push_back(id);
    return ids;
}

class VascoResidencePlay : public testsupport::VascoResidenceSteps {
protected:
    CH1_VascoResidence* Hall() const { return Here<CH1_VascoResidence>(); }
    // Arrives with `items`; the hall's own hint actions stay open, and those of the crystal lock's
    // game and of Vasco's room where the hint leads next.
    void Arrive(const std::string& tag, const std::vector<std::wstring>& items,
                const std::function<void()>& prepare = {}) {
        ASSERT_NO_FATAL_FAILURE(ArriveAt(tag, CH1_VascoResidence::kSceneId, items, {113, 121}, [&] {
            for (int open : {128, 129, 130, CH1_VascoResidence::kHintLockTurned})
                Tide::SetProfileInt(L"HINT_OBJ_" + std::to_wstring(open), 0);
            if (prepare) prepare();
        }));
        ASSERT_NE(Hall(), nullptr) << "the hall's own class plays it";
    }
    static void SetHallFlag(const wchar_t* key) {
        Tide::SetProfileBool(std::wstring(L"CH1-VascoResidence_") + key, true);
    }
};

TEST_F(VascoResidencePlay, FromTheEntranceOverTheTapestryFireplaceAndLockGameIntoVascosRoom) {
    ASSERT_NO_FATAL_FAILURE(ArriveAt("residence-play", CH1_VascoResidence::kSceneId,
                                     {L"CH1-WHISTLE", L"CH1-UNCHARGED-BATTERY", L"CH1-NAVAJA", L"CH1-PEARLS"},
                                     kAllHintsOpen, [] { MarkHintsDone(ResidenceDoneAtTheFirstVisit()); }));
    ASSERT_NO_FATAL_FAILURE(ResidenceArrival());
    ASSERT_NO_FATAL_FAILURE(ResidenceTapestry());
    ASSERT_NO_FATAL_FAILURE(ResidenceFireplace());
    ASSERT_NO_FATAL_FAILURE(ResidenceCrystalGame());

    // Nothing is left in the hall: the hint leads on into Vasco's room.
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("CH1-VascoRoom", kResidenceWayToVasco));
    for (int id : {115, 116, 117, 118, 121, 128, 129})
        EXPECT_TRUE(DoneSaved(id)) << id;
    for (int id : {113, 114, 119, 120, 317})
        EXPECT_FALSE(DoneSaved(id)) << id << " waits for chapter 3";
    for (const wchar_t* item : {L"CH1-NAVAJA", L"CH1-POKER", L"CH1-CRYSTAL"})
        EXPECT_FALSE(SavedHolds(item)) << testsupport::narrow(item);
    for (const wchar_t* item : {L"CH1-WHISTLE", L"CH1-UNCHARGED-BATTERY", L"CH1-PEARLS"})
        EXPECT_TRUE(SavedHolds(item)) << testsupport::narrow(item);
    ASSERT_NE(LeaveThrough(kResidenceWayToVasco, "CH1-VascoRoom"), nullptr);
}

TEST_F(VascoResidencePlay, BackFromVascosRoomTheFigurineGivesTheKeyThatOpensTheDungeon) {
    ASSERT_NO_FATAL_FAILURE(Arrive("residence-dungeon", {L"CH3-AQUAPOLIS-TOWER-FIGURINE"}, [] {
        for (const wchar_t* key :
             {L"isStartFirstVisit", L"MOV_EVIL_MAN_END", L"IS_NAVAJA_USED", L"VAO_GOBELEN_END",
              L"IS_FIRE_IRON_TAKEN", L"CH1-FIRE_IRON_TAKEN", L"get_fire_iron", L"IS_POKER_USED",
              L"VAO_CRYSTAL_END", L"add_crystall", L"CH1-VascoResidence-CrystalMG_log_GAME_WIN"})
            SetHallFlag(key);
        Tide::SetProfileInt(L"CH1-VascoResidence-CrystalMG_GAME_STATE", 1);
        // Vasco's room has been entered in chapter 3 (which marks his action), and the prison's
        // actions are where the hint leads once the dungeon is open.
        MarkHintsDone({130});
        for (int id = 264; id <= 268; ++id)
            Tide::SetProfileInt(L"HINT_OBJ_" + std::to_wstring(id), 0);
    }));
    ASSERT_NO_FATAL_FAILURE(ResidenceFigurine());
    ASSERT_NO_FATAL_FAILURE(ResidenceDungeon());
    ASSERT_NO_FATAL_FAILURE(ResidenceToThePrison());
    EXPECT_EQ(m_sceneId, "CH3-Vascos-prison");

    for (int id : {113, 114, 119, 317, 120})
        EXPECT_TRUE(DoneSaved(id)) << id;
    for (const wchar_t* item : {L"CH3-AQUAPOLIS-TOWER-FIGURINE", L"CH1-KEY-DUNGEON"})
        EXPECT_FALSE(SavedHolds(item)) << testsupport::narrow(item);
}

TEST_F(VascoResidencePlay, InChapter3TheNetCatchesTheFalconThatGuardsTheDoorToVascosRoom) {
    ASSERT_NO_FATAL_FAILURE(Arrive("residence-falcon", {L"CH1-NET"}, [] {
        for (const wchar_t* key :
             {L"isStartFirstVisit", L"MOV_EVIL_MAN_END", L"CH1-VascoResidence-CrystalMG_log_GAME_WIN"})
            SetHallFlag(key);
        Tide::SetProfileInt(L"CH1-VascoResidence-CrystalMG_GAME_STATE", 1);
        Tide::SetProfileBool(L"IS_CHAPTER_3", true);
        Tide::SetProfileInt(L"HINT_OBJ_" + std::to_wstring(CH1_VascoResidence::kHintFalcon), 0);
    }));
    ASSERT_NO_FATAL_FAILURE(ResidenceFalcon());
    ASSERT_NO_FATAL_FAILURE(ResidenceToVascosRoom());
    EXPECT_EQ(m_sceneId, "CH1-VascoRoom");
    EXPECT_FALSE(SavedHolds(L"CH1-NET"));
}

// A click with an empty hand or the wrong item only talks and changes nothing.
struct TalkCase {
    const char* name;
    const char* closeUpCatcher; // null: a catcher of the hall itself
    const char* closeUp;
    const char* catcher;
    const wchar_t* held; // null: an empty hand
    const wchar_t* text;
};

void PrintTo(const TalkCase& c, std::ostream* os) {
    *os << c.name;
}

class VascoResidenceTalk : public VascoResidencePlay, public ::testing::WithParamInterface<TalkCase> {};

TEST_P(VascoResidenceTalk, TheClickOnlyTalks) {
    const TalkCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(
        Arrive("residence-talk", {L"CH1-NAVAJA"}, [] { SetHallFlag(L"MOV_EVIL_MAN_END"); }));
    if (c.closeUpCatcher != nullptr) {
        ASSERT_NO_FATAL_FAILURE(Open(c.closeUpCatcher, c.closeUp));
    }
    if (c.held != nullptr) {
        ASSERT_NO_FATAL_FAILURE(Hold(c.held));
    }
    const std::string target = c.closeUpCatcher != nullptr ? std::string("shelf:") + c.catcher : c.catcher;
    ASSERT_TRUE(m_player->Click(target)) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(ExpectMessage(c.text));
    EXPECT_TRUE(SavedHolds(L"CH1-NAVAJA")) << "nothing is spent";
    for (const wchar_t* step : {L"IS_NAVAJA_USED", L"IS_POKER_USED", L"IS_FIGURE_USED", L"IS_KEY_USED"})
        EXPECT_FALSE(Saved(step)) << testsupport::narrow(step);
    EXPECT_EQ(m_scene->GetGuiLevel(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Hall, VascoResidenceTalk,
    ::testing::Values(TalkCase{"ShutDoor", nullptr, nullptr, "CATCHER_MOVE_FORWARD", nullptr,
                               L"BB_CH1_VASCO_RESIDENCE_VASCO_DOOR"},
                      TalkCase{"TapestryEmptyHand", "CATCHER_GobelenCU", CH1_VascoResidence::kTapestryCloseUp,
                               "CU3_CATCHER_GOBELEN", nullptr, L"BB_CH1_VASCO_RESIDENCE_USE_NAVAJA"},
                      TalkCase{"ModelEmptyHand", "CATCHER_AquapolisCU", CH1_VascoResidence::kModelCloseUp,
                               "CU1_CATCHER_AQUAPOLIS", nullptr, L"BB_CH1_VASCO_RESIDENCE_AQUAPOLIS"},
                      TalkCase{"ModelKnife", "CATCHER_AquapolisCU", CH1_VascoResidence::kModelCloseUp,
                               "CU1_CATCHER_AQUAPOLIS", L"CH1-NAVAJA", L"bb_you_must_try_something_else"},
                      TalkCase{"FireplaceEmptyHand", "CATCHER_CrystalCU",
                               CH1_VascoResidence::kFireplaceCloseUp, "CU4_CRYSTAL", nullptr,
                               L"BB_CH1_VASCO_RESIDENCE_USE_POKER"},
                      TalkCase{"FireplaceKnife", "CATCHER_CrystalCU", CH1_VascoResidence::kFireplaceCloseUp,
                               "CU4_CRYSTAL", L"CH1-NAVAJA", L"bb_you_must_try_something_else"},
                      TalkCase{"LockEmptyHand", "CATCHER_DungeonDoorCU", CH1_VascoResidence::kDungeonCloseUp,
                               "CU2_CATCHER_TURTLE_LOCK", nullptr, L"BB_CH1_VASCO_RESIDENCE_USE_KEY"},
                      TalkCase{"LockKnife", "CATCHER_DungeonDoorCU", CH1_VascoResidence::kDungeonCloseUp,
                               "CU2_CATCHER_TURTLE_LOCK", L"CH1-NAVAJA", L"bb_you_must_try_something_else"},
                      TalkCase{"Portrait", "CATCHER_DungeonDoorCU", CH1_VascoResidence::kDungeonCloseUp,
                               "CU2_CATCHER_MADAM", nullptr, L"BB_CH1_VASCO_RESIDENCE_MADAM"}),
    [](const ::testing::TestParamInfo<TalkCase>& info) { return info.param.name; });

} // namespace
