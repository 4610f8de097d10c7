// The residence hall entered at every saved step, on the real scene of the sample tree: Vasco's
// cut-scene on the first visit, the tower model and its key, the tapestry and the fire iron, the
// fireplace's crystal, the crystal lock's game (not started, crystal in, won but not complete, won on a
// first and on a later return), the dungeon's lock and valve, and the chapter 3 revisit with the
// falcon. The look (which catchers answer, which pictures show, whether the fire burns, where the way
// back lies) is rebuilt from the saved steps alone; items and hint actions of a step are given once.
#include "content/chapter1/CH1_VascoResidence.h"

#include "core/NamedValueStore.h"
#include "framework/AnimSprite.h"
#include "hints/HintGraph.h"
#include "hud/InventoryPanel.h"
#include "scenes/MagicParticleEffect.h"
#include "scenes/MotionCatcher.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/VaoDoors.h"
#include "scenes/VertexAnimObj.h"
#include "tests/support/LocationRevisit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using Tide::CH1_VascoResidence;

namespace {

const std::vector<std::string> kResidenceCatchers = {
    "CATCHER_MOVE_FORWARD", "CATCHER_VascoRoom", "CATCHER_CrystalMG",
    "CATCHER_TP_LEFT",      "CATCHER_EAGLE",     "CATCHER_AquapolisCU",
    "CATCHER_GobelenCU",    "CATCHER_CrystalCU", "CATCHER_DungeonDoorCU",
};

const std::vector<std::string> kResidencePictures = {
    "CH1-VascoResidence_open-orb_f",
    "CH1-VascoResidence_key_f",
    "CH1-VascoResidence_gobelen-patch_f",
    "CH1-VascoResidence_poker_o",
    "CH1-VascoResidence_crystal-patch_f",
    "CH1-VascoResidence_mg-crystal_f",
    "CH1-VascoResidence_deathray_lm2",
    "CH1-VascoResidence_lock_f",
    "CH1-VascoResidence_valve_f",
    "CH1-VascoResidence_dungeon-door-close_f",
    "CH1-VascoResidence_brackets-wall_f",
    "CH1-VascoResidence_redlamp_f",
    "CH1-VascoResidence_lamplight_lm2",
    "CH1-VascoResidence_redlight_lm2",
    "VAO_CURITAINS_AFTER",
    "VAO_EAGLE_IDLE",
    "VAO_EAGLE_IN_NET",
};

// The hall once Vasco's cut-scene has been seen: every close-up answers, the ways on are shut.
const std::vector<std::string> kSeenCatchers = {
    "CATCHER_MOVE_FORWARD", "CATCHER_CrystalMG", "CATCHER_AquapolisCU",
    "CATCHER_GobelenCU",    "CATCHER_CrystalCU", "CATCHER_DungeonDoorCU",
};
const std::vector<std::string> kSeenPictures = {
    "CH1-VascoResidence_gobelen-patch_f",      "CH1-VascoResidence_poker_o",
    "CH1-VascoResidence_crystal-patch_f",      "CH1-VascoResidence_lock_f",
    "CH1-VascoResidence_valve_f",              "CH1-VascoResidence_dungeon-door-close_f",
    "CH1-VascoResidence_brackets-wall_f",      "VAO_CURITAINS_AFTER",
};

// The list with `add` joined and `remove` taken out.
std::vector<std::string> ResidenceEdit(std::vector<std::string> list, const std::vector<std::string>& add,
                                       const std::vector<std::string>& remove) {
    for (const std::string& name : add)
        if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
    for (const std::string& name : remove)
        list.erase(std::remove(list.begin(), list.end(), name), list.end());
    return list;
}

const std::vector<std::string> kDungeonParts = {
    "CH1-VascoResidence_lock_f", "CH1-VascoResidence_valve_f", "CH1-VascoResidence_dungeon-door-close_f",
    "CH1-VascoResidence_brackets-wall_f"};
const std::vector<std::string> kDoorOpenCatchers =
    ResidenceEdit(kSeenCatchers, {"CATCHER_VascoRoom"}, {"CATCHER_MOVE_FORWARD", "CATCHER_CrystalMG"});
const std::vector<std::string> kDoorOpenPictures =
    ResidenceEdit(kSeenPictures, {"CH1-VascoResidence_mg-crystal_f"}, {});

struct ResidenceLookCase {
    const char* name;
    std::vector<const wchar_t*> sceneFlags; // scene values of the hall set true
    int miniGame;                           // -1: never opened (nothing saved)
    bool chapter3;
    std::vector<std::string> catchersOn; // every other catcher of kResidenceCatchers is off
    std::vector<std::string> shown;      // every other picture of kResidencePictures is hidden
    bool fireBurns;
};

const wchar_t* const kSeen = CH1_VascoResidence::kCutSceneEndKey;
const wchar_t* const kWinPlayed = L"CH1-VascoResidence-CrystalMG_log_GAME_WIN";

const ResidenceLookCase kResidenceCases[] = {
    {"cut-scene seen", {kSeen}, -1, false, kSeenCatchers, kSeenPictures, true},
    {"figurine in the model",
     {kSeen, L"IS_FIGURE_USED", L"first_time_loaded"},
     -1,
     false,
     kSeenCatchers,
     ResidenceEdit(kSeenPictures, {"CH1-VascoResidence_open-orb_f", "CH1-VascoResidence_key_f"}, {}),
     true},
    {"dungeon key taken",
     {kSeen, L"IS_FIGURE_USED", L"first_time_loaded", L"IS_KEY_TAKEN"},
     -1,
     false,
     ResidenceEdit(kSeenCatchers, {}, {"CATCHER_AquapolisCU"}),
     ResidenceEdit(kSeenPictures, {"CH1-VascoResidence_open-orb_f"}, {}),
     true},
    {"tapestry cut",
     {kSeen, L"IS_NAVAJA_USED", L"VAO_GOBELEN_END"},
     -1,
     false,
     kSeenCatchers,
     ResidenceEdit(kSeenPictures, {}, {"CH1-VascoResidence_gobelen-patch_f"}),
     true},
    {"fire iron taken",
     {kSeen, L"IS_NAVAJA_USED", L"VAO_GOBELEN_END", L"IS_FIRE_IRON_TAKEN", L"CH1-FIRE_IRON_TAKEN",
      L"get_fire_iron"},
     -1,
     false,
     ResidenceEdit(kSeenCatchers, {}, {"CATCHER_GobelenCU"}),
     ResidenceEdit(kSeenPictures, {}, {"CH1-VascoResidence_gobelen-patch_f", "CH1-VascoResidence_poker_o"}),
     true},
    // The crystal moves only while the fireplace's close-up is open.
    {"poker used", {kSeen, L"IS_POKER_USED"}, -1, false, kSeenCatchers, kSeenPictures, true},
    {"crystal taken",
     {kSeen, L"IS_POKER_USED", L"VAO_CRYSTAL_END", L"add_crystall"},
     -1,
     false,
     ResidenceEdit(kSeenCatchers, {}, {"CATCHER_CrystalCU"}),
     ResidenceEdit(kSeenPictures, {}, {"CH1-VascoResidence_crystal-patch_f"}),
     true},
    {"lock game not started", {kSeen}, 2, false, kSeenCatchers, kSeenPictures, true},
    {"crystal in the lock game",
     {kSeen},
     0,
     false,
     kSeenCatchers,
     ResidenceEdit(kSeenPictures, {"CH1-VascoResidence_mg-crystal_f"}, {}),
     true},
    // Won but not complete: no reaction yet, the door stays shut.
    {"lock game won, not complete",
     {kSeen},
     3,
     false,
     kSeenCatchers,
     ResidenceEdit(kSeenPictures, {"CH1-VascoResidence_mg-crystal_f"}, {}),
     true},
    {"door opened on an earlier return",
     {kSeen, kWinPlayed},
     1,
     false,
     kDoorOpenCatchers,
     kDoorOpenPictures,
     true},
    {"key in the turtle lock", {kSeen, L"IS_KEY_USED"}, -1, false, kSeenCatchers, kSeenPictures, true},
    {"turtle lock turned",
     {kSeen, L"IS_KEY_USED", L"ON_KEY_CLICK", L"START_VALVE_TIMER", L"IS_HIDE_OBJ"},
     -1,
     false,
     kSeenCatchers,
     ResidenceEdit(kSeenPictures, {}, {"CH1-VascoResidence_lock_f"}),
     true},
    {"valve turned",
     {kSeen, L"IS_KEY_USED", L"ON_KEY_CLICK", L"START_VALVE_TIMER", L"IS_HIDE_OBJ", L"VAO_VALVE_END"},
     -1,
     false,
     ResidenceEdit(kSeenCatchers, {"CATCHER_TP_LEFT"}, {"CATCHER_DungeonDoorCU"}),
     ResidenceEdit(kSeenPictures, {}, kDungeonParts),
     true},
    // Chapter 3: the fire is out and the falcon guards the open door until it is netted.
    {"chapter 3, falcon on guard",
     {kSeen, kWinPlayed},
     1,
     true,
     ResidenceEdit(kDoorOpenCatchers, {"CATCHER_EAGLE"}, {"CATCHER_VascoRoom"}),
     ResidenceEdit(kDoorOpenPictures, {"VAO_EAGLE_IDLE"}, {}),
     false},
    {"chapter 3, falcon caught",
     {kSeen, kWinPlayed, L"VAO_EAGLE_IN_NET_END"},
     1,
     true,
     kDoorOpenCatchers,
     kDoorOpenPictures,
     false},
};

class ResidenceEntry : public testsupport::LocationRevisit {
protected:
    void Arrive(const std::function<void()>& prepare, const std::vector<std::wstring>& items = {}) {
        ASSERT_NO_FATAL_FAILURE(
            Revisit("residence", CH1_VascoResidence::kSceneId, items, kAllHintsOpen, prepare));
        m_hall = Here<CH1_VascoResidence>();
        ASSERT_NE(m_hall, nullptr) << "the hall's own class plays it";
    }
    static void SetSceneFlag(const wchar_t* key) {
        Tide::SetProfileBool(std::wstring(L"CH1-VascoResidence_") + key, true);
    }
    int Alpha(const std::string& name) const {
        Tide::BaseGameObj* obj = m_scene->FindObject(name);
        return obj != nullptr ? obj->GetColor().a : -1;
    }
    Tide::VertexAnimObj* Vao(const char* name) const {
        return dynamic_cast<Tide::VertexAnimObj*>(m_scene->FindObject(name));
    }
    bool Burns(const char* fire) const {
        auto* effect = dynamic_cast<Tide::MagicParticleEffect*>(m_scene->FindObject(fire));
        return effect != nullptr && effect->GetState() == 1;
    }
    void ExpectCatchers(const std::vector<std::string>& on) {
        for (const std::string& name : kResidenceCatchers) {
            const bool expected = std::find(on.begin(), on.end(), name) != on.end();
            EXPECT_EQ(Answers(name), expected) << name;
        }
    }
    void ExpectPictures(const std::vector<std::string>& shown) {
        for (const std::string& name : kResidencePictures) {
            const bool expected = std::find(shown.begin(), shown.end(), name) != shown.end();
            if (expected)
                EXPECT_GT(Alpha(name), 0) << name << " is shown";
            else
                EXPECT_EQ(Alpha(name), 0) << name << " is hidden";
        }
    }
    static int Count(const std::wstring& item) {
        const std::vector<std::wstring> items = SavedInventory();
        return int(std::count(items.begin(), items.end(), item));
    }

