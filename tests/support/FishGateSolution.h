#pragma once
#include "content/chapter3/CH3_AquapolisEntranceMG.h"

#include <vector>

namespace testsupport {

// One feeder move of the fish gate: the fish standing at (column, row) is selected (if it is not
// already) and the feeder of `direction` pressed; where the fish then stands on a free gate, it swims
// through.
struct FishGateMove {
    int column;
    int row;
    int direction;
};

// A winning play of the fish gate from its start board, found by searching the game's own rules
// (SearchFishGateSolution) and kept as data.
const std::vector<FishGateMove>& FishGateSolution();

// Plays `move` on `board` by the rules as the game does: the fish is selected (a fish on a free gate
// swims through at its selection, and then takes no feeder move), the feeder pressed, and a fish left
// on a free gate swims through. False when no unparked fish stands there or the feeder cannot move it.
bool PlayFishGateMove(Tide::CH3_AquapolisEntranceMG::Board& board, const FishGateMove& move);

// A search over the rules from `start` for a play that parks every fish (best first, by the channels
// still to swim); empty when none was found within `maxBoards` boards.
std::vector<FishGateMove> SearchFishGateSolution(const Tide::CH3_AquapolisEntranceMG::Board& start,
                                                 size_t maxBoards);

} // namespace testsupport
