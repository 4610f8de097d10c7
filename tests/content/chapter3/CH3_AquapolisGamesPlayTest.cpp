// The Aquapolis centre's cube machine and tablet doors in one started game on the sample tree,
// played with real mouse events: the cube machine's figures untouched while it is locked, the
// decoder taken, the cube applied, a played board entered again exactly, the figures brought home,
// the movie, the cage taken and a second visit that leaves at once without counting the win again;
// the skip that keeps the cage waiting when the game is left during the movie; damaged saved boards.
// The tablets set over two visits, the medals moved by the kept winning moves, a second visit; a
// played board entered again, a damaged one, the reset and the skip.
#include "content/chapter3/CH3_AquapolisCenterMGCube.h"
#include "content/chapter3/CH3_AquapolisCenterMGCubeApplyObj.h"
#include "content/chapter3/CH3_AquapolisCenterMGCubeFishka.h"
#include "content/chapter3/CH3_AquapolisCenterMGTablets.h"
#include "content/chapter3/CH3_AquapolisCenterMGTabletsApplyObj.h"
#include "content/chapter3/CH3_AquapolisCenterMGTabletsChip.h"

#include "core/CommonHelpers.h"
#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "framework/AnimSprite.h"
#include "framework/TextML.h"
#include "hints/HintSystem.h"
#include "hud/AchievementThresholds.h"
#include "hud/HintPanelBtn.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "hud/InventoryPanelCongratulationWindow.h"
#include "scenes/HintButtonBase.h"
#include "scenes/MiniGameSceneBaseButton.h"
#include "scenes/SceneManager.h"
#include "tests/support/AchievementPopUp.h"
#include "tests/support/AquapolisGamesPlay.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/PanelStrip.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/SuiteScenePlay.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using Tide::CH3_AquapolisCenterMGCube;
using Tide::CH3_AquapolisCenterMGTablets;

namespace {

using Cube = CH3_AquapolisCenterMGCube;
using Tablets = CH3_AquapolisCenterMGTablets;

class AquapolisGamesPlay : public testsupport::SuiteScenePlay<AquapolisGamesPlay, Tide::MiniGameSceneBase> {
protected:
    friend class testsupport::SuiteGame<AquapolisGamesPlay>;
    static constexpr const char* kGameTag = "aquapolis-games";
    void SetUp() override {
        SuiteScenePlay::SetUp();
        m_closePopUpsOnEntry = true; // an earlier win's achievement may greet the player first
    }
    void TearDown() override {
        SuiteScenePlay::TearDown();
        Cube::ClearShuffleSeed();
    }

    static bool HasSavedItem(const std::wstring& item) {
        const int count = Tide::GetProfileInt(L"INVENTORY_ITEMS_COUNT", 0);
        for (int i = 0; i < count; ++i)
            if (Tide::GetProfileString(L"INVENTORY_POS_" + std::to_wstring(i), L"") == item) return true;
        return false;
    }
    static void ReadySkip(const std::wstring& sceneId) {
        Tide::SetProfileInt(sceneId + L"_HINT_PANEL_BTN_STATE", Tide::HintPanelBtn::kReady);
        Tide::SetProfileFloat(sceneId + L"_HINT_PANEL_BTN_FILL", 360.0f);
    }
    static void SetCube(const std::wstring& key, int value) {
        Tide::SetProfileInt(L"CH3-AquapolisCenterMGCube_" + key, value);
    }
    static int SavedCube(const std::wstring& key) {
        return Tide::GetProfileInt(L"CH3-AquapolisCenterMGCube_" + key, -1);
    }
    static void SetTablets(const std::wstring& key, int value) {
        Tide::SetProfileInt(L"CH3-AquapolisCenterMGTablets_" + key, value);
    }
    static int SavedTablets(const std::wstring& key) {
        return Tide::GetProfileInt(L"CH3-AquapolisCenterMGTablets_" + key, -1);
    }
    static void FlagTablets(const std::wstring& key, bool on) {
        Tide::SetProfileBool(L"CH3-AquapolisCenterMGTablets_" + key, on);
    }

