#pragma once
#include "tests/support/LocationPlay.h"

namespace testsupport {

// The steps of the city square, where the bonus chapter ends. Each is played with real clicks and
// checked as it goes: the hint button is asked before the step's action, and the state, the items
// and the hint actions it changes are checked after it. Each step starts with the square on screen
// and no close-up open, and ends there, except the crown, which ends on the credits.
class CitySquareSteps : public virtual LocationPlay {
protected:
    // The crowbar taken from the paving with the hand; its catcher goes off.
    void CitySquareCrowbar();
    // The Borean figurine picked up.
    void CitySquareFigurine();
    // The kraken: the empty hand on the statue plays the stone and its line, on the kraken its own
    // line; the portable radio ("CE-PORTABLE-RADIO", brought) starts the kraken's movie under a
    // text-less monologue, whose end uses the radio up, replaces the kraken by the fight and opens
    // the statue's close-up.
    void CitySquareKraken();
    // The crown: the statue's close-up greets, the empty hand only talks; the crown ("CE-CROWN",
    // brought) goes on the statue, the close-up closes, the final movie plays under a black
    // monologue without its skip button, and the bonus game ends on the credits with its win saved
    // in the bonus slot. The player is let go.
    void CitySquareCrown();
    // Waits for the credits screen.
    void WaitForCredits();
    // The credits screen is up.
    bool CreditsShown() const;
};

} // namespace testsupport
