// The lift panel's snake board as plain rules, without a game: the starting layout, moves onto empty
// cells, tokens, walls, the body and the edge; the stuck test; the win on the kept solution and near
// misses; the saved values written and read back, and damaged saved boards refused with the reason.
#include "content/chapter2/CH2_ElevatorMG.h"

#include "tests/support/CryptBoxElevatorData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Tide::CH2_ElevatorMG;
using Board = CH2_ElevatorMG::Board;
using Spot = CH2_ElevatorMG::Spot;

namespace {

// The board as rows of characters: # wall, o token, . empty, S snake.
std::vector<std::string> Rows(const Board& board) {
    // A cell's value is its own display character, so a row converts straight to text. Head and
    // tail both come out as S, which is why the tests compare board.snake as well.
    std::vector<std::string> rows;
    for (const auto& row : board.cells)
        rows.emplace_back(row.begin(), row.end());
    return rows;
}

// Drops the results of the moves, so a refused move passes silently. stuckAt must hold -1 on
// entry: the first stuck index is written once and then kept. A null pointer skips the stuck test.
Board Played(const std::string& moves, int* stuckAt = nullptr) {
    Board board = Board::Start();
    for (size_t i = 0; i < moves.size(); ++i) {
        board.Move(testsupport::ElevatorDirection(moves[i]));
        // A cleared board is left out: after the last token the snake may have no way on, and that
        // is still a win.
        if (stuckAt != nullptr && *stuckAt < 0 && board.TokenCount() > 0 && board.IsStuck())
            *stuckAt = int(i);
    }
    return board;
}

} // namespace

TEST(ElevatorBoardRules, TheStartingLayoutHasItsWallsTokensAndSnake) {
    const Board board = Board::Start();
    const std::vector<std::string> expected = {
        "ooo##oooooooo..ooo", "o#o##.######.##o#o", "o#o.#...#....##o#o", "ooo.###.#.##.##ooo",
        "##o..##.#.##...o##", "#oo..##.#.##...oo#", "#oo..SSSS.##.oooo#", "##o#....#.....#o##",
        "ooo#.#..#.....#ooo", "o#o#.##.#######o#o", "o#o#..##......#o#o", "ooo.oooooooooo.ooo",
    };
    EXPECT_EQ(Rows(board), expected);
    EXPECT_EQ(board.TokenCount(), 72);
    // Listed head first: 6, 5 is the head, and the empty cell 6, 4 beside it keeps the board from
    // being stuck.
    EXPECT_EQ(board.snake, (std::vector<Spot>{{6, 5}, {6, 6}, {6, 7}, {6, 8}}));
    EXPECT_FALSE(board.IsStuck());
}

TEST(ElevatorBoardRules, MovesStepEatOrStopAsTheTargetCellSays) {
    struct Row {
        const char* name;
        std::string before; // moves played first
        char move;
        CH2_ElevatorMG::MoveResult result;
        std::vector<Spot> snake;
        int tokens;
    };
    // The values can be followed in the layout. In "over the edge", LLL steps twice and eats at 6,
    // 2, DDDDD eats five tokens down column 2, and L eats at 11, 1: seven eaten, so 4 + 7 = 11
    // segments and 72 - 7 = 65 tokens, and the next D would reach row 12, past the last row, 11.
    // In the last row, 6, 6 is body at the start and is freed by the first R, so U can enter it.
    const std::vector<Row> rows = {
        {"onto an empty cell the body follows",
         "",
         'L',
         CH2_ElevatorMG::kStepped,
         {{6, 4}, {6, 5}, {6, 6}, {6, 7}},
         72},
        {"into its own body it stays",
         "",
         'R',
         CH2_ElevatorMG::kNoMove,
         {{6, 5}, {6, 6}, {6, 7}, {6, 8}},
         72},
        {"onto a token it grows at the head",
         "LL",
         'L',
         CH2_ElevatorMG::kAte,
         {{6, 2}, {6, 3}, {6, 4}, {6, 5}, {6, 6}},
         71},
        {"the tail stays while it eats",
         "LLL",
         'U',
         CH2_ElevatorMG::kAte,
         {{5, 2}, {6, 2}, {6, 3}, {6, 4}, {6, 5}, {6, 6}},
         70},
        {"into a wall it stays",
         "LLLL",
         'L',
         CH2_ElevatorMG::kNoMove,
         {{6, 1}, {6, 2}, {6, 3}, {6, 4}, {6, 5}, {6, 6}},
         70},
        {"over the edge it stays",
         "LLLDDDDDL",
         'D',
         CH2_ElevatorMG::kNoMove,
         {{11, 1}, {11, 2}, {10, 2}, {9, 2}, {8, 2}, {7, 2}, {6, 2}, {6, 3}, {6, 4}, {6, 5}, {6, 6}},
         65},
        {"into a cell the tail has left",
         "LDRR",
         'U',
         CH2_ElevatorMG::kStepped,
         {{6, 6}, {7, 6}, {7, 5}, {7, 4}},
         72},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Board board = Played(row.before);
        EXPECT_EQ(board.Move(testsupport::ElevatorDirection(row.move)), row.result);
        EXPECT_EQ(board.snake, row.snake);
        EXPECT_EQ(board.TokenCount(), row.tokens);
        // The cells under the snake are blocked, and only they besides the walls.
        for (const Spot& s : board.snake)
            EXPECT_EQ(board.At(s.row, s.column), CH2_ElevatorMG::kSnake);
        // Counting over the whole board finds what the loop above can't: a cell the tail has left
        // that is still marked as snake.
        int blocked = 0;
        for (int r = 0; r < CH2_ElevatorMG::kRows; ++r)
            for (int c = 0; c < CH2_ElevatorMG::kColumns; ++c)
                blocked += board.At(r, c) == CH2_ElevatorMG::kSnake;
        EXPECT_EQ(blocked, int(board.snake.size()));
    }
}

