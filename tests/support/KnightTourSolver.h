#pragma once
#include "content/bonus/CE_AncestralHall_DeviceMG.h"

#include <utility>
#include <vector>

namespace testsupport {

// Paths of the ancestral hall device's sea horse found from the game's own rules
// (CE_AncestralHall_DeviceMG::Targets), each a list of cells x, y to click in turn.

// A tour that marks every cell, jumping from the horse on hx, hy over the board `marks` (the
// horse's cell marked); empty when none exists.
std::vector<std::pair<int, int>> KnightTour(const Tide::CE_AncestralHall_DeviceMG::Marks& marks, int hx,
                                            int hy);

// The shortest run of jumps from the horse on hx, hy after which it has no jump left while cells
// are still unmarked; empty when there is none.
std::vector<std::pair<int, int>> KnightDeadEnd(const Tide::CE_AncestralHall_DeviceMG::Marks& marks, int hx,
                                               int hy);

} // namespace testsupport
