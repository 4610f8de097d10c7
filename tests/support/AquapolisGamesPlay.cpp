/*
 * Drives the cube machine and the tablet doors with scripted clicks, from the state they are found
 * in to the way back to the centre. Both players build a ScriptedPlayer whose lookup tries the
 * game's own parts before the key scene's, then pass through the states in order: locked, playing,
 * won. Each stage is entered only if the game is in it, so a game continued halfway is picked up
 * where it stands. The stop argument returns early at a named point, which lets a caller end the
 * game there.
 */
#include "tests/support/AquapolisGamesPlay.h"

#include "content/chapter3/CH3_AquapolisCenterMGCubeApplyObj.h"
#include "content/chapter3/CH3_AquapolisCenterMGCubeFishka.h"
#include "content/chapter3/CH3_AquapolisCenterMGTabletsApplyObj.h"
#include "content/chapter3/CH3_AquapolisCenterMGTabletsChip.h"
#include "hud/InventoryPanel.h"
#include "hud/InventoryPanelCongratulationWindow.h"
#include "scenes/SceneManager.h"
#include "tests/support/AchievementPopUp.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/PanelStrip.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace testsupport {

using Tide::CH3_AquapolisCenterMGCube;
using Tide::CH3_AquapolisCenterMGTablets;

namespace {

// Takes `item` from the panel and clicks "apply" with it; waits until the hand is empty.
void ApplyFromPanel(ScriptedPlayer& player, Tide::InventoryPanel& panel, const std::wstring& item) {
    ASSERT_NO_FATAL_FAILURE(HoldFromPanel(player, panel, item));
    ASSERT_TRUE(player.Click("apply")) << player.LastError();
    // An empty hand alone is not enough: the panel must be idle too, so that the next item can be
    // taken and the caller reads a settled game state.
    ASSERT_TRUE(player.WaitUntil([&] { return panel.GetHandItem() == L"NOTHING" && panel.IsIdle(); }, 300,
                                 "the hand is empty"))
        << player.LastError();
}

void WaitForTheCentre(ScriptedVelkorGame& game, const Tide::QuenScene* from) {
    ASSERT_NE(game.WaitForScene(from, 900), nullptr) << "the game sends the player back";
    // The tablet doors use this check as well, although the id comes from the cube machine's
    // class: both games lead back to the same scene.
    ASSERT_EQ(game.app().GetSceneManager()->GetCurrentSceneId(), CH3_AquapolisCenterMGCube::kBackSceneId);
}

} // namespace

// ---- The cube machine ----

Tide::BaseGameObj* FindCubePart(CH3_AquapolisCenterMGCube& cube, const std::string& name) {
    // Can be null, as the apply area is absent while the decoder lies on the machine and while the
    // movie plays. The caller's lookup then falls through to the key scene.
    if (name == "apply") return cube.GetApplyObj();
    if (name == "decoder") return cube.FindObject(CH3_AquapolisCenterMGCube::kDecoderPickUp);
    if (name.rfind("figure:", 0) == 0) {
        // "figure:" has seven characters, so "figure:12" gives slot 12. A slot past the end gives
        // null, while text that is not a number makes stoi throw.
        const size_t slot = size_t(std::stoi(name.substr(7)));
        return slot < cube.GetFigures().size() ? cube.GetFigures()[slot] : nullptr;
    }
    return nullptr;
}

void PickCubeSolution(ScriptedPlayer& player, CH3_AquapolisCenterMGCube& cube) {
    // The pairs are worked out once, from the board before the first click. Every exchange must
    // then happen exactly as planned, or the later pairs would no longer fit the board.
    for (const auto& [a, b] : CubeSolution(cube.GetSlots())) {
        ASSERT_EQ(cube.GetGameState(), CH3_AquapolisCenterMGCube::kPlaying);
        ASSERT_TRUE(player.Click("figure:" + std::to_string(a))) << player.LastError();
        ASSERT_TRUE(player.Click("figure:" + std::to_string(b))) << player.LastError();
        // After each pair, slot a must hold figure a. This stops at the first pick that went wrong
        // instead of at an unsolved board in the end.
        ASSERT_EQ(cube.GetSlots()[size_t(a)], a) << "the pair of slots " << a << " and " << b << " exchanged";
    }
}

