#pragma once
#include "content/chapter3/CH3_AquapolisEntranceMG.h"

#include <string>

namespace Tide {
class BaseGameObj;
} // namespace Tide

namespace testsupport {

class ScriptedPlayer;
class ScriptedVelkorGame;

// The fish gate's own click names: "apply" (the lock area while the gate is locked), "fish:<column>:
// <row>" (the fish standing there) and "feeder:up" / "feeder:down" (a feeder's hit area); null for
// any other name.
Tide::BaseGameObj* FindFishGatePart(Tide::CH3_AquapolisEntranceMG& gate, const std::string& name);

// Waits until the gate takes clicks again: its input free, no step pending, no fish swimming.
bool WaitForFishGate(ScriptedPlayer& player, Tide::CH3_AquapolisEntranceMG& gate);

// Plays FishGateSolution through `player` from the start board: each fish selected with a click
// (unless it is selected already) and its feeder clicked.
void PlayFishGateSolution(ScriptedPlayer& player, Tide::CH3_AquapolisEntranceMG& gate);

// The fish gate played with real mouse events from its locked state to its win: the glass ball
// (unless it is in already) and the sea grass applied from the inventory, the kept play clicked; the
// gate sends the player back. Precondition: the gate is the current scene, just entered, locked, with
// a start board, and the items it still needs are in the inventory. Returns once the entrance is on
// screen. Helpers assert (wrap them in ASSERT_NO_FATAL_FAILURE).
void PlayFishGateToItsWin(ScriptedVelkorGame& game);

} // namespace testsupport
