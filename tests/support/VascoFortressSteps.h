#pragma once
#include "tests/support/LocationPlay.h"

#include <string>

namespace testsupport {

// The steps of Vasco's fortress in the bonus chapter, played with real clicks and checked as they go
// (the hint button asked before each action). Each starts with the fortress on screen and no
// close-up open, and ends so, unless it says that it leaves. The items each needs are named with it.
class VascoFortressSteps : public virtual LocationPlay {
protected:
    // With the rope with the hook: an empty hand at the wall only talks; the rope is thrown, the
    // grapnel shows and the way up to the captain's room opens.
    void FortressRope();
    // The toolbox: the rusty pliers, then the hammer; with both gone it closes itself.
    void FortressToolbox();
    // With the fishing rod: an empty hand only talks; the rod (unseen on the cursor meanwhile)
    // catches a salmon, which is received as the rod is used up; the money shell taken then closes
    // the close-up for good.
    void FortressSalmon();
    // With the anticorrosive: the handle pulled with an empty hand gives a little and holds (input
    // held a moment, the anticorrosive's line); the anticorrosive eats the rust; the handle then
    // opens the door, which closes the close-up and opens the way down into the prison.
    void FortressHatch();
    // With the oyster: an empty hand only talks; the oyster makes the crab let go of the crown piece;
    // the close-up left before taking it makes the crab run off in the fortress; opened again, the
    // piece is taken and the close-up closes for good.
    void FortressCrab();
    // Back from the captain's opened safe: the grapnel is gone, the way up closed, the first
    // blocked-way line was shown once at the entry and the rope's place only says the way is blocked.
    void FortressWayBlocked();

    // ---- Ways on ----

    // Down through the open hatch into the prison. With `hinted` the hint must lead there (nothing
    // left to do here, the prison's next action the lowest the hint can reach); without, it is walked.
    void FortressIntoThePrison(bool hinted = true);
    // Up the rope into the captain's room; taken over when it is a location.
    void FortressUpToTheRoom();
    // Down the bottom edge to the cleft; taken over when it is a location.
    void FortressBackToTheCleft();

private:
    static bool FortressFlag(const wchar_t* key);
    // Leaves through `catcher` into `sceneId` and takes it over when it is a location.
    void FortressLeave(const std::string& catcher, const std::string& sceneId);
};

} // namespace testsupport
