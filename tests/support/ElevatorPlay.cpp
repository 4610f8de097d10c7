/*
 * Plays the lift panel in two halves that can also be run alone: the resistor into its socket,
 * which takes the game from kLocked to kPlaying, and the moves of ElevatorSolution, which take it
 * to kSolved. Each half checks its starting state, builds its own player and lets it go on return,
 * so progress passes between them through the scene and its inventory panel. The full run adds the
 * wait for the scene that follows the win.
 */
#include "tests/support/ElevatorPlay.h"

#include "core/NamedValueStore.h"
#include "content/chapter2/CH2_ElevatorMG.h"
#include "content/chapter2/CH2_ElevatorMGApplyObj.h"
#include "content/chapter2/CH2_ElevatorMGButton.h"
#include "hud/InventoryPanel.h"
#include "tests/support/CryptBoxElevatorData.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/PanelStrip.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace testsupport {

using Tide::CH2_ElevatorMG;

namespace {

CH2_ElevatorMG* LiftOnScreen(ScriptedVelkorGame& game) {
    return dynamic_cast<CH2_ElevatorMG*>(game.CurrentScene());
}

// The lookup holds references to the scene and the panel, so the player must not outlive either;
// the callers keep it local to one half.
std::unique_ptr<ScriptedPlayer> LiftPlayer(ScriptedVelkorGame& game, CH2_ElevatorMG& scene,
                                           Tide::InventoryPanel& panel) {
    return std::make_unique<ScriptedPlayer>(game.app(), scene,
                                            [&scene, &panel](const std::string& name) -> Tide::BaseGameObj* {
                                                if (name == "apply") return scene.GetApplyObj();
                                                // "button:<U|D|L|R>": a direction button.
                                                if (name.rfind("button:", 0) == 0 && name.size() == 8)
                                                    return scene.GetButton(ElevatorDirection(name[7]));
                                                // A direction name is exactly 8 characters, the 7 of
                                                // "button:" and one letter at index 7, so "button:U"
                                                // gives the button for U; a longer or shorter name
                                                // ends up here.
                                                return findInKeyScene(scene, panel, name);
                                            });
}

} // namespace

void PutTheResistorIntoTheLift(ScriptedVelkorGame& game) {
    CH2_ElevatorMG* scene = LiftOnScreen(game);
    ASSERT_NE(scene, nullptr) << "the lift panel is on screen, played by its own class";
    auto* panel = dynamic_cast<Tide::InventoryPanel*>(scene->GetInventoryPanel());
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(scene->GetGameState(), CH2_ElevatorMG::kLocked);
    const std::unique_ptr<ScriptedPlayer> player = LiftPlayer(game, *scene, *panel);
    ASSERT_TRUE(player->WaitForEntry()) << player->LastError();
    ASSERT_TRUE(game.WaitForScreenFades());
    // The resistor from the panel into its socket: the cover opens on the starting board.
    ASSERT_NO_FATAL_FAILURE(ShowInPanel(game.app(), *scene, *player, *panel, {CH2_ElevatorMG::kResistor}));
    ASSERT_NO_FATAL_FAILURE(HoldFromPanel(*player, *panel, CH2_ElevatorMG::kResistor));
    ASSERT_TRUE(player->Click("apply")) << player->LastError();
    // The state changes with the click, while the cover may still be opening; the wait for that is
    // in PlayTheLiftToItsWinPause.
    ASSERT_EQ(scene->GetGameState(), CH2_ElevatorMG::kPlaying);
    EXPECT_FALSE(panel->HasItem(CH2_ElevatorMG::kResistor));
}

void PlayTheLiftToItsWinPause(ScriptedVelkorGame& game) {
    CH2_ElevatorMG* scene = LiftOnScreen(game);
    ASSERT_NE(scene, nullptr) << "the lift panel is on screen, played by its own class";
    auto* panel = dynamic_cast<Tide::InventoryPanel*>(scene->GetInventoryPanel());
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(scene->GetGameState(), CH2_ElevatorMG::kPlaying);
    const std::unique_ptr<ScriptedPlayer> player = LiftPlayer(game, *scene, *panel);
    ASSERT_TRUE(player->WaitForEntry()) << player->LastError();
    ASSERT_TRUE(game.WaitForScreenFades());
    ASSERT_TRUE(
        player->WaitUntil([&] { return scene->GetGuiLevel() == 0 && scene->GetApplyObj() == nullptr; }, 600,
                          "the panel has opened"))
        << player->LastError();
    // The kept moves, each a press released on its button once the board answers.
    for (char move : ElevatorSolution()) {
        // The wait stands before each press, since one made while input is held could be missed,
        // and the later moves would then start from a wrong board.
        ASSERT_TRUE(player->WaitUntil([&] { return scene->GetGuiLevel() == 0; }, 200, "the board answers"))
            << player->LastError();
        ASSERT_TRUE(player->Click(std::string("button:") + move)) << player->LastError();
    }
    // Read straight after the last press, before the wait: the tokens are eaten first, and kSolved
    // may follow some ticks later.
    EXPECT_TRUE(scene->AllTokensEaten());
    ASSERT_TRUE(player->WaitUntil([&] { return scene->GetGameState() == CH2_ElevatorMG::kSolved; }, 300,
                                  "the lift works"))
        << player->LastError();
    EXPECT_EQ(Tide::GetProfileInt(L"CH2-ElevatorMG_GAME_STATE", -1), 1);
}

void PlayElevatorToItsWin(ScriptedVelkorGame& game) {
    CH2_ElevatorMG* scene = LiftOnScreen(game);
    // This half checks for a null scene itself, so the pointer taken above needs no check of its
    // own; it is kept for the wait after the win.
    ASSERT_NO_FATAL_FAILURE(PutTheResistorIntoTheLift(game));
    ASSERT_NO_FATAL_FAILURE(PlayTheLiftToItsWinPause(game));
    // The panel sends the player back down to the canyon by itself.
    Tide::QuenScene* next = game.WaitForScene(scene, 800);
    ASSERT_NE(next, nullptr) << "the game leaves after its win";
    auto* location = dynamic_cast<Tide::KeySceneBase*>(next);
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(location->GetLocationName(), CH2_ElevatorMG::kBackSceneId);
}

} // namespace testsupport
