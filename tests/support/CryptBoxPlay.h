#pragma once

namespace testsupport {

class ScriptedVelkorGame;

// Plays the mountain path's crypt box the way a player does, with real clicks: the game's current
// scene must be the locked box (just entered) and the inventory must hold the cylinder. The cylinder
// goes into the lock, the lid opens, the drums' buttons play the kept presses (CryptBoxSolution), the
// altar rises and its rune is taken, and the scene goes back to the mountain path; returns once the
// path is on screen. Fails the test (assertions) on the way when anything is not as the game should
// have it.
void PlayCryptBoxToItsWin(ScriptedVelkorGame& game);
// Its three steps: the cylinder put into the lock (the box just entered, locked); the kept presses
// played until the altar has risen with the rune (the win's pause, the rune still to be taken); and
// the rune taken, which wins the game and leads back to the path.
void PutTheCylinderIntoTheCryptBox(ScriptedVelkorGame& game);
void PlayTheCryptBoxToTheRisenAltar(ScriptedVelkorGame& game);
void TakeTheCryptBoxRune(ScriptedVelkorGame& game);

} // namespace testsupport
