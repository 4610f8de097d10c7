/*
 * Keeps ready-made solutions for two puzzles, together with the search that can work out the
 * lift's moves anew. SolveElevatorBoard starts a recursive depth-first walk: at each level a
 * breadth-first pass lists the reachable tokens with their shortest ways, and the walk plays them
 * in turn on copies of the board. The search writes its moves as letters and replays them through
 * ElevatorDirection, so the letter table and that function must agree on the numbering.
 */
#include "tests/support/CryptBoxElevatorData.h"

#include <algorithm>
#include <array>
#include <deque>

namespace testsupport {

const std::vector<std::pair<int, bool>>& CryptBoxSolution() {
    // Drums 1 .. 3 and 4 .. 6 are two separate groups; in each, one up press of the middle drum
    // (5, 2) brings it to 2, then the drum it turns and last the one that drum turns.
    static const std::vector<std::pair<int, bool>> presses = {
        {2, false}, {3, false}, {3, false}, {1, false}, {1, false}, {1, false},
        {5, false}, {4, false}, {4, false}, {6, false}, {6, false}, {6, false},
    };
    return presses;
}

const std::string& ElevatorSolution() {
    static const std::string moves =
        "LLLDDDDDRRRRRRRRRRRRRUUUUURULUUUUULLLLLLLLLLDDRRDDDDLLLUULUULUULLDDDRRDDLDRDDLLDDDRR"
        "RRRRRRRRRRRRRRRUUULLUULLUURRURRUUUL";
    return moves;
}

// Any letter other than U, D or L counts as right, so a wrong letter is not reported.
int ElevatorDirection(char move) {
    switch (move) {
    case 'U':
        return 0;
    case 'D':
        return 1;
    case 'L':
        return 2;
    default:
        return 3;
    }
}

namespace {

using Lift = Tide::CH2_ElevatorMG;

// The index is the direction number: entry 2 is 'L', and ElevatorDirection('L') gives 2 back.
constexpr std::array<char, 4> kElevatorMoveLetters = {'U', 'D', 'L', 'R'};

Lift::Spot StepFrom(const Lift::Spot& from, int direction) {
    switch (direction) {
    case Lift::kUp:
        return {from.row - 1, from.column};
    case Lift::kDown:
        return {from.row + 1, from.column};
    case Lift::kLeft:
        return {from.row, from.column - 1};
    default:
        return {from.row, from.column + 1};
    }
}

bool Open(const Lift::Board& board, const Lift::Spot& s) {
    const char cell = board.At(s.row, s.column);
    return Lift::Board::Inside(s.row, s.column) && (cell == Lift::kEmpty || cell == Lift::kToken);
}

struct Way {
    Lift::Spot token;
    std::string moves;
    int openNeighbours = 0;
};

// The shortest way to every token the head reaches through empty cells, in the order they are found.
std::vector<Way> WaysToTokens(const Lift::Board& board) {
    std::vector<Way> ways;
    std::array<std::array<bool, Lift::kColumns>, Lift::kRows> seen{};
    std::vector<std::string> path(size_t(Lift::kRows * Lift::kColumns));
    // Cells are stored row after row: row 2, column 3 has the index 2 * kColumns + 3.
    auto wayTo = [&path](const Lift::Spot& s) -> std::string& {
        return path[size_t(s.row * Lift::kColumns + s.column)];
    };
    std::deque<Lift::Spot> queue{board.Head()};
    seen[size_t(board.Head().row)][size_t(board.Head().column)] = true;
    while (!queue.empty()) {
        const Lift::Spot at = queue.front();
        queue.pop_front();
        for (int d = 0; d < 4; ++d) {
            const Lift::Spot next = StepFrom(at, d);
            if (!Open(board, next) || seen[size_t(next.row)][size_t(next.column)]) continue;
            const std::string moves = wayTo(at) + kElevatorMoveLetters[size_t(d)];
            if (board.At(next.row, next.column) == Lift::kToken) {
                // A token is reached but not passed through; another way may reach it later, not shorter.
                if (std::none_of(ways.begin(), ways.end(), [&](const Way& w) { return w.token == next; })) {
                    // Counted on the board as it stands now, before the snake has moved along the
                    // way to the token.
                    int open = 0;
                    for (int e = 0; e < 4; ++e)
                        open += Open(board, StepFrom(next, e));
                    ways.push_back({next, moves, open});
                }
                continue;
            }
            // Marked when queued, not when taken out, so a cell enters the queue once and keeps
            // its first, shortest way.
            seen[size_t(next.row)][size_t(next.column)] = true;
            wayTo(next) = moves;
            queue.push_back(next);
        }
    }
    return ways;
}

bool SolveFrom(const Lift::Board& board, int width, std::string& moves) {
    // Tested before IsStuck, so a snake that eats the last token and has nowhere left to go has
    // still won.
    if (board.TokenCount() == 0) return true;
    if (board.IsStuck()) return false;
    std::vector<Way> ways = WaysToTokens(board);
    // Ways of 3 moves with 1 open neighbour, 3 with 2, and 5 with 0 are tried in that order. Full
    // ties keep the order in which they were found.
    std::stable_sort(ways.begin(), ways.end(), [](const Way& a, const Way& b) {
        if (a.moves.size() != b.moves.size()) return a.moves.size() < b.moves.size();
        return a.openNeighbours < b.openNeighbours;
    });
    if (int(ways.size()) > width) ways.resize(size_t(width));
    for (const Way& way : ways) {
        Lift::Board next = board;
        for (char move : way.moves)
            next.Move(ElevatorDirection(move));
        moves += way.moves;
        if (SolveFrom(next, width, moves)) return true;
        // Only the string needs undoing, since the board was copied. If "LL" grew to "LLDDR" by
        // the way "DDR", it is cut from 5 back to 2 letters.
        moves.resize(moves.size() - way.moves.size());
    }
    return false;
}

} // namespace

// A start without tokens also gives an empty string, because it is solved with no moves.
std::string SolveElevatorBoard(const Tide::CH2_ElevatorMG::Board& start, int width) {
    std::string moves;
    return SolveFrom(start, width, moves) ? moves : std::string();
}

} // namespace testsupport
