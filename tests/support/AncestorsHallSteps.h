#pragma once
#include "tests/support/LocationPlay.h"

#include <string>
#include <vector>

namespace testsupport {

// The steps of the ancestors' hall, visit by visit, played with real clicks and checked as they go
// (the hint button asked before each action). Each starts with the hall on screen and no close-up
// open, and ends so, unless it says that it leaves.
class AncestorsHallSteps : public virtual LocationPlay {
protected:
    // ---- With the empty lens and the lever plate (from Velkor's room) ----

    // The water basin: an empty hand only talks, the empty lens is filled and given back as the
    // lens; the close-up closes itself.
    void HallLens();
    // The memory storage: an empty hand only talks, the plate turns the lever and the flaps open, the
    // pearl is taken, then the memory card; with both gone the close-up closes itself.
    void HallMemoryCard();
    // Leaves and comes back: the ancestors' table searched to its end; back in the hall its way is
    // shut and the tin sheet is in the inventory.
    void HallTableSearch();

    // ---- With the whole decoder ----

    // The scrolls: the decoder laid on them lights up the column's code.
    void HallDecoder();
    // The column: a wrong order puts the symbols back, an attempt left half-way goes on after the
    // close-up is opened again, the code opens the column and the source cap is taken; the close-up
    // closes itself.
    void HallColumn();

private:
    static bool HallFlag(const wchar_t* key);
    // Presses the column's chips `numbers` (0-based) in that order.
    void PressChips(const std::vector<int>& numbers);
};

} // namespace testsupport
