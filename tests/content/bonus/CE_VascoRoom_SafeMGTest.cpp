// The rules of the safe in Vasco's room, without a game: the mouse's angle around the dial, a turn's
// angle and its wrap at 0 and 360, the four stops of the code with their open bounds, the kept turns
// of the scripted win and near misses; the fixed scramble of the chips, the row lights, the win on a
// solved board and near misses, the plausibility of a saved board, and the exchanges the scripted win
// computes from a board.
#include "content/bonus/CE_VascoRoom_SafeMG.h"
#include "tests/support/VascoSafePlay.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

using Safe = Tide::CE_VascoRoom_SafeMG;

namespace {

// The identity board: each cell holds its own index, 0 to kChips - 1, and that is what
// IsSolvedBoard calls a win. The other boards in these tests are best read as departures from it.
std::vector<int> SolvedBoard() {
    std::vector<int> cells(Safe::kChips);
    std::iota(cells.begin(), cells.end(), 0);
    return cells;
}

// The scramble works in place and has no random part, so it must begin from the solved board. On
// any other order the same exchanges would give a different result from the one pinned below.
std::vector<int> StartingBoard() {
    std::vector<int> cells = SolvedBoard();
    Safe::ScrambleBoard(cells);
    return cells;
}

TEST(VascoSafeRules, TheMouseAngleGrowsFromBelowTheDialThroughLeftAboveAndRight) {
    struct Case {
        const char* name;
        float mouseX, mouseY;
        float angle;
    };
    // The dial's centre is (100, 100) and y grows downwards, so (100, 150) lies below it and reads
    // 0. The angle then runs clockwise on screen: (60, 140) is 40 left and 40 down, halfway from
    // below to left, hence 45. A mouse exactly on the centre has no direction, and the rule
    // settles on 90.
    const Case cases[] = {
        {"below", 100.0f, 150.0f, 0.0f},          {"left", 50.0f, 100.0f, 90.0f},
        {"above", 100.0f, 20.0f, 180.0f},         {"right", 180.0f, 100.0f, 270.0f},
        {"below left", 60.0f, 140.0f, 45.0f},     {"below right", 140.0f, 140.0f, 315.0f},
        {"on the centre", 100.0f, 100.0f, 90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Safe::MouseAngle(100.0f, 100.0f, c.mouseX, c.mouseY), c.angle, 0.01f);
    }
    // The helper that places the test's presses agrees with the rule.
    for (float angle : {0.0f, 44.0f, 135.0f, 200.0f, 315.0f, 359.0f}) {
        const auto [x, y] = testsupport::PointAtDialAngle(640.0f, 230.0f, angle, 100.0f);
        // The comparison does not go round the circle: an angle of 0 that came back as 359.99
        // would fail here, although it is nearly the same direction.
        EXPECT_NEAR(Safe::MouseAngle(640.0f, 230.0f, x, y), angle, 0.01f) << angle;
    }
}

TEST(VascoSafeRules, ATurnAddsTheMousesWayAndWrapsOnceAtZeroAndAtThreeSixty) {
    struct Case {
        const char* name;
        float stored, mouse, grab;
        float result;
    };
    // The result is stored + mouse - grab, wrapped at most once. 315 + 90 - 0 = 405 becomes 45,
    // and 10 + 0 - 30 = -20 becomes 340. The ends are wrapped too: a sum of exactly 360 reads 0
    // and a sum of exactly 0 reads 360, so the same dial position can be stored as either value.
    const Case cases[] = {
        {"a quarter on", 0.0f, 90.0f, 0.0f, 90.0f},
        {"past 360", 315.0f, 90.0f, 0.0f, 45.0f},
        {"exactly 360 reads 0", 135.0f, 315.0f, 90.0f, 0.0f},
        {"below 0", 10.0f, 0.0f, 30.0f, 340.0f},
        {"exactly 0 reads 360", 30.0f, 0.0f, 30.0f, 360.0f},
        {"no way at all from 0", 0.0f, 120.0f, 120.0f, 360.0f},
        {"back a little", 200.0f, 80.0f, 100.0f, 180.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(Safe::TurnedAngle(c.stored, c.mouse, c.grab), c.result);
    }
}

TEST(VascoSafeRules, EachStopAcceptsOnlyItsFigureInsideOpenBounds) {
    struct Case {
        int found;
        float angle;
        bool accepted;
    };
    // Each figure is accepted less than 5 degrees either side of its centre: 315, 45, 135 and 0 in
    // that order, with the bounds themselves refused. The last one straddles the wrap, so it takes
    // both 356 and 4.5, and both 0 and 360, which TurnedAngle can each produce. A count outside 0
    // to 3 accepts nothing.
    const Case cases[] = {
        {0, 315.0f, true},  {0, 310.0f, false},  {0, 320.0f, false}, {0, 310.5f, true},  {0, 45.0f, false},
        {1, 45.0f, true},   {1, 40.0f, false},   {1, 50.0f, false},  {1, 315.0f, false}, {2, 135.0f, true},
        {2, 130.0f, false}, {2, 140.0f, false},  {2, 45.0f, false},  {3, 0.0f, true},    {3, 360.0f, true},
        {3, 356.0f, true},  {3, 4.5f, true},     {3, 355.0f, false}, {3, 5.0f, false},   {3, 135.0f, false},
        {4, 0.0f, false},   {-1, 315.0f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Safe::IsNextFigure(c.found, c.angle), c.accepted)
            << c.found << " found, stop at " << c.angle;
}

TEST(VascoSafeRules, TheKeptTurnsReachTheFourFiguresInOrderAndNearMissesDoNot) {
    // The kept turns, replayed by the rules, find every figure in order.
    float angle = 0.0f;
    int found = 0;
    for (const testsupport::DialTurn& turn : testsupport::SafeCodeTurns()) {
        // Each turn starts from the angle the one before it left, so a wrong stop would shift all
        // that follow. That is why the check below ends the test instead of going on.
        angle = Safe::TurnedAngle(angle, turn.release, turn.grab);
        ASSERT_TRUE(Safe::IsNextFigure(found, angle)) << "turn " << found << " stops at " << angle;
        ++found;
    }
    EXPECT_EQ(found, Safe::kFigures);
    // The same stops in another order find nothing past the first miss.
    struct Miss {
        const char* name;
        std::vector<testsupport::DialTurn> turns;
        int found;
    };
    // Traced from 0: in the second row 315 is accepted, then 315 + 180 - 360 = 135, the third
    // figure while the second is due. In the third row 315 and 45 are accepted, then 45 + 315 =
    // 360 reads 0, the fourth figure while the third is due.
    const Miss misses[] = {
        {"8 first", {{0.0f, 45.0f}}, 0},
        {"2, then 6 before 8", {{0.0f, 315.0f}, {0.0f, 180.0f}}, 1},
        {"2, 8, then 1 before 6", {{0.0f, 315.0f}, {0.0f, 90.0f}, {0.0f, 315.0f}}, 2},
        {"a degree short of 2", {{0.0f, 309.0f}}, 0},
    };
    for (const Miss& m : misses) {
        SCOPED_TRACE(m.name);
        float a = 0.0f;
        int n = 0;
        for (const testsupport::DialTurn& turn : m.turns) {
            a = Safe::TurnedAngle(a, turn.release, turn.grab);
            // A refused stop leaves the count alone but the dial still keeps its new angle, so the
            // next turn is added to the missed position.
            if (Safe::IsNextFigure(n, a)) ++n;
        }
        EXPECT_EQ(n, m.found);
    }
    EXPECT_FLOAT_EQ(testsupport::DialAfter(0.0f, testsupport::SafeCodeTurns()), 0.0f);
}

TEST(VascoSafeRules, TheScrambleLeavesThreeChipsInPlaceAndNoRowLit) {
    const std::vector<int> start = StartingBoard();
    // Four separate pairs are exchanged: 1 with 5, 2 with 9, 3 with 7 and 4 with 8. Cells 0, 6 and
    // 10 belong to no pair and stay put.
    EXPECT_EQ(start, (std::vector<int>{0, 5, 9, 7, 8, 1, 6, 3, 4, 2, 10}));
    for (int fixed : {0, 6, 10})
        EXPECT_EQ(start[size_t(fixed)], fixed);
    EXPECT_FALSE(Safe::IsSolvedBoard(start));
    EXPECT_EQ(Safe::RowLights(start), (std::array<bool, 3>{false, false, false}));
    // A short board is scrambled within its length only.
    std::vector<int> few = {0, 1, 2, 3, 4};
    // Every pair has its second cell at 5 or beyond, outside these five cells, so no exchange
    // applies and the board stays as it was.
    Safe::ScrambleBoard(few);
    EXPECT_EQ(few, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(VascoSafeRules, RowLightsAndTheWinFollowTheBoard) {
    struct Case {
        const char* name;
        std::vector<int> cells;
        std::array<bool, 3> lights;
        bool solved;
    };
    // The lights are listed green, blue, red. Exchanging 2 and 3 puts out only blue, while
    // exchanging 1 and 2 puts out green and blue, as the two cells lie in different rows. The
    // ten-cell board counts as solved because each cell present is right, yet its red light stays
    // off, so a win does not imply three lights.
    const Case cases[] = {
        {"solved", SolvedBoard(), {true, true, true}, true},
        {"green only", {0, 1, 3, 2, 4, 5, 7, 6, 8, 9, 10}, {true, false, false}, false},
        {"blue only", {1, 0, 2, 3, 4, 5, 6, 7, 8, 10, 9}, {false, true, false}, false},
        {"red only", {1, 0, 3, 2, 4, 5, 6, 7, 8, 9, 10}, {false, false, true}, false},
        {"blue one exchange away", {0, 1, 2, 3, 5, 4, 6, 7, 8, 9, 10}, {true, false, true}, false},
        {"a chip across two rows", {0, 2, 1, 3, 4, 5, 6, 7, 8, 9, 10}, {false, false, true}, false},
        {"the last two exchanged", {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 9}, {true, true, false}, false},
        {"a board short of a chip", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {true, true, false}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Safe::RowLights(c.cells), c.lights);
        EXPECT_EQ(Safe::IsSolvedBoard(c.cells), c.solved);
    }
}

TEST(VascoSafeRules, ADamagedSavedBoardIsToldFromAPlausibleOne) {
    struct Case {
        const char* name;
        std::vector<int> cells;
        bool plausible;
    };
    // A plausible board holds each number from 0 to kChips - 1 exactly once, in any order. Length,
    // range and repeats each have a row that breaks that rule alone or nearly so.
    const Case cases[] = {
        {"solved", SolvedBoard(), true},
        {"the starting board", StartingBoard(), true},
        {"a cell past the board", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}, false},
        {"a negative cell", {-1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, false},
        {"one cell twice", {0, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10}, false},
        {"a chip short", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, false},
        {"a chip too many", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_EQ(Safe::IsPlausible(c.cells, Safe::kChips, why), c.plausible);
        // The reason text goes with the verdict: it must be filled for a refused board and stay
        // empty for an accepted one.
        EXPECT_EQ(why.empty(), c.plausible) << why;
    }
}

TEST(VascoSafeRules, TheComputedExchangesBringAnyBoardHomeAndNoneComeForADamagedOne) {
    // The reversed board needs 5 exchanges, since cell 5 is already home. The last board is one
    // ring through all 11 cells and needs 10, which is the most any board can take and the reason
    // for the kChips - 1 limit below.
    const std::vector<std::vector<int>> boards = {StartingBoard(),
                                                  SolvedBoard(),
                                                  {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
                                                  {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}};
    for (const std::vector<int>& board : boards) {
        std::vector<int> cells = board;
        const auto swaps = testsupport::SafeChipSwaps(cells);
        EXPECT_LE(swaps.size(), size_t(Safe::kChips - 1));
        for (const auto& [a, b] : swaps) {
            // Checked before each exchange, so a list that goes on after the board is solved fails
            // here, even if its extra exchanges cancel out by the end.
            EXPECT_FALSE(Safe::IsSolvedBoard(cells)) << "no exchange after the win";
            std::swap(cells[size_t(a)], cells[size_t(b)]);
        }
        EXPECT_TRUE(Safe::IsSolvedBoard(cells));
    }
    EXPECT_EQ(testsupport::SafeChipSwaps(StartingBoard()).size(), 4u) << "the four scramble exchanges undone";
    // Three cells with 0 repeated cannot be sorted into place by exchanges, so the helper must
    // return an empty list for them.
    EXPECT_TRUE(testsupport::SafeChipSwaps({0, 0, 2}).empty());
}

} // namespace
