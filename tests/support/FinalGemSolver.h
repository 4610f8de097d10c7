#pragma once
#include "content/chapter3/CH3_AquapolisCenterMGFinal.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace testsupport {

using FinalGemBoard = Tide::CH3_AquapolisCenterMGFinal::Board;

// The final gem puzzle's chain played out on a board, by the game's own rules: the clicked gem is
// raised a grade; a gem raised past the fourth grade bursts and sends a drop to its nearest gem in
// each direction (the game's FindNeighbour); the drops fly at the game's speed and land in the order
// they arrive, each raising the gem it reaches; a drop whose gem has burst meanwhile flies on to the
// next gem in its direction, or vanishes. Arrival times are counted in update steps (the distance
// over the speed, plus one step for the landing); `jitter`, when given, adds its value for the n-th
// flight (from 0) to that flight's time, so that a caller can see whether a chain depends on two
// landings that come too close for the model to order them safely.
FinalGemBoard PlayFinalGemClick(FinalGemBoard board, int cell, const std::function<double(int)>& jitter = {});

// Whether `clicks` (cells, in order) clear the start board of `level` within its allowance, every
// click on a gem; with `jitterRuns` > 0 also under that many seeded jitters of up to 2 steps a flight.
bool FinalGemClicksClear(int level, const std::vector<int>& clicks, int jitterRuns = 0);

// A click list that clears the start board of `level` within its allowance, robust under jitter,
// found by a depth-first search over the clicks; none when there is none.
std::optional<std::vector<int>> SolveFinalGemBoard(int level);

// The kept winning clicks of the four boards, found by SolveFinalGemBoard.
extern const std::array<std::vector<int>, Tide::CH3_AquapolisCenterMGFinal::kLevels> kFinalGemSolution;

} // namespace testsupport
