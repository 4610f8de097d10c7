// The rules of the lock on Dolores's door, without a game: the maze's cells, the chip's moves through
// one-way cells and walls, the pearls taken on the way, the ways left open (which decide the arrows'
// stop pictures), the win test, and the skip's and the reset's boards. The way the scripted player
// takes through the maze is checked here to win, and every near miss of it not to.
#include "content/chapter1/CH1_CityEmbankment_DoloresDoorMiniGameMaze.h"

#include "tests/support/DoloresDoorPlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Maze = Tide::CH1_CityEmbankment_DoloresDoorMiniGame::Maze;

constexpr int L = Maze::kLeft;
constexpr int R = Maze::kRight;
constexpr int U = Maze::kUp;
constexpr int D = Maze::kDown;

std::string Ways(const Maze::Ways& w) {
    std::string s;
    s += w.left ? 'L' : '-';
    s += w.right ? 'R' : '-';
    s += w.up ? 'U' : '-';
    s += w.down ? 'D' : '-';
    return s;
}

TEST(DoloresDoorMaze, CellsFollowTheLockPlan) {
    const Maze maze;
    struct Row {
        int column, row, type;
    } const rows[] = {
        {0, 0, Maze::kPearl}, {3, 0, Maze::kWall},   {2, 0, Maze::kNoUp},   {7, 0, Maze::kNoRight},
        {4, 0, Maze::kFree},  {0, 3, Maze::kNoDown}, {7, 4, Maze::kNoLeft}, {1, 9, Maze::kExit},
        {9, 9, Maze::kWall},  {4, 9, Maze::kPearl},  {8, 9, Maze::kNoUp},   {5, 9, Maze::kNoLeft},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.column) + "," + std::to_string(r.row));
        ASSERT_NE(maze.GetCell(r.column, r.row), nullptr);
        EXPECT_EQ(maze.GetCell(r.column, r.row)->type, r.type);
        EXPECT_EQ(maze.GetCell(r.column, r.row)->index, r.row * 10 + r.column);
    }
    EXPECT_EQ(maze.GetCell(-1, 0), nullptr);
    EXPECT_EQ(maze.GetCell(0, 10), nullptr);
    // Cell centres on the scene.
    EXPECT_FLOAT_EQ(maze.GetCell(0, 0)->x, 529.0f);
    EXPECT_FLOAT_EQ(maze.GetCell(9, 9)->x, 529.0f + 60.3f * 9.0f);
    EXPECT_FLOAT_EQ(maze.GetCell(9, 9)->y, 43.0f + 60.0f * 9.0f);
    EXPECT_EQ(maze.GetExitColumn(), 1);
    EXPECT_EQ(maze.GetExitRow(), 9);
    // Twelve pearls numbered row by row: the first top left, the last on the bottom row.
    EXPECT_EQ(maze.PearlAt(0, 0), 0);
    EXPECT_EQ(maze.PearlAt(6, 1), 1);
    EXPECT_EQ(maze.PearlAt(9, 1), 2);
    EXPECT_EQ(maze.PearlAt(4, 9), 11);
    EXPECT_EQ(maze.PearlAt(4, 0), -1);
    EXPECT_EQ(maze.PearlCell(11).column, 4);
    EXPECT_EQ(maze.PearlCell(11).row, 9);
}

TEST(DoloresDoorMaze, TheStartLetsTheChipGoOnlyRightAndDown) {
    const Maze maze;
    EXPECT_EQ(maze.GetColumn(), 4);
    EXPECT_EQ(maze.GetRow(), 0);
    // Up is the board's edge, left a wall; the cell below is a one-way cell that may be entered.
    EXPECT_EQ(Ways(maze.OpenWays()), "-R-D");
    EXPECT_EQ(maze.CollectedCount(), 0);
    EXPECT_FALSE(maze.IsSolved());
}

// Moves from the start and the board they leave.
struct MoveCase {
    const char* name;
    std::vector<int> moves;
    // Whether the last move goes.
    bool lastMoves;
    int column, row;
    int collected;
    const char* ways;
};

