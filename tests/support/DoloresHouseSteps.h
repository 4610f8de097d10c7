#pragma once
#include "tests/support/LocationPlay.h"

#include <string>

namespace testsupport {

// The steps of Dolores's house, visit by visit.
// Each step is played with real clicks and checked as it goes: the hint button is asked before the
// step's action, and the state, the items and the hint actions it changes are checked after it. The
// location's play tests and the chapter's playthrough call the same steps. Each step starts with its
// location on screen and ends there, unless it says that it leaves.
class DoloresHouseSteps : public virtual LocationPlay {
protected:
    // ---- The first visit, through the opened door ----

    // The first entry's cut-scene, skipped: its journal note and the story flag.
    void DoloresCutScene();
    // The yellow stone taken beside the valise's lock while the valise is still locked.
    void DoloresStone();
    // The photographs: the sperm-whale figurine, the medallion into the box and the wave image; the
    // close-up stays open for the letter, which is read as a comic once the box is opened, and
    // closes with it.
    void DoloresPhotographs();

    // ---- The visit with the dolphin ring ----

    // The ring in the cabinet's socket, and a click that opens the cabinet.
    void DoloresCabinet();
    // The search entered through the open cabinet, played to its end, and its anchors image
    // arriving in the house.
    void DoloresSearch();

    // ---- Chapter 3 (with the octopus icon from Vasco's prison) ----

    // The valise's close-up: an empty hand on the lock only talks; the octopus icon goes into the
    // lock, and a click with an empty hand opens the lid over the brush, the ball and the diary. The
    // close-up stays open for what lies inside.
    void DoloresValise();
    // In the open valise: the bank paint and the billiard ball taken, the diary read in its own
    // close-up (opened from the valise's, put away with a click); the valise's close-up is left by its
    // button and the valise is shown open in the room.
    void DoloresValiseContents();
    // Leaves by the bottom edge and takes the city embankment over.
    void DoloresBackToTheEmbankment();
};

} // namespace testsupport
