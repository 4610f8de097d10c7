// The crystal cave's tile box and the shore's star panel in one started game on the sample tree,
// played with real mouse events: the figurines put into the locked box over two visits, the tiles
// taken off in the kept winning order, the crystal taken, the way back and a second visit; a damaged
// saved tile board and the replay slot's fresh board; the star panel unlocked at its lock area (the
// gloves, the horseshoe taken with an empty hand, the wire cutter) and won with the kept button
// presses, and a second visit; a damaged saved star board, and a pick-up of the horseshoe that must not
// win the panel.
#include "content/chapter2/CH2_ForcesofNatureMG.h"
#include "content/chapter2/CH2_ForcesofNatureMGFishka.h"
#include "content/chapter2/CH2_RazorMG.h"
#include "content/chapter2/CH2_RazorMGButtonObj.h"
#include "content/chapter2/CH2_RazorMGStarObject.h"

#include "core/CommonHelpers.h"
#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "framework/TextML.h"
#include "hints/HintSystem.h"
#include "hud/AchievementThresholds.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "hud/InventoryPanelCongratulationWindow.h"
#include "scenes/PickUpObject.h"
#include "scenes/SceneManager.h"
#include "tests/content/chapter2/TileBoxSolution.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/PanelStrip.h"
#include "tests/support/RazorPanelPlay.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/SuiteScenePlay.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using Tide::CH2_ForcesofNatureMG;
using Tide::CH2_RazorMG;

namespace {

class TileAndStarPlay : public testsupport::SuiteScenePlay<TileAndStarPlay> {
protected:
    friend class testsupport::SuiteGame<TileAndStarPlay>;
    static constexpr const char* kGameTag = "tile-and-star";

    Tide::BaseGameObj* Find(const std::string& name) override {
        if (auto* box = dynamic_cast<CH2_ForcesofNatureMG*>(m_scene)) {
            if (name == "apply") return reinterpret_cast<Tide::BaseGameObj*>(box->GetApplyObj());
            if (name.rfind("tile:", 0) == 0) return box->GetTiles()[size_t(std::stoi(name.substr(5)))];
        }
        if (auto* panel = dynamic_cast<CH2_RazorMG*>(m_scene)) {
            if (Tide::BaseGameObj* part = testsupport::FindStarPanelPart(*panel, name)) return part;
        }
        if (name == "horseshoe pick-up") return m_pickUp;
        return SuiteScenePlay::Find(name);
    }

