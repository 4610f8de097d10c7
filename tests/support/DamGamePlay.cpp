/*
 * Plays the dam's control box with real clicks and drags and asserts each stage of it. Click
 * targets go by name and are looked up in the scene when asked for, so a piece that has moved is
 * found where it now is. The order is fixed: the parts go into the locked box, the lid opens,
 * pieces are dragged, the start button is pressed and the game leaves by itself. Steps that touch
 * the board end by waiting for the input to return. The last wait gives up the player, the scene
 * and the panel, so no other step can follow it on the same object.
 */
#include "tests/support/DamGamePlay.h"

#include "core/NamedValueStore.h"
#include "content/chapter1/CH1_Dam_MiniGame.h"
#include "content/chapter1/CH1_Dam_MiniGameApplyObj.h"
#include "content/chapter1/CH1_Dam_MiniGameGamePartDragger.h"
#include "content/chapter1/CH1_Dam_MiniGameWayPoint.h"
#include "hud/InventoryPanel.h"
#include "hud/InventoryPanelCongratulationWindow.h"
#include "hud/InventoryPanelItemInInventory.h"
#include "scenes/HintButtonBase.h"
#include "scenes/MgToolButtonExt.h"
#include "scenes/MiniGameSceneBaseButton.h"
#include "scenes/SceneManager.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/PanelStrip.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

namespace testsupport {

using Tide::CH1_Dam_MiniGame;

DamGamePlayer::DamGamePlayer(ScriptedVelkorGame& game) : MiniGamePlayer(game, "the dam's control box") {}

// Resolves a click name to the object that stands for it at this moment; null means there is no
// such object now. The fixed names are tried first, then the two prefixes, and the rest goes to
// the key scene lookup.
Tide::BaseGameObj* DamGamePlayer::Find(const std::string& name) {
    if (name == "apply") return m_scene->GetApplyObj();
    if (name == "start") return m_scene->GetStartButton();
    if (name == "reset") return m_scene->GetResetButton();
    if (name == "skull")
        return m_scene->GetPuzzleHintButton() != nullptr ? m_scene->GetPuzzleHintButton()->GetButtonObject()
                                                         : nullptr;
    // The number starts after the six characters of the prefix: "stock:4" gives kind 4. std::stoi
    // throws if no number follows.
    if (name.rfind("stock:", 0) == 0) return m_scene->StockOfKind(std::stoi(name.substr(6)));
    if (name.rfind("slot:", 0) == 0) {
        // For "slot:2.3" the dot is at index 6, so the circuit is the one character from index 5,
        // 2, and the slot is what follows the dot, 3. Both count from zero.
        const size_t dot = name.find('.');
        const size_t c = size_t(std::stoi(name.substr(5, dot - 5)));
        const size_t s = size_t(std::stoi(name.substr(dot + 1)));
        auto& circuits = m_scene->GetCircuits();
        // A negative number turns into a huge size_t above, so these two comparisons reject it as
        // well.
        if (c >= circuits.size() || s >= circuits[c].slots.size()) return nullptr;
        return circuits[c].slots[s];
    }
    return findInKeyScene(*m_scene, *m_panel, name);
}

void DamGamePlayer::WaitInputBack(const std::string& what) {
    ASSERT_TRUE(m_player->WaitUntil(
        [&] {
            // All three must hold in the same tick: a GUI level of zero is not enough while a
            // delayed level or a queued event is still pending.
            return m_scene->GetGuiLevel() == 0 && !m_scene->HasDelayedGuiLevel() &&
                   m_scene->GetEvents().empty();
        },
        200, what))
        << m_player->LastError();
}

void DamGamePlayer::Hold(const std::wstring& item) {
    ASSERT_NO_FATAL_FAILURE(HoldFromPanel(*m_player, *m_panel, item));
}

void DamGamePlayer::PutIn(const std::wstring& item) {
    // A fatal assertion returns only from the function it is in, so the wrapper is what stops this
    // step when Hold fails.
    ASSERT_NO_FATAL_FAILURE(Hold(item));
    ASSERT_TRUE(m_player->Click("apply")) << m_player->LastError();
    // An empty hand reads as the item "NOTHING". The panel must be idle too, because the next part
    // is taken from it straight after this step.
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->GetHandItem() == L"NOTHING" && m_panel->IsIdle(); },
                                    300, "the hand is empty"))
        << m_player->LastError();
    EXPECT_FALSE(m_panel->HasItem(item)) << "the box keeps what goes into it";
}

