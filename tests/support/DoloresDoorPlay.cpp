/*
 * Plays the lock on Dolores's door from whatever stage it is entered in to its win, with real
 * clicks. Missing parts are taken from the inventory and applied, the cover is waited for, and the
 * chip then follows a fixed list of moves, each confirmed against the maze before the next click.
 * The list fits only a fresh board, so the start cell and the empty pearl count are asserted
 * first. The scripted player lives in an inner block and is gone before the game is left to change
 * scenes.
 */
#include "tests/support/DoloresDoorPlay.h"

#include "core/NamedValueStore.h"
#include "content/chapter1/CH1_CityEmbankment_DoloresDoorMiniGame.h"
#include "content/chapter1/CH1_CityEmbankment_DoloresDoorMiniGameApplyObj.h"
#include "content/chapter1/CH1_CityEmbankment_DoloresDoorMiniGameBoard.h"
#include "content/chapter1/CH1_CityEmbankment_DoloresDoorMiniGameMaze.h"
#include "hud/InventoryPanel.h"
#include "hud/InventoryPanelCongratulationWindow.h"
#include "hud/InventoryPanelItemInInventory.h"
#include "scenes/MgToolButtonExt.h"
#include "scenes/SceneManager.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

namespace {

using PlayedDoorGame = Tide::CH1_CityEmbankment_DoloresDoorMiniGame;
using Maze = PlayedDoorGame::Maze;

} // namespace

// Turns a maze direction into the scene node of its arrow. The kept way uses the same numbers, so
// its first move, 5, clicks the lower button.
const char* DoloresDoorArrowNode(int direction) {
    switch (direction) {
    case Maze::kLeft:
        return "CH1-CityEmbankment-DoloresDoorMG_left-button-in_f";
    case Maze::kRight:
        return "CH1-CityEmbankment-DoloresDoorMG_right-button-in_f";
    case Maze::kUp:
        return "CH1-CityEmbankment-DoloresDoorMG_top-button-in_f";
    case Maze::kDown:
        return "CH1-CityEmbankment-DoloresDoorMG_lower-button-in_f";
    default:
        return "";
    }
}

