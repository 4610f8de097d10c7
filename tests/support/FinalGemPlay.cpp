/*
 * Plays the final gem puzzle with clicks, from the sceptre to the credits. Each step ends by
 * waiting for the condition the next one needs, with BoardTakesClicks as the shared test that the
 * board is ready. The clicks come from kFinalGemSolution, chosen by the level the scene reports.
 * WaitForTheCredits must come last, since it drops the player and the scene.
 */
#include "tests/support/FinalGemPlay.h"

#include "app/TideAppBase.h"
#include "content/chapter3/CH3_AquapolisCenterMGFinalApplyObj.h"
#include "content/chapter3/CH3_AquapolisCenterMGFinalDiamond.h"
#include "framework/WidgetManager.h"
#include "hud/InventoryPanel.h"
#include "menus/CreditsScene.h"
#include "tests/support/FinalGemClicks.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/PanelStrip.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

namespace testsupport {

using Tide::CH3_AquapolisCenterMGFinal;

Tide::BaseGameObj* FindFinalGemPart(CH3_AquapolisCenterMGFinal& puzzle, const std::string& name) {
    if (name == "apply") return puzzle.GetApplyObj();
    // Only names that start with "gem:" pass; "gem:17" leaves "17" after four characters and so
    // gives the picture of gem 17.
    if (name.rfind("gem:", 0) != 0) return nullptr;
    CH3_AquapolisCenterMGFinal::Diamond* gem = puzzle.GetDiamond(std::stoi(name.substr(4)));
    return gem != nullptr ? gem->GetSprite() : nullptr;
}

bool FinalGemCreditsShown(ScriptedVelkorGame& game) {
    // Looks only at the widget manager's direct children, by type, so it needs no pointer to the
    // puzzle scene.
    for (Tide::Widget* w : game.app().GetWidgetManager()->Children())
        if (dynamic_cast<Tide::CreditsScene*>(w) != nullptr) return true;
    return false;
}

FinalGemPlayer::FinalGemPlayer(ScriptedVelkorGame& game) : MiniGamePlayer(game, "the final gem puzzle") {}

Tide::BaseGameObj* FinalGemPlayer::Find(const std::string& name) {
    if (Tide::BaseGameObj* part = FindFinalGemPart(*m_scene, name)) return part;
    return findInKeyScene(*m_scene, *m_panel, name);
}

// All four conditions are needed: a playing state alone does not rule out a blocked interface,
// drops still flying or a board that is not yet fully laid.
bool FinalGemPlayer::BoardTakesClicks() const {
    return m_scene->GetGameState() == CH3_AquapolisCenterMGFinal::kPlaying && m_scene->GetGuiLevel() == 0 &&
           m_scene->GetDropsInFlight() == 0 &&
           int(m_scene->GetDiamonds().size()) == CH3_AquapolisCenterMGFinal::kCells;
}

void FinalGemPlayer::PutInScepter() {
    ASSERT_NO_FATAL_FAILURE(HoldFromPanel(*m_player, *m_panel, CH3_AquapolisCenterMGFinal::kScepter));
    ASSERT_TRUE(m_player->Click("apply")) << m_player->LastError();
    // Two separate waits: the sceptre first leaves the hand, and only then is the longer breaking
    // of the seal waited for.
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return m_panel->GetHandItem() == L"NOTHING"; }, 300, "the hand is empty"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return BoardTakesClicks(); }, 1200,
                                    "the seal breaks and the board is laid"))
        << m_player->LastError();
}

void FinalGemPlayer::ClickGem(int cell) {
    ASSERT_TRUE(m_player->WaitUntil([&] { return BoardTakesClicks(); }, 600, "the board takes clicks"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->Click("gem:" + std::to_string(cell))) << m_player->LastError();
    // Waits only for the drops, not for BoardTakesClicks, because after a board's last click the
    // puzzle may move on and not take clicks on this board again.
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return m_scene->GetDropsInFlight() == 0; }, 1200, "the chain settles"))
        << m_player->LastError();
}

void FinalGemPlayer::ClearBoard() {
    // Kept from before the clicks, as the scene's own level changes once the board is cleared.
    const int level = m_scene->GetLevel();
    ASSERT_GE(level, 0);
    ASSERT_LT(level, CH3_AquapolisCenterMGFinal::kLevels);
    for (int cell : kFinalGemSolution[size_t(level)])
        ASSERT_NO_FATAL_FAILURE(ClickGem(cell));
    ASSERT_TRUE(m_scene->IsBoardClear()) << "board " << level + 1 << " is cleared";
    // With four levels, boards 0 to 2 wait for the next one and board 3 waits for the ending. The
    // level must have changed as well, or the board just cleared could pass for the new one.
    if (level + 1 < CH3_AquapolisCenterMGFinal::kLevels) {
        ASSERT_TRUE(
            m_player->WaitUntil([&] { return m_scene->GetLevel() == level + 1 && BoardTakesClicks(); }, 600,
                                "the next board is laid"))
            << m_player->LastError();
    } else {
        ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->IsEndingStarted(); }, 900, "the ending begins"))
            << m_player->LastError();
    }
}

void FinalGemPlayer::WaitForTheCredits() {
    // The puzzle is released before the ending replaces it, so frames are now run through the game
    // itself. The loop gives up after 6000 frames and lets the assertion report it.
    m_player.reset();
    m_scene = nullptr;
    m_panel = nullptr;
    for (int frame = 0; frame < 6000 && !FinalGemCreditsShown(m_game); ++frame)
        m_game.Frames(1);
    ASSERT_TRUE(FinalGemCreditsShown(m_game)) << "the ending leads to the credits";
}

void PlayFinalGemsToTheCredits(ScriptedVelkorGame& game) {
    FinalGemPlayer puzzle(game);
    ASSERT_NO_FATAL_FAILURE(puzzle.Attach());
    ASSERT_EQ(puzzle.Scene().GetGameState(), CH3_AquapolisCenterMGFinal::kLocked);
    ASSERT_NO_FATAL_FAILURE(puzzle.PutInScepter());
    // ClearBoard reads the level from the scene, so this loop only sets how many boards are
    // played.
    for (int level = 0; level < CH3_AquapolisCenterMGFinal::kLevels; ++level)
        ASSERT_NO_FATAL_FAILURE(puzzle.ClearBoard());
    ASSERT_NO_FATAL_FAILURE(puzzle.WaitForTheCredits());
}

} // namespace testsupport