    Tide::BaseGameObj* m_pickUp = nullptr;
};

TEST_F(TileAndStarPlay, TheTileBoxIsOpenedClearedAndItsCrystalTaken) {
    auto* box = Enter<CH2_ForcesofNatureMG>(CH2_ForcesofNatureMG::kSceneId, [] {
        SetItems({CH2_ForcesofNatureMG::kGoldMan, CH2_ForcesofNatureMG::kSilverMan,
                  CH2_ForcesofNatureMG::kCopperMan});
    });
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetGameState(), CH2_ForcesofNatureMG::kLocked);
    ASSERT_EQ(box->GetTiles().size(), 64u);
    ASSERT_NE(box->GetApplyObj(), nullptr);
    // Two figurines, then leave and come back: the sockets of both stay empty.
    ASSERT_NO_FATAL_FAILURE(Apply(CH2_ForcesofNatureMG::kCopperMan));
    ASSERT_NO_FATAL_FAILURE(Apply(CH2_ForcesofNatureMG::kGoldMan));
    EXPECT_EQ(Tide::GetProfileInt(CH2_ForcesofNatureMG::kGoldManKey, 0), 1);
    EXPECT_TRUE(Done(CH2_ForcesofNatureMG::kHintCopperMan));
    box = Enter<CH2_ForcesofNatureMG>(CH2_ForcesofNatureMG::kSceneId);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetGameState(), CH2_ForcesofNatureMG::kLocked);
    EXPECT_EQ(box->FindObject(CH2_ForcesofNatureMG::kGoldManSocket)->IsMouseEnabled(), false);
    ASSERT_NO_FATAL_FAILURE(Apply(CH2_ForcesofNatureMG::kSilverMan));
    EXPECT_EQ(box->GetGameState(), CH2_ForcesofNatureMG::kPlaying) << "the third figurine opens the latch";
    EXPECT_EQ(Tide::GetProfileInt(L"CH2-ForcesofNatureMG_GAME_STATE", -1), 0);
    ASSERT_TRUE(m_player->WaitUntil([&] { return box->GetGuiLevel() == 0 && box->GetEvents().empty(); }, 600,
                                    "the latch opens"))
        << m_player->LastError();
    // The shuffled board as the rules give it.
    std::vector<CH2_ForcesofNatureMG::Tile> expected = testsupport::SampleTileBoard();
    CH2_ForcesofNatureMG::Shuffle(expected);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(box->GetBoard()[i].row, expected[i].row) << i;
        EXPECT_EQ(box->GetBoard()[i].column, expected[i].column) << i;
        EXPECT_EQ(box->GetTiles()[i]->GetX(), expected[i].x) << i;
    }
    // A covered tile takes no click; a pair of other kinds is put back.
    const auto& sol = testsupport::kTileBoxSolution;
    ASSERT_TRUE(m_player->Click("tile:" + std::to_string(sol[0].first))) << m_player->LastError();
    EXPECT_EQ(box->GetSelectedCount(), 1);
    ASSERT_TRUE(m_player->Click("tile:" + std::to_string(sol[0].first))) << m_player->LastError();
    EXPECT_EQ(box->GetSelectedCount(), 0) << "clicked again it is put back";
    // The kept winning order, half of it, then leave and come back: the removed tiles stay removed.
    for (size_t p = 0; p < sol.size(); ++p) {
        if (p == sol.size() / 2) {
            box = Enter<CH2_ForcesofNatureMG>(CH2_ForcesofNatureMG::kSceneId);
            ASSERT_NE(box, nullptr);
            int removed = 0;
            for (const auto& t : box->GetBoard())
                removed += t.removed;
            EXPECT_EQ(removed, int(p) * 2) << "the removed pairs survive a visit";
        }
        ASSERT_TRUE(m_player->Click("tile:" + std::to_string(sol[p].first))) << m_player->LastError();
        ASSERT_TRUE(m_player->Click("tile:" + std::to_string(sol[p].second))) << m_player->LastError();
        ASSERT_TRUE(box->GetBoard()[size_t(sol[p].second)].removed) << p;
    }
    EXPECT_EQ(box->GetGameState(), CH2_ForcesofNatureMG::kHandedBack);
    ASSERT_TRUE(m_player->WaitTicks(60));
    ASSERT_TRUE(m_player->Click(CH2_ForcesofNatureMG::kCrystal)) << m_player->LastError();
    EXPECT_EQ(Tide::GetProfileInt(L"CH2-ForcesofNatureMG_GAME_STATE", -1), 1);
    EXPECT_TRUE(Done(CH2_ForcesofNatureMG::kHintCrystal));
    ASSERT_NO_FATAL_FAILURE(WaitBack(CH2_ForcesofNatureMG::kBackSceneId));
    // A second visit is won already and leaves at once.
    box = Enter<CH2_ForcesofNatureMG>(CH2_ForcesofNatureMG::kSceneId);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetGuiLevel(), 1);
    ASSERT_NO_FATAL_FAILURE(WaitBack(CH2_ForcesofNatureMG::kBackSceneId));
}

TEST_F(TileAndStarPlay, ADamagedTileBoardStartsFreshAndTheReplaySlotShufflesAgain) {
    auto damaged = [] {
        Tide::SetProfileInt(L"CH2-ForcesofNatureMG_GAME_STATE", 0);
        Tide::SetProfileInt(L"CH2-ForcesofNatureMG_buff_sort_layer 3", 9);
        Tide::SetProfileInt(L"CH2-ForcesofNatureMG_data_id_use 0", 1);
    };
    auto* box = Enter<CH2_ForcesofNatureMG>(CH2_ForcesofNatureMG::kSceneId, damaged);
    ASSERT_NE(box, nullptr);
    for (const auto& t : box->GetBoard()) {
        EXPECT_FALSE(t.removed);
        EXPECT_GE(t.level, 1);
        EXPECT_LE(t.level, 2);
    }
    EXPECT_EQ(Tide::GetProfileInt(L"CH2-ForcesofNatureMG_buff_sort_layer 3", -1), 1)
        << "the fresh board is saved";
    // The replay slot: a board with removed pairs is entered full again.
    Tide::Profile::GetInstance()->SetSaveSlot(3);
    box = Enter<CH2_ForcesofNatureMG>(CH2_ForcesofNatureMG::kSceneId, [] {
        Tide::SetProfileInt(L"CH2-ForcesofNatureMG_data_id_use 0", 1);
        Tide::SetProfileInt(L"CH2-ForcesofNatureMG_data_id_use 1", 1);
    });
    Tide::Profile::GetInstance()->SetSaveSlot(0);
    ASSERT_NE(box, nullptr);
    for (const auto& t : box->GetBoard())
        EXPECT_FALSE(t.removed);
}

