#pragma once
#include "tests/support/LocationPlay.h"

#include <string>

namespace testsupport {

// The steps of the ship house, visit by visit. Each step is played with real clicks and checked as it
// goes: the hint button is asked before the step's action, and the state, the items and the hint
// actions it changes are checked after it. Each step starts with the house on screen, opens the
// close-up it needs and ends with the house on screen again.
class ShipHouseSteps : public virtual LocationPlay {
protected:
    // ---- The first visit, with the rope from the shore ----

    // The rope is laid on the workbench (an empty hand only talks); the lasso still waits for the
    // horseshoe.
    void ShipHouseRope();
    // The insulating tape is taken from the table through its turned catcher.
    void ShipHouseTape();
    // The glove is picked up from the table.
    void ShipHouseGlove();
    // The book on the table: it opens on its first page, turns to the second (journal note, once
    // however often it is leafed) and back, and opens on its first page again.
    void ShipHouseTableBook();

    // ---- With the horseshoe from the razor panel (and the tape) ----

    // The horseshoe is laid on the workbench beside the rope (another item is refused): the lasso
    // lies ready.
    void ShipHouseHorseshoe();
    // The lasso is picked up; its close-up closes and the workbench is finished.
    void ShipHouseLasso();

    // ---- With the star from Dolores ----

    // The star goes into the case's castle (an empty hand only talks).
    void ShipHouseStar();
    // A click opens the lock; the input is held until the case has opened.
    void ShipHouseLock();
    // The book in the case is opened and closed again.
    void ShipHouseCaseBook();
    // The absorber is taken: the case closes for good and the wire cutter is given.
    void ShipHouseAbsorber();

private:
    // Opens the close-up of `catcher` after the hint has pointed at it for `hint`, which must then
    // point at `node` inside it.
    void ShipHouseOpenFor(int hint, const std::string& catcher, const std::string& closeUp,
                          const std::string& node);
    // Once the lasso is taken, every rebuild of the house after an action shuts the open close-up:
    // then it is waited shut and opened again by `catcher`.
    void ShipHouseReopenIfShut(const std::string& catcher, const std::string& closeUp);
    // `item` (when held) tried on `catcher` of the open close-up: refused with the other-item line,
    // and back in the panel.
    void ShipHouseTryOther(const std::wstring& item, const std::string& catcher);
};

} // namespace testsupport
