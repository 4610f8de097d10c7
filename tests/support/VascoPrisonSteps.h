#pragma once
#include "tests/support/LocationPlay.h"

namespace testsupport {

// The steps of Vasco's prison in the bonus chapter, played with real clicks and checked as they go
// (the hint button asked before each action). Each starts with the prison on screen and no close-up
// open, and ends so, unless it says that it leaves. The items each needs are named with it.
//
// The way out: the bottom edge ("back") leads up to the fortress.
class VascoPrisonSteps : public virtual LocationPlay {
protected:
    // The sharp razor taken from the floor.
    void PrisonRazor();
    // The table: the note opened and put back (read), the money shell taken; left by its exit.
    void PrisonNoteAndShell();
    // With the hook and the algae: an empty hand only talks; the hook laid on the table and carried
    // before the algae is there goes back to its place; the algae laid down and carried onto the hook
    // joins them; the rope with the hook is taken. With the note read and the shell taken the table
    // closes for good.
    void PrisonRope();
    // With the wrench: an empty hand only talks; the wrench takes the cover off (input held), the
    // close-up closes and the way into the machinery's search opens.
    void PrisonMachinery();
    // Leaves for the machinery's search, plays it to its end and comes back with the accumulator;
    // the way in stays shut afterwards.
    void PrisonMachinerySearch();
    // With the blank sheet and the black printing tape: an empty hand only talks; the sheet goes in
    // and waits for the tape (the close-up left and opened again shows it waiting); the tape goes in
    // and the code is printed; the printed paper is taken, which closes the close-up for good.
    void PrisonTypewriter();

    // Leaves by the bottom edge for the fortress, which it takes over.
    void PrisonBackToTheFortress();

private:
    static bool PrisonFlag(const wchar_t* key);
    // Takes the table's carried object `object` up and puts it down on the close-up node `target`.
    void Carry(const Tide::BaseGameObj* object, const std::string& target);
};

} // namespace testsupport
