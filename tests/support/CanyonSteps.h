#pragma once
#include "tests/support/LocationPlay.h"

#include <string>

namespace Tide {
class DreamInteractiveObjExt;
}

namespace testsupport {

// The steps of the canyon, visit by visit. Each is played with real clicks and checked as it goes:
// the hint button is asked before the step's action, and the state, the items and the hint actions
// it changes are checked after it. The location's play test and the chapter's playthrough call the
// same steps. Each step starts with the canyon on screen and no close-up open, and ends so, unless it
// says that it leaves.
class CanyonSteps : public virtual LocationPlay {
protected:
    // ---- Up from the mountain path (with the scoop part and the tape) ----

    // The miners' table: the machete is taken (another item on it only talks).
    void CanyonMachete();
    // The miners' table: the scoop part on the shovel's place, the wooden handle fitted with an empty
    // hand, the tape put down and dragged onto the shovel, and the finished shovel taken.
    void CanyonShovel();

    // ---- With the resistor ----

    // The lift panel is entered through its way, won with the resistor, and back in the canyon the way
    // up to the peak is open in its place.
    void CanyonLift();
    // Leaves: the way up ends with the peak taken over.
    void CanyonToThePeak();

    // ---- Down from the peak (with the flag, the broken rake and the boot) ----

    // The mirror: an empty hand only talks, the flag wipes the dirt off, and the clean mirror is taken;
    // the close-up closes itself.
    void CanyonMirror();
    // The miners' table (each step opens it unless it is open): the saw refused before the rake, and
    // the rake clamped in the vice.
    void CanyonRake();
    // The boot put on its place (an empty hand asks for it first).
    void CanyonBoot();
    // The rake's teeth sawn off (the saw used up), with or without the boot on the table.
    void CanyonSaw();
    // With the boot and the teeth: the teeth dragged onto the boot, and the climbing boots taken; with
    // the machete and the shovel gone too the close-up closes itself and the table answers no more.
    void CanyonTeethOnTheBoot();

    // ---- With the bowler of water ----

    // The flint vein: an empty hand only talks, the water cools the lava, and the rune is taken; the
    // close-up closes itself.
    void CanyonRune();

private:
    // Played interrupted: the game ended after the resistor goes into the lift's panel, and the won
    // panel left by its back catcher in the win's pause.
    void CanyonLiftInterrupted();
    // The scene-scoped flag of the canyon.
    static bool CanyonFlag(const wchar_t* key);
    // Opens the table's close-up (the hint pointing at it first is the caller's).
    void OpenTable();
    // Opens the table's close-up, unless it is open, after the hint has pointed at it for `hint`.
    void OpenTableFor(int hint);
    // Takes the draggable piece up with a click, carries it over `target` of the open close-up and
    // puts it down there with a second click.
    void DragOnto(Tide::DreamInteractiveObjExt* piece, const std::string& target);
    // An item held on a close-up catcher of the canyon where it does not belong: the line, and the
    // item back in the panel.
    void TryOtherItem(const std::wstring& item, const std::string& catcher);
};

} // namespace testsupport
