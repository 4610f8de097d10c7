/*
 * Holds the clicks by level index: entry 2 is a single click on cell 8.
 */
#include "tests/support/FinalGemClicks.h"

namespace testsupport {

const std::array<std::vector<int>, Tide::CH3_AquapolisCenterMGFinal::kLevels> kFinalGemSolution = {{
    {0, 9, 9, 9},
    {1, 17, 23, 21, 21, 21},
    {8},
    {0, 12, 15, 3, 26},
}};

} // namespace testsupport
