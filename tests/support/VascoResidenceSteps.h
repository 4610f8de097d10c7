#pragma once
#include "tests/support/LocationPlay.h"

#include <string>

namespace testsupport {

// The steps of the residence hall, visit by visit.
// Each step is played with real clicks and checked as it goes: the hint button is asked before the
// step's action, and the state, the items and the hint actions it changes are checked after it. The
// location's play tests and the chapter's playthrough call the same steps. Each step starts with its
// location on screen and ends there, unless it says that it leaves.
//
// In chapter 1 the hall has no way back to the entrance; once the crystal lock's game is won, the
// door to Vasco's room (kResidenceWayToVasco) leads on. In chapter 3 the open dungeon
// (kResidenceWayToThePrison) leads down to Vasco's prison.
class VascoResidenceSteps : public virtual LocationPlay {
protected:
    static constexpr const char* kResidenceWayToVasco = "CATCHER_VascoRoom";
    static constexpr const char* kResidenceWayToThePrison = "CATCHER_TP_LEFT";

    // ---- The first visit (up from the entrance with the knife) ----

    // Vasco's cut-scene clicked away, its achievement's pop-up too; the door to his room is shut and
    // says so.
    void ResidenceArrival();
    // The knife cuts the tapestry, and the fire iron behind it becomes the poker.
    void ResidenceTapestry();
    // The poker pushes the crystal out of the fireplace; the crystal lands in the panel.
    void ResidenceFireplace();
    // The crystal lock's game: entered through its way, won with the crystal and the rings, and back
    // in the hall the death ray opens the door to Vasco's room.
    void ResidenceCrystalGame();

    // ---- Chapter 3 ----

    // The falcon that sits in the way to Vasco's room (once the wharf's harpoon game is won): an
    // empty hand on it only talks; the net, which the prison's story gives, catches it, and the door
    // to Vasco's room takes clicks again.
    void ResidenceFalcon();
    // Leaves: the door to Vasco's room, which ends with his room taken over.
    void ResidenceToVascosRoom();
    // Back from Vasco's room with the tower figurine: the figurine into the model, whose tower turns
    // and shows the dungeon key, which is taken.
    void ResidenceFigurine();
    // The dungeon door: the key into the turtle lock, a click turns it, and the valve opens the way
    // down to the prison (the portrait beside it only talks).
    void ResidenceDungeon();
    // Leaves: the way down through the open dungeon, which ends with Vasco's prison taken over.
    void ResidenceToThePrison();
};

} // namespace testsupport
