// The rules of the ancestral hall device's knight's tour, without a game: the cells a jump reaches,
// jumps made and refused with the marks they leave, the start-over when the horse is stuck, the win
// on the last cell and the near misses before it, the saved form of the horse's cell, and the tour
// and dead end that the solver finds from these rules.
#include "content/bonus/CE_AncestralHall_DeviceMG.h"
#include "tests/support/KnightTourSolver.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

using Device = Tide::CE_AncestralHall_DeviceMG;
using Move = Device::Move;

namespace {

Device::Marks MarksOf(std::initializer_list<int> cells) {
    Device::Marks marks{};
    for (int cell : cells)
        marks[size_t(cell)] = true;
    return marks;
}

Device::Marks AllBut(std::initializer_list<int> cells) {
    Device::Marks marks{};
    marks.fill(true);
    for (int cell : cells)
        marks[size_t(cell)] = false;
    return marks;
}

TEST(AncestralHallDeviceRules, AJumpReachesTheUnmarkedCellsAKnightsMoveAwayInTheirOrder) {
    struct Case {
        const char* name;
        Device::Marks marks;
        int x, y;
        std::vector<int> targets;
    };
    const Case cases[] = {
        {"the start: two cells", MarksOf({0}), 0, 0, {7, 11}},
        {"the start with one of them marked", MarksOf({0, 7}), 0, 0, {11}},
        {"the centre: all eight", MarksOf({12}), 2, 2, {19, 23, 21, 15, 5, 1, 3, 9}},
        {"the far corner", MarksOf({24}), 4, 4, {17, 13}},
        {"an edge", MarksOf({2}), 2, 0, {9, 13, 11, 5}},
        {"every target marked", AllBut({12}), 0, 0, {}},
        {"a cell off the board", MarksOf({}), 7, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Device::Targets(c.marks, c.x, c.y), c.targets);
    }
}

TEST(AncestralHallDeviceRules, MovesMarkTheirCellOrAreRefusedAndAStuckHorseStartsOver) {
    struct Case {
        const char* name;
        Device::Marks marks;
        int hx, hy, x, y;
        Move result;
        Device::Marks after;
        int ax, ay;
    };
    const Case cases[] = {
        {"a knight's jump", MarksOf({0}), 0, 0, 2, 1, Move::kJumped, MarksOf({0, 7}), 2, 1},
        {"the other jump", MarksOf({0}), 0, 0, 1, 2, Move::kJumped, MarksOf({0, 11}), 1, 2},
        {"a diagonal step", MarksOf({0}), 0, 0, 1, 1, Move::kRefused, MarksOf({0}), 0, 0},
        {"a straight line", MarksOf({0}), 0, 0, 2, 0, Move::kRefused, MarksOf({0}), 0, 0},
        {"its own cell", MarksOf({0}), 0, 0, 0, 0, Move::kRefused, MarksOf({0}), 0, 0},
        {"a marked cell", MarksOf({0, 7, 14}), 4, 2, 2, 1, Move::kRefused, MarksOf({0, 7, 14}), 4, 2},
        {"off the board", MarksOf({0}), 0, 0, -2, 1, Move::kRefused, MarksOf({0}), 0, 0},
        {"past the far edge", MarksOf({24}), 4, 4, 6, 5, Move::kRefused, MarksOf({24}), 4, 4},
        // From 2, 1 the horse reaches 0, 0 (marked), 4, 0, 4, 2, 3, 3, 1, 3, 0, 2; all but 4, 0 marked:
        // the jump to 4, 0 leaves it with 2, 1 (marked) and 3, 2 (marked) only.
        {"into a dead end", MarksOf({0, 7, 13, 14, 16, 18, 10}), 2, 1, 4, 0, Move::kStartedOver, MarksOf({0}),
         0, 0},
        {"the last cell", AllBut({7}), 0, 0, 2, 1, Move::kWon, AllBut({}), 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Device::Marks marks = c.marks;
        int hx = c.hx, hy = c.hy;
        EXPECT_EQ(Device::PlayMove(marks, hx, hy, c.x, c.y), c.result);
        EXPECT_EQ(marks, c.after);
        EXPECT_EQ(hx, c.ax);
        EXPECT_EQ(hy, c.ay);
    }
}

TEST(AncestralHallDeviceRules, OnlyTheTwentyFifthMarkWinsNearMissesGoOnOrStartOver) {
    // Two cells left, both reachable in turn: the first jump is no win.
    Device::Marks marks = AllBut({7, 14});
    int hx = 0, hy = 0;
    EXPECT_EQ(Device::PlayMove(marks, hx, hy, 2, 1), Move::kJumped);
    EXPECT_FALSE(Device::AllMarked(marks));
    EXPECT_EQ(Device::PlayMove(marks, hx, hy, 4, 2), Move::kWon);
    EXPECT_TRUE(Device::AllMarked(marks));
    // Two cells left that no jump joins: the first leaves the horse stuck one short of the win.
    marks = AllBut({7, 24});
    hx = 0, hy = 0;
    EXPECT_EQ(Device::PlayMove(marks, hx, hy, 2, 1), Move::kStartedOver);
    EXPECT_EQ(marks, MarksOf({0}));
}

TEST(AncestralHallDeviceRules, TheHorsesCellIsSavedAsXTimes256PlusYAndOffBoardValuesAreRefused) {
    struct Case {
        int value;
        bool ok;
        int x, y;
    };
    const Case cases[] = {
        {0, true, 0, 0},
        {Device::EncodeHorse(3, 3), true, 3, 3},
        {4 * 256 + 2, true, 4, 2},
        {2 * 256 + 4, true, 2, 4},
        {5 * 256, false, 0, 0},
        {7, false, 0, 0},
        {-1, false, 0, 0},
        {0x10000, false, 0, 0},
        {255 * 256 + 255, false, 0, 0},
    };
    EXPECT_EQ(Device::EncodeHorse(3, 3), 771);
    EXPECT_EQ(Device::EncodeHorse(4, 1), 1025);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        int x = -9, y = -9;
        EXPECT_EQ(Device::DecodeHorse(c.value, x, y), c.ok);
        if (c.ok) {
            EXPECT_EQ(x, c.x);
            EXPECT_EQ(y, c.y);
        } else {
            EXPECT_EQ(x, -9) << "a refused value leaves the cell alone";
        }
    }
}

TEST(AncestralHallDeviceRules, TheSolversTourAndDeadEndPlayByTheGamesRules) {
    const auto tour = testsupport::KnightTour(MarksOf({0}), 0, 0);
    ASSERT_EQ(tour.size(), size_t(Device::kCells - 1));
    Device::Marks marks = MarksOf({0});
    int hx = 0, hy = 0;
    for (size_t i = 0; i < tour.size(); ++i) {
        const Move result = Device::PlayMove(marks, hx, hy, tour[i].first, tour[i].second);
        EXPECT_EQ(result, i + 1 == tour.size() ? Move::kWon : Move::kJumped) << "jump " << i;
    }
    const auto deadEnd = testsupport::KnightDeadEnd(MarksOf({0}), 0, 0);
    ASSERT_FALSE(deadEnd.empty());
    marks = MarksOf({0});
    hx = 0, hy = 0;
    for (size_t i = 0; i < deadEnd.size(); ++i) {
        const Move result = Device::PlayMove(marks, hx, hy, deadEnd[i].first, deadEnd[i].second);
        EXPECT_EQ(result, i + 1 == deadEnd.size() ? Move::kStartedOver : Move::kJumped) << "jump " << i;
    }
}

} // namespace
