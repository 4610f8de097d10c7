#pragma once
#include "tests/support/LocationPlay.h"

namespace testsupport {

// The steps of the sea hall, visit by visit. Each is played with real clicks and checked as it
// goes: the hint button is asked before the step's action, and the state, the items and the hint
// actions it changes are checked after it. Each step starts with the hall on screen and ends there,
// unless it says that it leaves.
//
// The way out: the bottom edge ("back", kSeaHallWayBack) leads down to the museum.
class SeaHallSteps : public virtual LocationPlay {
protected:
    static constexpr const char* kSeaHallWayBack = "back";

    // ---- The first visit (up from the museum) ----

    // Vasco's close-up: his speech starts as it opens and is clicked away; the close-up closes by
    // itself and cannot be opened again; the journal gets its note.
    void SeaHallVascoSpeaks();
    // The hall's search: entered through its way and played to its end; back in the hall the
    // welding torch lands in the panel.
    void SeaHallSearch();

    // ---- With the smoke bomb, the gas mask and the Source of Earth ----

    // The smoke bomb thrown at Vasco (an empty hand only talks), its movie played under its empty
    // line to the end; then the gas mask put on in the smoke (an empty hand only talks).
    void SeaHallBombAndMask();
    // Vasco's pocket: the Source of Aquapolis taken, its achievement's pop-up clicked away; the
    // close-up closes for good.
    void SeaHallPocket();
    // The scepter's close-up: an empty hand only talks; the Source of Earth and the Source of
    // Aquapolis go into the sockets, and the scepter is taken, which closes the close-up for good and
    // clears the pedestal; Vasco shouts after it.
    void SeaHallScepter();

    // Leaves by the bottom edge for the museum, which it takes over.
    void SeaHallBackToTheMuseum();
};

} // namespace testsupport
