#pragma once
#include "tests/support/LocationPlay.h"

#include <vector>

namespace testsupport {

// The steps of the slope, visit by visit, played with real clicks and checked as they go: the hint
// button is asked before each step's action, and the state, the items and the hint actions it changes
// are checked after it. The location's play test and the chapter's playthrough call the same steps.
// Each step starts with the slope on screen and ends there, unless it says that it leaves.
class SlopeSteps : public virtual LocationPlay {
protected:
    // ---- The first visit (from the peak, with the machete, the honeycomb and the boots) ----

    // The bush's close-up: an empty hand only talks; the machete cuts the bush (three branches fall)
    // and gives it, and is used up when this is its third use in the chapter, else it goes back.
    void SlopeCutTheBush();
    // The first rune is taken from the cut bush; the close-up closes and the bush answers no more.
    void SlopeTakeTheFirstRune();
    // The bear cub's close-up: an empty hand makes it angry (it calms down again); the honeycomb
    // feeds it and it drops the science symbol, which is taken; the close-up closes.
    void SlopeFeedTheBearCub();
    // Leaves: the glacier's close-up, an empty hand only talks; the climbing boots go on, and a
    // moment later the second shore is taken over.
    void SlopeClimbDown();

    // ---- Back with runes ----

    // The statue's close-up is opened (an empty hand only talks while a socket is empty) and each of
    // `runes` (1 .. 4, held in the inventory) is set in the order given; the close-up stays open when
    // the last rune raises the hand, else it is closed.
    void SlopeSetRunes(const std::vector<int>& runes);
    // The ball is taken from the raised hand of the open statue close-up, which closes.
    void SlopeTakeTheBall();
    // Leaves: the way down the glacier, with the second shore taken over.
    void SlopeWalkToTheShore();
};

} // namespace testsupport
