#pragma once
#include "content/chapter2/CH2_ForcesofNatureMG.h"

#include <utility>
#include <vector>

namespace testsupport {

// The tiles of the sample box as its scene description lays them out, in the scene file's order:
// level 1 four rows of twelve, level 2 two rows of eight over columns 3 to 10.
inline std::vector<Tide::CH2_ForcesofNatureMG::Tile> SampleTileBoard() {
    std::vector<Tide::CH2_ForcesofNatureMG::Tile> board;
    auto add = [&](int level, int row, int column, float x, float y) {
        Tide::CH2_ForcesofNatureMG::Tile t = Tide::CH2_ForcesofNatureMG::MakeTile(level, row, column);
        t.x = x;
        t.y = y;
        board.push_back(t);
    };
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 12; ++c)
            add(1, r, c, 600.0f + (float(c) - 6.5f) * 64.0f, 150.0f + float(r - 1) * 95.0f);
    for (int r = 2; r <= 3; ++r)
        for (int c = 3; c <= 10; ++c)
            add(2, r, c, 600.0f + (float(c) - 6.5f) * 64.0f - 5.0f, 150.0f + float(r - 1) * 95.0f - 7.0f);
    return board;
}

// A winning order for the shuffled sample box, found by a search over the box's own rules: pairs of
// list positions, taken in turn.
extern const std::vector<std::pair<int, int>> kTileBoxSolution;

struct StarPress {
    int star;
    bool down;
};
// Presses that bring the star panel from its start (all at 6) to a sum of 9.
extern const std::vector<StarPress> kStarPanelSolution;

} // namespace testsupport
