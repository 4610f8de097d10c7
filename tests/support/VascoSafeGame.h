#pragma once

namespace testsupport {

class ScriptedVelkorGame;

// The safe played with real mouse events from wherever its saved state stands to its end: the paper
// with the code laid on (while locked), the kept turns of the dial (while the painting is down), the
// chips exchanged home by the exchanges computed from the board, the lever and the crown piece taken
// (their item windows clicked away) and the kraken's cut-scene waited out; the game then leads to the
// fortress. Precondition: the safe is the current scene, just entered, and the paper is in the
// inventory while it is needed. Returns once the scene has changed (with `toTheWinPause`, as soon as
// the chips are home and the door has opened on the two items). Wrap it in ASSERT_NO_FATAL_FAILURE.
void PlayVascoSafeToItsEnd(ScriptedVelkorGame& game, bool toTheWinPause = false);
// Only the paper laid on the locked safe (just entered); returns as soon as it has left the hand.
void LayThePaperOnTheSafe(ScriptedVelkorGame& game);

} // namespace testsupport
