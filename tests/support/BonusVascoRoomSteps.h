#pragma once
#include "tests/support/LocationPlay.h"

#include <string>

namespace testsupport {

// The steps of Vasco's room at the top of the fortress (the bonus chapter), visit by visit. Each is
// played with real clicks and checked as it goes: the hint button is asked before the step's action,
// and the state, the items and the hint actions it changes are checked after it. Each step starts
// with the room on screen and no close-up open, and ends so, unless it says that it leaves.
//
// The ways out: the rope (kVascosRoomRope) leads down to the fortress; the bottom edge is no way out.
class BonusVascoRoomSteps : public virtual LocationPlay {
protected:
    static constexpr const char* kVascosRoomRope = "CATCHER_ROPE";

    // The bottom edge only says that there is no way down there; the room stays.
    void VascosRoomNoWayDown();
    // The eagle: an empty hand on it and on the drawer it blocks only hears that it is hungry; the
    // salmon given, it eats and flies off in its movie (a silent monologue frame holds the input) and
    // the drawer is free. Needs "CE-SALMON"; marks 319.
    void VascosRoomEagle();
    // The perch's close-up: the wrench and the printing tape taken; the close-up closes by itself
    // and its catcher goes. Gives "CE-WRENCH" and "CE-PRINTING-TAPE"; marks 320 and 327.
    void VascosRoomPerch();
    // The drawer's close-up (the eagle gone): an empty hand on the frames hears that photos belong
    // there; Dolores' photo and the protagonist's (in that order, or the other when `doloresFirst` is
    // false) go in, both slide to their second place and the drawer opens a moment later; the
    // batteries, then the blank sheet are taken; the papers' close-up adds journal note 49; the money
    // shell is taken. Needs "CE-DOLORES-PHOTO" and "CE-VELKOR-PHOTO"; gives "CE-RADIO-BATTERIES" and
    // "CE-PAPER-BLANK"; marks 321, 322, 323 and 326.
    void VascosRoomDrawer(bool doloresFirst = true);
    // The trophies' close-up: an empty hand on the rope hears it wants cutting; the razor cuts it
    // (the input held while it cuts; the razor is used up); the coil is taken, then the money shell,
    // and the close-up closes for good. Needs "CE-SHARP-RAZOR"; gives "CE-COIL"; marks 324 and 325.
    void VascosRoomTrophies();
    // The safe: entered through its catcher and played to its end with the paper with the code
    // (the lever and the crown piece taken); the kraken's cut-scene leads to the fortress, which is
    // taken over. Needs "CE-PAPER-WITH-CODE"; gives "CE-LEVER" and "CE-PIECE-OF-CROWN"; marks 424 to
    // 426. Leaves.
    void VascosRoomSafe();
    // Down the rope to the fortress, which it takes over. Leaves.
    void VascosRoomDownTheRope();

    // A saved step of the room (its scene-scoped integer).
    static int VascosRoomStep(const wchar_t* key);
};

} // namespace testsupport
