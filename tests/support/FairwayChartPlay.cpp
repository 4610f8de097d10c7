/*
 * Drives the fairway chart through named clicks, reading the scene directly to check the outcome
 * of each step. The names given to Click are those that Find understands. The steps depend on
 * their order: attach, lay the paints, paint the fields, take the map, wait for the room. The last
 * step drops the player and the scene pointers, so no other step can follow it. A failed gtest
 * assertion leaves only the function it is in, which is why each call to a step is wrapped in
 * ASSERT_NO_FATAL_FAILURE.
 */
#include "tests/support/FairwayChartPlay.h"

#include "core/NamedValueStore.h"
#include "content/chapter1/CH1_VaskoRoom_FarvaterMG.h"
#include "content/chapter1/CH1_VaskoRoom_FarvaterMGApplyObj.h"
#include "content/chapter1/CH1_VaskoRoom_FarvaterMGBrush.h"
#include "content/chapter1/CH1_VaskoRoom_FarvaterMGFrame.h"
#include "hud/InventoryPanel.h"
#include "hud/InventoryPanelCongratulationWindow.h"
#include "hud/InventoryPanelItemInInventory.h"
#include "scenes/HintButtonBase.h"
#include "scenes/MiniGameSceneBaseButton.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneManager.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/PanelStrip.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

namespace testsupport {

using Tide::CH1_VaskoRoom_FarvaterMG;

FairwayChartPlayer::FairwayChartPlayer(ScriptedVelkorGame& game)
    : MiniGamePlayer(game, "the fairway chart") {}

// The chart's own names are tried first and anything else goes to findInKeyScene. An absent hint
// button or frame gives null instead of being dereferenced.
Tide::BaseGameObj* FairwayChartPlayer::Find(const std::string& name) {
    if (name == "apply") return m_scene->GetApplyObj();
    if (name == "reset") return m_scene->GetResetButton();
    if (name == "skull")
        return m_scene->GetPuzzleHintButton() != nullptr ? m_scene->GetPuzzleHintButton()->GetButtonObject()
                                                         : nullptr;
    // rfind at position 0 is a prefix test: "field:12" leaves "12" after six characters and so
    // asks for frame 12. Text that is not a number makes std::stoi throw.
    if (name.rfind("field:", 0) == 0) {
        CH1_VaskoRoom_FarvaterMG::Frame* frame = m_scene->GetFrame(std::stoi(name.substr(6)));
        return frame != nullptr ? frame->GetPicture() : nullptr;
    }
    return findInKeyScene(*m_scene, *m_panel, name);
}

void FairwayChartPlayer::Hold(const std::wstring& item) {
    ASSERT_NO_FATAL_FAILURE(HoldFromPanel(*m_player, *m_panel, item));
}

void FairwayChartPlayer::PutPaints() {
    ASSERT_NO_FATAL_FAILURE(Hold(CH1_VaskoRoom_FarvaterMG::kPaintSet));
    ASSERT_TRUE(m_player->Click("apply")) << m_player->LastError();
    // The state must already be kPlaying when Click returns; the wait that follows is for the hand
    // to empty and the game's panel to come up.
    ASSERT_EQ(m_scene->GetGameState(), CH1_VaskoRoom_FarvaterMG::kPlaying) << "the paints are in";
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return m_panel->GetHandItem() == L"NOTHING" && m_scene->IsGamePanelShown(); }, 300,
        "the game's panel is up"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(30));
}

void FairwayChartPlayer::Dip(int code) {
    // A code without a Dip entry goes to the jar. The colour check below then passes only if the
    // brush really ends up with that code.
    const CH1_VaskoRoom_FarvaterMG::Dip* dip = CH1_VaskoRoom_FarvaterMG::FindDip(code);
    ASSERT_TRUE(m_player->Click(dip != nullptr ? dip->catcher : CH1_VaskoRoom_FarvaterMG::kJarCatcher))
        << m_player->LastError();
    ASSERT_EQ(m_scene->GetBrush()->GetColor(), code);
    // The brush has its new colour before the dip has finished, so the colour alone does not show
    // that the next click can be made.
    ASSERT_TRUE(m_player->WaitUntil([&] { return !m_scene->IsDipRunning() && m_scene->GetGuiLevel() == 0; },
                                    600, "the dip is over"))
        << m_player->LastError();
}

