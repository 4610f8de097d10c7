#pragma once
#include "tests/support/LocationPlay.h"

#include <string>

namespace testsupport {

// The steps of the fisherman's room, visit by visit.
// Each step is played with real clicks and checked as it goes: the hint button is asked before the
// step's action, and the state, the items and the hint actions it changes are checked after it. The
// location's play tests and the chapter's playthrough call the same steps. Each step starts with its
// location on screen and ends there, unless it says that it leaves.
class FishermanRoomSteps : public virtual LocationPlay {
protected:
    // ---- The first visit ----

    // The search is entered through its way, played to its end, and back in the room the jack
    // arrives.
    void FishermanRoomSearch();
    // The newspaper on the bed: the window cut-scene, then the newspaper taken, which completes the
    // one brought from the city; the bed's close-up is closed again.
    void FishermanRoomNewspaper();
    // The oven: an empty hand and another item only talk; the whole newspaper lights it.
    void FishermanRoomFire();
    // The window's bolt makes the pair.
    void FishermanRoomBolt();
    // The ship model: the knife cuts the rope and goes back to the panel; the mermaid is taken.
    void FishermanRoomMermaid();

    // ---- With the wrench and the ladle ----

    // The bed: the bolts are refused before the part; the wrench is put on the broken boomerang and
    // waits there.
    void FishermanRoomWrench();
    // The oven: the ladle and the cufflinks in the fire, and the gold ladle taken.
    void FishermanRoomGoldLadle();

    // ---- With the fisherman's key ----

    // The niche: the key put in, turned and the door clicked open; the boomerang's part taken, and the
    // close-up closed with the shark still inside.
    void FishermanRoomNiche();
    // The bed: the part and both bolts on the boomerang, the waiting wrench dragged onto them, and
    // the whole boomerang taken.
    void FishermanRoomBoomerang();
    // The niche again: the shark taken, and the empty niche closes for good.
    void FishermanRoomShark();

    // Leaves: the way back, once the panel has slid away from it, ends with the village taken over.
    void FishermanRoomToTheVillage();

    // ---- Helpers ----

    // Pieces of the item the panel holds.
    int Pieces(const wchar_t* item) const;
    // A saved step value of the room.
    static int RoomStep(const wchar_t* key);
    static bool RoomFlag(const wchar_t* key);
    void ClickShelf(const std::string& name);
    // Carries the bed's wrench from where it lies onto its target, with real clicks and mouse moves.
    void DragWrench();
};

} // namespace testsupport
