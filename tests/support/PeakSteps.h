#pragma once
#include "tests/support/LocationPlay.h"

namespace testsupport {

class ScriptedVelkorGame;

// The crimson flower's pot on screen played by its rules: every loose root dragged to its place,
// and the raised pot taken with an empty hand, which leads back to the peak.
void PlayCrimsonFlowerToItsEnd(ScriptedVelkorGame& game);
// Its two halves: every loose root dragged to its place until the pot has risen (the win's pause),
// and the raised pot taken, which leads back to the peak.
void PlayCrimsonFlowerRoots(ScriptedVelkorGame& game);
void TakeTheRaisedPot(ScriptedVelkorGame& game);
// The peak's search on screen played by its rules: the matches and the kettle to the burner, the
// teapot to the ice, the opener to the can, then everything found and the completion window closed.
void PlayPeakSearchToItsEnd(ScriptedVelkorGame& game);

// The steps of the peak, visit by visit. Each step is played with real clicks and checked as it
// goes: the hint button is asked before the step's action, and the state, the items and the hint
// actions it changes are checked after it. Each step starts and ends with the peak on screen, unless
// it says that it leaves.
class PeakSteps : public virtual LocationPlay {
protected:
    // ---- The first visit, from the canyon, with the machete, the scoop and the mirror ----

    // The machete cuts the flag down: the flag is given, and the machete goes back to the panel or,
    // when this is its third use in the chapter, is used up.
    void PeakFlag();
    // The bag: the note waits for the flint; the flint, the money shell, then the note read through
    // (journal note), which finishes the bag.
    void PeakBag();
    // The broken rake and the money shell from the flower bed.
    void PeakRake();
    // The scoop digs the bed open and carries the player into the pot, which is played to its end;
    // back on the peak the bowler counts as taken, which finishes the bed.
    void PeakDigAndFlower();
    // The mirror lights the cave flower, which grows; the purple flower, then the rune.
    void PeakCaveFlower();

    // ---- Back from the slope, with the science symbol ----

    // The symbol opens the toolbox; the open box becomes the way into the search.
    void PeakToolbox();
    // Into the search, played to its end; back on the peak the way into it is shut.
    void PeakSearch();

private:
    // Played interrupted: the game ended in the pot the scoop led into, and the pot left by its back
    // catcher in the win's pause, entered again and ended in again before the raised pot is taken.
    void PeakFlowerInterrupted();
};

} // namespace testsupport
