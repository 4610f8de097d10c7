#pragma once
#include "tests/support/LocationPlay.h"

#include <string>

namespace testsupport {

// The steps of the fishing village, visit by visit.
// Each step is played with real clicks and checked as it goes: the hint button is asked before the
// step's action, and the state, the items and the hint actions it changes are checked after it. The
// location's play tests and the chapter's playthrough call the same steps. Each step starts with its
// location on screen and ends there, unless it says that it leaves.
class FishingVillageSteps : public virtual LocationPlay {
protected:
    // ---- The first visit ----

    // The first entry: the trapped dolphin's movie, clicked away; the first journal note.
    void VillageArrival();
    void VillageKnife();
    // The shells' close-up: the shell over the pearl opened, the pearl taken; the close-up closes.
    void VillagePearl();
    void VillageIsinglass();
    // The broken boat's close-up: the paint set stays out of reach without the paint (an empty hand
    // and another item only talk); the wheel medal is taken and the close-up closed.
    void VillageWheel();
    // The bridge breaks under the first step onto it (an item held is ignored there): its movie and
    // journal note. No hint action rides on it.
    void VillageBridge();
    // Leaves: the fisherman's door opens under the pointer, and the way through it ends with his room
    // taken over.
    void VillageToTheFishermansRoom();

    // ---- With the yellow stone ----

    // The whistle on the way forward only talks while the cage is shut; the lock is entered through
    // its way, won with the yellow stone, and back in the village the cage opens and the dolphin comes
    // out.
    void VillageLock();
    // Leaves: the whistle calls the dolphin (an empty hand and another item only talk), and the ride's
    // movie ends with the residence entrance taken over.
    void VillageRide();
    // Leaves: after the ride the way forward is a plain walk to the residence entrance, which ends
    // taken over.
    void VillageWalkToTheEntrance();

    // ---- Chapter 3 ----
    // The ways out in chapter 3: the mended bridge on the right (kVillageWayToTheWharf) leads to the
    // wharf, the road ahead (kVillageWayToTheEntrance, a plain walk) to the residence entrance, and
    // the bottom edge ("back") up to the city outskirts, the way toward Dolores's house.

    static constexpr const char* kVillageWayToTheWharf = "CATCHER_TP_RIGHT";
    static constexpr const char* kVillageWayToTheEntrance = "CATCHER_TP_FORWARD";

    // The village as chapter 3 shows it: the bridge's old catchers are gone and the way to the wharf
    // answers; the dolphin by the boat only talks.
    void VillageDolphinInChapter3();
    // With the bank paint from Dolores's valise: the paint into the broken boat's paint set, which is
    // then taken; the close-up closes (by itself once nothing is left in it, else by its button).
    void VillagePaintSet();
    // Leaves: the way over the mended bridge, which ends with the wharf taken over.
    void VillageToTheWharf();
    // Leaves: the bottom edge, which ends with the city outskirts taken over.
    void VillageBackToTheOutskirts();
};

} // namespace testsupport
