#pragma once
#include "tests/support/LocationPlay.h"

namespace testsupport {

// The steps of Dolores's house, visit by visit.
// Each step is played with real clicks and checked as it goes: the hint button is asked before the
// step's action, and the state, the items and the hint actions it changes are checked after it. The
// location's play tests and the chapter's playthrough call the same steps. Each step starts with its
// location on screen and ends there, unless it says that it leaves.
class DoloresHouseSteps : public virtual LocationPlay {
protected:
};

} // namespace testsupport