using testsupport::kStarPanelSolved;

TEST_F(TileAndStarPlay, TheStarPanelIsUnlockedAtItsLockAreaAndWonByItsButtons) {
    auto* panel = Enter<CH2_RazorMG>(CH2_RazorMG::kSceneId, [] {
        SetItems({CH2_RazorMG::kWireCutter, CH2_RazorMG::kGlove});
        Tide::SetProfileInt(L"CH2-RazorMG_GAME_STATE", 2);
        for (const wchar_t* key :
             {L"PM_isGlovesUsed", L"PM_isVaoConverterEnd", L"PM_isHorseShoeTaken", L"run_win_event"})
            Tide::SetProfileBool(std::wstring(L"CH2-RazorMG_") + key, false);
        for (int slot = 0; slot < CH2_RazorMG::kStars; ++slot)
            Tide::SetProfileInt(L"CH2-RazorMG_CH2_SHORE_STAR" + std::to_wstring(slot), 4);
    });
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetGameState(), CH2_RazorMG::kLocked);
    ASSERT_NE(panel->GetApplyObj(), nullptr);
    EXPECT_EQ(panel->GetPositions(), (CH2_RazorMG::Positions{6, 6, 6, 6, 6}));
    EXPECT_EQ(Tide::GetProfileInt(L"CH2-RazorMG_CH2_SHORE_STAR3", -1), 6) << "a locked entry saves the start";
    for (CH2_RazorMG::ButtonObj* b : panel->GetButtons())
        EXPECT_FALSE(b->IsMouseEnabled()) << "the buttons are dead while the panel is locked";

    // With an empty hand the live panel shocks.
    ASSERT_TRUE(m_player->Click("apply")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), CH2_RazorMG::kWhatsWrong2Text);
    EXPECT_FALSE(CH2_RazorMG::IsHorseShoeTaken());
    // The cutter first: it is refused, stays in the hand and the wires stay.
    ASSERT_NO_FATAL_FAILURE(testsupport::HoldFromPanel(*m_player, *m_panel, CH2_RazorMG::kWireCutter));
    ASSERT_TRUE(m_player->Click("apply")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), CH2_RazorMG::kTakeHorseShoeText);
    ASSERT_TRUE(m_player->WaitTicks(20));
    EXPECT_EQ(m_panel->GetHandItem(), CH2_RazorMG::kWireCutter);
    EXPECT_EQ(panel->GetGameState(), CH2_RazorMG::kLocked);
    EXPECT_EQ(panel->FindObject("CH2-RazorMG_wire-left-2_f")->GetColor().a, 255);
    // A right click puts it back.
    ASSERT_TRUE(m_player->Click("apply", 1)) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->GetHandItem() == L"NOTHING" && m_panel->IsIdle(); },
                                    300, "the cutter goes back"))
        << m_player->LastError();

    // The gloves: the electricity goes off at the end of their animation.
    ASSERT_NO_FATAL_FAILURE(Apply(CH2_RazorMG::kGlove));
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return panel->GetGuiLevel() == 0; }, 600, "the gloves animation ends"))
        << m_player->LastError();
    EXPECT_TRUE(CH2_RazorMG::IsGlovesUsed());
    EXPECT_TRUE(CH2_RazorMG::IsVaoConverterEnd());
    EXPECT_FALSE(m_panel->HasItem(CH2_RazorMG::kGlove));
    EXPECT_TRUE(Done(CH2_RazorMG::kHintGloves));

    // The horseshoe, taken with an empty hand: its window shows it, a click sends it into the panel.
    ASSERT_TRUE(m_player->Click("apply")) << m_player->LastError();
    EXPECT_TRUE(CH2_RazorMG::IsHorseShoeTaken());
    EXPECT_TRUE(Done(CH2_RazorMG::kHintHorseShoe));
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return m_panel->GetWindow() != nullptr && m_panel->GetWindow()->IsReady(); }, 100,
        "the item window shows the horseshoe and takes clicks"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->Click("window")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil(
        [&] {
            return m_panel->GetWindow() == nullptr && m_panel->IsIdle() &&
                   m_panel->HasItem(CH2_RazorMG::kHorseShoeItem) && panel->GetGuiLevel() == 0;
        },
        300, "the horseshoe lands in the panel"))
        << m_player->LastError();
    EXPECT_EQ(panel->FindObject(CH2_RazorMG::kHorseShoe)->GetColor().a, 0);
    EXPECT_EQ(panel->GetGameState(), CH2_RazorMG::kLocked) << "the horseshoe wins nothing";

    // The cutter now cuts the wires and the buttons come alive.
    ASSERT_NO_FATAL_FAILURE(Apply(CH2_RazorMG::kWireCutter));
    EXPECT_EQ(panel->GetGameState(), CH2_RazorMG::kPlaying);
    EXPECT_EQ(Tide::GetProfileInt(L"CH2-RazorMG_GAME_STATE", -1), 0);
    EXPECT_EQ(panel->GetApplyObj(), nullptr);
    EXPECT_TRUE(Done(CH2_RazorMG::kHintWires));
    auto buttonsLive = [&] { return testsupport::StarPanelButtonsLive(*panel); };
    ASSERT_TRUE(m_player->WaitUntil(buttonsLive, 600, "the wires are cut")) << m_player->LastError();
    EXPECT_EQ(panel->FindObject("CH2-RazorMG_wire-left-2_f")->GetColor().a, 0);

    // The kept presses, each waiting for the buttons to come back.
    ASSERT_NO_FATAL_FAILURE(testsupport::PressStarPanelSolution(*m_player, *panel));
    EXPECT_EQ(panel->GetPositions(), kStarPanelSolved);
    EXPECT_EQ(panel->SumStars(), CH2_RazorMG::kWinningSum);
    EXPECT_EQ(panel->GetTensDigit()->GetImageId(), Tide::StringToWString(CH2_RazorMG::DigitImage(0)));
    EXPECT_EQ(panel->GetUnitsDigit()->GetImageId(), Tide::StringToWString(CH2_RazorMG::DigitImage(9)));
    ASSERT_TRUE(m_player->WaitUntil([&] { return panel->GetGameState() == CH2_RazorMG::kSolved; }, 300,
                                    "the panel is won"))
        << m_player->LastError();
    EXPECT_EQ(Tide::GetProfileInt(L"CH2-RazorMG_GAME_STATE", -1), 1);
    EXPECT_TRUE(Done(CH2_RazorMG::kHintWon));
    ASSERT_NO_FATAL_FAILURE(WaitBack(CH2_RazorMG::kBackSceneId));

    // A second visit shows the won panel and leaves at once.
    panel = Enter<CH2_RazorMG>(CH2_RazorMG::kSceneId);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetGuiLevel(), 1);
    EXPECT_EQ(panel->GetPositions(), kStarPanelSolved);
    EXPECT_EQ(panel->GetUnitsDigit()->GetImageId(), Tide::StringToWString(CH2_RazorMG::DigitImage(9)));
    EXPECT_EQ(panel->GetApplyObj(), nullptr);
    EXPECT_EQ(panel->FindObject("CH2-RazorMG_wire-right-4_f")->GetColor().a, 0);
    EXPECT_EQ(panel->FindObject(CH2_RazorMG::kHorseShoe)->GetColor().a, 0);
    ASSERT_NO_FATAL_FAILURE(WaitBack(CH2_RazorMG::kBackSceneId));
}

