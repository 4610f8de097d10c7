/*
 * Holds the device's cells, piece types and ray directions as plain tables, and works out from
 * them which cells a set of pieces lights. A level and piece number pick a type, the type picks
 * its directions, and Lit walks those directions over the level's cells. LightsWholeLevel then
 * compares the result with the full level. No state is kept between calls, and numbers outside the
 * tables give empty results or -1.
 */
#include "tests/support/AtlantisModel.h"

#include <algorithm>

namespace testsupport {

namespace {

using Cell = AtlantisModel::Cell;

// Row by row, left to right, as the design lists them.
const std::vector<Cell> kCells[AtlantisModel::kLevels] = {
    {{0, 0}, {2, 0}, {4, 0}, {6, 0}, {1, 1}, {3, 1}, {5, 1}, {0, 2}, {4, 2}, {6, 2}, {3, 3}, {7, 3}, {2, 4}},
    {{0, 0}, {2, 0}, {4, 0}, {6, 0}, {1, 1}, {0, 2}, {2, 2}, {4, 2}, {6, 2}, {1, 3}, {0, 4}, {2, 4}, {4, 4},
     {6, 4}},
    {{3, 0}, {0, 1}, {2, 1}, {4, 1}, {1, 2}, {5, 2}, {9, 2}, {0, 3}, {2, 3}, {6, 3}, {8, 3}, {1, 4}, {3, 4},
     {5, 4}, {7, 4}, {9, 4}, {2, 5}, {4, 5}, {6, 5}, {8, 5}},
};
// Returned by reference for an unknown level or type, so it has to outlive the call.
const std::vector<Cell> kNone;

const int kTypes[AtlantisModel::kLevels][AtlantisModel::kPieces] = {{1, 2, 0}, {4, 0, 4}, {3, 0, 4}};

// The index is the type. Neighbours in a row stand two columns apart, so a horizontal ray meets
// cells on even steps only.
const std::vector<Cell> kDirections[] = {
    {{-1, -1}, {1, 1}, {-1, 0}, {1, 0}, {1, -1}, {-1, 1}}, // all six
    {{-1, -1}, {1, 1}},                                    // upper left to lower right
    {{1, -1}, {-1, 1}},                                    // upper right to lower left
    {{-1, -1}, {1, 1}, {1, -1}, {-1, 1}},                  // both diagonals
    {{-1, 0}, {1, 0}},                                     // horizontal
};

// The placements that light each level, worked out by hand from the cells above.
const std::vector<AtlantisModel::Piece> kWins[AtlantisModel::kLevels] = {
    {{1, 0, 0}, {2, 2, 0}, {0, 5, 1}},
    {{4, 2, 4}, {0, 2, 2}, {4, 2, 0}},
    {{3, 1, 2}, {0, 7, 4}, {4, 2, 5}},
};

} // namespace

const std::vector<Cell>& AtlantisModel::LevelCells(int level) {
    return level >= 0 && level < kLevels ? kCells[level] : kNone;
}

int AtlantisModel::PieceType(int level, int piece) {
    return level >= 0 && level < kLevels && piece >= 0 && piece < kPieces ? kTypes[level][piece] : -1;
}

const std::vector<Cell>& AtlantisModel::Directions(int type) {
    return type >= 0 && type < int(std::size(kDirections)) ? kDirections[type] : kNone;
}

AtlantisModel::Cells AtlantisModel::Lit(int level, const std::vector<Piece>& pieces) {
    const std::vector<Cell>& cells = LevelCells(level);
    Cells lit;
    // A gap does not stop a ray: on level 0 a type 1 piece at (0, 0) lights (1, 1), finds no cell
    // at (2, 2) and still lights (3, 3).
    for (const Piece& piece : pieces)
        for (const auto& [dx, dy] : Directions(piece.type))
            for (int k = 0; k <= 10; ++k) {
                const Cell at{piece.col + k * dx, piece.row + k * dy};
                if (std::find(cells.begin(), cells.end(), at) != cells.end()) lit.insert(at);
            }
    return lit;
}

bool AtlantisModel::LightsWholeLevel(int level, const std::vector<Piece>& pieces) {
    // Lit returns only cells of the level, so equal sizes mean equal sets. The empty check keeps
    // an unknown level from passing as 0 == 0.
    return !LevelCells(level).empty() && Lit(level, pieces).size() == LevelCells(level).size();
}

std::vector<AtlantisModel::Piece> AtlantisModel::KeptWin(int level) {
    return level >= 0 && level < kLevels ? kWins[level] : std::vector<Piece>{};
}

} // namespace testsupport
