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

private:
    int VascoRoomMonologId() const;
};

} // namespace testsupport