    Tide::BaseGameObj* Find(const std::string& name) override {
        if (auto* cube = dynamic_cast<Cube*>(m_scene))
            if (Tide::BaseGameObj* part = testsupport::FindCubePart(*cube, name)) return part;
        if (auto* tablets = dynamic_cast<Tablets*>(m_scene))
            if (Tide::BaseGameObj* part = testsupport::FindTabletsPart(*tablets, name)) return part;
        return SuiteScenePlay::Find(name);
    }
    void WaitBack() { SuiteScenePlay::WaitBack(Cube::kBackSceneId); }
    int Alpha(const char* name) {
        Tide::BaseGameObj* obj = m_scene->FindObject(name);
        return obj != nullptr ? obj->GetColor().a : -1;
    }
};

// ---- The cube machine ----

TEST_F(AquapolisGamesPlay, TheCubeIsUnlockedWonAndItsCageTakenAndASecondVisitCountsNothing) {
    Cube::SetShuffleSeed(11);
    // The cube as a game meets it first, whatever the suite's other tests left: nothing saved of it.
    auto* cube = Enter<Cube>(Cube::kSceneId, [] {
        Tide::Profile::GetInstance()->Clear();
        SetItems({Cube::kCube});
    });
    ASSERT_NE(cube, nullptr);
    ASSERT_EQ(cube->GetGameState(), Cube::kLocked);
    ASSERT_EQ(cube->GetFigures().size(), size_t(Cube::kFigures));
    EXPECT_EQ(cube->GetApplyObj(), nullptr) << "no lock area before the decoder is taken";
    EXPECT_FALSE(cube->IsSolved()) << "the locked board is shuffled";
    EXPECT_EQ(cube->GetFigures()[0]->GetColor().a, 0);
    // The invisible figures of the locked board take no pick: two mermaids stay where they are.
    const std::vector<int> shuffled = cube->GetSlots();
    ASSERT_TRUE(m_player->Click("figure:0")) << m_player->LastError();
    ASSERT_TRUE(m_player->Click("figure:3")) << m_player->LastError();
    EXPECT_EQ(cube->GetSlots(), shuffled);
    EXPECT_EQ(cube->GetPickCount(), 0);
    EXPECT_EQ(SavedCube(L"FISHKA_POS_ID 0"), -1) << "nothing is stored";

    // The decoder brings the lock area; an empty hand is told something is missing.
    ASSERT_TRUE(m_player->Click("decoder")) << m_player->LastError();
    // The decoder is one piece of an item of four: the panel's window shows it before it lands.
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return m_panel->GetWindow() != nullptr && m_panel->GetWindow()->IsReady(); }, 300,
        "the item window shows the decoder"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->Click("window")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->GetWindow() == nullptr && m_panel->IsIdle(); }, 300,
                                    "the decoder lands in the panel"))
        << m_player->LastError();
    EXPECT_TRUE(Tide::GetProfileBool(Cube::kDecoderKey, false));
    EXPECT_TRUE(Done(Cube::kHintDecoder));
    ASSERT_NE(cube->GetApplyObj(), nullptr);
    ASSERT_TRUE(m_player->Click("apply")) << m_player->LastError();
    EXPECT_EQ(cube->GetGameState(), Cube::kLocked);

    // Left and entered again: the lock waits, the same seed shuffles the same board.
    cube = Enter<Cube>(Cube::kSceneId);
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->GetGameState(), Cube::kLocked);
    ASSERT_NE(cube->GetApplyObj(), nullptr);
    EXPECT_EQ(cube->GetSlots(), shuffled);

    // The cube opens the board, which is stored as it was shown.
    ASSERT_NO_FATAL_FAILURE(Apply(Cube::kCube));
    EXPECT_EQ(cube->GetGameState(), Cube::kPlaying);
    EXPECT_EQ(SavedCube(L"GAME_STATE"), 0);
    EXPECT_EQ(cube->GetApplyObj(), nullptr);
    EXPECT_TRUE(Done(Cube::kHintCube));
    for (int slot = 0; slot < Cube::kFigures; ++slot)
        EXPECT_EQ(SavedCube(Cube::FigureKey("FISHKA_POS_ID", slot)), shuffled[size_t(slot)]) << slot;

    // One pair, a pick of another kind, and an unpick; then the played board comes back exactly.
    const auto solution = testsupport::CubeSolution(cube->GetSlots());
    ASSERT_GE(solution.size(), 2u);
    ASSERT_TRUE(m_player->Click("figure:" + std::to_string(solution[0].first))) << m_player->LastError();
    ASSERT_TRUE(m_player->Click("figure:" + std::to_string(solution[0].second))) << m_player->LastError();
    EXPECT_EQ(cube->GetSlots()[size_t(solution[0].first)], solution[0].first);
    ASSERT_TRUE(m_player->Click("figure:0")) << m_player->LastError();
    ASSERT_TRUE(m_player->Click("figure:1")) << m_player->LastError();
    const std::vector<int> played = cube->GetSlots();
    ASSERT_TRUE(m_player->Click("figure:4")) << m_player->LastError();
    ASSERT_TRUE(m_player->Click("figure:4")) << m_player->LastError();
    EXPECT_EQ(cube->GetPickCount(), 0);
    EXPECT_EQ(cube->GetSlots(), played) << "a mermaid and a fish, and a figure picked twice, move nothing";
    std::vector<std::pair<float, float>> places;
    for (const auto* f : cube->GetFigures())
        places.emplace_back(f->GetX(), f->GetY());
    cube = Enter<Cube>(Cube::kSceneId);
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->GetGameState(), Cube::kPlaying);
    EXPECT_EQ(cube->GetSlots(), played);
    for (size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(cube->GetFigures()[i]->GetX(), float(int(places[i].first))) << i;
        EXPECT_EQ(cube->GetFigures()[i]->GetY(), float(int(places[i].second))) << i;
    }

    // Played to its end by the helper the locations use.
    m_player.reset();
    const int counted = Tide::AchievementThresholds::GetAchievementCounter(Cube::kSolvedCounter);
    ASSERT_NO_FATAL_FAILURE(testsupport::PlayCubeToItsWin(*s_game));
    m_scene = nullptr;
    EXPECT_EQ(Tide::GetProfileInt(L"CH3-AquapolisCenterMGCube_GAME_STATE", -1), 1);
    for (int hint : {Cube::kHintWon, Cube::kHintCage})
        EXPECT_TRUE(Done(hint)) << hint;
    EXPECT_EQ(Tide::AchievementThresholds::GetAchievementCounter(Cube::kSolvedCounter), counted + 1);

    // A second visit shows nothing of the board, leaves at once and counts no second win.
    cube = Enter<Cube>(Cube::kSceneId);
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->GetGuiLevel(), 1);
    EXPECT_TRUE(m_panel->HasItem(Cube::kCage));
    EXPECT_EQ(cube->GetFigures()[5]->GetColor().a, 0);
    EXPECT_EQ(cube->GetApplyObj(), nullptr);
    ASSERT_NO_FATAL_FAILURE(WaitBack());
    EXPECT_EQ(Tide::AchievementThresholds::GetAchievementCounter(Cube::kSolvedCounter), counted + 1);
}

