#pragma once
#include <array>
#include <utility>
#include <vector>

namespace testsupport {

// The ancestral hall device's knight's tour as the game's design states it, written here apart from the
// game so that a rule written wrongly in the game shows against it: a sea horse on a board of 5 x 5
// cells jumps like a chess knight onto unmarked cells, each cell it lands on stays marked, a full board
// wins, and a horse left with no jump before then starts over on 0, 0 (marked). It also keeps, as data,
// a winning tour and a run into a dead end from the start, which the play tests click in the game.
class KnightTourModel {
public:
    using Cell = std::pair<int, int>; // x, y
    using Marks = std::array<bool, 25>;
    enum class Move { kRefused, kJumped, kWon, kStartedOver };

    // The start: the horse on 0, 0, that cell marked.
    KnightTourModel();
    KnightTourModel(const Marks& marks, int hx, int hy);

    const Marks& marks() const { return m_marks; }
    Cell horse() const { return {m_x, m_y}; }
    // The cells a jump from the horse reaches (on the board, unmarked), by index y * 5 + x, in the order
    // of the jumps (2, 1), (1, 2), (-1, 2), (-2, 1), (-2, -1), (-1, -2), (1, -2), (2, -1).
    std::vector<int> Targets() const;
    // A click on cell x, y.
    Move Jump(int x, int y);

    static Marks MarksOf(const std::vector<int>& cells);
    // The kept inputs from the start: the 24 jumps of a tour that marks every cell, and the shortest
    // run of jumps after which the horse is stuck.
    static const std::vector<Cell>& KeptTour();
    static const std::vector<Cell>& KeptDeadEnd();

private:
    Marks m_marks{};
    int m_x = 0;
    int m_y = 0;
};

} // namespace testsupport
