#pragma once
#include "tests/support/LocationPlay.h"

#include <string>

namespace testsupport {

// The steps of the city embankment, visit by visit.
// Each step is played with real clicks and checked as it goes: the hint button is asked before the
// step's action, and the state, the items and the hint actions it changes are checked after it. The
// location's play tests and the chapter's playthrough call the same steps. Each step starts with its
// location on screen and ends there, unless it says that it leaves.
class CityEmbankmentSteps : public virtual LocationPlay {
protected:
    // ---- The first visit, from the dam's journey ----

    // The arrival's line and journal note; the street that leads nowhere only talks.
    void EmbankmentArrival();
    // The opening cut-scene started by a click, its two lines clicked through; the crowd goes.
    void EmbankmentCutScene();
    // The window's movie of Dolores and Vasco, then the violet door part taken there.
    void EmbankmentWindow();
    // The newspaper read and kept.
    void EmbankmentNewspaper();
    // An empty hand only talks to the statue; both pearls bring the morning star down.
    void EmbankmentPearls();
    // The morning star taken from the ground.
    void EmbankmentMorningStar();

    // ---- The visit with the record and the coin ----

    // The juke-box's game: entered through its way, won with the record and the coin, and its
    // yellow door part arriving back on the embankment.
    void EmbankmentJukeBox();
    // Dolores's door: its game entered and won with both parts; back on the embankment the door
    // opens by itself and the way into the house is open.
    void EmbankmentDoorGame();

    // ---- Walks ----

    // Leaves through Dolores's open door, which ends with her house taken over.
    void EmbankmentIntoDoloresHouse();
    // Leaves by the street up to the city outskirts, which it takes over.
    void EmbankmentToTheOutskirts();
};

} // namespace testsupport
