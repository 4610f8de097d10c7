#pragma once
#include "tests/support/LocationPlay.h"

namespace testsupport {

// The steps of chapter 1's first four locations (the small island, the shore, the house ship and the
// dam), each played with real clicks and checked as it goes: the hint button is asked before the
// step's action, and the state, the items and the hint actions it changes are checked after it. The
// play test of one location and the playthrough of the chapter call the same steps, in the order
// their saved states allow. Each step starts with its location on screen and ends there, unless it
// says that it leaves.
class Chapter1Steps : public virtual LocationPlay {
protected:
    // ---- The small island ----

    // The first look of a new game: nothing but the medallion's hand answers; the hint shows it.
    void IslandBeforeTheMedallion();
    // The medallion's memory, from the click on the hand to the tutorial's question.
    void IslandTakeMedallion();
    // The tutorial's question answered with no: the tutorial is skipped.
    void IslandDeclineTutorial();
    void IslandTakeSpade();
    // The shell knocked off the shovel on the stone of its close-up.
    void IslandCleanSpade();
    void IslandDig();
    // The search is entered through its way, played to its end, and its completion leads back with
    // the whistle.
    void IslandSearch();
    // The whistle on the dolphin; the change to the shore is pending at the end.
    void IslandWhistle();

    // ---- The shore ----

    // The first entry: the arrival's movie, then the dolphins' friendship achievement clicked away.
    void ShoreArrival();
    // The journal (the first note) and the shell from the puddle.
    void ShorePuddle();
    // The radio's memory skipped (the second note), then the cover's two latches and the battery.
    void ShoreRadio();
    // The fisherman's talk and his heart; the tutorial was skipped, so no way is shown.
    void ShoreHeart();
    // With the stone and the stick: the box close-up's lid levered open and the ladder taken.
    void ShoreBox();

    // ---- The house ship ----

    void ShipLadder();
    // The album: pearls, heart, clasp, the narrated story, the map (with its tutorial step when the
    // tutorial is on) and the clamp.
    void ShipAlbum(bool mapTutorial);
    // The box on the roof and its uncharged battery (after the ladder).
    void ShipBox();
    // The windmill takes the uncharged battery; the shaft is still missing.
    void ShipWindmillBattery();
    // With the shaft: the shaft fitted, the lever's charging and the charged battery taken.
    void ShipWindmillCharge();

    // ---- The dam ----

    void DamStone();
    // The rope cut with the shell, and the door opened by a second click.
    void DamRope();
    // The lodge: the shaft and the stick.
    void DamLodge();
    // The whistle calls the dolphin.
    void DamWhistle();
    // The control panel the dolphin brings.
    void DamControlPanel();
    // Nothing is left before the control box's game: the hint points its way, the bridge and the
    // city only talk.
    void DamBeforeTheGame();
    // The control box's game: entered through its way and won with the panel, the battery and the
    // clamp, which it keeps; back at the dam the bridge lowers.
    void DamGame();
    // The journey: a movie inside a monologue, then the change to the city embankment (the test is
    // left without a location).
    void DamJourney();

private:
    // The control box's game in an interrupted play: the game ended with the battery in the box,
    // the box won and left by its back catcher in its win's pause, and the game ended again.
    void DamGameInterrupted();
    // Before a close-up whose hint is asked inside: the skull is charged by entering again when the
    // suite recharges that way (else the scene is asked inside the close-up).
    void ChargeForTheCloseUp();
    // The same in the middle of a close-up: entering again leaves it; otherwise it is closed.
    void LeaveTheCloseUpForTheCharge();
};

} // namespace testsupport
