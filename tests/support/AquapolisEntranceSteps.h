#pragma once
#include "tests/support/LocationPlay.h"

namespace testsupport {

// The steps of the Aquapolis entrance, visit by visit. Each is played with real clicks and checked as
// it goes: the hint button is asked before the step's action, and the state, the items and the hint
// actions it changes are checked after it. Each step starts with the entrance on screen and ends
// there, unless it says that it leaves.
class AquapolisEntranceSteps : public virtual LocationPlay {
protected:
    // ---- The first visit, from the underwater plateau with the bone sword ----

    // The intro: its movie over the one-line monologue, the world hidden until its line is done;
    // the intro's journal note and its end saved.
    void EntranceIntro();
    // The anchor's close-up: an empty hand and another item only talk; the bone sword cuts the sea
    // grass (the input held until the cut ends), is used up and gives the sea grass; the anchor is
    // then taken with the hand, which closes the close-up for good.
    void EntranceAnchor();
    // The cube picked up from the sand.
    void EntranceCube();

    // ---- With the glass ball from the jungle and the sea grass ----

    // The fish gate: the hint leads into it, it is played to its win by its rules, and back at the
    // entrance the gate stands open, its game's way closed and the way into the city open.
    void EntranceGate();
    // Played interrupted: the game is ended after the ball and after the grass go into the lock;
    // the gate, won, is left by its back catcher in its win's pause and entered again, and the game
    // is ended at the entrance.
    void EntranceGateInterrupted();
    // Leaves: the walk through the open gate into the city's centre (the player is let go there).
    void EntranceIntoTheCity();

    // ---- With the muzzle from the wharf's search ----

    // The amphora's close-up: the moray refuses an empty hand and the bait; the muzzle ties its
    // mouth (used up, the moray angry with its mask in the room); the third tablet is then picked up,
    // which closes the close-up for good.
    void EntranceMoray();
};

} // namespace testsupport
