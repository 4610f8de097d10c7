#pragma once

namespace testsupport {

class ScriptedVelkorGame;

// Plays the whistle carving the way a player does, with real clicks: the game's current scene must be
// the carving just entered, still locked, and the inventory must hold the altar sphere, the wooden
// staff and the chisel. The sphere opens the door, the staff and the chisel go in, the five tools carve
// the whistle in their order, and the finished whistle is taken with an empty hand; returns once the
// game has left the carving for its shore. Fails the test (assertions) on the way when anything is not
// as the game should have it.
void PlayWhistleCarvingToItsEnd(ScriptedVelkorGame& game);
// Its three steps: the three parts put in (the carving just entered, locked); the five tools used
// until the whistle is finished (the win's pause, the whistle still to be taken); and the whistle
// taken with an empty hand, which leads back to the shore.
void PutThePartsIntoTheCarving(ScriptedVelkorGame& game);
void CarveTheWhistle(ScriptedVelkorGame& game);
void TakeTheCarvedWhistle(ScriptedVelkorGame& game);

} // namespace testsupport