// The panel tells its win a second after the winning press, its buttons locked meanwhile. A game quit
// in that second leaves the save this change of scene leaves: entered again, the panel is won, counted
// and its action marked, instead of showing a winning sum it never tells again. A skip saves the
// panel won at once and marks its action with the win a second later: a save quit in between marks
// it at the next entry.
TEST_F(TileAndStarPlay, AStarPanelQuitInTheSecondBeforeItsWinIsToldIsWonWhenEnteredAgain) {
    auto* panel = Enter<CH2_RazorMG>(CH2_RazorMG::kSceneId, [] {
        Tide::SetProfileInt(L"CH2-RazorMG_GAME_STATE", 0);
        Tide::SetProfileBool(L"CH2-RazorMG_run_win_event", false);
        Tide::SetProfileBool(L"CH2-RazorMG_Is_Skip_This_MG___ACHIEVE", false);
        for (int slot = 0; slot < CH2_RazorMG::kStars; ++slot)
            Tide::SetProfileInt(L"CH2-RazorMG_CH2_SHORE_STAR" + std::to_wstring(slot), 6);
        Tide::SetProfileInt(L"HINT_OBJ_" + std::to_wstring(CH2_RazorMG::kHintWon), 0);
    });
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(Done(CH2_RazorMG::kHintWon));
    const int solvedBefore =
        Tide::AchievementThresholds::GetAchievementCounter(Tide::MiniGameSceneBase::kSolvedCounter);
    ASSERT_NO_FATAL_FAILURE(testsupport::PressStarPanelSolution(*m_player, *panel));
    EXPECT_EQ(panel->GetGameState(), CH2_RazorMG::kPlaying) << "the win is not told yet";

    panel = Enter<CH2_RazorMG>(CH2_RazorMG::kSceneId);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetPositions(), kStarPanelSolved);
    ASSERT_TRUE(m_player->WaitUntil([&] { return panel->GetGameState() == CH2_RazorMG::kSolved; }, 300,
                                    "the panel is won"))
        << m_player->LastError();
    EXPECT_EQ(Tide::GetProfileInt(L"CH2-RazorMG_GAME_STATE", -1), 1);
    EXPECT_TRUE(Done(CH2_RazorMG::kHintWon));
    EXPECT_EQ(Tide::AchievementThresholds::GetAchievementCounter(Tide::MiniGameSceneBase::kSolvedCounter),
              solvedBefore + 1);
    ASSERT_NO_FATAL_FAILURE(WaitBack(CH2_RazorMG::kBackSceneId));

    // Skipped, quit before the win was told.
    panel = Enter<CH2_RazorMG>(CH2_RazorMG::kSceneId, [] {
        Tide::SetProfileInt(L"CH2-RazorMG_GAME_STATE", 1);
        Tide::SetProfileBool(L"CH2-RazorMG_Is_Skip_This_MG___ACHIEVE", true);
        const CH2_RazorMG::Positions skipped = CH2_RazorMG::SkipPositions();
        for (int slot = 0; slot < CH2_RazorMG::kStars; ++slot)
            Tide::SetProfileInt(L"CH2-RazorMG_CH2_SHORE_STAR" + std::to_wstring(slot), skipped[size_t(slot)]);
        Tide::SetProfileInt(L"HINT_OBJ_" + std::to_wstring(CH2_RazorMG::kHintWon), 0);
    });
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Done(CH2_RazorMG::kHintWon));
    ASSERT_NO_FATAL_FAILURE(WaitBack(CH2_RazorMG::kBackSceneId));
}

