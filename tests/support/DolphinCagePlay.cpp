/*
 * Plays the lock's mini-game from shut to won with real clicks and checks it against a second
 * board. The stone from the inventory panel opens the game, then each press of
 * kDolphinCageSolution is made on screen and also on a test-side grid through the game's own Push,
 * and the two grids are compared once the pieces rest. The order is fixed: the lock has to be open
 * and idle before the first press, and a press has to be answered before idleness means anything.
 * Saved profile values and hint flags are checked at the opening and at the win.
 */
#include "tests/support/DolphinCagePlay.h"

#include "core/NamedValueStore.h"
#include "content/chapter1/CH1_FishingVillage_DolphinCage_MiniGame.h"
#include "hud/InventoryPanel.h"
#include "hud/InventoryPanelCongratulationWindow.h"
#include "hud/InventoryPanelItemInInventory.h"
#include "scenes/MgToolButtonExt.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/PanelStrip.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace testsupport {

namespace {

using PlayedCageGame = Tide::CH1_FishingVillage_DolphinCage_MiniGame;

// The id is padded to two digits, so 7 becomes ..._button_07 and 14 becomes ..._button_14; the
// result has to match the object's name in the scene.
std::string ButtonName(int id) {
    char name[64];
    std::snprintf(name, sizeof name, "CH1-FishingVillage-DolphinCageMG_button_%02d", id);
    return name;
}

// No piston and no chip is moving and input is back.
bool CageIdle(const PlayedCageGame& scene) {
    if (scene.GetGuiLevel() != 0) return false;
    // An id for which GetPiston gives null counts as resting. The flags are asked beside
    // IsPathRunning, so a piston marked as pushing or retracting is busy even while no path runs.
    for (int id = 0; id < PlayedCageGame::kPistonCount; ++id) {
        const PlayedCageGame::Piston* piston = scene.GetPiston(id);
        if (piston != nullptr && (piston->IsPathRunning() || piston->pushing || piston->retracting))
            return false;
    }
    for (int column = 1; column <= 7; ++column)
        for (int row = 1; row <= 5; ++row)
            if (const PlayedCageGame::Fishka* chip = scene.GetChip(column, row);
                chip != nullptr && chip->IsPathRunning())
                return false;
    return true;
}

} // namespace

void PlayDolphinCageToItsWin(ScriptedVelkorGame& game, bool stopInWinPause) {
    auto* scene = dynamic_cast<PlayedCageGame*>(game.CurrentScene());
    ASSERT_NE(scene, nullptr) << "the dolphin cage's lock is on screen, played by its own class";
    auto* panel = dynamic_cast<Tide::InventoryPanel*>(scene->GetInventoryPanel());
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(scene->GetGameState(), PlayedCageGame::kLocked);
    {
        // The stone's target is fetched through GetApplyObj, and other names go to the key scene
        // lookup. The player lives in this inner block, so it is gone before the wait for the next
        // scene below.
        ScriptedPlayer player(game.app(), *scene, [&](const std::string& name) -> Tide::BaseGameObj* {
            if (name == "apply") return scene->GetApplyObj();
            return findInKeyScene(*scene, *panel, name);
        });
        ASSERT_TRUE(player.WaitForEntry()) << player.LastError();
        ASSERT_TRUE(game.WaitForScreenFades());

        // The stone from the panel into the lock: the game opens at once. The strip is paged to the
        // stone first when more items are held than it shows.
        ASSERT_NO_FATAL_FAILURE(ShowInPanel(game.app(), *scene, player, *panel, {L"CH1-YELLOW-STONE"}));
        ASSERT_NO_FATAL_FAILURE(HoldFromPanel(player, *panel, L"CH1-YELLOW-STONE"));
        ASSERT_TRUE(player.Click("apply")) << player.LastError();
        ASSERT_EQ(scene->GetGameState(), PlayedCageGame::kPlaying);
        // The default of -1 tells a value that was never saved from the 0 saved for a game in
        // play; the win saves 1.
        EXPECT_EQ(Tide::GetProfileInt(L"CH1-FishingVillage-DolphinCageMG_GAME_STATE", -1), 0);
        EXPECT_FALSE(panel->HasItem(L"CH1-YELLOW-STONE"));
        EXPECT_EQ(Tide::GetProfileInt(L"HINT_OBJ_126", 0), 1);
        ASSERT_TRUE(player.WaitUntil([&] { return scene->GetApplyObj() == nullptr && CageIdle(*scene); }, 100,
                                     "the lock takes the buttons"))
            << player.LastError();

        // The solution, button by button; after each push the board is what the rules say.
        PlayedCageGame::Grid expected = PlayedCageGame::StartGrid();
        size_t presses = 0;
        for (int id : kDolphinCageSolution) {
            const std::string button = ButtonName(id);
            Tide::MgToolButtonExt* pressed = scene->GetButton(id);
            ASSERT_NE(pressed, nullptr) << button;
            ASSERT_TRUE(player.Click(button)) << player.LastError();
            // Every press of the line moves something, which takes the input away until it is done.
            const PlayedCageGame::Piston* piston = scene->GetPiston(id);
            ASSERT_NE(piston, nullptr);
            // Without this wait CageIdle could hold at once, before the press has set anything
            // moving, and the grid would be compared too early.
            ASSERT_TRUE(player.WaitUntil(
                [&] {
                    return !pressed->IsBusy() &&
                           (piston->pushing || piston->retracting || scene->GetGuiLevel() != 0);
                },
                200, "the piston answers the press"))
                << player.LastError();
            PlayedCageGame::Push(expected, id);
            // The seventh press skips the idle wait and the comparison here, because the win
            // follows it; its board is compared after the loop, when the state is kSolved.
            if (++presses == kDolphinCageSolution.size()) break;
            ASSERT_TRUE(player.WaitUntil([&] { return CageIdle(*scene); }, 600, "the piston is back at rest"))
                << player.LastError();
            ASSERT_EQ(scene->GetGrid(), expected) << "after button " << id << " (press " << presses << ")";
        }
        ASSERT_TRUE(player.WaitUntil([&] { return scene->GetGameState() == PlayedCageGame::kSolved; }, 600,
                                     "the dolphin's chip reaches the door with the key"))
            << player.LastError();
        EXPECT_EQ(scene->GetGrid(), expected);
        EXPECT_TRUE(scene->HasKey());
        EXPECT_TRUE(Tide::GetProfileBool(L"CH1-FishingVillage-DolphinCageMG_isWithKey", false));
        EXPECT_EQ(Tide::GetProfileInt(L"CH1-FishingVillage-DolphinCageMG_GAME_STATE", -1), 1);
        EXPECT_EQ(Tide::GetProfileInt(L"HINT_OBJ_127", 0), 1);
    }
    if (stopInWinPause) return;
    // The lock sends the player back to the village by itself.
    Tide::QuenScene* next = game.WaitForScene(scene);
    ASSERT_NE(next, nullptr) << "the game leaves after its win";
    auto* location = dynamic_cast<Tide::KeySceneBase*>(next);
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(location->GetLocationName(), PlayedCageGame::kParentId);
}

} // namespace testsupport
