// The dolphin cage's lock without a game: the starting board, where cells and pistons lie, a piston's
// push (stepping in, shoving the chips before the first free cell, withdrawing when its lane has no
// room), the saved values read back sanely, and the buttons the whole-game test presses.
#include "content/chapter1/CH1_FishingVillage_DolphinCage_MiniGame.h"

#include "tests/support/DolphinCagePlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Game = Tide::CH1_FishingVillage_DolphinCage_MiniGame;

namespace {

// The playing cells row by row ("." empty, "c" chip, "D" the dolphin's chip), framed.
Game::Grid CageBoard(const std::vector<std::string>& rows) {
    // Starting from StartGrid leaves the frame cells as they are, since the loops below write only
    // columns 1 to 7 and rows 1 to 5. Whatever the starting board holds in those 35 cells is
    // overwritten.
    Game::Grid grid = Game::StartGrid();
    for (int row = 1; row <= 5; ++row)
        for (int column = 1; column <= 7; ++column) {
            // The text is indexed row first and from 0, the grid column first and from 1, so
            // rows[0][3] lands in grid[4][1]. Any letter but "c" and "D" reads as empty.
            const char c = rows[size_t(row - 1)][size_t(column - 1)];
            grid[size_t(column)][size_t(row)] = c == 'c'   ? Game::kChip
                                                : c == 'D' ? Game::kDolphin
                                                           : Game::kEmpty;
        }
    return grid;
}

// The reverse of CageBoard for the playing cells. A cell that is no chip, dolphin or empty comes
// out as "?", so a piston head left behind by a push makes a board comparison fail.
std::vector<std::string> Rows(const Game::Grid& grid) {
    std::vector<std::string> rows;
    for (int row = 1; row <= 5; ++row) {
        std::string line;
        for (int column = 1; column <= 7; ++column) {
            const int cell = grid[size_t(column)][size_t(row)];
            line += cell == Game::kChip      ? 'c'
                    : cell == Game::kDolphin ? 'D'
                    : cell == Game::kEmpty   ? '.'
                                             : '?';
        }
        rows.push_back(line);
    }
    return rows;
}

const std::vector<std::string> kEmptyBoard{".......", ".......", ".......", ".......", "......."};

} // namespace

TEST(CH1_FishingVillage_DolphinCage_MiniGame, TheStartingBoardIsFramed) {
    const Game::Grid start = Game::StartGrid();
    EXPECT_EQ(Rows(start), (std::vector<std::string>{"...c...", "cccccc.", "..ccccc", "ccccDcc", ".c..c.."}));
    // Walks the whole grid, border included, because Rows above shows only the playing cells and
    // can't tell whether the frame around them is complete.
    for (int column = 0; column < Game::kColumns; ++column)
        for (int row = 0; row < Game::kRows; ++row)
            if (!Game::IsPlayCell(column, row)) {
                EXPECT_EQ(start[size_t(column)][size_t(row)], Game::kFrame);
            }
}

TEST(CH1_FishingVillage_DolphinCage_MiniGame, CellsAndPistonsLieWhereTheBoardHasThem) {
    struct Cell {
        int column, row;
        float x, y;
    };
    // Positions are compared exactly. The cells aren't evenly spaced: columns 1, 3 and 6 fit a
    // step of 77 from 412 (412 + 5 * 77 = 797), but column 7 lies at 875 where that step would
    // give 874.
    for (const Cell& c :
         {Cell{1, 1, 412, 147}, Cell{6, 5, 797, 455}, Cell{7, 3, 875, 301}, Cell{3, 1, 566, 147}}) {
        const Tide::FPoint at = Game::CellPosition(c.column, c.row);
        EXPECT_EQ(at.x, c.x) << c.column << "," << c.row;
        EXPECT_EQ(at.y, c.y) << c.column << "," << c.row;
    }
    struct Piston {
        int id, direction, lane, firstEntry;
        float x, y;
    };
    // The samples are the first and last piston of each side. The ids run clockwise round the
    // board: 0 to 6 above columns 1 to 7, 7 to 11 right of rows 1 to 5, 12 to 18 below columns 7
    // to 1, and 19 to 23 left of rows 5 to 1. The lanes therefore count backwards along the bottom
    // and the left. The first entry is the lane's cell next to the piston.
    const Piston pistons[] = {{0, Game::kPushDown, 1, 1, 413, -110}, {6, Game::kPushDown, 7, 1, 875, -110},
                              {7, Game::kPushLeft, 1, 7, 1208, 150}, {11, Game::kPushLeft, 5, 7, 1208, 457},
                              {12, Game::kPushUp, 7, 5, 874, 713},   {18, Game::kPushUp, 1, 5, 413, 713},
                              {19, Game::kPushRight, 5, 1, 74, 459}, {23, Game::kPushRight, 1, 1, 74, 150}};
    for (const Piston& p : pistons) {
        SCOPED_TRACE(testing::Message() << "piston " << p.id);
        const Game::PistonPlace place = Game::PistonAt(p.id);
        EXPECT_EQ(place.direction, p.direction);
        EXPECT_EQ(place.lane, p.lane);
        EXPECT_EQ(place.firstEntry, p.firstEntry);
        EXPECT_EQ(place.restX, p.x);
        EXPECT_EQ(place.restY, p.y);
    }
}

