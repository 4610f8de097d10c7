#pragma once

namespace testsupport {

class ScriptedVelkorGame;

// The Atlantis device played with real drags from its open board to its win: on each level the
// solver's placements (AtlantisSolution) are dropped, piece after piece, waiting for the board's
// check after each drop. The game's current scene must be the device, just entered with its board
// open. Returns as soon as the device is won. Asserts; wrap it in ASSERT_NO_FATAL_FAILURE.
void PlayAtlantisToItsWin(ScriptedVelkorGame& game);

} // namespace testsupport
