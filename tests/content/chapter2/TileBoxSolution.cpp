#include "tests/content/chapter2/TileBoxSolution.h"

namespace testsupport {

// Found by a depth-first search over the box's rules on the shuffled sample board.
// clang-format off
const std::vector<std::pair<int, int>> kTileBoxSolution = {
    {1, 13}, {2, 56}, {7, 31}, {20, 44}, {23, 35}, {9, 45}, {29, 41}, {4, 16},
    {17, 59}, {32, 62}, {49, 57}, {21, 33}, {38, 48}, {5, 51}, {19, 61}, {8, 54},
    {11, 47}, {14, 26}, {12, 24}, {6, 42}, {40, 58}, {10, 46}, {55, 63}, {3, 27},
    {0, 36}, {18, 52}, {28, 50}, {30, 60}, {43, 53}, {25, 37}, {15, 39}, {22, 34},
};
// clang-format on

// Star 1 up four times (star 4 goes with it), then star 3 up (star 1 up, star 5 down): 5 + 0 + 1 + 4 - 1.
const std::vector<StarPress> kStarPanelSolution = {
    {1, false}, {1, false}, {1, false}, {1, false}, {3, false}};

} // namespace testsupport
