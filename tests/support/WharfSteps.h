#pragma once
#include "tests/support/LocationPlay.h"

namespace testsupport {

// The steps of the wharf, visit by visit. Each is played with real clicks and checked as it goes:
// the hint button is asked before the step's action, and the state, the items and the hint actions
// it changes are checked after it. Each step starts with the wharf on screen and no close-up open,
// and ends so, unless it says that it leaves.
class WharfSteps : public virtual LocationPlay {
protected:
    // ---- From the Aquapolis centre (with the cod liver oil) ----

    // The bait and the piece of the decoder lying on the pier are taken.
    void WharfBaitAndDecoder();
    // The search among the crates played to its end; the muzzle arrives.
    void WharfSearch();
    // The harpoon gun entered through its way and played to its win; back on the wharf the girder
    // lies over the broken bridge and the way to the fishing village is open.
    void WharfHarpoon();

    // ---- With the minefield map and the can of fuel ----

    // The trawler's cabin: an empty hand asks for both, the map and the fuel go in, the engine button
    // sends the trawler through the minefield (its movie under a monologue), and the way out to the
    // schooner opens.
    void WharfTrawler();
    // Leaves: the way out to sea ends with the schooner taken over.
    void WharfToTheSchooner();

    // Leaves (once the harpoon game is won): over the girder to the fishing village, which it takes
    // over.
    void WharfToTheVillage();
};

// The steps of Vasco's schooner, played as the wharf's are.
class SchoonerSteps : public virtual LocationPlay {
protected:
    // The rescue equipment (with nothing held): the smoke bomb does not answer under the net and the
    // jacket; both cleared, it is taken; the close-up's money shell taken, the close-up closes for
    // good.
    void SchoonerSmokeBomb();
    // The source device (with the signet ring): the ring refused before the paper is read, the paper
    // read in its close-up, the ring put in, the crystal taken; the money shell taken, the close-up
    // closes for good.
    void SchoonerSourceOfEarth();
};

} // namespace testsupport
