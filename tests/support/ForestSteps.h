#pragma once
#include "tests/support/LocationPlay.h"

#include <string>

namespace testsupport {

// The steps of chapter 2's forest, visit by visit.
// Each step is played with real clicks and checked as it goes: the hint button is asked before the
// step's action, and the state, the items and the hint actions it changes are checked after it. The
// location's play tests and the chapter's playthrough call the same steps. Each step starts with its
// location on screen and ends there (a close-up it needs is opened by the step itself), unless it
// says that it leaves.
class ForestSteps : public virtual LocationPlay {
protected:
    // ---- The first visit (from the crystal island, for the water jets and the phosphorus) ----

    // The steam plane's book opened from its close-up and read: its close-up closes with the click
    // and the journal's note is added; the steam plane stays open for the phosphorus.
    void ForestBook();
    // The phosphorus taken in the steam plane; with the book read the close-up closes for good.
    void ForestPhosphorus();
    // The search entered through its way and played to its end; back in the forest the piston lands
    // in the panel and the way is shut.
    void ForestSearch();
    // The piston fitted into the broken water jet (an empty hand and another item only talk there).
    void ForestPiston();
    // The empty water jets taken from the repaired jet; its close-up closes for good.
    void ForestEmptyJets();
    // The empty water jets put into the stream (an empty hand and another item only talk there): the
    // filling holds the input, then the full water jets land in the panel and the stream is shut.
    void ForestWaterJets();

    // ---- The second visit (with the pocket knife from the crystal cave) ----

    // The butterfly on the exhibit box (an item held only talks) is shooed away, and the box's
    // close-up opens by itself once it has flown.
    void ForestButterfly();
    // The pocket knife takes the box's screws out (an empty hand and another item only talk there);
    // the unscrewing holds the input.
    void ForestKnife();
    // The lid opened: the note and the copper figure are seen.
    void ForestLid();
    // The note in the box read in its own close-up, which its click closes.
    void ForestNote();
    // The copper figure taken; the box's close-up closes for good.
    void ForestCopperMan();

    // Leaves: the bottom back catcher leads to the crystal island, which ends taken over.
    void ForestToTheIsland();

private:
    // Opens the close-up `closeUp` through the forest's `catcher` unless it is open already.
    void OpenInForest(const std::string& catcher, const std::string& closeUp);
    // Holds `item` over the close-up's `target`: it only talks, and the item goes back to the panel
    // (nothing is done for an empty `item`).
    void OnlyTalks(const std::wstring& item, const std::string& target);
};

} // namespace testsupport