TEST_F(AquapolisGamesPlay, TheCubesSkipKeepsTheCageWaitingWhenTheGameIsLeftDuringTheMovie) {
    auto* cube = Enter<Cube>(Cube::kSceneId, [] {
        SetItems({});
        SetCube(L"GAME_STATE", 0);
        Tide::SetProfileBool(L"CH3-AquapolisCenterMGCube_Is_Skip_This_MG___ACHIEVE", false);
        ReadySkip(L"CH3-AquapolisCenterMGCube");
    });
    ASSERT_NE(cube, nullptr);
    ASSERT_EQ(cube->GetGameState(), Cube::kPlaying);
    ASSERT_TRUE(m_player->WaitTicks(40));
    ASSERT_TRUE(m_player->Click("skip")) << m_player->LastError();
    EXPECT_NE(SavedCube(L"GAME_STATE"), 1) << "the cage is not taken yet";
    EXPECT_TRUE(Done(Cube::kHintWon));
    for (const auto* f : cube->GetFigures()) {
        EXPECT_EQ(f->GetX(), cube->GetHomes()[size_t(f->GetId())].x) << "every figure on its home place";
        EXPECT_EQ(f->GetY(), cube->GetHomes()[size_t(f->GetId())].y);
    }
    // Left while the movie plays: the next visit shows the cage, which an empty hand takes.
    cube = Enter<Cube>(Cube::kSceneId);
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->GetGameState(), Cube::kHandedBack);
    ASSERT_NE(cube->GetApplyObj(), nullptr);
    EXPECT_EQ(Alpha(Cube::kCageNode), 255);
    ASSERT_TRUE(m_player->Click("apply")) << m_player->LastError();
    EXPECT_EQ(SavedCube(L"GAME_STATE"), 1);
    EXPECT_TRUE(Done(Cube::kHintCage));
    ASSERT_NO_FATAL_FAILURE(WaitBack());
    EXPECT_TRUE(HasSavedItem(Cube::kCage)) << "the cage is in the inventory";
}

