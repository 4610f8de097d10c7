#pragma once
#include "tests/support/MiniGamePlayer.h"

#include <memory>
#include <string>

namespace Tide {
class BaseGameObj;
class CH1_Dam_MiniGame;
class InventoryPanel;
} // namespace Tide

namespace testsupport {

class ScriptedPlayer;
class ScriptedVelkorGame;

// The steps of the dam's control box played with real mouse events. The game's current scene must be
// the control box, just entered. Names the player clicks: "apply" (the click area of the locked box),
// "start" (the start button), "stock:<kind>" (the stock of piece kind 1 .. 4), "slot:<circuit>.<slot>"
// (a filled slot), "skull", "reset", and what findInKeyScene knows ("panel", "cell:<id>", "back", the
// scene's objects). Helpers assert (wrap them in ASSERT_NO_FATAL_FAILURE).
class DamGamePlayer : public MiniGamePlayer<Tide::CH1_Dam_MiniGame> {
public:
    explicit DamGamePlayer(ScriptedVelkorGame& game);

    // Takes `item` from the panel into the hand.
    void Hold(const std::wstring& item);
    // Holds `item` and clicks the locked box with it; the box takes it.
    void PutIn(const std::wstring& item);
    // Waits until the lid is open and the board takes the mouse.
    void WaitBoxOpen();
    // Drags a piece of `kind` from its stock to the slot's place and lets it go there, then waits
    // until the input is back.
    void DragPiece(int kind, int circuit, int slot);
    // Drags a piece of `kind` to a place of the board where no empty slot lies.
    void DropOutside(int kind);
    // Clicks a filled slot: its piece flies back to its stock.
    void TakeBack(int circuit, int slot);
    // Presses the start button and waits until its press is over.
    void PressStart();
    // Waits until the game has sent the player back to the dam.
    void WaitForTheDam();

private:
    Tide::BaseGameObj* Find(const std::string& name) override;
    void WaitInputBack(const std::string& what);
};

// The four pieces that close the box, as (kind, circuit, slot), found from the box's own rules.
struct DamMove {
    int kind, circuit, slot;
};
inline constexpr DamMove kDamSolution[] = {{4, 2, 3}, {3, 3, 2}, {3, 4, 2}, {3, 5, 2}};

// Plays the dam's control box to its win the way a player does: the game's current scene must be the
// box, just entered locked, and the inventory must hold the battery, the clamp and the control panel.
// Each goes into the box from the panel, the lid opens, the four solving pieces are dragged into
// their slots, the start button is pressed and the game sends the player back; returns once the dam
// is on screen.
void PlayDamMiniGameToItsWin(ScriptedVelkorGame& game);

} // namespace testsupport
