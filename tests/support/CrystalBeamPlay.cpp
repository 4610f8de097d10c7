/*
 * Drives the residence's crystal lock from the locked state to its win with scripted clicks,
 * checking the ring model and the saved values on the way. The scene on screen is cast to the
 * game's own class, so that its state, its ring angles and its input level can be read between
 * clicks. The crystal goes in first if the lock still needs it, then the rings are turned by the
 * counts in the header's table. The change of scene is waited for last, after the scripted player
 * has been destroyed.
 */
#include "tests/support/CrystalBeamPlay.h"

#include "core/NamedValueStore.h"
#include "content/chapter1/CH1_VascoResidence_CrystalMG.h"
#include "content/chapter1/CH1_VascoResidence_CrystalMGApplyObj.h"
#include "content/chapter1/CH1_VascoResidence_CrystalMGRings.h"
#include "hud/InventoryPanel.h"
#include "hud/InventoryPanelCongratulationWindow.h"
#include "hud/InventoryPanelItemInInventory.h"
#include "scenes/SceneManager.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/PanelStrip.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

namespace {

using BeamGame = Tide::CH1_VascoResidence_CrystalMG;
using Rings = BeamGame::Rings;

} // namespace

// Both indexes count from zero while the node names count from one, so (1, 2) gives the node
// ending in ring-2-3_f. An index outside 0 to 2 is turned away before the table is read.
const char* CrystalBeamRingNode(int source, int ring) {
    static const char* const kNodes[3][3] = {
        {"CH1-VascoResidence-CrystalMG_ring-1-1_f", "CH1-VascoResidence-CrystalMG_ring-1-2_f",
         "CH1-VascoResidence-CrystalMG_ring-1-3_f"},
        {"CH1-VascoResidence-CrystalMG_ring-2-1_f", "CH1-VascoResidence-CrystalMG_ring-2-2_f",
         "CH1-VascoResidence-CrystalMG_ring-2-3_f"},
        {"CH1-VascoResidence-CrystalMG_ring-3-1_f", "CH1-VascoResidence-CrystalMG_ring-3-2_f",
         "CH1-VascoResidence-CrystalMG_ring-3-3_f"},
    };
    if (source < 0 || source > 2 || ring < 0 || ring > 2) return "";
    return kNodes[source][ring];
}

void PlayCrystalBeamMiniGameToItsWin(ScriptedVelkorGame& game, bool stopInWinPause) {
    auto* scene = dynamic_cast<BeamGame*>(game.CurrentScene());
    ASSERT_NE(scene, nullptr) << "the crystal lock is on screen, played by its own class";
    auto* panel = dynamic_cast<Tide::InventoryPanel*>(scene->GetInventoryPanel());
    ASSERT_NE(panel, nullptr);
    {
        // The player lives in this block alone, so it is gone before the change of scene is waited
        // for, and a caller that stops in the win pause can put its own player on the game.
        ScriptedPlayer player(game.app(), *scene, [&](const std::string& name) -> Tide::BaseGameObj* {
            if (name == "apply") return scene->GetApplyObj();
            return findInKeyScene(*scene, *panel, name);
        });
        ASSERT_TRUE(player.WaitForEntry()) << player.LastError();
        ASSERT_TRUE(game.WaitForScreenFades());

        // The crystal into its socket: the sources come on.
        if (scene->GetGameState() == BeamGame::kLocked) {
            // Skipped when the game is already being played, so the function also works on a lock
            // that got its crystal earlier.
            ASSERT_NO_FATAL_FAILURE(HoldFromPanel(player, *panel, BeamGame::kCrystal));
            ASSERT_TRUE(player.Click("apply")) << player.LastError();
            EXPECT_FALSE(panel->HasItem(BeamGame::kCrystal));
            EXPECT_EQ(Tide::GetProfileInt(L"HINT_OBJ_128", 0), 1);
        }
        ASSERT_EQ(scene->GetGameState(), BeamGame::kPlaying);
        // Both conditions count: the apply object must be gone and the input level back at 0
        // before the first ring is clicked.
        ASSERT_TRUE(
            player.WaitUntil([&] { return scene->GetApplyObj() == nullptr && scene->GetGuiLevel() == 0; },
                             100, "the rings take clicks"))
            << player.LastError();

        // Every ring as often as the table says, from the start angles; each turn ends with input
        // back, the last with the vault opening.
        const Rings& rings = scene->GetRingsModel();
        // Adds up to 59 with the present table and is counted down by one per click, which is how
        // the loop below recognises the final turn.
        int left = 0;
        for (const auto& row : kCrystalBeamWinningClicks)
            for (int count : row)
                left += count;
        for (int s = 0; s < Rings::kSources; ++s)
            for (int r = 0; r < Rings::kRingsPerSource; ++r)
                for (int n = 0; n < kCrystalBeamWinningClicks[size_t(s)][size_t(r)]; ++n) {
                    // Names the ring and the click in any failure message, since the same
                    // assertions run 59 times.
                    SCOPED_TRACE("ring " + std::to_string(s) + "," + std::to_string(r) + " click " +
                                 std::to_string(n));
                    const float before = rings.GetAngle(s, r);
                    ASSERT_TRUE(player.Click(CrystalBeamRingNode(s, r))) << player.LastError();
                    // The angle is checked straight after the click, with no wait between, so the
                    // model must take the new angle at once. The sum is not wrapped to a full
                    // circle.
                    ASSERT_FLOAT_EQ(rings.GetAngle(s, r), before + Rings::kTurnDegrees);
                    const bool last = --left == 0;
                    // An ordinary turn ends when the input level is 0 again. The last one, the
                    // seventh click on ring (2, 2), takes the count from 1 to 0 and waits for the
                    // solved state instead.
                    ASSERT_TRUE(player.WaitUntil(
                        [&] {
                            return last ? scene->GetGameState() == BeamGame::kSolved
                                        : scene->GetGuiLevel() == 0;
                        },
                        150, "the turn ends"))
                        << player.LastError();
                }
        EXPECT_TRUE(rings.AllAligned());
        EXPECT_EQ(Tide::GetProfileInt(L"CH1-VascoResidence-CrystalMG_GAME_STATE", -1), 1);
        EXPECT_EQ(Tide::GetProfileInt(L"HINT_OBJ_129", 0), 1);
    }
    if (stopInWinPause) return;
    // The vault opens and the game goes back to the residence by itself.
    Tide::QuenScene* next = game.WaitForScene(scene, 800);
    ASSERT_NE(next, nullptr) << "the game never went back";
    EXPECT_EQ(game.app().GetSceneManager()->GetCurrentSceneId(), BeamGame::kParentId);
}

} // namespace testsupport
