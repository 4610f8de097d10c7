#pragma once
#include "tests/support/LocationPlay.h"

#include <string>

namespace testsupport {

// The steps of the underwater jungle, visit by visit. Each is played with real clicks and checked as
// it goes: the hint button is asked before the step's action, and the state, the items and the hint
// actions it changes are checked after it. Each step starts with the jungle on screen and ends
// there, unless it says that it leaves.
class UnderwaterJungleSteps : public virtual LocationPlay {
protected:
    // The tablet lying in the open is taken.
    void JungleTablet();
    // The stone anchor's close-up: `item` ("CH3-ANCHOR" or "CH3-CHAIN") fastened there. The first of
    // the two only shows itself in the close-up and the scene; the second sends the octopus away
    // (the close-up closes, the input held until it has gone) and opens the shell close-up.
    void JungleFasten(const std::wstring& item);
    // The shell close-up behind the octopus: the money shell, the shell and the decoder piece taken;
    // the last of them closes it for good.
    void JungleShellCloseUp();
    // The crab's close-up: the money shell taken; an empty-handed click on the crab makes it
    // threaten (and names what it wants); the shell given, it moves aside; the glass ball taken, the
    // close-up closes for good.
    void JungleCrab();
    // The eel: the cage set out, the bait put in (the input held until the eel is inside and the
    // door shut), the cage with the eel taken.
    void JungleEel();
    // Leaves: the back way to the underwater plateau, which ends taken over.
    void JungleBackToThePlateau();
};

} // namespace testsupport