void PlayCubeToItsWin(ScriptedVelkorGame& game, CubeStop stop) {
    auto* cube = dynamic_cast<CH3_AquapolisCenterMGCube*>(game.CurrentScene());
    ASSERT_NE(cube, nullptr) << "the cube machine is on screen, played by its own class";
    auto* panel = dynamic_cast<Tide::InventoryPanel*>(cube->GetInventoryPanel());
    ASSERT_NE(panel, nullptr);
    ScriptedPlayer player(game.app(), *cube, [&](const std::string& name) -> Tide::BaseGameObj* {
        if (Tide::BaseGameObj* part = FindCubePart(*cube, name)) return part;
        return findInKeyScene(*cube, *panel, name);
    });
    ASSERT_TRUE(player.WaitForEntry()) << player.LastError();
    ASSERT_TRUE(game.WaitForScreenFades());
    ASSERT_TRUE(player.WaitTicks(5));
    ASSERT_NO_FATAL_FAILURE(CloseAchievementPopUps(player, *cube));
    if (cube->GetGameState() == CH3_AquapolisCenterMGCube::kLocked) {
        // With no apply area yet, the decoder still lies on the machine and has to be taken first.
        // A game continued after that already has the area and skips this part.
        if (cube->GetApplyObj() == nullptr) {
            ASSERT_TRUE(player.Click("decoder")) << player.LastError();
            // A piece of the four-piece decoder: its window is clicked away.
            ASSERT_TRUE(player.WaitUntil(
                [&] { return panel->GetWindow() != nullptr && panel->GetWindow()->IsReady(); }, 300,
                "the item window shows the decoder"))
                << player.LastError();
            ASSERT_TRUE(player.Click("window")) << player.LastError();
            // Three things must be settled before the cube is taken from the panel: the apply area
            // is there, the window is gone and the panel is idle.
            ASSERT_TRUE(player.WaitUntil(
                [&] {
                    return cube->GetApplyObj() != nullptr && panel->GetWindow() == nullptr && panel->IsIdle();
                },
                300, "the decoder is taken"))
                << player.LastError();
        }
        ASSERT_NO_FATAL_FAILURE(ApplyFromPanel(player, *panel, CH3_AquapolisCenterMGCube::kCube));
        if (stop == CubeStop::kAfterCube) return;
    }
    // Read again and not joined by an else, because applying the cube moves a locked game on to
    // playing within the same call. A game handed back already skips the picks and goes straight
    // to the cage.
    if (cube->GetGameState() == CH3_AquapolisCenterMGCube::kPlaying) {
        ASSERT_NO_FATAL_FAILURE(PickCubeSolution(player, *cube));
        ASSERT_TRUE(cube->IsSolved());
        if (stop == CubeStop::kInMovie) {
            // A null apply area shows that the movie is still running, so the caller that stops
            // here really stops inside it.
            ASSERT_EQ(cube->GetApplyObj(), nullptr) << "the movie plays before the cage shows";
            return;
        }
    }
    ASSERT_EQ(cube->GetGameState(), CH3_AquapolisCenterMGCube::kHandedBack);
    // The same "apply" name now means the cage. It can be clicked only when the area is back and
    // the input is free, and the long limit leaves room for the whole movie.
    ASSERT_TRUE(player.WaitUntil([&] { return cube->GetApplyObj() != nullptr && cube->GetGuiLevel() == 0; },
                                 4000, "the movie ends and the cage shows"))
        << player.LastError();
    ASSERT_TRUE(player.WaitTicks(20));
    ASSERT_TRUE(player.Click("apply")) << player.LastError();
    ASSERT_EQ(cube->GetGameState(), CH3_AquapolisCenterMGCube::kSolved);
    if (stop == CubeStop::kBackInWinPause) {
        // The win's pause: the machine is still on screen; it is left by its back catcher.
        ASSERT_EQ(game.CurrentScene(), cube) << "the win pauses in the machine";
        // Clicking back cuts the pause short; without it the machine is left to send the player
        // back by itself. Both ways end in the same wait.
        ASSERT_TRUE(player.Click("back")) << player.LastError();
    }
    ASSERT_NO_FATAL_FAILURE(WaitForTheCentre(game, cube));
}

// ---- The tablet doors ----

