#pragma once
#include "tests/support/LocationPlay.h"

#include <string>

namespace testsupport {

// The steps of the bonus chapter's ancestral hall, played with real clicks and checked as they go
// (the hint button asked before each action). Each starts with the hall on screen and no close-up
// open, and ends so, unless it says that it leaves. The steps that need an item name it; the lead's
// playthrough takes them in the order the items come.
class AncestralHallSteps : public virtual LocationPlay {
protected:
    // ---- The first visit ----

    // The opening: nothing of the hall is drawn while the evil in the window is shown; when it has
    // ended the hall comes, journal note 57 is added and the opening is saved as seen.
    void HallOpening();
    // Baltazar: his close-up opened, he talks by himself (hint 392), the cube is taken (393), a click
    // replays his short talk; the close-up is left by its exit, and a click at his staff only talks.
    void HallBaltazar();
    // The rivet on the floor (hint 399).
    void HallRivet();

    // ---- With the mosaic piece ----

    // The pillar: an empty hand only talks, the mosaic piece opens the dome and the door slides up
    // (hint 394), the close-up closes itself and the way into the pillar's search opens.
    void HallPillar();
    // Leaves for the pillar's search, plays it to its end and is back with the hydrogen balloon: the
    // search's way is shut (hint 395).
    void HallPillarSearch();

    // ---- With the sharp pliers ----

    // The armour: the pliers cut the gloves free (hint 398); the close-up closes itself.
    void HallGloves();

    // ---- The table: each step opens its close-up and leaves it closed ----

    // One Borean figurine placed (hints 386, 387, 388 for "CE-BOREAN-FIGURINE1", 2 and 3); the last
    // of the three opens the secret plate with the crown piece.
    void HallFigurine(const std::wstring& figurine);
    // The crown piece taken from the open plate (hint 389).
    void HallCrownPiece();
    // The printing tape inked in the inkwell and given back black (hint 391).
    void HallInkTape();
    // The paper read in its own close-up (hint 390, journal note 55).
    void HallPaper();

    // ---- With the rod ----

    // The crystal mechanism: the rod opens it (hint 396), the crystal is taken (397); the close-up
    // closes itself.
    void HallCrystal();

    // ---- With the two sea horses ----

    // Leaves for the device (the hint leads there), puts the horses in, plays a knight's tour to the
    // win and takes the cartridge clip; back in the hall the device's door, horses and harpoon are
    // gone and its way is shut.
    void HallDevice();

private:
    static int HallInt(const wchar_t* key, int fallback = 0);
    static bool HallBool(const wchar_t* key);
    // Opens the table's close-up, which greets the player.
    void OpenTable();
    // Leaves the table's close-up by its exit unless the hall closed it.
    void LeaveTable();
};

} // namespace testsupport