TEST(ElevatorBoardRules, ASnakeWithNoEmptyOrTokenNeighbourIsStuck) {
    Board closed = Board::Start();
    // The head is at 6, 5 with its body to the right. 5, 5 is a wall in the starting layout
    // already, so the next two lines are what close the ways down and left.
    closed.cells[5][5] = CH2_ElevatorMG::kWall;
    closed.cells[7][5] = CH2_ElevatorMG::kWall;
    closed.cells[6][4] = CH2_ElevatorMG::kWall;
    EXPECT_TRUE(closed.IsStuck()) << "walls on three sides and the body behind";
    closed.cells[6][4] = CH2_ElevatorMG::kToken;
    EXPECT_FALSE(closed.IsStuck()) << "a token is a way on";
    closed.cells[6][4] = CH2_ElevatorMG::kEmpty;
    EXPECT_FALSE(closed.IsStuck()) << "an empty cell is a way on";
    // In the corner the edge counts as no way.
    Board corner = Board::Start();
    // The body at 0, 1 and the wall at 1, 0 close the two neighbours that are on the board; the
    // other two, in row -1 and column -1, lie off it.
    corner.snake = {{0, 0}, {0, 1}};
    corner.cells[0][1] = CH2_ElevatorMG::kSnake;
    corner.cells[1][0] = CH2_ElevatorMG::kWall;
    EXPECT_TRUE(corner.IsStuck());
}

TEST(ElevatorBoardRules, TheKeptSolutionEatsEveryTokenWithoutGettingStuck) {
    int stuckAt = -1;
    const std::string& moves = testsupport::ElevatorSolution();
    const Board board = Played(moves, &stuckAt);
    EXPECT_EQ(stuckAt, -1) << "stuck after move " << stuckAt;
    EXPECT_EQ(board.TokenCount(), 0);
    // A token adds one segment, so 4 at the start and 72 eaten make 76.
    EXPECT_EQ(board.snake.size(), 76u);
    // One move short, the board is not won.
    const Board nearly = Played(moves.substr(0, moves.size() - 1));
    // The last move is thus the one that eats the last token, so the kept solution has no idle
    // moves at its end.
    EXPECT_EQ(nearly.TokenCount(), 1);
}

TEST(ElevatorBoardRules, TheSearchFindsAWinFromTheStartingBoard) {
    const std::string moves = testsupport::SolveElevatorBoard(Board::Start());
    ASSERT_FALSE(moves.empty());
    // Needs a search that gives the same moves on each run. A change in the order it tries
    // directions could fail here with another valid win.
    EXPECT_EQ(moves, testsupport::ElevatorSolution()) << "the kept moves are the search's";
    int stuckAt = -1;
    EXPECT_EQ(Played(moves, &stuckAt).TokenCount(), 0);
    EXPECT_EQ(stuckAt, -1);
    // A board that cannot be won is no win: the snake shut in by walls with a token out of reach.
    Board shut = Board::Start();
    shut.cells[5][5] = CH2_ElevatorMG::kWall;
    shut.cells[7][5] = CH2_ElevatorMG::kWall;
    shut.cells[6][4] = CH2_ElevatorMG::kWall;
    // An empty string means no win here, not a board already won, since 72 tokens are still on it.
    EXPECT_EQ(testsupport::SolveElevatorBoard(shut), "");
}

