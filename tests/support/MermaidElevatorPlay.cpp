/*
 * Plays the elevator mini-game through clicks on its buttons and checks the scene against a second
 * copy of the game's rules. The figure is first put on its mounting, which moves the game from
 * locked to playing. Then each letter of the solution is clicked on the scene and applied to a
 * separate layout, and the two are compared once the carriage rests. The comparison holds only
 * because both start from the same initial layout and get the same moves in the same order. After
 * the win the saved profile values are checked and, unless the caller stops there, the way back to
 * the parent location.
 */
#include "tests/support/MermaidElevatorPlay.h"

#include "core/NamedValueStore.h"
#include "content/chapter1/CH1_CityOutscirts_MermaidMG.h"
#include "hud/InventoryPanel.h"
#include "hud/InventoryPanelCongratulationWindow.h"
#include "hud/InventoryPanelItemInInventory.h"
#include "scenes/MgToolButtonExt.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/PanelStrip.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

namespace {

using Tide::CH1_CityOutscirts_MermaidMG;
using Layout = CH1_CityOutscirts_MermaidMG::Layout;

// Maps a solution letter to its button's object name, so 'T' gives
// "CH1-CityOutscirts-MermaidMG_button-rotate_f". A letter other than L, R or T falls through to
// throw, which is how 'X' is handled.
std::string ButtonOf(char move) {
    const char* which = move == 'L' ? "left" : move == 'R' ? "right" : move == 'T' ? "rotate" : "throw";
    return std::string("CH1-CityOutscirts-MermaidMG_button-") + which + "_f";
}

// Makes the same move on a bare layout that the button makes in the scene. The letters must be
// read here as ButtonOf reads them, or the expected board drifts from the played one.
void Apply(Layout& layout, char move) {
    if (move == 'L')
        layout.Ride(CH1_CityOutscirts_MermaidMG::kLeft);
    else if (move == 'R')
        layout.Ride(CH1_CityOutscirts_MermaidMG::kRight);
    else if (move == 'T')
        layout.Turn();
    else
        layout.Throw();
}

// Nothing of a press is still under way: input is back and the carriage neither rides nor waits.
bool Idle(const CH1_CityOutscirts_MermaidMG& scene) {
    // A scene without a board counts as not idle, so a wait on this goes on instead of reading
    // through a null pointer.
    const CH1_CityOutscirts_MermaidMG::Board* board = scene.GetBoard();
    if (board == nullptr) return false;
    const CH1_CityOutscirts_MermaidMG::Elevator* elevator = board->GetElevator();
    // All three are needed: a pending timer can remain while no path is running, and the next
    // click must not come before input is back.
    return scene.GetGuiLevel() == 0 && !elevator->IsPathRunning() && elevator->PendingTimers() == 0;
}

} // namespace

