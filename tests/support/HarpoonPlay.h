#pragma once
#include "content/chapter3/CH3_WharfMG_Harpoon.h"

#include <string>
#include <vector>

namespace Tide {
class BaseGameObj;
} // namespace Tide

namespace testsupport {

class ScriptedPlayer;
class ScriptedVelkorGame;

// The harpoon gun's own click names: "apply" (the lock area while the gun is locked) and "lever:<i>"
// (lever 0 fires, 1 to 3 aim by 15, 5 and 10 degrees; the firing lever's picture that shows); null
// for any other name.
Tide::BaseGameObj* FindHarpoonPart(Tide::CH3_WharfMG_Harpoon& gun, const std::string& name);

// Waits until the gun takes clicks again: its input free, nothing pending, the gun and dart still.
bool WaitForHarpoon(ScriptedPlayer& player, Tide::CH3_WharfMG_Harpoon& gun);

// The levers that aim at the angle of target 1, 2 or 3 (10, 20, 30 degrees), clicked in that order.
const std::vector<int>& HarpoonAim(int target);

// Aims with the levers of `target`, fires and waits for the gun to be ready again (or won).
void ShootHarpoonTarget(ScriptedPlayer& player, Tide::CH3_WharfMG_Harpoon& gun, int target);

// Where PlayHarpoonToItsWin stops short of its end: right after the oil went into the gun, or in the
// win's pause.
enum class HarpoonStop { kNone, kAfterOil, kInWinPause };

// The harpoon gun played with real mouse events from its locked (or oiled) state to its win: the cod
// liver oil applied from the inventory, the three targets knocked down in their order; the gun sends
// the player back. Precondition: the gun is the current scene, just entered, no target hit, and the
// oil is in the inventory while the gun is locked. Returns once the wharf is on screen, or at `stop`.
void PlayHarpoonToItsWin(ScriptedVelkorGame& game, HarpoonStop stop = HarpoonStop::kNone);

} // namespace testsupport