TEST_F(AquapolisGamesPlay, ADamagedCubeBoardStartsFreshAndPlacesStayOnTheScreen) {
    auto* cube = Enter<Cube>(Cube::kSceneId, [] {
        SetCube(L"GAME_STATE", 0);
        for (int slot = 0; slot < Cube::kFigures; ++slot)
            SetCube(Cube::FigureKey("FISHKA_POS_ID", slot), slot);
        SetCube(Cube::FigureKey("FISHKA_POS_ID", 0), 63);
    });
    ASSERT_NE(cube, nullptr);
    std::string why;
    EXPECT_TRUE(Cube::IsPlausible(cube->GetSlots(), cube->GetKinds(), why)) << why;
    EXPECT_FALSE(cube->IsSolved()) << "a fresh shuffle";
    EXPECT_EQ(SavedCube(Cube::FigureKey("FISHKA_POS_ID", 0)), cube->GetSlots()[0]) << "and it is stored";
    // A place far off the screen is pulled back onto it.
    cube = Enter<Cube>(Cube::kSceneId, [] {
        SetCube(L"GAME_STATE", 0);
        for (int slot = 0; slot < Cube::kFigures; ++slot)
            SetCube(Cube::FigureKey("FISHKA_POS_ID", slot), slot);
        SetCube(Cube::FigureKey("FISHKA_POS_X", 5), 99999);
        SetCube(Cube::FigureKey("FISHKA_POS_Y", 5), -400);
    });
    ASSERT_NE(cube, nullptr);
    EXPECT_TRUE(cube->IsSolved());
    EXPECT_EQ(cube->GetFigures()[5]->GetX(), 1280.0f);
    EXPECT_EQ(cube->GetFigures()[5]->GetY(), 0.0f);
}

// ---- The tablet doors ----

TEST_F(AquapolisGamesPlay, TheTabletsAreSetOverTwoVisitsAndTheMedalsWonByTheKeptMoves) {
    auto* tablets = Enter<Tablets>(Tablets::kSceneId, [] {
        SetItems({Tablets::kTablet1, Tablets::kTablet2, Tablets::kTablet3});
    });
    ASSERT_NE(tablets, nullptr);
    ASSERT_EQ(tablets->GetGameState(), Tablets::kLocked);
    ASSERT_NE(tablets->GetApplyObj(), nullptr);
    ASSERT_EQ(tablets->GetChips().size(), size_t(Tablets::kCells));
    EXPECT_EQ(Alpha(Tablets::kTabletNodes[1]), 0) << "no tablet is set yet";
    ASSERT_TRUE(m_player->Click("apply")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"bb_you_must_try_something_else");
    ASSERT_NO_FATAL_FAILURE(Apply(Tablets::kTablet2));
    EXPECT_TRUE(Tablets::IsTabletUsed(2));
    EXPECT_TRUE(Done(Tablets::kHintTablet2));
    EXPECT_EQ(tablets->GetGameState(), Tablets::kLocked);

    // The second visit shows the tablet set and waits for the other two.
    tablets = Enter<Tablets>(Tablets::kSceneId);
    ASSERT_NE(tablets, nullptr);
    EXPECT_EQ(tablets->GetGameState(), Tablets::kLocked);
    EXPECT_EQ(Alpha(Tablets::kTabletNodes[1]), 255);
    EXPECT_EQ(Alpha(Tablets::kTabletNodes[0]), 0);
    m_player.reset();
    ASSERT_NO_FATAL_FAILURE(testsupport::PlayTabletsToTheirWin(*s_game));
    m_scene = nullptr;
    EXPECT_EQ(Tide::GetProfileInt(L"CH3-AquapolisCenterMGTablets_GAME_STATE", -1), 1);
    for (int hint : {Tablets::kHintTablet1, Tablets::kHintTablet3, Tablets::kHintWon})
        EXPECT_TRUE(Done(hint)) << hint;
    EXPECT_TRUE(Tide::GetProfileBool(L"CH3-AquapolisCenterMGTablets_isOpenGame", false));

    // A second visit leaves at once.
    tablets = Enter<Tablets>(Tablets::kSceneId);
    ASSERT_NE(tablets, nullptr);
    EXPECT_EQ(tablets->GetGuiLevel(), 1);
    EXPECT_EQ(tablets->GetApplyObj(), nullptr);
    ASSERT_NO_FATAL_FAILURE(WaitBack());
}

