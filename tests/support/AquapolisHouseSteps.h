#pragma once
#include "tests/support/LocationPlay.h"

#include <string>

namespace testsupport {

// The steps of the bonus chapter's Aquapolis house, visit by visit, played with real clicks and
// checked as they go (the hint button asked before each action). Each starts with the house on screen
// and no close-up open, and ends so, unless it says that it leaves. The game plays in the bonus
// chapter's save slot.
class AquapolisHouseSteps : public virtual LocationPlay {
protected:
    // ---- The first visit (the bonus chapter just started) ----

    // The journal and the map came with the first entry. The table: the cabinet key, the photo and the
    // first coat of arms taken; the note opened, which plays the begin video under Dolores' monologue
    // (clicked away) and is read; the three books pushed aside, the clasp refused to an empty hand.
    void HouseTableAndNote();
    // The closet: an empty hand only rattles it, the key is put in and turned and the closet opens;
    // its search is played to its end and the valve comes back; the way into it is shut.
    void HouseClosetSearch();
    // The parquet: the stuck board refused to an empty hand, the sea horse and the money shell taken.
    void HouseSeaHorseAndShell();
    // The window: the valve put on and turned, the grid opens and the window close-up closes; then
    // leaves through the window into the Aquapolis centre, which is taken over.
    void HouseWindowToTheCentre();

    // ---- Later visits ----

    // With the trident (from the centre): the board is raised and taken.
    void HouseParquetBoard();
    // With the cartridge clip (from the ancestral hall's device): the gun is loaded and taken.
    void HouseHarpoonGun();
    // With a rivet or both: each held goes into the clasp (one alone leaves the close-up shut by its
    // exit); with both in, the book opens, the whistle is taken and the table's close-up closes for
    // good.
    void HouseRivetsAndWhistle();
    // With the coil: the coil is put on the rod and the rod taken; the parquet closes for good (its
    // board, sea horse and shell taken before).
    void HouseCoilAndRod();
    // Leaves through the open window into the Aquapolis centre, which is taken over.
    void HouseToTheCentre();

    static bool HouseFlag(const wchar_t* key);
};

} // namespace testsupport
