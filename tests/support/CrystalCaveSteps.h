#pragma once
#include "tests/support/LocationPlay.h"

namespace testsupport {

class ScriptedVelkorGame;

// Plays the crystal cave's forces-of-nature box to its win the way a player does: the game's
// current scene must be the box, just entered, with the figurines still missing from it in the
// inventory. Each goes into the box's lock from the panel, the latch opens, the tiles are taken off
// in pairs in the kept winning order, and the crystal is taken, which sends the player back to the
// cave; returns once the box has left.
void PlayForcesOfNatureToItsWin(ScriptedVelkorGame& game);
// Its three steps: the figurines still missing put into the lock (the box just entered); the tiles
// cleared until the crystal waits to be taken (the win's pause); and the crystal taken, which wins
// the box and leads back to the cave.
void PutTheFigurinesIntoTheBox(ScriptedVelkorGame& game);
void ClearTheBoxTiles(ScriptedVelkorGame& game);
void TakeTheBoxCrystal(ScriptedVelkorGame& game);

// The steps of the crystal cave, visit by visit. Each is played with real clicks and checked as it
// goes: the hint button is asked before the step's action, and the state, the items and the hint
// actions it changes are checked after it. Each step starts with the cave on screen and ends there,
// unless it says that it leaves.
class CrystalCaveSteps : public virtual LocationPlay {
protected:
    // ---- The first visit (from the island, with the lamp set at the mouth) ----

    // The skeleton's close-up: the pocket knife, the gold figurine and the money shell taken.
    void CaveSkeleton();
    // The letter read page by page (an item on it only talks); closing after the second page notes
    // it in the journal, and with everything taken the skeleton's close-up closes for good.
    void CaveLetter();

    // ---- With the copper figurine from the forest ----

    // Leaves into the box, plays it to its win (the figurines put in, the tiles, the crystal) and is
    // back in the cave with the way into the box shut and the figurines gone from their places.
    void CaveBox();
    // Leaves: the hint leads back to the island, whose entry plays the chapter's final cut and then
    // changes to the underwater plateau of chapter 3; what the chapter leaves saved is checked.
    void CaveBackToTheFinalCut();

private:
    // Played interrupted: the game ended after the figurines go into the box, and the box left by its
    // back catcher in the win's pause, entered again and ended in again before the crystal is taken.
    void CaveBoxInterrupted();
};

} // namespace testsupport
