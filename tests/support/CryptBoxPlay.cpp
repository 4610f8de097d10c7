/*
 * Plays the crypt box from the locked lid to the scene that follows its win, in three steps that
 * can be called separately. Each step goes through PlayCryptBox, which finds the box on screen,
 * builds a fresh player for it and runs the step's own lambda. The order is fixed by the box's
 * state: the cylinder takes it from locked to playing, the presses lead to the risen altar, and
 * taking the rune solves it. The steps share nothing but the game passed in.
 */
#include "tests/support/CryptBoxPlay.h"

#include "core/NamedValueStore.h"
#include "content/chapter2/CH2_CryptBoxMG.h"
#include "content/chapter2/CH2_CryptBoxMGApplyObj.h"
#include "content/chapter2/CH2_CryptBoxMGButtonObj.h"
#include "hud/InventoryPanel.h"
#include "scenes/KeySceneBase.h"
#include "tests/support/CryptBoxElevatorData.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/PanelStrip.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace testsupport {

using Tide::CH2_CryptBoxMG;

namespace {

// The box on screen with a player on it; `phase` runs with them.
void PlayCryptBox(ScriptedVelkorGame& game,
                  const std::function<void(CH2_CryptBoxMG&, Tide::InventoryPanel&, ScriptedPlayer&)>& phase) {
    auto* box = dynamic_cast<CH2_CryptBoxMG*>(game.CurrentScene());
    ASSERT_NE(box, nullptr) << "the crypt box is on screen, played by its own class";
    auto* panel = dynamic_cast<Tide::InventoryPanel*>(box->GetInventoryPanel());
    ASSERT_NE(panel, nullptr);
    // The player lives only as long as this call, so a phase must not keep a reference to it. The
    // special names are tried before the general lookup and hide scene objects of the same name.
    ScriptedPlayer player(game.app(), *box, [&](const std::string& name) -> Tide::BaseGameObj* {
        if (name == "apply") return box->GetApplyObj();
        if (name == "rune") return box->FindObject(CH2_CryptBoxMG::kRuneNode);
        // "up:<n>" and "down:<n>": drum n's buttons.
        if (name.rfind("up:", 0) == 0) return box->FindButton(std::stoi(name.substr(3)), false);
        // For "down:5" the first five characters are skipped and 5 is read as the drum number. The
        // text after the colon must be a number, or std::stoi throws.
        if (name.rfind("down:", 0) == 0) return box->FindButton(std::stoi(name.substr(5)), true);
        return findInKeyScene(*box, *panel, name);
    });
    ASSERT_TRUE(player.WaitForEntry()) << player.LastError();
    ASSERT_TRUE(game.WaitForScreenFades());
    ASSERT_NO_FATAL_FAILURE(phase(*box, *panel, player));
}

// Waits until the box has handed back with the altar risen, its rune there to take.
void WaitForTheRisenAltar(ScriptedPlayer& player, CH2_CryptBoxMG& box) {
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            // The state alone is not enough, since the rune must also exist and take the mouse
            // before it can be clicked.
            Tide::BaseGameObj* rune = box.FindObject(CH2_CryptBoxMG::kRuneNode);
            return box.GetGameState() == CH2_CryptBoxMG::kHandedBack && rune != nullptr &&
                   rune->IsMouseEnabled();
        },
        600, "the altar has risen with the rune"))
        << player.LastError();
}

} // namespace

void PutTheCylinderIntoTheCryptBox(ScriptedVelkorGame& game) {
    ASSERT_NO_FATAL_FAILURE(
        PlayCryptBox(game, [&](CH2_CryptBoxMG& box, Tide::InventoryPanel& panel, ScriptedPlayer& player) {
            ASSERT_EQ(box.GetGameState(), CH2_CryptBoxMG::kLocked);
            // The cylinder from the panel into the lock: the lid opens on the drums.
            ASSERT_NO_FATAL_FAILURE(ShowInPanel(game.app(), box, player, panel, {CH2_CryptBoxMG::kCylinder}));
            ASSERT_NO_FATAL_FAILURE(HoldFromPanel(player, panel, CH2_CryptBoxMG::kCylinder));
            ASSERT_TRUE(player.Click("apply")) << player.LastError();
            // Read straight after the click, so the state must change at once, before the lid has
            // finished opening.
            ASSERT_EQ(box.GetGameState(), CH2_CryptBoxMG::kPlaying);
            EXPECT_FALSE(panel.HasItem(CH2_CryptBoxMG::kCylinder));
        }));
}