TEST_F(TileAndStarPlay, ADamagedStarBoardStartsAtSixAndAHorseshoePickUpWinsNothing) {
    auto* panel = Enter<CH2_RazorMG>(CH2_RazorMG::kSceneId, [] {
        Tide::SetProfileInt(L"CH2-RazorMG_GAME_STATE", 0);
        Tide::SetProfileBool(L"CH2-RazorMG_run_win_event", false);
        Tide::SetProfileInt(L"CH2-RazorMG_CH2_SHORE_STAR2", 40);
        Tide::SetProfileInt(L"CH2-RazorMG_CH2_SHORE_STAR0", 3);
    });
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetPositions(), (CH2_RazorMG::Positions{6, 6, 6, 6, 6}));
    EXPECT_EQ(Tide::GetProfileInt(L"CH2-RazorMG_CH2_SHORE_STAR2", -1), 6);
    // A pick-up of the horseshoe lying on the panel takes a click: the panel is not won by it.
    auto* pickUp = new Tide::PickUpObject(panel, L"");
    pickUp->SetName("inv_CH2-HORSHOE_o");
    panel->AddToRender(pickUp, 0);
    pickUp->SetPosition(620.0f, 600.0f);
    pickUp->SetSize(80.0f, 40.0f);
    pickUp->SetLayer(0);
    ASSERT_TRUE(m_player->WaitTicks(5));
    m_pickUp = pickUp;
    ASSERT_TRUE(m_player->Click("horseshoe pick-up")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(50));
    EXPECT_EQ(panel->GetGameState(), CH2_RazorMG::kPlaying);
    EXPECT_EQ(Tide::GetProfileInt(L"CH2-RazorMG_GAME_STATE", -1), 0);
}

} // namespace
