/*
 * Plays the star panel with real clicks, in two visits: one puts on the gloves and takes the
 * horseshoe, the other cuts the wires and presses the solution. The two functions at the end set
 * the order of the StarPanelPlayer steps, and each step returns only when the scene or the
 * inventory panel shows that it has finished, so the next can click at once. Both visits end in
 * WaitForTheShore, which drops the player and the scene pointers before the scene changes.
 */
#include "tests/support/RazorPanelPlay.h"

#include "content/chapter2/CH2_RazorMGApplyObj.h"
#include "content/chapter2/CH2_RazorMGButtonObj.h"
#include "hud/InventoryPanel.h"
#include "hud/InventoryPanelCongratulationWindow.h"
#include "scenes/SceneManager.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/PanelStrip.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

namespace testsupport {

using Tide::CH2_RazorMG;

Tide::BaseGameObj* FindStarPanelPart(CH2_RazorMG& panel, const std::string& name) {
    if (name == "apply") return panel.GetApplyObj();
    // In "button:3:down" the star's digit is at index 7 and the direction starts at 9, so a usable
    // name has at least ten characters. Only one-digit stars can be named.
    if (name.rfind("button:", 0) != 0 || name.size() < 10) return nullptr;
    const int star = name[7] - '0';
    // Any direction other than "down" is taken as up.
    const bool down = name.substr(9) == "down";
    for (CH2_RazorMG::ButtonObj* b : panel.GetButtons())
        if (b->GetNumber() == star && b->IsDown() == down) return b;
    return nullptr;
}

// Both conditions matter: every button must take the mouse and the scene's GUI level must be zero.
// With no buttons at all, the level alone decides.
bool StarPanelButtonsLive(const CH2_RazorMG& panel) {
    for (CH2_RazorMG::ButtonObj* b : panel.GetButtons())
        if (!b->IsMouseEnabled()) return false;
    return panel.GetGuiLevel() == 0;
}

void PressStarPanelSolution(ScriptedPlayer& player, CH2_RazorMG& panel) {
    for (const StarPress& press : kStarPanelSolution) {
        // Checked before each press, so a panel that is won too early fails here instead of being
        // clicked further.
        ASSERT_EQ(panel.GetGameState(), CH2_RazorMG::kPlaying);
        // The buttons are not ready right after a press; without this wait the next click could
        // come while they are still disabled.
        ASSERT_TRUE(
            player.WaitUntil([&] { return StarPanelButtonsLive(panel); }, 120, "the buttons are back"))
            << player.LastError();
        const std::string button = "button:" + std::to_string(press.star) + (press.down ? ":down" : ":up");
        ASSERT_TRUE(player.Click(button)) << player.LastError();
    }
}

// ---- The player ----

StarPanelPlayer::StarPanelPlayer(ScriptedVelkorGame& game) : MiniGamePlayer(game, "the star panel") {}

Tide::BaseGameObj* StarPanelPlayer::Find(const std::string& name) {
    // The panel's own names come first; others, such as "window" and "back", fall through to the
    // general lookup.
    if (Tide::BaseGameObj* part = FindStarPanelPart(*m_scene, name)) return part;
    return findInKeyScene(*m_scene, *m_panel, name);
}

void StarPanelPlayer::Apply(const std::wstring& item) {
    ASSERT_NO_FATAL_FAILURE(HoldFromPanel(*m_player, *m_panel, item));
    ASSERT_TRUE(m_player->Click("apply")) << m_player->LastError();
    // The item counts as used when the hand holds NOTHING and the panel has come to rest. What the
    // scene then plays is not covered, so callers wait for that themselves.
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->GetHandItem() == L"NOTHING" && m_panel->IsIdle(); },
                                    300, "the hand is empty"))
        << m_player->LastError();
}

void StarPanelPlayer::PutOnGloves() {
    ASSERT_NO_FATAL_FAILURE(Apply(CH2_RazorMG::kGlove));
    // Apply returns when the hand is empty, which says nothing about the animation, so its end and
    // the freed input are awaited here.
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return m_scene->GetGuiLevel() == 0 && CH2_RazorMG::IsVaoConverterEnd(); },
                            600, "the gloves animation ends"))
        << m_player->LastError();
}

