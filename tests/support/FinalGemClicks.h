#pragma once
#include "content/chapter3/CH3_AquapolisCenterMGFinal.h"

#include <array>
#include <vector>

namespace testsupport {

// The kept winning clicks (cells, in order) of the final gem puzzle's four boards, each within its
// board's allowance of drops; the play tests click them on the boards in the game.
extern const std::array<std::vector<int>, Tide::CH3_AquapolisCenterMGFinal::kLevels> kFinalGemSolution;

} // namespace testsupport