void PlayMermaidElevatorToItsWin(ScriptedVelkorGame& game, bool stopInWinPause) {
    auto* scene = dynamic_cast<CH1_CityOutscirts_MermaidMG*>(game.CurrentScene());
    ASSERT_NE(scene, nullptr) << "the mermaid's elevator is on screen, played by its own class";
    auto* panel = dynamic_cast<Tide::InventoryPanel*>(scene->GetInventoryPanel());
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(scene->GetGameState(), CH1_CityOutscirts_MermaidMG::kLocked);
    {
        // The mounting is reached through the scene's own accessor under the made-up name "apply";
        // other names go through the usual scene and panel lookup.
        ScriptedPlayer player(game.app(), *scene, [&](const std::string& name) -> Tide::BaseGameObj* {
            if (name == "apply") return scene->GetApplyObj();
            return findInKeyScene(*scene, *panel, name);
        });
        ASSERT_TRUE(player.WaitForEntry()) << player.LastError();
        ASSERT_TRUE(game.WaitForScreenFades());

        // The figure from the panel onto its mounting: the platform rises and the game opens.
        ASSERT_NO_FATAL_FAILURE(HoldFromPanel(player, *panel, L"CH1-MERMAID"));
        ASSERT_TRUE(player.Click("apply")) << player.LastError();
        EXPECT_EQ(scene->GetGameState(), CH1_CityOutscirts_MermaidMG::kLocked)
            << "locked while the platform rises";
        // The playing state alone is not enough, since the first button is clicked soon after and
        // needs the carriage at rest.
        ASSERT_TRUE(player.WaitUntil(
            [&] { return scene->GetGameState() == CH1_CityOutscirts_MermaidMG::kPlaying && Idle(*scene); },
            2000, "the platform is up and the game open"))
            << player.LastError();
        // The default of -1 tells a saved 0 from a value that was never written.
        EXPECT_EQ(Tide::GetProfileInt(L"CH1-CityOutscirts-MermaidMG_GAME_STATE", -1), 0);
        EXPECT_TRUE(player.WaitUntil([&] { return !panel->HasItem(L"CH1-MERMAID") && panel->IsIdle(); }, 100,
                                     "the figure stays on the mounting"))
            << player.LastError();
        EXPECT_EQ(panel->GetHandItem(), L"NOTHING");
        EXPECT_EQ(scene->Snapshot().Key(), Layout::Initial().Key()) << "the starting layout";

        // The solution, button by button; after each press the board is what the rules say.
        Layout expected = Layout::Initial();
        int presses = 0;
        for (char move : kMermaidElevatorSolution) {
            const std::string button = ButtonOf(move);
            Tide::MgToolButtonExt* pressed = scene->GetButton(button);
            ASSERT_NE(pressed, nullptr) << button;
            ASSERT_TRUE(player.Click(button)) << player.LastError();
            // Every press of the line moves something, which takes the input away until it is done.
            ASSERT_TRUE(player.WaitUntil([&] { return !pressed->IsBusy() && scene->GetGuiLevel() != 0; }, 100,
                                         "the carriage answers the press"))
                << player.LastError();
            // The expected layout moves on only after the scene has answered the click, so a press
            // that was ignored fails above and not as a layout mismatch.
            Apply(expected, move);
            ++presses;
            // The winning press skips the wait for rest and the layout comparison; the solved
            // state is awaited after the loop instead.
            if (expected.won) break;
            ASSERT_TRUE(player.WaitUntil([&] { return Idle(*scene); }, 300, "the carriage stands still"))
                << player.LastError();
            ASSERT_EQ(scene->Snapshot().Key(), expected.Key())
                << "after press " << presses << " (" << move << ")";
        }
        ASSERT_TRUE(expected.won) << "the line of play sorts the board";
        ASSERT_TRUE(
            player.WaitUntil([&] { return scene->GetGameState() == CH1_CityOutscirts_MermaidMG::kSolved; },
                             300, "the game is won"))
            << player.LastError();
        EXPECT_EQ(Tide::GetProfileInt(L"CH1-CityOutscirts-MermaidMG_GAME_STATE", -1), 1);
        EXPECT_TRUE(Tide::GetProfileBool(L"CH1-CityOutscirts-MermaidMG_isMermaidUsed", false));
        EXPECT_TRUE(Tide::GetProfileBool(L"CH1-CityOutscirts-MermaidMG_isAnimPlayed", false));
        EXPECT_TRUE(Tide::GetProfileBool(L"CH1-CityOutscirts-MermaidMG_isTimerUp", false));
        EXPECT_EQ(Tide::GetProfileInt(L"HINT_OBJ_6", 0), 1);
        EXPECT_EQ(Tide::GetProfileInt(L"HINT_OBJ_7", 0), 1);
    }
    // The scripted player went out of scope with the block above, so the caller gets the scene
    // with no player on it.
    if (stopInWinPause) return;
    // The machine sends the player back to the outskirts by itself.
    Tide::QuenScene* next = game.WaitForScene(scene);
    ASSERT_NE(next, nullptr) << "the game leaves after its win";
    auto* location = dynamic_cast<Tide::KeySceneBase*>(next);
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(location->GetLocationName(), CH1_CityOutscirts_MermaidMG::kParentId);
}

} // namespace testsupport