    CH1_VascoResidence* m_hall = nullptr;
};

class ResidenceLook : public ResidenceEntry {
protected:
    // Enters at the row's saved step, in the game the first row started, and checks what the
    // row expects; a fatal failure ends only this row.
    void ExpectRow(const ResidenceLookCase& c) {
        ASSERT_NO_FATAL_FAILURE(Arrive([&] {
            for (const wchar_t* key : c.sceneFlags)
                SetSceneFlag(key);
            if (c.miniGame >= 0) Tide::SetProfileInt(L"CH1-VascoResidence-CrystalMG_GAME_STATE", c.miniGame);
            Tide::SetProfileBool(L"IS_CHAPTER_3", c.chapter3);
        }));
        ASSERT_TRUE(m_player->WaitTicks(5));
        ExpectCatchers(c.catchersOn);
        ExpectPictures(c.shown);
        for (const char* fire : {"FIRE_LEFT", "FIRE_LEFT2", "FIRE_RIGHT", "FIRE_MIDDLE"})
            EXPECT_EQ(Burns(fire), c.fireBurns) << fire;
        EXPECT_FALSE(Burns("FIRE_MIDDLE2")) << "only four of the fires burn";

        // No cut-scene after the first visit, no input lock, and the door to Vasco's room is still.
        EXPECT_EQ(OpenMonolog(), nullptr);
        EXPECT_EQ(m_hall->GetCover(), nullptr);
        EXPECT_EQ(m_scene->GetGuiLevel(), 0);
        ASSERT_NE(Vao("VAO_VASKO_DOOR"), nullptr);
        EXPECT_FALSE(Vao("VAO_VASKO_DOOR")->IsPlaying());
        // A won game played out earlier leaves the door open for good; anything else leaves it shut.
        EXPECT_EQ(Tide::GetProfileBool(L"CH1-VascoResidence_IS_VASKO_DOOR_OPEN", false), c.miniGame == 1);
        EXPECT_EQ(
            Tide::GetProfileBool(L"CH1-VascoResidence_CH1-VascoResidence-CrystalMG_log_GAME_WIN", false),
            c.miniGame == 1);

        // In chapter 1 the way back to the entrance is out of the view; in chapter 3 it stays.
        Tide::BaseGameObj* back = m_scene->GetBackCatcher();
        ASSERT_NE(back, nullptr);
        if (c.chapter3)
            EXPECT_GT(back->GetY(), 0.0f);
        else
            EXPECT_FLOAT_EQ(back->GetY(), -5000.0f);

        // The dungeon door is drawn by the hall and answers the pointer over the way into the dungeon.
        ASSERT_NE(m_hall->GetDungeonDoor(), nullptr);
        Tide::BaseGameObj* area = m_hall->GetDungeonDoor()->GetClickArea();
        ASSERT_NE(area, nullptr);
        EXPECT_TRUE(area->IsMouseEnabled());
        EXPECT_FLOAT_EQ(area->GetX(), m_scene->FindCatcher("CATCHER_TP_LEFT")->GetX());
        EXPECT_EQ(m_hall->GetDungeonDoor()->GetSound(), "CH1-VascoResidence/prison_door_open");
        EXPECT_GT(m_hall->GetDungeonDoor()->GetFrameCount(), 1) << "the hall's own dungeon door animation";
    }
};

TEST_F(ResidenceLook, EverySavedStepRebuildsTheSameLook) {
    for (const ResidenceLookCase& c : kResidenceCases) {
        SCOPED_TRACE(c.name);
        ExpectRow(c);
    }
}

TEST_F(ResidenceEntry, TheFirstVisitPlaysVascosCutSceneBehindABlackCoverAndShutsTheWayBack) {
    ASSERT_NO_FATAL_FAILURE(Arrive({}));
    ASSERT_NE(m_hall->GetCover(), nullptr);
    EXPECT_GT(m_hall->GetCover()->GetColor().a, 0);
    ASSERT_TRUE(m_hall->GetMonolog());
    EXPECT_NE(OpenMonolog(), nullptr);
    EXPECT_TRUE(Saved(L"isStartFirstVisit"));
    EXPECT_FALSE(Saved(L"MOV_EVIL_MAN_END"));
    EXPECT_FALSE(Tide::HintGraph::IsOpen(L"CH1-VascoResidence", L"CH1-EntranceVasco"));
    // Before the cut-scene the hall has its old lights and no fire.
    EXPECT_EQ(Alpha("VAO_CURITAINS_AFTER"), 0);
    EXPECT_GT(Alpha("CH1-VascoResidence_redlamp_f"), 0);
    EXPECT_FALSE(Burns("FIRE_LEFT"));
    ExpectCatchers(kSeenCatchers);
}

TEST_F(ResidenceEntry, TheFirstChapter3VisitOpensTheWayBackToTheEntrance) {
    ASSERT_NO_FATAL_FAILURE(Arrive([] {
        SetSceneFlag(L"isStartFirstVisit");
        SetSceneFlag(kSeen);
        Tide::SetProfileBool(L"IS_CHAPTER_3", true);
        Tide::HintGraph::Close(L"CH1-VascoResidence", L"CH1-EntranceVasco");
    }));
    EXPECT_TRUE(Saved(L"isStartFirstVisit_ch3"));
    EXPECT_TRUE(Tide::HintGraph::IsOpen(L"CH1-VascoResidence", L"CH1-EntranceVasco"));
    EXPECT_EQ(OpenMonolog(), nullptr);
}

TEST_F(ResidenceEntry, TheFirstReturnFromTheWonLockGameShinesTheRayAndOpensTheDoorOnce) {
    ASSERT_NO_FATAL_FAILURE(Arrive([] {
        SetSceneFlag(kSeen);
        Tide::SetProfileInt(L"CH1-VascoResidence-CrystalMG_GAME_STATE", 1);
    }));
    EXPECT_TRUE(Saved(L"CH1-VascoResidence-CrystalMG_log_GAME_WIN"));
    EXPECT_GT(Alpha("CH1-VascoResidence_deathray_lm2"), 0);
    Tide::VertexAnimObj* door = Vao("VAO_VASKO_DOOR");
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(door->IsPlaying());
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the world waits for the door";
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetGuiLevel() == 0; }, 600, "the door has opened"))
        << m_player->LastError();
    EXPECT_TRUE(Answers("CATCHER_VascoRoom"));
    EXPECT_FALSE(Answers("CATCHER_MOVE_FORWARD"));
    EXPECT_FALSE(Answers("CATCHER_CrystalMG"));
    EXPECT_TRUE(Saved(L"IS_VASKO_DOOR_OPEN"));

    // A second return shows the open door at once.
    ASSERT_NO_FATAL_FAILURE(ReturnTo(CH1_VascoResidence::kSceneId));
    ASSERT_TRUE(m_player->WaitTicks(5));
    EXPECT_FALSE(Vao("VAO_VASKO_DOOR")->IsPlaying());
    EXPECT_EQ(m_scene->GetGuiLevel(), 0);
    EXPECT_TRUE(Answers("CATCHER_VascoRoom"));
    EXPECT_EQ(Alpha("CH1-VascoResidence_deathray_lm2"), 0);
}