Tide::BaseGameObj* FindTabletsPart(CH3_AquapolisCenterMGTablets& tablets, const std::string& name) {
    if (name == "apply") return tablets.GetApplyObj();
    if (name.rfind("medal:", 0) == 0) {
        const int cell = std::stoi(name.substr(6));
        // Medals are found by the cell they stand on now, so one name can mean a different medal
        // after each move.
        for (CH3_AquapolisCenterMGTablets::Chip* chip : tablets.GetChips())
            if (chip != nullptr && chip->GetCell() == cell) return chip;
    }
    return nullptr;
}

void MoveTabletsSolution(ScriptedPlayer& player, CH3_AquapolisCenterMGTablets& tablets) {
    for (size_t m = 0; m < kTabletsSolution.size(); ++m) {
        // EmptySlot counts from 0 and the cells from 1. It is read before the clicks because the
        // move changes it: once medal 9 has moved, the empty place is cell 9, and the next move
        // clicks "medal:12", then "medal:9".
        const int empty = tablets.EmptySlot() + 1;
        ASSERT_EQ(tablets.GetGameState(), CH3_AquapolisCenterMGTablets::kPlaying) << "move " << m;
        ASSERT_TRUE(player.Click("medal:" + std::to_string(kTabletsSolution[m]))) << player.LastError();
        ASSERT_TRUE(player.Click("medal:" + std::to_string(empty))) << player.LastError();
        ASSERT_EQ(tablets.EmptySlot() + 1, kTabletsSolution[m]) << "move " << m << " is made";
    }
}

void PlayTabletsToTheirWin(ScriptedVelkorGame& game, TabletsStop stop) {
    auto* tablets = dynamic_cast<CH3_AquapolisCenterMGTablets*>(game.CurrentScene());
    ASSERT_NE(tablets, nullptr) << "the tablet doors are on screen, played by their own class";
    auto* panel = dynamic_cast<Tide::InventoryPanel*>(tablets->GetInventoryPanel());
    ASSERT_NE(panel, nullptr);
    ScriptedPlayer player(game.app(), *tablets, [&](const std::string& name) -> Tide::BaseGameObj* {
        if (Tide::BaseGameObj* part = FindTabletsPart(*tablets, name)) return part;
        return findInKeyScene(*tablets, *panel, name);
    });
    ASSERT_TRUE(player.WaitForEntry()) << player.LastError();
    ASSERT_TRUE(game.WaitForScreenFades());
    ASSERT_TRUE(player.WaitTicks(5));
    ASSERT_NO_FATAL_FAILURE(CloseAchievementPopUps(player, *tablets));
    const wchar_t* items[] = {CH3_AquapolisCenterMGTablets::kTablet1, CH3_AquapolisCenterMGTablets::kTablet2,
                              CH3_AquapolisCenterMGTablets::kTablet3};
    // Tablets already set are skipped, and the state is read again before each one, so the loop
    // ends as soon as the doors open. With kAfterTablet one call sets one tablet: if the first is
    // in, it applies items[1] and returns.
    for (int t = 1; t <= 3 && tablets->GetGameState() == CH3_AquapolisCenterMGTablets::kLocked; ++t)
        if (!CH3_AquapolisCenterMGTablets::IsTabletUsed(t)) {
            ASSERT_NO_FATAL_FAILURE(ApplyFromPanel(player, *panel, items[t - 1]));
            if (stop == TabletsStop::kAfterTablet) return;
        }
    if (tablets->GetGameState() == CH3_AquapolisCenterMGTablets::kPlaying) {
        // The last tablet leaves the doors opening, so the moves wait until the input is free and
        // no event is pending.
        ASSERT_TRUE(
            player.WaitUntil([&] { return tablets->GetGuiLevel() == 0 && tablets->GetEvents().empty(); }, 300,
                             "the doors open"))
            << player.LastError();
        // The move list fits only the starting board. On a board already played on, the check
        // after each move would fail.
        ASSERT_NO_FATAL_FAILURE(MoveTabletsSolution(player, *tablets));
    }
    ASSERT_EQ(tablets->GetGameState(), CH3_AquapolisCenterMGTablets::kSolved);
    if (stop == TabletsStop::kInWinPause) {
        // The scene must still be the doors here, or the caller would be ending the game in the
        // centre instead of in the pause.
        ASSERT_EQ(game.CurrentScene(), tablets) << "the win pauses on the doors";
        return;
    }
    ASSERT_NO_FATAL_FAILURE(WaitForTheCentre(game, tablets));
}

} // namespace testsupport
