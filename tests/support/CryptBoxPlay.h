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

} // namespace testsupport