TEST(CH1_FishingVillage_DolphinCage_MiniGame, OneStepOfAPistonTakesAFreeCellOrShovesTheChipsBeforeOne) {
    struct Case {
        const char* what;
        std::vector<std::string> before;
        // The entry is the row or column number the head wants to move into. The result is 0 for
        // no room, 1 when the head takes a free cell and 2 when chips had to move first.
        int piston, entry, result;
        std::vector<std::string> after;
    };
    // In the second case the chips of columns 1 and 2 move to 2 and 3, the head takes column 1,
    // and the chip in column 4 stays because the gap before it absorbs the push. In the last case
    // the lane runs from row 5 upward, so the three chips move to rows 4, 3 and 2 with the dolphin
    // still in front.
    const Case cases[] = {
        {"an empty entry takes the head",
         {".c.....", ".......", ".......", ".......", "......."},
         23,
         1,
         1,
         {".c.....", ".......", ".......", ".......", "......."}},
        {"the chips before the first free cell move one on",
         {"cc.c...", ".......", ".......", ".......", "......."},
         23,
         1,
         2,
         {".ccc...", ".......", ".......", ".......", "......."}},
        {"a full lane has no room",
         {"ccccccc", ".......", ".......", ".......", "......."},
         23,
         1,
         0,
         {"ccccccc", ".......", ".......", ".......", "......."}},
        {"past the lane's end nothing happens",
         {".......", ".......", ".......", ".......", "......."},
         0,
         6,
         0,
         {".......", ".......", ".......", ".......", "......."}},
        {"a push up shoves toward row 1",
         {".......", ".......", "D......", "c......", "c......"},
         18,
         5,
         2,
         {".......", "D......", "c......", "c......", "......."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game::Grid grid = CageBoard(c.before);
        // PushStep changes the grid in place, so the checks below look at the same grid after the
        // step.
        EXPECT_EQ(Game::PushStep(grid, Game::PistonAt(c.piston), c.entry), c.result);
        // The expected boards list chips only. The head is blanked out here and its place is
        // checked on its own below.
        std::vector<std::string> rows = Rows(grid);
        // The head's cell shows as "?".
        for (std::string& row : rows)
            for (char& ch : row)
                if (ch == '?') ch = '.';
        EXPECT_EQ(rows, c.after);
        // With a result of 0 the head has entered nothing, so there is no head cell to look for.
        if (c.result != 0) {
            int column = 0, row = 0;
            Game::LaneCell(Game::PistonAt(c.piston), c.entry, column, row);
            EXPECT_EQ(grid[size_t(column)][size_t(row)], Game::kHead);
        }
    }
}

TEST(CH1_FishingVillage_DolphinCage_MiniGame, APushPacksItsLaneTowardTheFarSide) {
    struct Case {
        const char* what;
        std::vector<std::string> before;
        int piston;
        // Tells whether any chip moved, not whether the piston did: in an empty lane the head goes
        // the full way and the result is still false.
        bool changed;
        std::vector<std::string> after;
    };
    // In the first case "c.c.D.." the head enters column 1 and moves that chip to 2. Entering
    // column 2 moves the chips of 2 and 3 to 3 and 4, column 3 moves all three to 4, 5 and 6, and
    // column 4 moves them to 5, 6 and 7. Column 5 has no room, so the head withdraws and leaves
    // "....ccD". Chips keep their order and never pass each other.
    const Case cases[] = {
        {"right along row 1",
         {"c.c.D..", ".......", ".......", ".......", "......."},
         23,
         true,
         {"....ccD", ".......", ".......", ".......", "......."}},
        {"a chip against the frame stays",
         {"......c", ".......", ".......", ".......", "......."},
         23,
         false,
         {"......c", ".......", ".......", ".......", "......."}},
        {"a chip at the entry with no room",
         {"ccccccc", ".......", ".......", ".......", "......."},
         23,
         false,
         {"ccccccc", ".......", ".......", ".......", "......."}},
        {"left along row 1",
         {".c...cD", ".......", ".......", ".......", "......."},
         7,
         true,
         {"ccD....", ".......", ".......", ".......", "......."}},
        {"down column 7",
         {"......D", "......c", ".......", ".......", "......."},
         6,
         true,
         {".......", ".......", ".......", "......D", "......c"}},
        {"up column 1",
         {".......", "c......", ".......", "D......", "......."},
         18,
         true,
         {"c......", "D......", ".......", ".......", "......."}},
        {"an empty lane: the head runs through and back", kEmptyBoard, 0, false, kEmptyBoard},
        {"only the lane moves",
         {"c......", "c......", ".......", ".......", "......."},
         23,
         true,
         {"......c", "c......", ".......", ".......", "......."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game::Grid grid = CageBoard(c.before);
        EXPECT_EQ(Game::Push(grid, c.piston), c.changed);
        EXPECT_EQ(Rows(grid), c.after);
    }
    // From the start: the left piston of row 4 shoves the dolphin's row as far as it goes (no room).
    Game::Grid start = Game::StartGrid();
    EXPECT_FALSE(Game::Push(start, 20));
    EXPECT_EQ(start, Game::StartGrid());
    // The top piston of column 7 packs it down.
    EXPECT_TRUE(Game::Push(start, 6));
    // Column 7 held chips in rows 3 and 4 above an empty row 5, so they end in rows 4 and 5.
    EXPECT_EQ(Rows(start), (std::vector<std::string>{"...c...", "cccccc.", "..cccc.", "ccccDcc", ".c..c.c"}));
}

TEST(CH1_FishingVillage_DolphinCage_MiniGame, SavedCellsAreReadBackAsTheBoardCanHoldThem) {
    struct Case {
        int column, row, saved, read;
    };
    // Frame cells read as frame whatever was saved. In a playing cell a dolphin saved where the
    // board starts empty is kept, while 7, -4 and 1 read back as what StartGrid holds in that very
    // cell: a chip at 2,2, nothing at 1,1 and the dolphin at 5,4.
    const Case cases[] = {{0, 0, 2, Game::kFrame},
                          {8, 3, 0, Game::kFrame},
                          {3, 1, Game::kDolphin, Game::kDolphin},
                          {2, 2, 9, Game::kHead},
                          {2, 2, 7, Game::kChip},
                          {1, 1, -4, Game::kEmpty},
                          {5, 4, 1, Game::kDolphin},
                          {4, 5, Game::kEmpty, Game::kEmpty}};
    for (const Case& c : cases)
        EXPECT_EQ(Game::SaneCell(c.column, c.row, c.saved), c.read)
            << c.column << "," << c.row << " " << c.saved;
}

TEST(CH1_FishingVillage_DolphinCage_MiniGame, TheKeptButtonsTakeTheDolphinToTheKeyAndThenToTheDoor) {
    ASSERT_FALSE(testsupport::kDolphinCageSolution.empty());
    Game::Grid grid = Game::StartGrid();
    bool key = false;
    size_t pressed = 0;
    for (int id : testsupport::kDolphinCageSolution) {
        ++pressed;
        // Each press has to move a chip, so the list can hold no idle press.
        EXPECT_TRUE(Game::Push(grid, id)) << "button " << id << " moves something";
        int column = 0, row = 0;
        ASSERT_TRUE(Game::FindDolphin(grid, column, row));
        // The key stays taken once reached. Only the places where the dolphin rests after a whole
        // push count, not the cells it is shoved across.
        if (column == Game::kKeyColumn && row == Game::kKeyRow) key = true;
        const bool atDoor = column == Game::kDoorColumn && row == Game::kDoorRow;
        // The two sides must agree after each press: the lock may open only on the last button.
        // Opening earlier fails as well as not opening at all, since the remaining buttons would
        // then be pressed on a finished board.
        EXPECT_EQ(key && atDoor, pressed == testsupport::kDolphinCageSolution.size())
            << "after press " << pressed;
    }
    EXPECT_TRUE(key);
}
