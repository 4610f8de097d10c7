#pragma once
#include "tests/support/LocationPlay.h"

#include <string>

namespace testsupport {

// The steps of the residence entrance, visit by visit.
// Each step is played with real clicks and checked as it goes: the hint button is asked before the
// step's action, and the state, the items and the hint actions it changes are checked after it. The
// location's play tests and the chapter's playthrough call the same steps. Each step starts with its
// location on screen and ends there, unless it says that it leaves.
//
// The ways out: the bottom edge ("back", kEntranceWayBack) leads down to the fishing village, the
// only way back while the door is shut; once the door is open, its teleport (kEntranceWayUp) leads
// up to the residence hall.
class EntranceVascoSteps : public virtual LocationPlay {
protected:
    static constexpr const char* kEntranceWayBack = "back";
    static constexpr const char* kEntranceWayUp = "CATCHER_CASTLE_UP";

    // ---- The first visit (the dolphin brought the player) ----

    // The ring taken from its close-up, and the letter under it read in its own close-up opened from
    // the ring's; the ring's close-up, where the money shell still lies, is left by its button.
    void EntranceRingAndLetter();
    // Leaves by the bottom edge and takes the fishing village over (the step leaves).
    void EntranceBackToTheVillage();

    // ---- With the boomerang and both figurines ----

    // The boomerang brings the bridge down under its movie, whose covering line is clicked away; the
    // river's ambient plays again afterwards.
    void EntranceBridge();
    // The shark and then the sperm whale into the door's close-up; the door opens onto the way up.
    void EntranceDoor();

    // ---- Chapter 3 (with the hose and the empty can from Vasco's prison) ----

    // The fuel filler's close-up: an empty hand on it only talks; `first` and then `second` (the hose
    // and the empty can, in either order) set on it, the fuel poured, and the can with fuel taken;
    // the close-up, where the filler's shell still lies, is left by its button.
    void EntranceFuelFiller(const std::wstring& first, const std::wstring& second);
    // Its halves, a visit apart when the hose comes before the can: `first` set on the filler, the
    // close-up left open; and `second` set on it (the close-up opened first unless `open`), the fuel
    // poured and the can taken, the close-up left by its button.
    void EntranceFillerFirst(const std::wstring& first);
    void EntranceFillerSecond(const std::wstring& second, bool open);

    // The open close-up's catcher takes clicks: it is on and takes the mouse.
    bool EntranceCloseUpAnswers(const std::string& catcher) const;
};

} // namespace testsupport
