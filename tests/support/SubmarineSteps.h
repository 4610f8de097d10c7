#pragma once
#include "tests/support/LocationPlay.h"

namespace testsupport {

// The steps of the bonus chapter's submarine, visit by visit, played with real clicks and the hint
// button asked before each action. Each starts with the submarine on screen and no close-up open and
// ends so, unless it says that it leaves.
class SubmarineSteps : public virtual LocationPlay {
protected:
    // The first entry: Vasco's close-up opens by itself and his first talk (two voiced lines) is
    // clicked through; the crown blueprint is given and the journal's note added as it closes. A click
    // on him with an empty hand gets his remark; the close-up is left by its exit.
    void SubmarineArrival();
    // The control panel: Dolores's photo taken; the panel stays (the engine is not started) and is left
    // by its exit.
    void SubmarinePhoto();
    // The front seat: the photo looked at and the list read in their own views (the journal's note).
    void SubmarinePapers();
    // The front seat: the radio batteries put in (used up), the cover closed, and the portable radio
    // taken (the journal's note), which closes the close-up for good.
    void SubmarineRadio();
    // The luggage: the luggage opener put in (used up), the luggage opened, the anticorrosion agent and
    // the money shell taken, the second of them closing the close-up for good.
    void SubmarineLuggage();
    // The control panel, the photo taken: the accumulator and the lever put in (both used up),
    // the lever pulled: the engine starts, Vasco's close-up opens for the conversation, which counts
    // as begun from its start; when its line is done his close-up closes for good, and so has the
    // panel's.
    void SubmarineEngine();
    // Leaves by the bottom edge for the cleft, which ends taken over.
    void SubmarineBackToTheCleft();
};

} // namespace testsupport
