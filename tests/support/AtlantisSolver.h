#pragma once
#include "content/bonus/CE_AquapolisCenter_AtlantisMG.h"

#include <vector>

namespace testsupport {

// A placement of the Atlantis device's three pieces that lights every bubble of `level`, found by
// trying the level's cells for each piece (in piece order, cells in table order) with the game's own
// rules: the pieces' types of the level, their rays and the level's cells. Each piece on its own cell;
// empty when no placement lights the whole level.
std::vector<Tide::CE_AquapolisCenter_AtlantisMG::Placement> AtlantisSolution(int level);

} // namespace testsupport
