#pragma once
#include "tests/support/LocationPlay.h"

namespace testsupport {

// The steps of the underwater plateau, visit by visit. Each is played with real clicks and checked as
// it goes: the hint button is asked before the step's action, and the state, the items and the hint
// actions it changes are checked after it. Each step starts with the plateau on screen and ends
// there, unless it says that it leaves.
class UnderwaterPlateauSteps : public virtual LocationPlay {
protected:
    // ---- The first visit, chained by the leg ----

    // The arrival: chapter 3 begins (the profile's chapter values, the crystal gone from the panel,
    // the journal's note and the hero's first line); everything but the coral is out of reach.
    void PlateauArrival();
    // The coral branch taken: the chain no longer holds the hero back.
    void PlateauCoral();
    // The rasp's close-up: an empty hand only talks; the coral pries the rasp loose (used up at the
    // end of its animation), and the rasp is taken, which closes the close-up.
    void PlateauRasp();
    // The chain's close-up: the rasp cuts the shackles (and goes back to the panel) and the side
    // ways open; the money shell is picked up, then the chain taken, the second of them closing the
    // close-up.
    void PlateauShackles();
    // Leaves for the sea-floor search, plays it to its end and is back with the oysters' picture:
    // the lamp fish's lights shine, the search's entry is gone.
    void PlateauSearch();
    // The skeleton's close-up: the rasp cuts the bone sword off the sawfish (and is used up, having
    // cut the shackles before), the sword is taken; the close-up is left by its exit.
    void PlateauSword();
    // Leaves: the walk into the underwater jungle, which ends taken over.
    void PlateauToTheJungle();
};

} // namespace testsupport
