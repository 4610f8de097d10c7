#pragma once
#include "tests/support/LocationPlay.h"

namespace testsupport {

// The steps of the city outskirts, visit by visit.
// Each step is played with real clicks and checked as it goes: the hint button is asked before the
// step's action, and the state, the items and the hint actions it changes are checked after it. The
// location's play tests and the chapter's playthrough call the same steps. Each step starts with its
// location on screen and ends there, unless it says that it leaves.
class CityOutskirtsSteps : public virtual LocationPlay {
protected:
    // ---- The first visit (up the street from the embankment) ----

    // The lever jack from the box's lid; the box stays shut, its lock wanting the oyster plate.
    void OutskirtsLever();
    // The notice board: the bolt, and the newspaper pinned on it read (the board's journal note).
    void OutskirtsBolt();

    // ---- The second visit (with the morning star and the mermaid) ----

    // The morning star breaks the planks over the showcase: the way into the search opens.
    void OutskirtsShowcase();
    // The search behind the showcase: entered through its way, played to its end from wherever its
    // saved steps stand; back in the outskirts the gold cufflinks land in the panel.
    void OutskirtsSearch();
    // The mermaid's elevator: entered through the locked museum door with the mermaid, played to its
    // win; back in the outskirts the museum door opens by itself, over the way into the museum.
    void OutskirtsElevator();

    // ---- In chapter 3 (with the oyster plate from the underwater plateau) ----

    // The plate into the box's lock, a second click opens the box over the net, and the net is taken.
    void OutskirtsNet();

    // ---- Walks ----

    // Leaves by the bottom edge and takes the city embankment over.
    void OutskirtsBackToTheEmbankment();
    // Leaves by the way down to the fishing village, which it takes over.
    void OutskirtsToTheVillage();
};

} // namespace testsupport