void PlayTheCryptBoxToTheRisenAltar(ScriptedVelkorGame& game) {
    ASSERT_NO_FATAL_FAILURE(PlayCryptBox(game, [&](CH2_CryptBoxMG& box, Tide::InventoryPanel&,
                                                   ScriptedPlayer& player) {
        ASSERT_EQ(box.GetGameState(), CH2_CryptBoxMG::kPlaying);
        // The state is already kPlaying while the lid opens, so the wait looks for the lock object
        // to be gone and the game panel to be shown.
        ASSERT_TRUE(player.WaitUntil([&] { return box.GetApplyObj() == nullptr && box.IsGamePanelShown(); },
                                     600, "the box has opened"))
            << player.LastError();
        // The kept presses, each once the buttons answer again.
        auto buttonsAnswer = [&] {
            // One disabled button is enough to hold back the next press, even if that press is for
            // another drum.
            for (CH2_CryptBoxMG::ButtonObj* button : box.GetButtons())
                if (!button->IsMouseEnabled()) return false;
            return true;
        };
        for (const auto& [drum, down] : CryptBoxSolution()) {
            // The wait comes before a press and none follows the last one. The solved check after
            // the loop therefore needs GetDrums to hold the final positions as soon as the click
            // returns.
            ASSERT_TRUE(player.WaitUntil(buttonsAnswer, 100, "the buttons answer")) << player.LastError();
            // The pair {5, false} becomes "up:5", which the player's lookup turns into the up
            // button of drum 5.
            ASSERT_TRUE(player.Click((down ? "down:" : "up:") + std::to_string(drum))) << player.LastError();
        }
        EXPECT_TRUE(CH2_CryptBoxMG::IsSolved(box.GetDrums()));
        // The altar rises with the rune.
        ASSERT_NO_FATAL_FAILURE(WaitForTheRisenAltar(player, box));
    }));
}

void TakeTheCryptBoxRune(ScriptedVelkorGame& game) {
    // Remembered before the rune is taken, because the wait at the end is for a scene other than
    // this one.
    const Tide::QuenScene* scene = game.CurrentScene();
    ASSERT_NO_FATAL_FAILURE(
        PlayCryptBox(game, [&](CH2_CryptBoxMG& box, Tide::InventoryPanel&, ScriptedPlayer& player) {
            // The altar is waited for here as well, so this step does not rely on the previous one
            // having done so.
            ASSERT_NO_FATAL_FAILURE(WaitForTheRisenAltar(player, box));
            ASSERT_TRUE(player.WaitTicks(60));
            // Taking the rune wins the game.
            ASSERT_TRUE(player.Click("rune")) << player.LastError();
            ASSERT_TRUE(player.WaitUntil([&] { return box.GetGameState() == CH2_CryptBoxMG::kSolved; }, 300,
                                         "the rune is taken"))
                << player.LastError();
        }));
    // The box sends the player back to the path by itself.
    Tide::QuenScene* next = game.WaitForScene(scene, 800);
    ASSERT_NE(next, nullptr) << "the game leaves after its win";
    auto* location = dynamic_cast<Tide::KeySceneBase*>(next);
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(location->GetLocationName(), CH2_CryptBoxMG::kBackSceneId);
    // The default of -1 makes a missing entry fail, so the win must really have been saved.
    EXPECT_EQ(Tide::GetProfileInt(L"CH2-CryptBoxMG_GAME_STATE", -1), 1);
}

// Each step asserts the state the one before it leaves, so they cannot be reordered. A fatal
// failure in one stops the rest.
void PlayCryptBoxToItsWin(ScriptedVelkorGame& game) {
    ASSERT_NO_FATAL_FAILURE(PutTheCylinderIntoTheCryptBox(game));
    ASSERT_NO_FATAL_FAILURE(PlayTheCryptBoxToTheRisenAltar(game));
    ASSERT_NO_FATAL_FAILURE(TakeTheCryptBoxRune(game));
}

} // namespace testsupport
