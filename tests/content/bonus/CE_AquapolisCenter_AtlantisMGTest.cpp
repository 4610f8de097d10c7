// The rules of the Atlantis device without a game: the cells of each level, the rays of each piece type,
// placements and the bubbles they light, the solved levels and near misses, the nearest free cell, the
// packed cell of a saved piece and the drop area. The kept placements the scripted win drops, and each
// piece type's rays, are played in the game by the play tests against the rules as the design states
// them.
#include "content/bonus/CE_AquapolisCenter_AtlantisMG.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

using Tide::CE_AquapolisCenter_AtlantisMG;

namespace {

using Game = CE_AquapolisCenter_AtlantisMG;
using CellSet = std::set<std::pair<int, int>>;

// LitCells answers with one flag per cell, in the order of LevelCells, so flag i belongs to
// cells[i]. Turning the flags into a set of (col, row) pairs lets the tests compare whole results
// without caring about order.
CellSet LitSet(int level, const std::vector<Game::Placement>& placements) {
    const std::vector<bool> lit = Game::LitCells(level, placements);
    const auto& cells = Game::LevelCells(level);
    CellSet out;
    for (size_t i = 0; i < lit.size(); ++i)
        if (lit[i]) out.insert({cells[i].col, cells[i].row});
    return out;
}

// The full set of a level's cells, in the same form as LitSet, so that the two can be compared or
// subtracted.
CellSet AllCells(int level) {
    CellSet out;
    for (const auto& c : Game::LevelCells(level))
        out.insert({c.col, c.row});
    return out;
}

// Cells of one row stand two columns apart and a diagonal step moves one column and one row, so
// col + row keeps its parity across a level. The other tests count on this layout and on the cell
// order checked here.
TEST(AtlantisRules, EachLevelHasItsCellsOnOneParityOfTheDoubledGrid) {
    const size_t counts[] = {13, 14, 20};
    for (int level = 0; level < Game::kLevels; ++level) {
        SCOPED_TRACE(level);
        const auto& cells = Game::LevelCells(level);
        ASSERT_EQ(cells.size(), counts[level]);
        // The parity is taken from each level's own first cell because it differs: level 0 starts
        // at (0, 0), which is even, and level 2 at (3, 0), which is odd.
        const int parity = (cells[0].col + cells[0].row) & 1;
        for (size_t i = 0; i < cells.size(); ++i) {
            EXPECT_EQ((cells[i].col + cells[i].row) & 1, parity) << i;
            EXPECT_EQ(Game::CellIndex(level, cells[i].col, cells[i].row), int(i));
            // The strict comparison also rules out a cell listed twice. The order matters beyond
            // neatness: cells are named by index, and a tie for the nearest cell goes to the
            // earlier one.
            if (i > 0) { // row by row, left to right
                EXPECT_TRUE(cells[i - 1].row < cells[i].row ||
                            (cells[i - 1].row == cells[i].row && cells[i - 1].col < cells[i].col));
            }
        }
    }
    // A level outside the range gives an empty list, not a failure, on both sides of the range.
    EXPECT_TRUE(Game::LevelCells(3).empty());
    EXPECT_TRUE(Game::LevelCells(-1).empty());
    EXPECT_EQ(Game::CellIndex(0, 1, 0), -1) << "a step of one column lands between the cells";
    EXPECT_EQ(Game::CellIndex(2, 3, 0), 0);
}

// A placement is {type, col, row}. Its rays run from that place in both directions of each line
// the type has: a diagonal steps by (1, 1) or (1, -1), a horizontal by two columns. A place
// without a cell does not stop a ray.
TEST(AtlantisRules, APiecesRaysLightTheCellsAlongItsDirections) {
    struct Case {
        const char* name;
        int level;
        Game::Placement piece;
        CellSet lit;
    };
    // In the first row type 1 starts at (0, 0), lights (1, 1), finds no cell at (2, 2) and still
    // goes on to light (3, 3). A piece lights its own place only if there is a cell, so the one
    // put on (2, 2) lights its neighbours but not itself.
    const Case cases[] = {
        {"a falling diagonal from the corner", 0, {1, 0, 0}, {{0, 0}, {1, 1}, {3, 3}}},
        {"a rising diagonal", 0, {2, 2, 0}, {{2, 0}, {1, 1}, {0, 2}}},
        {"all six rays from the middle",
         0,
         {0, 5, 1},
         {{5, 1}, {4, 0}, {6, 2}, {7, 3}, {3, 1}, {1, 1}, {6, 0}, {4, 2}, {3, 3}, {2, 4}}},
        {"both diagonals", 2, {3, 1, 2}, {{1, 2}, {0, 1}, {2, 3}, {3, 4}, {4, 5}, {2, 1}, {3, 0}, {0, 3}}},
        {"a horizontal ray crosses the gaps of its row", 1, {4, 2, 2}, {{0, 2}, {2, 2}, {4, 2}, {6, 2}}},
        {"a horizontal ray from the row's end", 2, {4, 9, 4}, {{1, 4}, {3, 4}, {5, 4}, {7, 4}, {9, 4}}},
        {"a diagonal walks over the places without a cell", 1, {2, 6, 0}, {{6, 0}, {4, 2}, {2, 4}}},
        {"a diagonal with no other cell on it lights its own cell only", 1, {1, 6, 0}, {{6, 0}}},
        {"a ray from a place without a cell still walks", 0, {1, 2, 2}, {{1, 1}, {0, 0}, {3, 3}}},
        {"a type out of range lights nothing", 0, {5, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sets must be equal, so a cell lit by mistake fails the row just as a dark one does.
        EXPECT_EQ(LitSet(c.level, {c.piece}), c.lit);
    }
}

TEST(AtlantisRules, EachLevelsSetUpLightsItAndNearMissesLeaveBubblesDark) {
    // The solved placements of a level, pushed in piece order. The steps below use the piece
    // number as the index into this list, both to remove a piece and to move one.
    auto setup = [](int level) {
        std::vector<Game::Placement> out;
        for (int piece = 0; piece < Game::kPieces; ++piece) {
            const Game::PieceSetup s = Game::LevelSetup(level, piece);
            out.push_back({s.type, s.col, s.row});
        }
        return out;
    };
    for (int level = 0; level < Game::kLevels; ++level) {
        SCOPED_TRACE(level);
        EXPECT_TRUE(Game::LightsWholeLevel(level, setup(level)));
        EXPECT_EQ(LitSet(level, setup(level)), AllCells(level));
        // Leaving out each piece in turn shows that no level can be lit by two of its set-up
        // placements: all three are needed.
        for (int left = 0; left < Game::kPieces; ++left) {
            std::vector<Game::Placement> two = setup(level);
            two.erase(two.begin() + left);
            EXPECT_FALSE(Game::LightsWholeLevel(level, two)) << "without piece " << left;
        }
    }
    // A solved level with one piece moved to (col, row), its type unchanged, and exactly the cells
    // that must then stay dark.
    struct Miss {
        const char* name;
        int level;
        int piece;
        int col, row;
        CellSet dark;
    };
    // In the first row the diagonal through (2, 0), (1, 1) and (0, 2) is moved away. Only its two
    // ends go dark, since another piece still lights (1, 1).
    const Miss misses[] = {
        {"the rising diagonal one cell over", 0, 1, 4, 0, {{2, 0}, {0, 2}}},
        {"the all-round piece on the corner", 1, 1, 0, 0, {{0, 2}, {4, 2}, {6, 2}, {1, 3}}},
        {"the bottom row's piece one row up", 2, 2, 1, 4, {{2, 5}}},
    };
    for (const Miss& m : misses) {
        SCOPED_TRACE(m.name);
        std::vector<Game::Placement> placements = setup(m.level);
        placements[size_t(m.piece)].col = m.col;
        placements[size_t(m.piece)].row = m.row;
        EXPECT_FALSE(Game::LightsWholeLevel(m.level, placements));
        // Start from every cell and strike out the lit ones; what remains is the dark set.
        CellSet dark = AllCells(m.level);
        for (const auto& cell : LitSet(m.level, placements))
            dark.erase(cell);
        EXPECT_EQ(dark, m.dark);
    }
    EXPECT_EQ(Game::LevelSetup(3, 0).type, -1);
    // A level without cells has nothing left dark, yet it must not count as solved.
    EXPECT_FALSE(Game::LightsWholeLevel(3, {}));
}

// The answer is an index into LevelCells, or -1 when nothing is free. Distance has no upper limit
// here, so a point far off the board still finds a cell.
TEST(AtlantisRules, TheNearestFreeCellSkipsTakenOnesAndTheFirstOfATieWins) {
    struct Case {
        const char* name;
        int level;
        float x, y;
        std::vector<int> taken;
        int expected;
    };
    // The point (499, 212) is equally far from cells 0 and 1 of level 1: cell 0 wins while it is
    // free, and cell 1 is chosen once cell 0 is taken.
    const Case cases[] = {
        {"on a cell's centre", 0, 630, 308, {}, 5},
        {"the centre taken: the next nearest", 0, 630, 308, {5}, 8},
        {"far above the board: no limit", 0, 409, -500, {}, 0},
        {"halfway between two cells of a row: the first", 1, 499, 212, {}, 0},
        {"the first of the tie taken", 1, 499, 212, {0}, 1},
        {"low on the screen", 2, 604, 660, {}, 17},
        {"every cell taken", 0, 630, 308, std::vector<int>(13, 0), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One flag per cell of the level, in index order, as NearestFreeCell reads them.
        std::vector<bool> occupied(Game::LevelCells(c.level).size(), false);
        if (c.taken.size() == occupied.size())
            occupied.assign(occupied.size(), true);
        else
            for (int t : c.taken)
                occupied[size_t(t)] = true;
        EXPECT_EQ(Game::NearestFreeCell(c.level, c.x, c.y, occupied), c.expected);
    }
}

// The column goes in the high byte and the row in the low one, each as a signed byte. Every case
// is checked in both directions.
TEST(AtlantisRules, ASavedCellPacksIntoTwoBytesAndHomeIs65535) {
    struct Case {
        int col, row, value;
    };
    // For (7, 4) the value is 7 * 256 + 4 = 1796, or 0x0704. A -1 becomes the byte 0xFF, so the
    // home place (-1, -1) gives 0xFFFF = 65535.
    const Case cases[] = {{0, 0, 0},       {7, 4, 0x0704},  {9, 2, 0x0902},
                          {-1, -1, 65535}, {-1, 5, 0xFF05}, {3, -1, 0x03FF}};
    for (const Case& c : cases) {
        EXPECT_EQ(Game::PackCell(c.col, c.row), c.value) << c.col << "," << c.row;
        EXPECT_EQ(Game::UnpackCell(c.value), std::make_pair(c.col, c.row)) << c.value;
    }
    // The low byte 0x80 is 128, which reads as 128 - 256 = -128.
    EXPECT_EQ(Game::UnpackCell(0x0380), std::make_pair(3, -128)) << "a byte from 128 up reads negative";
    EXPECT_EQ(Game::UnpackCell(0x10702), std::make_pair(7, 2)) << "only the two low bytes count";
}

TEST(AtlantisRules, TheDropAreaHoldsEveryCellAndNotThePiecesHomes) {
    // Turns a screen point into the coordinates InDropArea takes, where the 1280 by 768 screen
    // runs from -1 to 1 on both axes. The point (640, 384) becomes (0, 0).
    auto local = [](float x, float y) {
        return std::make_pair((x - 640.0f) / 640.0f, (y - 384.0f) / 384.0f);
    };
    for (int level = 0; level < Game::kLevels; ++level)
        for (const auto& cell : Game::LevelCells(level)) {
            const auto [u, v] = local(cell.x, cell.y);
            EXPECT_TRUE(Game::InDropArea(u, v)) << level << ": " << cell.col << "," << cell.row;
        }
    // The three homes lie in a row at y 77, which is (77 - 384) / 384, about -0.8. A piece let go
    // there must not count as dropped on the board.
    for (float x : {418.0f, 641.0f, 868.0f}) {
        const auto [u, v] = local(x, 77.0f);
        EXPECT_FALSE(Game::InDropArea(u, v)) << "the home at x " << x;
    }
    struct Point {
        float x, y;
        bool inside;
    };
    // The middle of the bottom edge belongs to the area, while the points low on the left and
    // right do not.
    const Point points[] = {{640, 384, true},  {100, 384, false},  {1200, 384, false}, {640, 767, true},
                            {200, 700, false}, {1100, 700, false}, {640, 90, false}};
    for (const Point& p : points) {
        const auto [u, v] = local(p.x, p.y);
        EXPECT_EQ(Game::InDropArea(u, v), p.inside) << p.x << "," << p.y;
    }
}

} // namespace