// Only clicks; whether the field became right is left to the caller, as the result depends on the
// colour on the brush.
void FairwayChartPlayer::PaintField(int number) {
    ASSERT_TRUE(m_player->Click("field:" + std::to_string(number))) << m_player->LastError();
}

void FairwayChartPlayer::PaintTheChart() {
    // Relies on the pot colours being consecutive codes from kBlue to kYellow.
    for (int code = CH1_VaskoRoom_FarvaterMG::kBlue; code <= CH1_VaskoRoom_FarvaterMG::kYellow; ++code) {
        // A colour is dipped only if some field of that colour is still wrong, so a partly painted
        // chart can be continued and finished colours cost no dip.
        bool needed = false;
        for (int n = 1; n <= CH1_VaskoRoom_FarvaterMG::kFrameCount; ++n)
            needed = needed ||
                     (CH1_VaskoRoom_FarvaterMG::TargetColor(n) == code && !m_scene->GetFrame(n)->IsRight());
        if (!needed) continue;
        ASSERT_NO_FATAL_FAILURE(Dip(code));
        for (int n = 1; n <= CH1_VaskoRoom_FarvaterMG::kFrameCount; ++n)
            if (CH1_VaskoRoom_FarvaterMG::TargetColor(n) == code && !m_scene->GetFrame(n)->IsRight()) {
                ASSERT_NO_FATAL_FAILURE(PaintField(n));
            }
    }
    EXPECT_TRUE(m_scene->IsSolved());
}

void FairwayChartPlayer::TakeTheMap() {
    // The catcher is looked up again on every poll, because it may be missing or disabled until
    // the box has opened.
    ASSERT_TRUE(m_player->WaitUntil(
        [&] {
            Tide::MotionCatcher* map = m_scene->FindCatcher(CH1_VaskoRoom_FarvaterMG::kMapCatcher);
            return map != nullptr && !map->IsDisabled() && m_scene->GetGuiLevel() == 0;
        },
        300, "the box is open and the map waits"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->Click(CH1_VaskoRoom_FarvaterMG::kMapCatcher)) << m_player->LastError();
    // The click is confirmed through the profile flag, not through the scene.
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return Tide::GetProfileBool(L"CH1-VaskoRoom-FarvaterMG_IS_MAP_SHOWED", false); }, 300,
        "the map is taken"))
        << m_player->LastError();
}

void FairwayChartPlayer::WaitForTheRoom() {
    // The old scene's address is kept just to tell it from the next one. The player and both
    // pointers are cleared before the scene changes, so nothing here can reach into a scene that
    // has been left.
    const Tide::QuenScene* chart = m_scene;
    m_player.reset();
    m_scene = nullptr;
    m_panel = nullptr;
    Tide::QuenScene* next = m_game.WaitForScene(chart, 600);
    ASSERT_NE(next, nullptr) << "the chart sends the player back";
    ASSERT_EQ(m_game.app().GetSceneManager()->GetCurrentSceneId(), CH1_VaskoRoom_FarvaterMG::kBackSceneId);
}

void PlayFairwayChartToItsWin(ScriptedVelkorGame& game, FairwayStop stop) {
    FairwayChartPlayer chart(game);
    ASSERT_NO_FATAL_FAILURE(chart.Attach());
    // The state is read afresh before each stage: a locked chart gets its paints and then falls
    // through to painting, while a chart that is already solved goes straight on to the map.
    if (chart.Scene().GetGameState() == CH1_VaskoRoom_FarvaterMG::kLocked) {
        ASSERT_NO_FATAL_FAILURE(chart.PutPaints());
        if (stop == FairwayStop::kAfterPaints) return;
    }
    if (chart.Scene().GetGameState() == CH1_VaskoRoom_FarvaterMG::kPlaying) {
        ASSERT_NO_FATAL_FAILURE(chart.PaintTheChart());
    }
    if (stop == FairwayStop::kPainted) return;
    ASSERT_NO_FATAL_FAILURE(chart.TakeTheMap());
    ASSERT_NO_FATAL_FAILURE(chart.WaitForTheRoom());
    // Read from the profile because the player object has let go of the scene; the default of -1
    // stands for a state that was never stored.
    EXPECT_EQ(Tide::GetProfileInt(L"CH1-VaskoRoom-FarvaterMG_GAME_STATE", -1),
              CH1_VaskoRoom_FarvaterMG::kSolved);
}

} // namespace testsupport
