/*
 * Plays the harpoon gun mini-game in a running game by clicking its parts by name, from the locked
 * or oiled state to its win. PlayHarpoonToItsWin builds a player whose name lookup goes through
 * FindHarpoonPart, oils the gun if it is locked, then calls ShootHarpoonTarget for targets 1, 2
 * and 3. Each lever click comes after WaitForHarpoon, because the gun has to settle between
 * clicks. Failures are gtest fatal assertions, which leave just the function they are in, so
 * callers wrap these helpers in ASSERT_NO_FATAL_FAILURE to stop as well.
 */
#include "tests/support/HarpoonPlay.h"

#include "content/chapter3/CH3_WharfMG_HarpoonApplyObj.h"
#include "content/chapter3/CH3_WharfMG_HarpoonButton.h"
#include "content/chapter3/CH3_WharfMG_HarpoonDart.h"
#include "content/chapter3/CH3_WharfMG_HarpoonHarpoon.h"
#include "hud/InventoryPanel.h"
#include "scenes/SceneManager.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/PanelStrip.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

namespace testsupport {

using Tide::CH3_WharfMG_Harpoon;

Tide::BaseGameObj* FindHarpoonPart(CH3_WharfMG_Harpoon& gun, const std::string& name) {
    if (name == "apply") return static_cast<Tide::BaseGameObj*>(gun.GetApplyObj());
    // The size check allows exactly one character after the six of "lever:", so "lever:2" gives 2
    // and "lever:12" is no lever.
    if (name.rfind("lever:", 0) == 0 && name.size() == 7) return gun.FindLever(name[6] - '0');
    return nullptr;
}

bool WaitForHarpoon(ScriptedPlayer& player, CH3_WharfMG_Harpoon& gun) {
    return player.WaitUntil(
        [&] {
            if (gun.GetGuiLevel() != 0 || !gun.GetEvents().empty()) return false;
            if (gun.GetDart() != nullptr && gun.GetDart()->IsPathRunning()) return false;
            // The rotation is cut to a whole number before it is compared, so a gun at 20.4 counts
            // as having reached 20. A missing gun object does not hold up the wait.
            return gun.GetGun() == nullptr ||
                   int(gun.GetGun()->GetRotation()) == gun.GetGun()->GetTargetAngle();
        },
        900, "the gun is ready");
}

const std::vector<int>& HarpoonAim(int target) {
    static const std::vector<int> kAims[3] = {{3}, {1, 2}, {1, 2, 3}};
    // Targets outside 1 to 3 fall back to the levers of target 1, which keeps the index inside the
    // table.
    return kAims[target >= 1 && target <= 3 ? target - 1 : 0];
}

void ShootHarpoonTarget(ScriptedPlayer& player, CH3_WharfMG_Harpoon& gun, int target) {
    for (int lever : HarpoonAim(target)) {
        ASSERT_TRUE(WaitForHarpoon(player, gun)) << player.LastError();
        ASSERT_TRUE(player.Click("lever:" + std::to_string(lever))) << player.LastError();
    }
    ASSERT_TRUE(WaitForHarpoon(player, gun)) << player.LastError();
    // The lever steps must add up to the target's angle before the shot: 15 + 5 = 20 for target 2,
    // 15 + 5 + 10 = 30 for target 3.
    ASSERT_EQ(gun.GetGun()->GetTargetAngle(), 10 * target);
    ASSERT_TRUE(player.Click("lever:0")) << player.LastError();
    // The raised level has to be seen first. The gun was idle just before the click, so the next
    // wait could otherwise end before the shot had begun.
    ASSERT_TRUE(player.WaitUntil([&] { return gun.GetGuiLevel() == 1; }, 10, "the dart flies"))
        << player.LastError();
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            // The solved state ends the wait too, so the winning shot need not free the input
            // again.
            return gun.GetGameState() == CH3_WharfMG_Harpoon::kSolved ||
                   (gun.GetGuiLevel() == 0 && gun.GetEvents().empty());
        },
        1200, "the shot is over"))
        << player.LastError();
}

void PlayHarpoonToItsWin(ScriptedVelkorGame& game, HarpoonStop stop) {
    auto* gun = dynamic_cast<CH3_WharfMG_Harpoon*>(game.CurrentScene());
    ASSERT_NE(gun, nullptr) << "the harpoon gun is on screen, played by its own class";
    auto* panel = dynamic_cast<Tide::InventoryPanel*>(gun->GetInventoryPanel());
    ASSERT_NE(panel, nullptr);
    // The gun's own names are tried first, and whatever FindHarpoonPart does not know is looked up
    // in the scene and its panel.
    ScriptedPlayer player(game.app(), *gun, [&](const std::string& name) -> Tide::BaseGameObj* {
        if (Tide::BaseGameObj* part = FindHarpoonPart(*gun, name)) return part;
        return findInKeyScene(*gun, *panel, name);
    });
    ASSERT_TRUE(player.WaitForEntry()) << player.LastError();
    ASSERT_TRUE(game.WaitForScreenFades());
    if (gun->GetGameState() == CH3_WharfMG_Harpoon::kLocked) {
        ASSERT_NO_FATAL_FAILURE(HoldFromPanel(player, *panel, CH3_WharfMG_Harpoon::kOil));
        ASSERT_TRUE(player.Click("apply")) << player.LastError();
        ASSERT_EQ(gun->GetGameState(), CH3_WharfMG_Harpoon::kPlaying);
        // This stop is reached just when the gun was locked on entry; a gun already oiled is
        // played on to the win.
        if (stop == HarpoonStop::kAfterOil) return;
    }
    ASSERT_EQ(gun->GetGameState(), CH3_WharfMG_Harpoon::kPlaying);
    for (int target = 1; target <= 3; ++target)
        ASSERT_NO_FATAL_FAILURE(ShootHarpoonTarget(player, *gun, target));
    ASSERT_TRUE(player.WaitUntil([&] { return gun->GetGameState() == CH3_WharfMG_Harpoon::kSolved; }, 1200,
                                 "the girder is laid"))
        << player.LastError();
    if (stop == HarpoonStop::kInWinPause) {
        ASSERT_EQ(game.CurrentScene(), gun) << "the win pauses at the gun";
        return;
    }
    const Tide::QuenScene* from = gun;
    ASSERT_NE(game.WaitForScene(from, 900), nullptr) << "the gun leads back";
    ASSERT_EQ(game.app().GetSceneManager()->GetCurrentSceneId(), CH3_WharfMG_Harpoon::kBackSceneId);
}

} // namespace testsupport