TEST_F(AquapolisGamesPlay, TheMedalsComeBackExactlyADamagedBoardStartsAgainAndResetAndSkipWork) {
    auto open = [] {
        SetTablets(L"GAME_STATE", 0);
        for (const wchar_t* key : Tablets::kTabletKeys)
            FlagTablets(key, true);
        FlagTablets(Tablets::kOpenKey, true);
        FlagTablets(L"Is_Skip_This_MG___ACHIEVE", false);
    };
    // A damaged board: the starting board, stored again.
    auto* tablets = Enter<Tablets>(Tablets::kSceneId, [&] {
        open();
        SetTablets(Tablets::ChipKey("FISHKA_ID", 3), 40);
    });
    ASSERT_NE(tablets, nullptr);
    std::vector<int> start = tablets->GetKinds();
    std::vector<int> expected(start.size());
    for (const auto* chip : tablets->GetChips())
        expected[size_t(chip->GetIndex())] = chip->GetKind();
    Tablets::ScrambleBoard(expected);
    EXPECT_EQ(start, expected);
    EXPECT_NE(SavedTablets(Tablets::ChipKey("FISHKA_ID", 3)), 40);
    EXPECT_EQ(Alpha(Tablets::kDoorNodes[0]), 0) << "the doors are open";

    // One move, then the board comes back exactly: order, cells and places.
    ASSERT_EQ(tablets->EmptySlot(), 0);
    ASSERT_TRUE(m_player->Click("medal:9")) << m_player->LastError();
    ASSERT_TRUE(m_player->Click("medal:1")) << m_player->LastError();
    EXPECT_EQ(tablets->EmptySlot(), 8);
    const std::vector<int> indices = tablets->GetIndices();
    std::vector<std::pair<float, float>> places;
    for (const auto* chip : tablets->GetChips())
        places.emplace_back(chip->GetX(), chip->GetY());
    tablets = Enter<Tablets>(Tablets::kSceneId);
    ASSERT_NE(tablets, nullptr);
    EXPECT_EQ(tablets->GetIndices(), indices);
    for (size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(tablets->GetChips()[i]->GetCell(), int(i) + 1);
        EXPECT_EQ(tablets->GetChips()[i]->GetX(), float(int(places[i].first))) << i;
        EXPECT_EQ(tablets->GetChips()[i]->GetY(), float(int(places[i].second))) << i;
    }

    // The reset brings the starting board back.
    ASSERT_TRUE(m_player->Click("reset")) << m_player->LastError();
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return tablets->GetGuiLevel() == 0 && tablets->GetEvents().empty(); }, 300,
                            "the medals come back"))
        << m_player->LastError();
    EXPECT_EQ(tablets->GetKinds(), start);

    // The skip wins with every medal home and leaves.
    // (The won hint not yet done, whatever the suite's earlier tests won.)
    tablets = Enter<Tablets>(Tablets::kSceneId, [&] {
        open();
        ReadySkip(L"CH3-AquapolisCenterMGTablets");
        Tide::SetProfileInt(L"HINT_OBJ_" + std::to_wstring(Tablets::kHintWon), 0);
    });
    ASSERT_NE(tablets, nullptr);
    ASSERT_FALSE(Done(Tablets::kHintWon));
    ASSERT_TRUE(m_player->WaitTicks(40));
    ASSERT_TRUE(m_player->Click("skip")) << m_player->LastError();
    EXPECT_EQ(tablets->GetGameState(), Tablets::kSolved) << "the skip wins at once";
    ASSERT_TRUE(m_player->WaitUntil([&] { return Tablets::IsSolvedBoard(tablets->GetKinds()); }, 300,
                                    "the medals go home"))
        << m_player->LastError();
    EXPECT_TRUE(Done(Tablets::kHintWon)) << "the won hint is done once the medals are home";
    EXPECT_TRUE(Tablets::IsSolvedBoard(tablets->GetKinds()));
    EXPECT_EQ(tablets->EmptySlot(), 0);
    ASSERT_NO_FATAL_FAILURE(WaitBack());
}

} // namespace
