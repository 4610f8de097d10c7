/*
 * Opens the fish gate with clicks: the items are applied to unlock it, then the moves of
 * FishGateSolution are played and the way back is awaited. A move selects a fish and clicks a
 * feeder, and WaitForFishGate holds each move back until the previous one has played out.
 * FindFishGatePart turns click names into objects and is tried before findInKeyScene.
 */
#include "tests/support/FishGatePlay.h"

#include "content/chapter3/CH3_AquapolisEntranceMGApplyObj.h"
#include "content/chapter3/CH3_AquapolisEntranceMGButton.h"
#include "content/chapter3/CH3_AquapolisEntranceMGFish.h"
#include "hud/InventoryPanel.h"
#include "scenes/SceneManager.h"
#include "tests/support/FishGateSolution.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/PanelStrip.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

namespace testsupport {

using Tide::CH3_AquapolisEntranceMG;

Tide::BaseGameObj* FindFishGatePart(CH3_AquapolisEntranceMG& gate, const std::string& name) {
    if (name == "apply") return static_cast<Tide::BaseGameObj*>(gate.GetApplyObj());
    if (name == "feeder:up" || name == "feeder:down") {
        CH3_AquapolisEntranceMG::Button* feeder = gate.GetFeeder(
            name == "feeder:up" ? CH3_AquapolisEntranceMG::kUp : CH3_AquapolisEntranceMG::kDown);
        return feeder != nullptr ? feeder->GetHitArea() : nullptr;
    }
    // Column and row are single digits at fixed places: "fish:2:3" has '2' at index 5 and '3' at
    // index 7, giving column 2 and row 3. Shorter names are turned down before those places are
    // read.
    if (name.rfind("fish:", 0) == 0 && name.size() >= 8) {
        const int column = name[5] - '0';
        const int row = name[7] - '0';
        return gate.FishAt(column, row);
    }
    return nullptr;
}

bool WaitForFishGate(ScriptedPlayer& player, CH3_AquapolisEntranceMG& gate) {
    return player.WaitUntil(
        [&] {
            // The gate is still only when the interface is free, no events are queued and no fish
            // is on a path. On a timeout the result is false and the caller reports the player's
            // error.
            if (gate.GetGuiLevel() != 0 || !gate.GetEvents().empty()) return false;
            for (CH3_AquapolisEntranceMG::Fish* fish : gate.GetFishes())
                if (fish->IsPathRunning()) return false;
            return true;
        },
        300, "the gate is still");
}

void PlayFishGateSolution(ScriptedPlayer& player, CH3_AquapolisEntranceMG& gate) {
    const auto& play = FishGateSolution();
    for (size_t i = 0; i < play.size(); ++i) {
        SCOPED_TRACE("move " + std::to_string(i));
        const FishGateMove& move = play[i];
        // Every move needs a gate still in play, so a solution that wins before its last move
        // fails here.
        ASSERT_EQ(gate.GetGameState(), CH3_AquapolisEntranceMG::kPlaying);
        ASSERT_TRUE(WaitForFishGate(player, gate)) << player.LastError();
        // Looked up after the wait, because the move names a cell and the fish in it may have
        // changed with the previous move.
        CH3_AquapolisEntranceMG::Fish* fish = gate.FishAt(move.column, move.row);
        ASSERT_NE(fish, nullptr);
        // A fish still selected from an earlier move is not clicked again; the feeder needs only
        // that it is selected.
        if (!fish->IsSelected()) {
            ASSERT_TRUE(player.Click("fish:" + std::to_string(move.column) + ":" + std::to_string(move.row)))
                << player.LastError();
            ASSERT_TRUE(fish->IsSelected());
        }
        // There is no wait after the feeder: the next round waits at its start, and after the last
        // move the caller waits for the solved state.
        ASSERT_TRUE(
            player.Click(move.direction == CH3_AquapolisEntranceMG::kUp ? "feeder:up" : "feeder:down"))
            << player.LastError();
    }
}

void PlayFishGateToItsWin(ScriptedVelkorGame& game) {
    auto* gate = dynamic_cast<CH3_AquapolisEntranceMG*>(game.CurrentScene());
    ASSERT_NE(gate, nullptr) << "the fish gate is on screen, played by its own class";
    auto* panel = dynamic_cast<Tide::InventoryPanel*>(gate->GetInventoryPanel());
    ASSERT_NE(panel, nullptr);
    // The lookup captures the local pointers by reference, so the player must not outlive this
    // function.
    ScriptedPlayer player(game.app(), *gate, [&](const std::string& name) -> Tide::BaseGameObj* {
        if (Tide::BaseGameObj* part = FindFishGatePart(*gate, name)) return part;
        return findInKeyScene(*gate, *panel, name);
    });
    ASSERT_TRUE(player.WaitForEntry()) << player.LastError();
    ASSERT_TRUE(game.WaitForScreenFades());
    ASSERT_EQ(gate->GetGameState(), CH3_AquapolisEntranceMG::kLocked);
    // An assertion that fails in this lambda returns from the lambda alone, so its calls are
    // wrapped as well. Waiting for an idle panel lets the next item be taken from it.
    auto apply = [&](const std::wstring& item) {
        ASSERT_NO_FATAL_FAILURE(HoldFromPanel(player, *panel, item));
        ASSERT_TRUE(player.Click("apply")) << player.LastError();
        ASSERT_TRUE(player.WaitUntil([&] { return panel->GetHandItem() == L"NOTHING" && panel->IsIdle(); },
                                     300, "the hand is empty"))
            << player.LastError();
    };
    // The glass ball may have been used on an earlier visit while the gate stayed locked; then
    // only the sea grass is applied.
    if (!CH3_AquapolisEntranceMG::IsGlassBallUsed()) {
        ASSERT_NO_FATAL_FAILURE(apply(CH3_AquapolisEntranceMG::kGlassBall));
    }
    ASSERT_NO_FATAL_FAILURE(apply(CH3_AquapolisEntranceMG::kSeaGrass));
    // The sea grass is the last item needed, so the gate must be in play once it has been applied.
    ASSERT_EQ(gate->GetGameState(), CH3_AquapolisEntranceMG::kPlaying);
    ASSERT_NO_FATAL_FAILURE(PlayFishGateSolution(player, *gate));
    ASSERT_TRUE(player.WaitUntil([&] { return gate->GetGameState() == CH3_AquapolisEntranceMG::kSolved; },
                                 300, "the gate opens"))
        << player.LastError();
    // From here on the gate's address serves only to recognise that another scene has taken its
    // place.
    const Tide::QuenScene* from = gate;
    ASSERT_NE(game.WaitForScene(from, 900), nullptr) << "the gate leads back";
    ASSERT_EQ(game.app().GetSceneManager()->GetCurrentSceneId(), CH3_AquapolisEntranceMG::kBackSceneId);
}

} // namespace testsupport
