#pragma once
#include "tests/support/JukeBoxTable.h"

namespace testsupport {

class ScriptedVelkorGame;

// Plays the juke-box's game in the started game (the sample tree) with real clicks, from the scene
// on screen (locked or in play) to the reward taken: the record and the coin from the inventory
// while it is locked, the gun aimed and the switchers flipped for kJukeBoxWinningShot, the fire
// button, the win's music, and the yellow door part taken. It returns once the scene has left for
// the embankment (the embankment is then the current scene, not yet taken over by a player); the door
// part is on its way into the panel there, through its item window.
// Asserts; wrap it in ASSERT_NO_FATAL_FAILURE.
// With `stopInWinPause` it returns as soon as the game is won, the game still on screen in its win
// pause (the player let go), instead of waiting for the way back.
void PlayJukeBoxMiniGameToItsWin(ScriptedVelkorGame& game, bool stopInWinPause = false);

} // namespace testsupport
