/*
 * Holds a fixed winning play of the fish gate and the means to replay it or search for another one
 * on a plain board, without a running scene. Both the replay and the search go through
 * PlayFishGateMove, which leaves the rules to the game's own CanCross, Move and Cross. The search
 * keys each board with KeyOf to skip positions it has met, and ranks the rest with Distance. Moves
 * name a place and not a fish, so a play makes sense only from its own start board and in its own
 * order.
 */
#include "tests/support/FishGateSolution.h"

#include <algorithm>
#include <map>
#include <queue>
#include <tuple>

namespace testsupport {

using Tide::CH3_AquapolisEntranceMG;
using FishBoard = CH3_AquapolisEntranceMG::Board;

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. Each triple is column, row and direction as they stand when its turn comes: {2, 3, 0}
// occurs several times and means whichever fish is there at that moment. Dropping or reordering
// one entry can therefore break the ones after it.
const std::vector<FishGateMove>& FishGateSolution() {
    static const std::vector<FishGateMove> kSolution = {
        {0, 4, 1}, {0, 7, 0}, {4, 5, 0}, {4, 6, 0}, {4, 3, 0}, {3, 4, 0}, {4, 1, 1}, {3, 2, 0}, {3, 0, 1},
        {2, 3, 0}, {2, 1, 1}, {2, 4, 1}, {1, 5, 0}, {1, 7, 0}, {1, 3, 0}, {1, 1, 1}, {1, 4, 1}, {2, 7, 0},
        {2, 5, 0}, {3, 3, 0}, {3, 4, 1}, {3, 1, 1}, {4, 4, 0}, {4, 2, 0}, {3, 7, 0}, {3, 5, 0}, {2, 3, 0},
        {2, 1, 1}, {2, 4, 1}, {0, 5, 1}, {1, 7, 0}, {0, 8, 0}, {0, 6, 1}, {0, 5, 1}, {0, 3, 1}, {0, 2, 1},
        {1, 5, 0}, {1, 3, 0}, {1, 1, 1}, {1, 4, 1}, {2, 7, 0}, {2, 5, 0}, {3, 3, 0}, {3, 1, 1}, {0, 1, 1},
        {0, 4, 0}, {0, 2, 1}, {1, 5, 0}, {1, 3, 0}, {1, 1, 1}, {1, 4, 1}, {2, 7, 0}, {2, 5, 0}, {4, 4, 0},
        {4, 2, 1}, {4, 5, 0}, {4, 3, 0}, {3, 3, 0}, {3, 1, 1}, {4, 4, 0}, {4, 7, 0}, {4, 5, 0}, {4, 3, 1},
        {4, 6, 0}, {3, 4, 0}, {3, 2, 0}, {3, 0, 1}, {4, 8, 0}, {4, 6, 0}, {2, 3, 0}, {2, 1, 1}, {2, 4, 1},
        {1, 7, 0}, {3, 4, 0}, {3, 2, 0}, {3, 0, 1}, {2, 3, 0}, {2, 1, 1}, {2, 4, 1}, {0, 5, 0}, {0, 6, 0},
        {0, 4, 1}, {0, 7, 0}, {0, 3, 0}, {0, 1, 1}, {0, 4, 1}, {1, 5, 0}, {1, 7, 0}, {0, 5, 0}, {0, 3, 1},
        {1, 3, 0}, {1, 1, 1}, {1, 4, 1}, {2, 7, 0}, {2, 5, 0}, {3, 3, 0}, {3, 1, 1}, {4, 4, 1}, {4, 7, 0},
        {4, 5, 0}, {4, 9, 0}, {4, 7, 0}, {4, 5, 1}, {4, 8, 0}, {4, 6, 0}, {3, 4, 0}, {3, 2, 0}, {3, 0, 1},
        {2, 3, 0}, {2, 1, 1}, {2, 4, 1}, {0, 0, 1}, {0, 3, 0}, {0, 1, 1}, {0, 4, 0}, {0, 2, 1}, {1, 5, 0},
        {1, 7, 0}, {1, 3, 0}, {1, 1, 1}, {1, 4, 1}, {2, 7, 0}, {2, 5, 0}, {3, 3, 0}, {3, 1, 1},
    };
    return kSolution;
}

namespace {

// Fish ids start at 1 while the array starts at 0, so id 1 is read from index 0, and 0 is free to
// mean that no fish stands there. Parked fish are found too; the caller has to rule them out.
int FishAtPlace(const FishBoard& board, int column, int row) {
    for (int id = 1; id <= CH3_AquapolisEntranceMG::kFish; ++id) {
        const auto& p = board.fish[size_t(id - 1)];
        if (p.column == column && p.row == row) return id;
    }
    return 0;
}

// A board without the fish's identities within a colour: what the search has seen.
using BoardKey = std::vector<std::tuple<bool, int, int, bool>>;
// Sorting drops the order of the ids: if two red fish at (1, 3) and (2, 5) trade places, the key
// stays the same and the search treats both boards as one.
BoardKey KeyOf(const FishBoard& board) {
    BoardKey key;
    for (int id = 1; id <= CH3_AquapolisEntranceMG::kFish; ++id) {
        const auto& p = board.fish[size_t(id - 1)];
        key.emplace_back(CH3_AquapolisEntranceMG::IsRed(id), p.column, p.row, p.parked);
    }
    std::sort(key.begin(), key.end());
    return key;
}

// Sums the channels left for the unparked fish: red ones count towards the last column, the others
// towards column 0, plus one for the final swim. A fish that is not red in column 2 adds 3, a red
// one in the last column adds 1, and a board with every fish parked gives 0.
int Distance(const FishBoard& board) {
    int d = 0;
    for (int id = 1; id <= CH3_AquapolisEntranceMG::kFish; ++id) {
        const auto& p = board.fish[size_t(id - 1)];
        if (!p.parked)
            d += (CH3_AquapolisEntranceMG::IsRed(id) ? CH3_AquapolisEntranceMG::kColumns - 1 - p.column
                                                     : p.column) +
                 1;
    }
    return d;
}

} // namespace

bool PlayFishGateMove(FishBoard& board, const FishGateMove& move) {
    const int id = FishAtPlace(board, move.column, move.row);
    if (id == 0 || board.fish[size_t(id - 1)].parked) return false;
    // A fish on a free gate swims through when it is selected.
    if (CH3_AquapolisEntranceMG::CanCross(board, id)) return false;
    // The board is changed in place, so a caller that may need the old position must pass a copy,
    // as the search does.
    if (!CH3_AquapolisEntranceMG::Move(board, id, move.direction)) return false;
    // The result of Cross does not matter here: a move that leaves the fish short of a free gate
    // still counts as played.
    if (!board.fish[size_t(id - 1)].parked) CH3_AquapolisEntranceMG::Cross(board, id);
    return true;
}

// Boards, from and steps grow together and share one index, with the start at 0. The estimate is
// weighted by 3, which favours progress over few moves, so the play found need not be the
// shortest.
std::vector<FishGateMove> SearchFishGateSolution(const FishBoard& start, size_t maxBoards) {
    struct Node {
        int cost;
        size_t index;
    };
    // A priority_queue puts its largest element on top, so the comparison is reversed to bring out
    // the cheapest node first.
    auto worse = [](const Node& a, const Node& b) { return a.cost > b.cost; };
    std::priority_queue<Node, std::vector<Node>, decltype(worse)> open(worse);
    std::vector<FishBoard> boards{start};
    std::vector<std::pair<size_t, FishGateMove>> from{{0, {0, 0, 0}}};
    std::vector<int> steps{0};
    std::map<BoardKey, size_t> seen{{KeyOf(start), 0}};
    open.push({3 * Distance(start), 0});
    // The limit is tested between expansions, so one expansion may run past it, and a won board
    // still waiting in the queue is then not reported.
    while (!open.empty() && boards.size() < maxBoards) {
        const size_t at = open.top().index;
        open.pop();
        if (CH3_AquapolisEntranceMG::IsWon(boards[at])) {
            std::vector<FishGateMove> play;
            // Follows the parent links back to the start, whose entry in from is a placeholder and
            // is never read as a move. Inserting at the front restores playing order.
            for (size_t i = at; i != 0; i = from[i].first)
                play.insert(play.begin(), from[i].second);
            return play;
        }
        for (int id = 1; id <= CH3_AquapolisEntranceMG::kFish; ++id) {
            // This has to be a copy: the push_back below may move the boards in memory, and a
            // reference would dangle by the second direction.
            const auto place = boards[at].fish[size_t(id - 1)];
            for (int direction : {CH3_AquapolisEntranceMG::kUp, CH3_AquapolisEntranceMG::kDown}) {
                FishBoard next = boards[at];
                const FishGateMove move{place.column, place.row, direction};
                if (!PlayFishGateMove(next, move)) continue;
                const BoardKey key = KeyOf(next);
                if (seen.count(key)) continue;
                // The size before the push_back is the index the new board is about to get.
                seen.emplace(key, boards.size());
                boards.push_back(next);
                from.emplace_back(at, move);
                steps.push_back(steps[at] + 1);
                open.push({steps.back() + 3 * Distance(next), boards.size() - 1});
            }
        }
    }
    // Reached when the queue runs dry or the limit is met. A start that is already won gives an
    // empty play as well.
    return {};
}

} // namespace testsupport