TEST(DoloresDoorMaze, MovesFromTheStartLeaveTheBoardAsTheRulesSay) {
    const MoveCase cases[] = {
        {"into the wall at the start", {L}, false, 4, 0, 0, "-R-D"},
        {"off the top edge", {U}, false, 4, 0, 0, "-R-D"},
        {"right along the top", {R}, true, 5, 0, 0, "L---"},
        // (4, 1) may be entered from above but not left upwards again.
        {"down into a no-up cell", {D}, true, 4, 1, 0, "L--D"},
        {"back up out of a no-up cell", {D, U}, false, 4, 1, 0, "L--D"},
        {"a pearl is taken", {D, D}, true, 4, 2, 1, "LRU-"},
        // (3, 2) may not be left downwards.
        {"a no-down cell refuses down", {D, D, L, D}, false, 3, 2, 1, "LRU-"},
        {"the same pearl twice counts once", {D, D, R, L}, true, 4, 2, 1, "LRU-"},
        {"to the top left pearl", {D, D, L, L, L, L, U, U}, true, 0, 0, 2, "-R-D"},
        {"an unknown direction", {7}, false, 4, 0, 0, "-R-D"},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        Maze maze;
        for (size_t i = 0; i < c.moves.size(); ++i) {
            const bool moved = maze.Move(c.moves[i]);
            if (i + 1 < c.moves.size())
                ASSERT_TRUE(moved) << "move " << i;
            else
                EXPECT_EQ(moved, c.lastMoves);
        }
        EXPECT_EQ(maze.GetColumn(), c.column);
        EXPECT_EQ(maze.GetRow(), c.row);
        EXPECT_EQ(maze.CollectedCount(), c.collected);
        EXPECT_EQ(Ways(maze.OpenWays()), c.ways);
    }
}

TEST(DoloresDoorMaze, PlacingOnAWallOrOffTheBoardIsRefusedAndTheChipStays) {
    Maze maze;
    EXPECT_FALSE(maze.PlaceChip(3, 0));
    EXPECT_FALSE(maze.PlaceChip(10, 0));
    EXPECT_FALSE(maze.PlaceChip(0, -1));
    EXPECT_EQ(maze.GetColumn(), 4);
    EXPECT_EQ(maze.GetRow(), 0);
    EXPECT_TRUE(maze.PlaceChip(9, 1));
    EXPECT_TRUE(maze.IsCollected(2)) << "a pearl cell takes its pearl";
    EXPECT_EQ(Ways(maze.OpenWays()), "--UD");
}

TEST(DoloresDoorMaze, TheKeptWayTakesEveryPearlAndEndsOnTheExit) {
    Maze maze;
    const std::vector<int>& way = testsupport::DoloresDoorWinningMoves();
    for (size_t i = 0; i < way.size(); ++i) {
        ASSERT_TRUE(maze.Move(way[i])) << "move " << i;
        if (i + 1 < way.size()) {
            EXPECT_FALSE(maze.IsSolved()) << "solved early at move " << i;
        }
    }
    EXPECT_EQ(maze.CollectedCount(), Maze::kPearlCount);
    EXPECT_EQ(maze.GetColumn(), 1);
    EXPECT_EQ(maze.GetRow(), 9);
    EXPECT_TRUE(maze.IsSolved());
}

TEST(DoloresDoorMaze, EachNearMissOfTheWinIsNoWin) {
    // The exit with one pearl left, whichever it is.
    for (int missing = 0; missing < Maze::kPearlCount; ++missing) {
        SCOPED_TRACE("pearl " + std::to_string(missing) + " left");
        Maze maze;
        maze.CollectAll();
        ASSERT_TRUE(maze.IsSolved());
        maze.SetCollected(missing, false);
        EXPECT_FALSE(maze.IsSolved());
    }
    // Every pearl taken, the chip one cell from the exit.
    Maze maze;
    maze.CollectAll();
    ASSERT_TRUE(maze.PlaceChip(0, 9));
    EXPECT_FALSE(maze.IsSolved());
    // The exit reached with pearls left: the game goes on.
    Maze early;
    ASSERT_TRUE(early.PlaceChip(1, 9));
    EXPECT_FALSE(early.IsSolved());
}

TEST(DoloresDoorMaze, SkipAndResetBoards) {
    Maze maze;
    ASSERT_TRUE(maze.Move(D));
    ASSERT_TRUE(maze.Move(D));
    maze.CollectAll();
    EXPECT_TRUE(maze.IsSolved());
    EXPECT_EQ(maze.GetColumn(), maze.GetExitColumn());
    EXPECT_EQ(maze.GetRow(), maze.GetExitRow());
    maze.ResetPieces();
    EXPECT_EQ(maze.CollectedCount(), 0);
    EXPECT_EQ(maze.GetColumn(), Maze::kStartColumn);
    EXPECT_EQ(maze.GetRow(), Maze::kStartRow);
    EXPECT_EQ(Ways(maze.OpenWays()), "-R-D");
}

} // namespace
