#pragma once
#include "tests/support/LocationPlay.h"

namespace testsupport {

// The steps of the crystal island, visit by visit. Each is played with real clicks and checked as it
// goes: the hint button is asked before the step's action, and the state, the items and the hint
// actions it changes are checked after it. Each step starts with the island on screen and ends there,
// unless it says that it leaves.
class CrystalIslandSteps : public virtual LocationPlay {
protected:
    // ---- The visit with the water jets and the phosphorus from the forest ----

    // The ejection seat's close-up: the pearl (a money shell), then the reagent taken; the second of
    // them closes the close-up for good.
    void IslandSeat();
    // The scorpion's close-up: an empty hand and another item only talk; the water jets drive the
    // scorpion back (the input held until it has backed off), and the jets are used up.
    void IslandScorpion();
    // The phosphorus, then the reagent poured into the lantern, each used up at the end of its pour;
    // the lantern lights up and is taken as the lamp, which closes the close-up.
    void IslandLantern();
    // The lamp set at the cave's mouth (an empty hand and another item only talk): the way into the
    // cave opens.
    void IslandLamp();
    // Leaves: the walk into the crystal cave, which ends taken over.
    void IslandToTheCave();
};

} // namespace testsupport