void StarPanelPlayer::TakeHorseShoe() {
    ASSERT_TRUE(m_player->Click("apply")) << m_player->LastError();
    // The window must exist before it is asked whether it is ready; a click sent earlier would not
    // be taken.
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return m_panel->GetWindow() != nullptr && m_panel->GetWindow()->IsReady(); }, 100,
        "the item window shows the horseshoe and takes clicks"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->Click("window")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil(
        [&] {
            // The item being in the panel is not enough: the window must be gone, the panel at
            // rest and the scene's input free before the next step can click.
            return m_panel->GetWindow() == nullptr && m_panel->IsIdle() &&
                   m_panel->HasItem(CH2_RazorMG::kHorseShoeItem) && m_scene->GetGuiLevel() == 0;
        },
        300, "the horseshoe lands in the panel"))
        << m_player->LastError();
}

void StarPanelPlayer::CutWires() {
    ASSERT_NO_FATAL_FAILURE(Apply(CH2_RazorMG::kWireCutter));
    // The buttons coming alive is the sign that the wires are cut, and it is also what the first
    // press of the solution needs.
    ASSERT_TRUE(m_player->WaitUntil([&] { return StarPanelButtonsLive(*m_scene); }, 600, "the wires are cut"))
        << m_player->LastError();
}

void StarPanelPlayer::Solve() {
    ASSERT_NO_FATAL_FAILURE(PressStarPanelSolution(*m_player, *m_scene));
    // PressStarPanelSolution returns right after its last click, so the win still has to be waited
    // for.
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetGameState() == CH2_RazorMG::kSolved; }, 300,
                                    "the panel is won"))
        << m_player->LastError();
}

void StarPanelPlayer::LeaveByBack() {
    // The inventory panel, opened under the pointer, lies over the back catcher until it closes.
    int x = 0, y = 0;
    // The point is given in scene coordinates and turned into window coordinates for the mouse;
    // moving there takes the pointer off the inventory panel so that it can close.
    ASSERT_TRUE(m_player->SceneToWindow(640.0f, 300.0f, false, x, y));
    m_player->MoveToWindow(x, y);
    ASSERT_TRUE(m_player->WaitUntil([&] { return !m_panel->IsOpen() && m_panel->IsIdle(); }, 300,
                                    "the inventory panel closes"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->Click("back")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitForTheShore());
}

void StarPanelPlayer::WaitForTheShore() {
    // The old scene's address is kept before the members are cleared, because the wait needs it to
    // tell when another scene has taken over. The other steps read through these members, so none
    // may follow on this object.
    const Tide::QuenScene* panel = m_scene;
    m_player.reset();
    m_scene = nullptr;
    m_panel = nullptr;
    ASSERT_NE(m_game.WaitForScene(panel, 900), nullptr) << "the panel leads back";
    ASSERT_EQ(m_game.app().GetSceneManager()->GetCurrentSceneId(), CH2_RazorMG::kBackSceneId);
}

// Expects a panel that is still locked, and leaves it locked with the horseshoe in the inventory,
// ready for a later visit to win it.
void PlayStarPanelToTheHorseShoe(ScriptedVelkorGame& game) {
    StarPanelPlayer panel(game);
    ASSERT_NO_FATAL_FAILURE(panel.Attach());
    ASSERT_EQ(panel.Scene().GetGameState(), CH2_RazorMG::kLocked);
    ASSERT_NO_FATAL_FAILURE(panel.PutOnGloves());
    ASSERT_NO_FATAL_FAILURE(panel.TakeHorseShoe());
    EXPECT_EQ(panel.Scene().GetGameState(), CH2_RazorMG::kLocked) << "the horseshoe wins nothing";
    ASSERT_NO_FATAL_FAILURE(panel.LeaveByBack());
}

void PlayStarPanelToItsWin(ScriptedVelkorGame& game) {
    StarPanelPlayer panel(game);
    ASSERT_NO_FATAL_FAILURE(panel.Attach());
    ASSERT_EQ(panel.Scene().GetGameState(), CH2_RazorMG::kLocked);
    // The horseshoe must come from an earlier visit, such as PlayStarPanelToTheHorseShoe; this
    // function neither takes it nor applies the gloves.
    ASSERT_TRUE(CH2_RazorMG::IsHorseShoeTaken()) << "the wires wait for the horseshoe";
    ASSERT_NO_FATAL_FAILURE(panel.CutWires());
    ASSERT_NO_FATAL_FAILURE(panel.Solve());
    // No click on "back" here: the win itself leads out of the panel.
    ASSERT_NO_FATAL_FAILURE(panel.WaitForTheShore());
}

} // namespace testsupport