// Steps whose item is given by the hall's refresh: once, whatever the number of entries.
struct GivenCase {
    const char* name;
    std::vector<const wchar_t*> sceneFlags;
    const wchar_t* item;
    const wchar_t* givenKey;
    int hint;
};

void PrintTo(const GivenCase& c, std::ostream* os) {
    *os << c.name;
}

class ResidenceGives : public ResidenceEntry, public ::testing::WithParamInterface<GivenCase> {};

TEST_P(ResidenceGives, TheItemIsGivenOnceOverEntries) {
    const GivenCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Arrive([&] {
        SetSceneFlag(kSeen);
        for (const wchar_t* key : c.sceneFlags)
            SetSceneFlag(key);
    }));
    ASSERT_NO_FATAL_FAILURE(Receive(c.item));
    EXPECT_TRUE(Saved(c.givenKey));
    EXPECT_TRUE(Done(c.hint));
    EXPECT_EQ(Count(c.item), 1);
    ASSERT_NO_FATAL_FAILURE(ReturnTo(CH1_VascoResidence::kSceneId));
    ASSERT_TRUE(m_player->WaitTicks(30));
    EXPECT_EQ(m_panel->GetWindow(), nullptr) << "no second item window";
    EXPECT_EQ(Count(c.item), 1);
}

INSTANTIATE_TEST_SUITE_P(Hall, ResidenceGives,
                         ::testing::Values(GivenCase{"Poker",
                                                     {L"IS_NAVAJA_USED", L"IS_FIRE_IRON_TAKEN"},
                                                     L"CH1-POKER",
                                                     L"get_fire_iron",
                                                     CH1_VascoResidence::kHintPoker},
                                           GivenCase{"Crystal",
                                                     {L"IS_POKER_USED", L"VAO_CRYSTAL_END"},
                                                     L"CH1-CRYSTAL",
                                                     L"add_crystall",
                                                     CH1_VascoResidence::kHintCrystal}),
                         [](const ::testing::TestParamInfo<GivenCase>& info) { return info.param.name; });

TEST_F(ResidenceEntry, EveryEntryBeforeTheLockGameIsWonMarksItsHintDone) {
    ASSERT_NO_FATAL_FAILURE(Arrive([] { SetSceneFlag(kSeen); }));
    EXPECT_TRUE(Done(CH1_VascoResidence::kHintMiniGame));
}

} // namespace
