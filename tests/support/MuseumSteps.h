#pragma once
#include "tests/support/LocationPlay.h"

#include <string>

namespace testsupport {

// The steps of the museum, visit by visit.
// Each step is played with real clicks and checked as it goes: the hint button is asked before the
// step's action, and the state, the items and the hint actions it changes are checked after it. The
// location's play tests and the chapter's playthrough call the same steps. Each step starts with its
// location on screen and ends there, unless it says that it leaves.
class MuseumSteps : public virtual LocationPlay {
protected:
    // ---- The first visit (through the door the mermaid's elevator opened) ----

    // The hatch in the floor opens over the way into the search.
    void MuseumHatch();
    // The search under the hatch: entered through its way, played to its end from wherever its
    // saved steps stand; back in the museum the ladle lands in the panel.
    void MuseumSearch();
    // The wrench beside the coin machine; the machine still waits for its gold.
    void MuseumWrench();
    // The rack: the jack set under it and its lever put in and worked, the isinglass poured on the
    // broken record, the corner pressed on and the record taken.
    void MuseumRecord();
    // The wheel medal, brought from the village, into the showcase's panel; the panel stays up.
    void MuseumWheel();

    // ---- The second visit (with the gold ladle from the fisherman's oven) ----

    // The gold poured into the machine, the lever pulled and the gold coin taken.
    void MuseumCoin();

    // ---- The third visit (with the wave and the anchors) ----

    // With the wave image from Dolores's house: the first medal into the showcase's frame, which waits
    // for the other two.
    void MuseumWave();
    // The medals still missing (the anchors, and the wave unless it went in before) drop the showcase's
    // panel, and the fisherman's key is taken.
    void MuseumKey();

    // ---- Chapter 3 (with the crown from the billiards of Vasco's room) ----

    // The door's close-up: an empty hand on the door only talks; the crown opens it, the close-up
    // closes and the way up takes clicks.
    void MuseumCrownDoor();
    // Leaves: the way up through the open door, which ends with the sea hall taken over.
    void MuseumUpToTheSeaHall();

private:
    // Holds `item` and clicks `target`; the item goes into its place and is used up.
    void UseOn(const std::wstring& item, const std::string& target);
};

} // namespace testsupport
