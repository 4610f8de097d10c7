/*
 * Plays the safe from whatever state it is in to a chosen stopping point, skipping the stages
 * already behind it. Both public functions run one routine and differ only in its two flags. Parts
 * to click, dial turns and chip exchanges come from the VascoSafePlay helpers, while the hand and
 * the item windows are followed through the inventory panel. The stages keep a fixed order: paper,
 * dial, chips, then lever and crown.
 */
#include "tests/support/VascoSafeGame.h"

#include "core/NamedValueStore.h"
#include "content/bonus/CE_VascoRoom_SafeMG.h"
#include "hud/InventoryPanel.h"
#include "hud/InventoryPanelCongratulationWindow.h"
#include "scenes/SceneManager.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/PanelStrip.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/VascoSafePlay.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

using Safe = Tide::CE_VascoRoom_SafeMG;

namespace {

// With `paperOnly`, returns as soon as the paper has left the hand for the lock.
void PlaySafe(ScriptedVelkorGame& game, bool toTheWinPause, bool paperOnly) {
    auto* safe = dynamic_cast<Safe*>(game.CurrentScene());
    ASSERT_NE(safe, nullptr) << "the safe is on screen, played by its own class";
    auto* panel = dynamic_cast<Tide::InventoryPanel*>(safe->GetInventoryPanel());
    ASSERT_NE(panel, nullptr);
    // The safe's own names are tried first; any other name, such as `window`, falls through to the
    // general key scene lookup.
    ScriptedPlayer player(game.app(), *safe, [&](const std::string& name) -> Tide::BaseGameObj* {
        if (Tide::BaseGameObj* part = FindSafePart(*safe, name)) return part;
        return findInKeyScene(*safe, *panel, name);
    });
    ASSERT_TRUE(player.WaitForEntry()) << player.LastError();
    ASSERT_TRUE(game.WaitForScreenFades());
    // A fatal assertion inside a lambda returns from the lambda alone, so each call is wrapped in
    // ASSERT_NO_FATAL_FAILURE to stop the whole routine.
    auto inputFree = [&](const char* what) {
        ASSERT_TRUE(player.WaitUntil([&] { return safe->GetGuiLevel() == 0; }, 500, what))
            << player.LastError();
    };
    // Waits on both sides of the click: the window must be ready to take it, and the item must
    // have landed in an idle panel before the next step clicks again.
    auto takeFromWindow = [&](const std::wstring& item) {
        ASSERT_TRUE(
            player.WaitUntil([&] { return panel->GetWindow() != nullptr && panel->GetWindow()->IsReady(); },
                             300, "the item window shows"))
            << player.LastError();
        ASSERT_TRUE(player.Click("window")) << player.LastError();
        ASSERT_TRUE(
            player.WaitUntil([&] { return panel->HasItem(item) && panel->IsIdle(); }, 300, "the item lands"))
            << player.LastError();
    };

    // Read once, after the entry and the fades: a safe already won skips the paper, the dial and
    // the chips.
    const bool won = safe->GetGameState() == Safe::kHandedBack;
    if (!won && safe->GetGameState() == Safe::kLocked) {
        ASSERT_NO_FATAL_FAILURE(ShowInPanel(game.app(), *safe, player, *panel, {Safe::kPaperItem}));
        ASSERT_NO_FATAL_FAILURE(HoldFromPanel(player, *panel, Safe::kPaperItem));
        ASSERT_TRUE(player.Click("apply")) << player.LastError();
        ASSERT_TRUE(player.WaitUntil([&] { return panel->GetHandItem() == L"NOTHING" && panel->IsIdle(); },
                                     300, "the paper is laid on"))
            << player.LastError();
        if (paperOnly) return;
    }
    // With `paperOnly` this point is reached only if the safe was not locked at the start, so
    // there was no paper to lay and the test fails.
    ASSERT_FALSE(paperOnly) << "the paper is still to be laid on";
    ASSERT_TRUE(won || safe->GetGameState() == Safe::kPlaying);
    if (!won && !Tide::GetProfileBool(Safe::kOpenSafeKey, false)) {
        for (const DialTurn& turn : SafeCodeTurns())
            ASSERT_TRUE(TurnDial(player, *safe, turn)) << player.LastError();
        ASSERT_NO_FATAL_FAILURE(inputFree("the painting slides away"));
    }
    // The list is computed once, before the first click, so each pair relies on the earlier
    // exchanges having taken effect. A safe already won gets an empty list.
    for (const auto& [a, b] : won ? std::vector<std::pair<int, int>>{} : SafeChipSwaps(safe->GetCells())) {
        ASSERT_TRUE(player.Click("chip:" + std::to_string(a))) << player.LastError();
        ASSERT_TRUE(player.Click("chip:" + std::to_string(b))) << player.LastError();
    }
    // The state must change with the last exchange itself, without a wait; only the door's opening
    // is waited for afterwards.
    ASSERT_EQ(safe->GetGameState(), Safe::kHandedBack) << "the chips are home";
    ASSERT_NO_FATAL_FAILURE(inputFree("the door opens"));
    if (toTheWinPause) return;
    ASSERT_TRUE(player.Click("lever")) << player.LastError();
    ASSERT_NO_FATAL_FAILURE(takeFromWindow(Safe::kLeverItem));
    ASSERT_TRUE(player.Click("crown")) << player.LastError();
    ASSERT_NO_FATAL_FAILURE(takeFromWindow(Safe::kCrownItem));
    const Tide::QuenScene* from = safe;
    ASSERT_NE(game.WaitForScene(from, 3000), nullptr) << "the kraken's cut-scene leads on";
    ASSERT_EQ(game.app().GetSceneManager()->GetCurrentSceneId(), Safe::kNextSceneId);
}

} // namespace

void PlayVascoSafeToItsEnd(ScriptedVelkorGame& game, bool toTheWinPause) {
    PlaySafe(game, toTheWinPause, false);
}

void LayThePaperOnTheSafe(ScriptedVelkorGame& game) {
    // The `paperOnly` path returns or fails before `toTheWinPause` is read, so the first flag has
    // no effect here.
    PlaySafe(game, true, true);
}

} // namespace testsupport