void DamGamePlayer::WaitBoxOpen() {
    ASSERT_TRUE(m_player->WaitUntil(
        [&] {
            // The start button is the sign that the board is ready: it may not exist yet, so it is
            // tested for null before it is asked whether it takes the mouse.
            return m_scene->GetStartButton() != nullptr && m_scene->GetStartButton()->IsMouseEnabled() &&
                   m_scene->GetEvents().empty();
        },
        400, "the lid opens"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(30)) << "the stocks fade in";
}

void DamGamePlayer::DragPiece(int kind, int circuit, int slot) {
    // Circuit and slot index the scene's lists directly and must be in range. The solution's first
    // move {4, 2, 3} drags from "stock:4" to the place given by specs[3] of circuit 2.
    const CH1_Dam_MiniGame::SlotSpec& spec = m_scene->GetCircuits()[size_t(circuit)].specs[size_t(slot)];
    int fromX = 0, fromY = 0, toX = 0, toY = 0;
    ASSERT_TRUE(m_player->FindPoint("stock:" + std::to_string(kind), fromX, fromY)) << m_player->LastError();
    // Slot places are in scene coordinates while the drag works in window coordinates, so the
    // target is converted first.
    ASSERT_TRUE(m_player->SceneToWindow(spec.x, spec.y, false, toX, toY));
    m_player->DragWindow(fromX, fromY, toX, toY, 8, 0);
    ASSERT_NO_FATAL_FAILURE(WaitInputBack("the piece is checked"));
    ASSERT_TRUE(m_player->WaitTicks(10));
}

void DamGamePlayer::DropOutside(int kind) {
    int fromX = 0, fromY = 0, toX = 0, toY = 0;
    ASSERT_TRUE(m_player->FindPoint("stock:" + std::to_string(kind), fromX, fromY)) << m_player->LastError();
    // The middle of the box between the circuits: no slot lies there.
    ASSERT_TRUE(m_player->SceneToWindow(860.0f, 120.0f, false, toX, toY));
    // Checked before the drag, so that a changed board layout fails here and not later as a piece
    // that was unexpectedly placed.
    ASSERT_EQ(m_scene->EmptySlotAt(860.0f, 120.0f), nullptr);
    m_player->DragWindow(fromX, fromY, toX, toY, 8, 0);
    ASSERT_NO_FATAL_FAILURE(WaitInputBack("the piece flies back"));
    ASSERT_TRUE(m_player->WaitTicks(30));
}

void DamGamePlayer::TakeBack(int circuit, int slot) {
    ASSERT_TRUE(m_player->Click("slot:" + std::to_string(circuit) + "." + std::to_string(slot)))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitInputBack("the piece is back in its stock"));
    ASSERT_TRUE(m_player->WaitTicks(10));
}

void DamGamePlayer::PressStart() {
    ASSERT_TRUE(m_player->Click("start")) << m_player->LastError();
    // The button is fetched once and the same object is polled until its press is over.
    Tide::MgToolButtonExt* button = m_scene->GetStartButton();
    ASSERT_TRUE(m_player->WaitUntil([&] { return !button->IsBusy(); }, 100, "the button is up again"))
        << m_player->LastError();
    // The game hears the press once it is over.
    ASSERT_TRUE(m_player->WaitTicks(60));
}

void DamGamePlayer::WaitForTheDam() {
    // The address of the scene being left is kept for WaitForScene. The members that point to it
    // or play on it are cleared before the wait, as the scene is on its way out.
    const Tide::QuenScene* box = m_scene;
    m_player.reset();
    m_scene = nullptr;
    m_panel = nullptr;
    Tide::QuenScene* next = m_game.WaitForScene(box, 600);
    ASSERT_NE(next, nullptr) << "the box sends the player back";
    ASSERT_EQ(m_game.app().GetSceneManager()->GetCurrentSceneId(), CH1_Dam_MiniGame::kBackSceneId);
}

void PlayDamMiniGameToItsWin(ScriptedVelkorGame& game) {
    DamGamePlayer box(game);
    ASSERT_NO_FATAL_FAILURE(box.Attach());
    ASSERT_EQ(box.Scene().GetGameState(), CH1_Dam_MiniGame::kLocked);
    // A part that is not in the inventory is passed over here; the state check after the loop then
    // fails unless the box already had it.
    for (const wchar_t* item :
         {CH1_Dam_MiniGame::kBattery, CH1_Dam_MiniGame::kClamp, CH1_Dam_MiniGame::kPowerUnit})
        if (box.Panel().HasItem(item)) {
            ASSERT_NO_FATAL_FAILURE(box.PutIn(item));
        }
    ASSERT_EQ(box.Scene().GetGameState(), CH1_Dam_MiniGame::kPlaying) << "the three parts are in";
    ASSERT_NO_FATAL_FAILURE(box.WaitBoxOpen());
    for (const DamMove& move : kDamSolution)
        ASSERT_NO_FATAL_FAILURE(box.DragPiece(move.kind, move.circuit, move.slot));
    // Each drag has waited for its piece to be checked, so the circuits can be judged at once.
    ASSERT_TRUE(box.Scene().AllComplete()) << "every circuit is closed";
    // Closing the circuits does not finish the game: it is won but waits for the start button, and
    // this flag records that.
    ASSERT_TRUE(Tide::GetProfileBool(L"CH1-DamMG_IS_GAME_WIN_WAIT_BUTTON_CLICK", false));
    ASSERT_NO_FATAL_FAILURE(box.PressStart());
    ASSERT_NO_FATAL_FAILURE(box.WaitForTheDam());
    // The box's scene pointer is null by now, so the final state is read from the profile.
    EXPECT_EQ(Tide::GetProfileInt(L"CH1-DamMG_GAME_STATE", -1), CH1_Dam_MiniGame::kSolved);
}

} // namespace testsupport
