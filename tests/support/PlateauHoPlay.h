#pragma once
#include "tests/support/ScriptedPlayer.h"

#include <string>
#include <vector>

namespace Tide {
class CH3_UnderwaterPlateauHo;
class QuenApp;
} // namespace Tide

namespace testsupport {

// What a player of the plateau's sea-floor search clicks: the scene's objects by their names, and the
// pieces of the box's tile puzzle while it is open: "tile 0" to "tile 8" (by the tile's value; 8 is
// the blank), "backdrop", "box picture", "close light" and "solve spot".
ScriptedPlayer::Lookup PlateauHoLookup(Tide::CH3_UnderwaterPlateauHo& scene);

// A winning input for the box from its start layout, found by a breadth-first search over the box's
// own rules: the tiles moved into the blank, in turn (each a press on the tile, then on the blank).
extern const std::vector<int> kPlateauBoxSolution;

// Plays `moves` on the open box with real presses, each tile then the blank, waiting after each pair
// until the tiles stand still. Asserts; wrap the call in ASSERT_NO_FATAL_FAILURE.
void PlayPlateauBoxMoves(ScriptedPlayer& player, Tide::CH3_UnderwaterPlateauHo& scene,
                         const std::vector<int>& moves);

// Plays the search with real clicks from wherever its saved steps stand to the shell: each object
// found in the picture and used from the panel on its spot, the paper turned, the box opened and won
// by kPlateauBoxSolution (from its start layout), the key found where it lies, every animation and
// the cage's beats waited out; the completion follows a second later. `player` must use
// PlateauHoLookup. Asserts; wrap the call in ASSERT_NO_FATAL_FAILURE.
void PlayUnderwaterPlateauHoSteps(ScriptedPlayer& player, Tide::CH3_UnderwaterPlateauHo& scene);

// The same on the search the game shows now, then its completion window clicked away once it takes
// the click: the change to the back scene, which hands "CH1-IMAGE-OYSTERS" over, is pending when it
// returns. Precondition: the game shows the search (entered from the chapter 3 hub or the plateau).
void PlayUnderwaterPlateauHoToItsReward(Tide::QuenApp& app);

} // namespace testsupport
