#pragma once
#include "content/chapter2/CH2_ElevatorMG.h"

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// The presses that solve a new crypt box (every drum at 3): drum number and down (true) or up.
const std::vector<std::pair<int, bool>>& CryptBoxSolution();

// The button releases that win the lift panel's board from its starting layout, one letter a move
// (U up, D down, L left, R right). Found by a search over the board's own rules: a depth-first walk
// from token to token along the shortest ways through empty cells, refusing a snake left without a way
// on; kept here as data.
const std::string& ElevatorSolution();

// The direction number of a move letter (0 up, 1 down, 2 left, 3 right).
int ElevatorDirection(char move);

// The search that found ElevatorSolution, over the board's own rules: from the head, the shortest
// ways through empty cells to each token it can reach (the snake's cells count as walls), tried
// nearest first (of equal ones, the token with fewer open neighbours first), at most `width` a step,
// depth first; a snake left with no way on while tokens remain is a dead end. The moves that eat every
// token from `start`, or "" when the search finds none.
std::string SolveElevatorBoard(const Tide::CH2_ElevatorMG::Board& start, int width = 6);

} // namespace testsupport
