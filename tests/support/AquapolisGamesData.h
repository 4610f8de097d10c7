#pragma once
#include <utility>
#include <vector>

namespace testsupport {

// The winning inputs of the Aquapolis centre's cube machine and tablet doors, as plain data.

// The pairs of slots to pick, in order, that bring every figure of `slots` (ids in slot order)
// home: each slot in turn takes its own figure from where it stands (always one of its kind, the
// game's rules keep it so).
std::vector<std::pair<int, int>> CubeSolution(std::vector<int> slots);

// The cells whose medal moves onto the empty place, in order, that solve the tablet doors' starting
// board (the sample's solved board with the four fixed exchanges); found by a search over the game's
// own moves.
extern const std::vector<int> kTabletsSolution;

} // namespace testsupport
