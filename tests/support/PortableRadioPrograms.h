#pragma once
#include "content/bonus/CE_Cleft_PortableRadioMG.h"

#include <vector>

namespace testsupport {

// The portable radio's winning programs: a search over the game's own rules, and its answer for the
// whole wall kept as data.

using RadioProgram = std::vector<int>; // step types, oldest first

// The shortest program (moves through empty cells, then the grab) that lifts stone `id` off the wall
// `present`, at most eight steps; empty when the stone is blocked or out of the claw's reach.
RadioProgram RadioProgramFor(const Tide::CE_Cleft_PortableRadioMG::Presence& present, int id);

// Programs that lift every stone still on the wall `present`, one stone each, in an order the
// blocking allows (the lowest id the claw can lift first, trying the others where that leads
// nowhere); empty when there is none.
std::vector<RadioProgram> RadioSolution(const Tide::CE_Cleft_PortableRadioMG::Presence& present);

// RadioSolution for the whole wall, kept: one program a stone, stones 1 to 11 in the order listed
// in kRadioProgramStones.
extern const std::vector<RadioProgram> kRadioWinningPrograms;
extern const std::vector<int> kRadioProgramStones;

} // namespace testsupport
