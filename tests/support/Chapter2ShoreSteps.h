#pragma once
#include "tests/support/LocationPlay.h"

namespace testsupport {

class ScriptedVelkorGame;

// The nest's search on screen played by its rules: the case opened, the knife carried to the leaf,
// the cut leaf to the toy ship, the worm to the chicks, then everything found and the completion
// window closed.
void PlayShoreNestToItsEnd(ScriptedVelkorGame& game);

// The steps of chapter 2's shore, visit by visit. Each step is played with real clicks and checked as
// it goes: the hint button is asked before the step's action, and the state, the items and the hint
// actions it changes are checked after it. Each step starts with the shore on screen and ends there,
// unless it says that it leaves.
class Chapter2ShoreSteps : public virtual LocationPlay {
protected:
    // ---- The first visit ----

    // The first entry, where chapter 1 ends: the whistle leaves the inventory and the opening movie
    // plays over the hidden world; clicked away, the first journal note.
    void Ch2ShoreArrival();
    // The rope is taken from the sand.
    void Ch2ShoreRope();
    // The crow is sent off with an empty hand (an item held does nothing): the branch is reached.
    void Ch2ShoreCrow();
    // The lasso is thrown over the branch in its close-up (an empty hand and another item only talk):
    // the way into the nest opens.
    void Ch2ShoreLasso();
    // Dolores' first close-up before the nest: she talks, then points the way.
    void Ch2ShoreFirstTalk();
    // With the gloves (from the ship house): the razor panel entered by its way, the gloves put on and
    // the horseshoe taken; back on the shore by the panel's back catcher, the chains still bar the way
    // up the mountain.
    void Ch2ShoreRazorHorseShoe();

    // ---- With the lasso ----

    // The nest's search, entered by the way the lasso opened, played to its end by its rules; back on
    // the shore its reward, the medallion shell, lands in the panel and the way into the nest closes.
    void Ch2ShoreNest();

    // ---- With the medallion shell of the nest ----

    // Dolores takes the medallion shell and holds out the star, which is taken.
    void Ch2ShoreMedallionAndStar();

    // ---- With the wire cutter (from the ship house's case, which the star opens) ----

    // The razor panel entered again: the wires cut and the panel won; it sends the player back, the
    // chains are gone and the way up the mountain is open.
    void Ch2ShoreRazorWon();

    // ---- After the second shore, with the purple flower ----

    // Dolores' second close-up: her talk, the flower, Vasco's coming, their talk, her leaving, and
    // Vasco's close-up opening by itself with his talk; the key is taken from him.
    void Ch2ShoreFlowerToTheKey();
    // Leaves: the key opens the boat's lock, and the boat's movie ends on the crystal island, taken
    // over.
    void Ch2ShoreBoat();

private:
    // Played interrupted: the panel's visits, the game ended after each item goes onto the panel, and
    // the won panel left by its back catcher in the win's pause.
    void Ch2ShoreRazorGlovesInterrupted();
    void Ch2ShoreRazorWinInterrupted();
};

} // namespace testsupport