TEST(ElevatorBoardRules, ASavedBoardIsRebuiltExactly) {
    // Three stages: the untouched board with 4 segments and 72 tokens; LLLLU, two steps and three
    // tokens eaten, with 7 and 69; and a board 60 moves into the solution.
    for (const std::string& moves :
         {std::string(), std::string("LLLLU"), testsupport::ElevatorSolution().substr(0, 60)}) {
        SCOPED_TRACE(moves);
        const Board board = Played(moves);
        const CH2_ElevatorMG::Saved saved = CH2_ElevatorMG::Describe(board);
        EXPECT_EQ(saved.length, int(board.snake.size()));
        EXPECT_EQ(int(saved.tokens.size()), board.TokenCount());
        Board rebuilt;
        std::string why;
        ASSERT_TRUE(CH2_ElevatorMG::Rebuild(saved, rebuilt, why)) << why;
        EXPECT_EQ(Rows(rebuilt), Rows(board));
        EXPECT_EQ(rebuilt.snake, board.snake);
    }
}

TEST(ElevatorBoardRules, ADamagedSavedBoardIsRefusedWithItsReason) {
    // Seven segments, head first: 5, 1, then 6, 1 to 6, 6. The indexes and cells in the reasons
    // below are read off this snake.
    const CH2_ElevatorMG::Saved good = CH2_ElevatorMG::Describe(Played("LLLLU"));
    struct Row {
        const char* name;
        void (*damage)(CH2_ElevatorMG::Saved&);
        const char* why;
    };
    // The reasons also pin the order of the checks. A token added on 6, 3 is reported as segment
    // 3, so the clash shows up when the snake is laid. 6, 0 is both a wall and apart from 6, 5,
    // and the cell is what gets named. Column -1 in segment 0 also parts it from the saved head,
    // yet the segment is blamed.
    const Row rows[] = {
        {"no snake", [](CH2_ElevatorMG::Saved& s) { s.length = 0; }, "a snake of 0 segments"},
        {"a length beyond its segments", [](CH2_ElevatorMG::Saved& s) { s.length = 100000; },
         "a snake of 100000 segments"},
        {"a segment row off the board", [](CH2_ElevatorMG::Saved& s) { s.segments[2].row = 12; },
         "segment 2 on cell 12, 2"},
        {"a segment column below zero", [](CH2_ElevatorMG::Saved& s) { s.segments[0].column = -1; },
         "segment 0 on cell 5, -1"},
        {"a segment on a wall",
         [](CH2_ElevatorMG::Saved& s) {
             s.segments.back() = {6, 0};
         },
         "segment 6 on cell 6, 0"},
        {"a segment apart from the one before",
         [](CH2_ElevatorMG::Saved& s) {
             // 8, 4 is an empty cell on the board, so the gap from 6, 5 is all that is wrong with
             // it.
             s.segments.back() = {8, 4};
         },
         "segment 6 apart from the one before it"},
        {"two segments on one cell", [](CH2_ElevatorMG::Saved& s) { s.segments[2] = s.segments[1]; },
         "segment 2 on cell 6, 1"},
        {"a token on the snake",
         [](CH2_ElevatorMG::Saved& s) {
             s.tokens.push_back({6, 3});
         },
         "segment 3 on cell 6, 3"},
        {"a token off the board",
         [](CH2_ElevatorMG::Saved& s) {
             s.tokens[0] = {-3, 40};
         },
         "a token on cell -3, 40"},
        {"two tokens on one cell", [](CH2_ElevatorMG::Saved& s) { s.tokens[1] = s.tokens[0]; },
         "a token on cell 0, 0"},
        {"the head apart from the first segment", [](CH2_ElevatorMG::Saved& s) { s.headColumn = 9; },
         "the head on cell 5, 9 apart from the first segment"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CH2_ElevatorMG::Saved saved = good;
        row.damage(saved);
        Board board = Board::Start();
        // Rebuild is handed a full board, so a partial write to its cells before the refusal would
        // show.
        const Board before = board;
        std::string why;
        EXPECT_FALSE(CH2_ElevatorMG::Rebuild(saved, board, why));
        EXPECT_EQ(why, row.why);
        EXPECT_EQ(Rows(board), Rows(before)) << "a refused board leaves the board as it was";
    }
}

TEST(ElevatorBoardRules, SavedValuesAreKeyedByIndex) {
    EXPECT_EQ(CH2_ElevatorMG::SegmentRowKey(0), L"SNAKE_POLE_I_0");
    EXPECT_EQ(CH2_ElevatorMG::SegmentColumnKey(12), L"SNAKE_POLE_J_12");
    EXPECT_EQ(CH2_ElevatorMG::TokenRowKey(3), L"FISHKA_POLE_I_3");
    // 71 is the last index on a full board, as its 72 tokens count from 0.
    EXPECT_EQ(CH2_ElevatorMG::TokenColumnKey(71), L"FISHKA_POLE_J_71");
}