void PlayDoloresDoorMiniGameToItsWin(ScriptedVelkorGame& game, bool stopInWinPause) {
    // The cast gives null when another class plays the scene, which the next assertion reports.
    auto* scene = dynamic_cast<PlayedDoorGame*>(game.CurrentScene());
    ASSERT_NE(scene, nullptr) << "the lock of Dolores's door is on screen, played by its own class";
    auto* panel = dynamic_cast<Tide::InventoryPanel*>(scene->GetInventoryPanel());
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(scene->GetBoard(), nullptr);
    {
        // The lookup runs again for each name, so "apply" follows the scene: once the cover has
        // gone, GetApplyObj gives null and the name no longer finds anything.
        ScriptedPlayer player(game.app(), *scene, [&](const std::string& name) -> Tide::BaseGameObj* {
            if (name == "apply") return scene->GetApplyObj();
            return findInKeyScene(*scene, *panel, name);
        });
        ASSERT_TRUE(player.WaitForEntry()) << player.LastError();
        ASSERT_TRUE(game.WaitForScreenFades());

        // The parts still missing, one click each.
        if (scene->GetGameState() == PlayedDoorGame::kLocked) {
            // Each part is paired with the flag IsPartPlaced takes: true asks for the yellow part,
            // false for the violet one.
            for (const auto& [part, yellow] : {std::pair{PlayedDoorGame::kYellowPart, true},
                                               std::pair{PlayedDoorGame::kVioletPart, false}}) {
                // A part placed earlier is skipped, so a half-finished lock can be continued.
                if (PlayedDoorGame::IsPartPlaced(yellow)) continue;
                // The mouse has to go to the panel first, since its cells are clicked only once it
                // is open.
                ASSERT_TRUE(player.MoveTo("panel")) << player.LastError();
                // The first part's cell may still be leaving the strip: a cell is taken up only
                // from a settled panel.
                ASSERT_TRUE(player.WaitUntil([&] { return panel->IsOpen() && panel->IsIdle(); }, 200,
                                             "the panel opens"))
                    << player.LastError();
                // The id is narrowed character by character for the cell's click name, which works
                // because the item ids are plain ASCII.
                const std::wstring id(part);
                ASSERT_TRUE(player.Click("cell:" + std::string(id.begin(), id.end()))) << player.LastError();
                ASSERT_EQ(panel->GetHandItem(), id);
                ASSERT_TRUE(player.Click("apply")) << player.LastError();
                // Nothing is waited for here: the click itself must place the part and take it out
                // of the inventory.
                ASSERT_TRUE(PlayedDoorGame::IsPartPlaced(yellow));
                ASSERT_FALSE(panel->HasItem(id));
            }
            ASSERT_EQ(scene->GetGameState(), PlayedDoorGame::kPlaying);
        }
        // Repeated outside the branch for a lock that was entered with both parts already in.
        ASSERT_EQ(scene->GetGameState(), PlayedDoorGame::kPlaying);
        // The cover slides away; input comes back once it is gone.
        ASSERT_TRUE(player.WaitUntil(
            [&] {
                // The apply object disappears with the cover, so null is the sign that the board
                // is uncovered. A pending GUI level would still hold the input back.
                return scene->GetApplyObj() == nullptr && scene->GetGuiLevel() == 0 &&
                       !scene->HasDelayedGuiLevel();
            },
            300, "the cover opens"))
            << player.LastError();

        // The kept way from the start, arrow by arrow; each move ends with input back, the last with
        // the win.
        const Maze& maze = scene->GetBoard()->GetMaze();
        // The moves are a fixed list and do not adapt to the board: from another cell, or with
        // pearls already collected, they would not lead to the win.
        ASSERT_EQ(maze.GetColumn(), Maze::kStartColumn);
        ASSERT_EQ(maze.GetRow(), Maze::kStartRow);
        ASSERT_EQ(maze.CollectedCount(), 0);
        const std::vector<int>& way = DoloresDoorWinningMoves();
        for (size_t i = 0; i < way.size(); ++i) {
            SCOPED_TRACE("move " + std::to_string(i));
            // The target cell is worked out before the click, because the maze's own position
            // changes with the step. Neighbour moves the two copies one cell in the given
            // direction.
            int column = maze.GetColumn(), row = maze.GetRow();
            Maze::Neighbour(way[i], column, row);
            Tide::MgToolButtonExt* arrow = scene->GetButton(way[i]);
            ASSERT_NE(arrow, nullptr);
            ASSERT_TRUE(arrow->IsMouseEnabled()) << "the arrow of an open way takes the mouse";
            ASSERT_TRUE(player.Click(DoloresDoorArrowNode(way[i]))) << player.LastError();
            // With 60 moves this is true at i = 59.
            const bool last = i + 1 == way.size();
            ASSERT_TRUE(player.WaitUntil(
                [&] {
                    // The step counts as done only when the chip's cell is the target and the
                    // arrow's press is over, so the next click does not meet a busy button.
                    if (maze.GetColumn() != column || maze.GetRow() != row || arrow->IsBusy()) return false;
                    // The winning move is judged by the game state, not by the input coming back.
                    return last ? scene->GetGameState() == PlayedDoorGame::kSolved
                                : scene->GetGuiLevel() == 0;
                },
                200, "the chip steps"))
                << player.LastError();
        }
        EXPECT_EQ(maze.CollectedCount(), Maze::kPearlCount);
        EXPECT_EQ(Tide::GetProfileInt(L"CH1-CityEmbankment-DoloresDoorMG_GAME_STATE", -1), 1);
        EXPECT_EQ(Tide::GetProfileInt(L"HINT_OBJ_139", 0), 1);
    }
    // The player was destroyed at the end of the block above, so the caller gets the scene with
    // nothing still attached to it.
    if (stopInWinPause) return;
    // The door opens and the game goes back to the embankment by itself.
    Tide::QuenScene* next = game.WaitForScene(scene, 800);
    ASSERT_NE(next, nullptr) << "the game never went back";
    EXPECT_EQ(game.app().GetSceneManager()->GetCurrentSceneId(), PlayedDoorGame::kParentId);
}

} // namespace testsupport
