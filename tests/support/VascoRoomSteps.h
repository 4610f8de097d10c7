#pragma once
#include "tests/support/LocationPlay.h"

#include <string>

namespace testsupport {

// The steps of the antagonist's room.
// Each step is played with real clicks and checked as it goes: the hint button is asked before the
// step's action, and the state, the items and the hint actions it changes are checked after it. The
// location's play tests and the chapter's playthrough call the same steps. Each step starts with its
// location on screen and ends there, unless it says that it leaves.
class VascoRoomSteps : public virtual LocationPlay {
protected:
    // The end of chapter 1: his close-up opened with `held` in hand (empty: an empty hand; the
    // close-up puts a held item back into the panel), his speech and the farewell cut-scene clicked
    // away, and the change to the chapter 2 shore, which the step waits for (it leaves: the test is
    // left without a location).
    void VascoRoomFarewell(const std::wstring& held);

    // ---- Chapter 3 (back in the room after the falcon is caught) ----

    // His dialogue in his close-up (his hint action is done at every chapter 3 entry), clicked away;
    // he gets up and leaves, and his close-up does not open again.
    void VascoRoomDialogue();
    // The gas mask, which lay behind him, taken.
    void VascoRoomGasMask();
    // The drawings: the signet ring and the tower figurine taken, and the note under them leafed once
    // in its own close-up; back at the drawings, their close-up is left by its button.
    void VascoRoomDrawings();
    // The billiards: entered through its way, played to its win with the billiard ball (the ball set,
    // the rounds won, the crown taken), and back in the room with the crown.
    void VascoRoomBilliards();
    // The fairway chart: entered through its way, played to its end with the paint set (every field
    // painted, the box opened), and back in the room with the minefield map.
    void VascoRoomFairwayChart();
    // Leaves: the way back (the bottom edge) to the residence hall, which ends taken over.
    void VascoRoomToTheResidence();

private:
    int VascoRoomMonologId() const;
};

} // namespace testsupport
