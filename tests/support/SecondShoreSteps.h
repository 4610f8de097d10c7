#pragma once
#include "tests/support/LocationPlay.h"

namespace testsupport {

// The steps of the second shore, visit by visit, played with real clicks and checked as they go: the
// hint button is asked before each step's action, and the state, the items and the hint actions it
// changes are checked after it. The location's play test and the chapter's playthrough call the same
// steps. Each step starts with the shore on screen and ends there, unless it says that it leaves.
class SecondShoreSteps : public virtual LocationPlay {
protected:
    // ---- The first visit (down the glacier from the slope, with the bowler) ----

    // The shore has been seen: the first shore's flag is set at once.
    void Shore2Arrival();
    // The search of the beach, entered by its way and played to its end by its rules (the tweezers
    // pull the paper from the bottle, the paper folds into the letter, the knife rips the bag); its
    // completion window leads back, with the chisel, and its way is shut.
    void Shore2Search();
    // The stream's close-up: an empty hand only talks; the bowler is filled and given back full; the
    // close-up closes and the stream answers no more.
    void Shore2FillTheBowler();
    // The pantheon's close-up (a journal note): the wall only talks; the note's own close-up is read
    // and closed, then the staff and the cylinder are taken, and the pantheon's close-up closes itself.
    void Shore2Pantheon();

    // ---- Back with the altar sphere ----

    // The whistle carving, entered by its way and played to its end by its rules with the sphere, the
    // staff and the chisel; back on the shore its way is shut and its door and horns are gone.
    void Shore2Carving();
    // Leaves: the whistle at the sea (an empty hand and another item only talk) calls the
    // dolphin; its movie ends with the first shore taken over (when a location class with its hint
    // button plays it), the whistle kept and its hint action done.
    void Shore2Whistle();

private:
    // Played interrupted: the game ended after the parts go into the whistle carving, and the carving
    // left by its back catcher in the win's pause, entered again and ended in again before the whistle
    // is taken.
    void Shore2CarvingInterrupted();
};

} // namespace testsupport
