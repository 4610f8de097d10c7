#pragma once
#include "tests/support/LocationPlay.h"

namespace testsupport {

// The steps of Vasco's prison, visit by visit. Each is played with real clicks and checked as it
// goes: the hint button is asked before the step's action, and the state, the items and the hint
// actions it changes are checked after it. Each step starts with the prison on screen and ends
// there, unless it says that it leaves.
//
// The way out: the bottom edge ("back", kPrisonWayBack) leads up to the residence hall.
class VascosPrisonSteps : public virtual LocationPlay {
protected:
    static constexpr const char* kPrisonWayBack = "back";

    // ---- The first visit (down from the residence hall) ----

    // The hose taken from the floor.
    void PrisonHose();
    // Dolores' close-up: her first talk (an item held goes back to the panel first) clicked away,
    // its achievement's pop-up too; her raised hands hold the octopus symbol out, which is taken and
    // closes the close-up. Opened again, a click on her gives the short second talk.
    void PrisonDolores();

    // ---- With the tin sheet and the welding torch ----

    // The canister's close-up: an empty hand and the torch before the sheet only talk; the sheet is
    // laid on and welded (the input held while the torch works). The empty can answers at once,
    // with the money shell still beside it, and is taken; the shell taken last closes the close-up
    // for good.
    void PrisonCanister();
    // Its two halves, a visit apart when the sheet comes before the torch: the sheet laid on (an
    // empty hand, and the torch when it is there, only talk), the close-up left by its exit; and,
    // the close-up opened again, the welding and the empty can and the shell.
    void PrisonTinSheet();
    void PrisonWelding();

    // Leaves by the bottom edge for the residence hall, which it takes over.
    void PrisonBackToTheResidence();
};

} // namespace testsupport
