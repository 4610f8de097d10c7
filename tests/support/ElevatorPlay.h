#pragma once

namespace testsupport {

class ScriptedVelkorGame;

// Plays the canyon's lift panel the way a player does, with real clicks: the game's current scene must
// be the shut panel (just entered) and the inventory must hold the resistor. The resistor goes into
// its socket, the cover opens, the direction buttons play the kept moves (ElevatorSolution) until the
// last token is eaten, and the scene goes back to the canyon; returns once the canyon is on screen.
// Fails the test (assertions) on the way when anything is not as the game should have it.
void PlayElevatorToItsWin(ScriptedVelkorGame& game);
// Its two halves: the resistor put into its socket (the panel just entered, shut), and the kept
// moves played on the open board until the lift works (the panel still on screen in its win pause).
void PutTheResistorIntoTheLift(ScriptedVelkorGame& game);
void PlayTheLiftToItsWinPause(ScriptedVelkorGame& game);

} // namespace testsupport
