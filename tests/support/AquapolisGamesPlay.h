#pragma once
#include "content/chapter3/CH3_AquapolisCenterMGCube.h"
#include "content/chapter3/CH3_AquapolisCenterMGTablets.h"
#include "tests/support/AquapolisGamesData.h"

#include <string>
#include <utility>
#include <vector>

namespace Tide {
class BaseGameObj;
class InventoryPanel;
} // namespace Tide

namespace testsupport {

class ScriptedPlayer;
class ScriptedVelkorGame;

// ---- The cube machine ----

// The cube machine's own click names: "apply" (its lock area), "decoder" (the decoder lying on it)
// and "figure:<slot>" (the figure in that list slot); null for any other name.
Tide::BaseGameObj* FindCubePart(Tide::CH3_AquapolisCenterMGCube& cube, const std::string& name);
// Picks the pairs of CubeSolution for the cube's board through `player`; the game must be played.
void PickCubeSolution(ScriptedPlayer& player, Tide::CH3_AquapolisCenterMGCube& cube);

// Where PlayCubeToItsWin stops short of its end: right after the cube went into the lock, while the
// movie after the last move plays, or (not short) with the win's pause cut by the back catcher.
enum class CubeStop { kNone, kAfterCube, kInMovie, kBackInWinPause };

// The cube machine played with real mouse events from its locked, played or handed-back state to
// its end: the decoder taken when it still lies there, the cube applied from the inventory (it must
// be there while the game is locked), the figures brought home, the movie waited for and the cage
// taken with an empty hand. The game's current scene must be the cube machine, just entered. Returns
// once the machine has sent the player back to the Aquapolis centre, or at `stop` (assert; wrap it
// in ASSERT_NO_FATAL_FAILURE).
void PlayCubeToItsWin(ScriptedVelkorGame& game, CubeStop stop = CubeStop::kNone);

// ---- The tablet doors ----

// The tablet doors' own click names: "apply" (the lock area over the doors) and "medal:<cell>" (the
// medal standing on cell 1..17); null for any other name.
Tide::BaseGameObj* FindTabletsPart(Tide::CH3_AquapolisCenterMGTablets& tablets, const std::string& name);
// Plays kTabletsSolution through `player`: each medal picked, then the empty place.
void MoveTabletsSolution(ScriptedPlayer& player, Tide::CH3_AquapolisCenterMGTablets& tablets);

// Where PlayTabletsToTheirWin stops short of its end: right after one more tablet went into the
// lock, or in the win's pause.
enum class TabletsStop { kNone, kAfterTablet, kInWinPause };

// The tablet doors played with real mouse events from their locked state (every tablet not yet set
// must be in the inventory), from a freshly opened starting board or from their won state to the
// win. The game's current scene must be the tablet doors, just entered. Returns once the doors have
// sent the player back to the Aquapolis centre, or at `stop`.
void PlayTabletsToTheirWin(ScriptedVelkorGame& game, TabletsStop stop = TabletsStop::kNone);

} // namespace testsupport
