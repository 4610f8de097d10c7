#pragma once
#include "tests/support/LocationPlay.h"

namespace testsupport {

// The steps of chapter 2's mountain path, visit by visit, played with real clicks and checked as
// they go: the hint button is asked before each action, and the state, the items and the hint
// actions it changes are checked after it. The location's play test and the chapter's playthrough
// call the same steps. Each step starts with the mountain path on screen and ends there.
class MountainPathSteps : public virtual LocationPlay {
protected:
    // ---- The first visit ----

    // The first entry: the rock fall's movie, clicked away; the first journal note, and the way
    // back stays shut.
    void MountainPathArrival();
    // The stone blockage: both stones moved in their order, the note read, the money shell taken,
    // the board moved and the scoop part taken; the close-up closes and goes off.
    void MountainPathStones();
    // The abandoned camp's search, played to its end: one piece of the flint.
    void MountainPathCamp();

    // ---- With the machete (from the canyon) ----

    // The tent cut open with the machete (the empty hand and another item only talk); the machete
    // comes back to the panel or, when this is its third use in the chapter, is used up.
    void MountainPathTentCut();
    // The saw, the silver figure and the resistor taken; the letter read (its close-up closes the
    // tent's with it).
    void MountainPathTentFinds();

    // ---- With the cylinder (from the second shore) ----

    // The crypt box entered from the tent's close-up and played to its win with the cylinder; back on
    // the path the box stands open and solved, and with the tent's other finds done the tent goes off.
    void MountainPathCryptBox();

    // ---- With the bush and both flint pieces ----

    // The bush laid in the fireplace and lit with the whole flint; the smoke drives the bees off.
    void MountainPathFire();
    // The honeycomb taken from the hive.
    void MountainPathHoneycomb();

private:
    // Played interrupted: the game ended after the cylinder goes into the crypt box, and the box left
    // by its back catcher in the win's pause, entered again and ended in again before the rune is taken.
    void MountainPathCryptBoxInterrupted();
};

} // namespace testsupport
