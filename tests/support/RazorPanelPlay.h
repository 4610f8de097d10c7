#pragma once
#include "tests/support/MiniGamePlayer.h"

#include "content/chapter2/CH2_RazorMG.h"
#include "tests/content/chapter2/TileBoxSolution.h"

#include <memory>
#include <string>

namespace Tide {
class BaseGameObj;
class InventoryPanel;
} // namespace Tide

namespace testsupport {

class ScriptedPlayer;
class ScriptedVelkorGame;

// The star panel's own click names: "apply" (the lock area while the panel is locked) and
// "button:<star>:up" / "button:<star>:down" (a button of star 1..5); null for any other name.
Tide::BaseGameObj* FindStarPanelPart(Tide::CH2_RazorMG& panel, const std::string& name);
// Every button takes the mouse and the panel's input is free.
bool StarPanelButtonsLive(const Tide::CH2_RazorMG& panel);

// Where kStarPanelSolution leaves the stars.
inline constexpr Tide::CH2_RazorMG::Positions kStarPanelSolved{1, 6, 5, 2, 7};

// Presses the buttons of kStarPanelSolution through `player`, each once the buttons are back; the
// panel must be played from the start board.
void PressStarPanelSolution(ScriptedPlayer& player, Tide::CH2_RazorMG& panel);

// The shore's star panel played with real mouse events. The game's current scene must be the panel,
// just entered. Names the player clicks: those of FindStarPanelPart and what findInKeyScene knows
// ("panel", "cell:<id>", "window", "back", the scene's objects). Helpers assert (wrap them in
// ASSERT_NO_FATAL_FAILURE).
class StarPanelPlayer : public MiniGamePlayer<Tide::CH2_RazorMG> {
public:
    explicit StarPanelPlayer(ScriptedVelkorGame& game);

    // Takes `item` from the panel and clicks the lock area with it; waits until the hand is empty.
    void Apply(const std::wstring& item);
    // The gloves on the lock area: waits until their animation has switched the electricity off.
    void PutOnGloves();
    // The horseshoe taken from the lock area with an empty hand: its item window is clicked away and
    // it lands in the inventory panel.
    void TakeHorseShoe();
    // The wire cutter on the lock area: waits until the wires are cut and the buttons come alive.
    void CutWires();
    // The solution pressed; waits until the panel counts as won.
    void Solve();
    // Leaves by the back catcher.
    void LeaveByBack();
    // Waits until the game has gone back to the shore.
    void WaitForTheShore();

private:
    Tide::BaseGameObj* Find(const std::string& name) override;
};

// The first visit of a player who holds the gloves: the gloves put on, the horseshoe taken, and back
// to the shore by the back catcher (the wires wait for the cutter). Returns once the shore is on
// screen.
void PlayStarPanelToTheHorseShoe(ScriptedVelkorGame& game);
// The panel, its horseshoe taken, played to its win with the wire cutter held: the wires cut, the
// solution pressed; the panel sends the player back. Returns once the shore is on screen.
void PlayStarPanelToItsWin(ScriptedVelkorGame& game);

} // namespace testsupport
