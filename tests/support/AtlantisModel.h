#pragma once
#include <set>
#include <utility>
#include <vector>

namespace testsupport {

// The Atlantis device's bubbles and pieces as the game's design states them, written here apart from
// the game so that a rule written wrongly in the game shows against it: the cells of each of the three
// levels (doubled columns), each piece's type on each level, the rays of each type, and which cells a
// set of placed pieces lights. It also keeps, as data, the placement that lights each level, which the
// scripted win drops in the game.
class AtlantisModel {
public:
    using Cell = std::pair<int, int>; // col, row
    using Cells = std::set<Cell>;
    struct Piece {
        int type;
        int col;
        int row;
    };
    static constexpr int kLevels = 3;
    static constexpr int kPieces = 3;

    // The cells of `level` (0 .. 2); empty for another level.
    static const std::vector<Cell>& LevelCells(int level);
    // The type piece `piece` has on `level`.
    static int PieceType(int level, int piece);
    // The ray directions (dx, dy) of a piece type, in the design's order.
    static const std::vector<Cell>& Directions(int type);
    // The cells of `level` lit by the pieces: along each of a piece's directions, steps 0 to 10 from its
    // cell, every cell of the level there (its own cell included).
    static Cells Lit(int level, const std::vector<Piece>& pieces);
    static bool LightsWholeLevel(int level, const std::vector<Piece>& pieces);
    // The kept winning placement of `level`: pieces 0, 1 and 2 in order, each on its own cell.
    static std::vector<Piece> KeptWin(int level);
};

} // namespace testsupport
