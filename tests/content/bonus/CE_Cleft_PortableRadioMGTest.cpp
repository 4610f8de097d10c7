// The portable radio's rules without a game: the wall's free cells, programs run by the rules (the
// claw's way, stones lifted or found blocked, the steps that abort a program), the steps the program
// refuses, and the winning programs found by a search over the rules and kept as data.
#include "content/bonus/CE_Cleft_PortableRadioMG.h"
#include "tests/support/PortableRadioPrograms.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

using Tide::CE_Cleft_PortableRadioMG;

namespace {

using Radio = CE_Cleft_PortableRadioMG;
// One-letter names for the four steps let the cases below write a program as a plain list. The
// first three move the claw by one cell each. The grab works on the cell under the claw, and
// RefusalOf accepts nothing after it.
constexpr int L = Radio::kLeft;
constexpr int R = Radio::kRight;
constexpr int D = Radio::kDown;
constexpr int G = Radio::kGrab;

// The whole wall but the stones `gone` (ids).
Radio::Presence WallWithout(std::initializer_list<int> gone) {
    // Starts from the full wall, so a case names just the stones it lacks.
    Radio::Presence present = Radio::AllPresent();
    // Stone ids count from 1 and the array from 0, so stone 8 is entry 7. Id 0, which StoneAt
    // answers for an empty cell, must not be passed here: 0 - 1 becomes a huge index.
    for (int id : gone)
        present[size_t(id - 1)] = false;
    return present;
}

// The wall of a won game. The cases about the bottom row also use it, since no stone then stands
// in the claw's way.
Radio::Presence EmptyWall() {
    Radio::Presence present{};
    present.fill(false);
    return present;
}

TEST(PortableRadioRules, TheWallCoversEveryCellButItsOpeningsAndNoCellTwice) {
    // Openings are written as (column, row), while the free grid is indexed by row first. The top
    // row is not in the list because it is free along its whole length; the check adds it with row
    // == 0.
    const std::set<std::pair<int, int>> open = {{1, 1}, {4, 1}, {5, 1}, {4, 3}, {5, 5}};
    const Radio::FreeGrid free = Radio::FreeCells(Radio::AllPresent());
    for (int row = 0; row < Radio::kRows; ++row)
        for (int col = 0; col < Radio::kColumns; ++col)
            EXPECT_EQ(free[size_t(row)][size_t(col)], row == 0 || open.count({col, row}) != 0)
                << col << "," << row;
    // The set drops repeated cells while `cells` counts them all, so the two totals agree only if
    // no cell belongs to two stones.
    std::set<std::pair<int, int>> covered;
    size_t cells = 0;
    for (const Radio::StoneInfo& info : Radio::StoneTable()) {
        cells += info.cells.size();
        for (const auto& cell : info.cells) {
            covered.insert(cell);
            EXPECT_EQ(Radio::StoneAt(Radio::AllPresent(), cell.first, cell.second), info.id);
        }
    }
    EXPECT_EQ(covered.size(), cells) << "no two stones share a cell";
    // Stones, openings and the free top row must add up to the whole grid. With 9 columns and 6
    // rows that is 54 cells: 9 in the top row, 5 openings and 40 under stones.
    EXPECT_EQ(cells + open.size() + size_t(Radio::kColumns), size_t(Radio::kColumns * Radio::kRows));
    EXPECT_EQ(Radio::StoneAt(Radio::AllPresent(), 4, 1), 0);
    // Columns -1 and 9 lie just past the two edges. They must answer 0 like an empty cell instead
    // of reading outside the grid.
    EXPECT_EQ(Radio::StoneAt(Radio::AllPresent(), -1, 3), 0);
    EXPECT_EQ(Radio::StoneAt(Radio::AllPresent(), 9, 3), 0);
    // Cell (3, 5) is no opening, so some stone covers it in the full wall. That it reads 0 once
    // stone 8 is gone shows both whose cell it was and that the presence flags are respected.
    EXPECT_EQ(Radio::StoneAt(WallWithout({8}), 3, 5), 0) << "a lifted stone covers nothing";
    // The two cells checked here are 4 columns and 5 rows apart: 342 across and 330 down, which is
    // 85.5 for a column and 66 for a row on an even grid.
    EXPECT_EQ(Radio::CellToPos(4, 0).x, 638.0f);
    EXPECT_EQ(Radio::CellToPos(4, 0).y, 68.0f);
    EXPECT_EQ(Radio::CellToPos(8, 5).x, 980.0f);
    EXPECT_EQ(Radio::CellToPos(8, 5).y, 398.0f);
}

TEST(PortableRadioRules, AStoneIsFreeOnlyWhenEveryStoneOverItIsGone) {
    struct Case {
        int id;
        // An initializer_list only refers to its elements. They live as long as the `cases` array
        // because the braces initialise this member directly; a Case copied to outlive that array
        // would refer to dead elements.
        std::initializer_list<int> gone;
        bool free;
    };
    // Stone 6 needs both 3 and 4 gone, so either one alone leaves it blocked. Stone 11 is free
    // without 6 and 8 although 3 and 4 still lie there: just the stones directly above count, even
    // on a wall that play could not leave.
    const Case cases[] = {
        {1, {}, true},   {2, {}, false},    {2, {1}, true},   {6, {3}, false},
        {6, {4}, false}, {6, {3, 4}, true}, {11, {6}, false}, {11, {6, 8}, true},
        {10, {9}, true}, {10, {8}, false},  {0, {}, false},   {12, {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Radio::IsUnblocked(WallWithout(c.gone), c.id), c.free) << "stone " << c.id;
}

TEST(PortableRadioRules, ProgramsMoveTheClawThroughEmptyCellsAndGrabTheStoneBelow) {
    struct Case {
        const char* name;
        Radio::Presence wall;
        std::vector<int> program;
        bool aborted;
        // An aborting step is not counted and does not move the claw. Five lefts from column 4
        // reach column 0 after four steps; the fifth aborts, leaving stepsDone 4 and col 0. A
        // `grabbed` of 0 means the claw closed on nothing.
        int stepsDone, col, row, grabbed;
        bool lifted;
    };
    // A grab that finds a blocked stone, or an empty cell, is still a completed step; only a grab
    // on the bottom row aborts, as no cell lies below it. With stones 1 and 2 gone, three downs
    // reach (4, 3), where the grab finds stone 6, still held by 3 and 4.
    const Case cases[] = {
        {"four rights and a grab lift stone 1",
         Radio::AllPresent(),
         {R, R, R, R, G},
         false,
         5,
         8,
         0,
         1,
         true},
        {"two rights reach stone 1 as well", Radio::AllPresent(), {R, R, G}, false, 3, 6, 0, 1, true},
        {"stone 2 is blocked while stone 1 lies on it",
         Radio::AllPresent(),
         {D, G},
         false,
         2,
         4,
         1,
         2,
         false},
        {"once stone 1 is gone stone 2 lifts", WallWithout({1}), {D, G}, false, 2, 4, 1, 2, true},
        {"a grab over an empty cell closes on nothing", Radio::AllPresent(), {G}, false, 1, 4, 0, 0, false},
        {"moving down into a stone aborts", Radio::AllPresent(), {D, D, G}, true, 1, 4, 1, 0, false},
        {"moving right into a stone aborts", Radio::AllPresent(), {D, R, R, G}, true, 2, 5, 1, 0, false},
        {"moving left into a stone aborts", Radio::AllPresent(), {D, L, G}, true, 1, 4, 1, 0, false},
        {"the left edge aborts", Radio::AllPresent(), {L, L, L, L, L}, true, 4, 0, 0, 0, false},
        {"the right edge aborts", Radio::AllPresent(), {R, R, R, R, R}, true, 4, 8, 0, 0, false},
        {"the bottom row aborts a move down", EmptyWall(), {D, D, D, D, D, D}, true, 5, 4, 5, 0, false},
        {"a grab on the bottom row aborts", EmptyWall(), {D, D, D, D, D, G}, true, 5, 4, 5, 0, false},
        {"the open cell under the wall is a way down",
         WallWithout({1, 2}),
         {D, D, D, G},
         false,
         4,
         4,
         3,
         6,
         false},
        {"stone 11 lifts from the middle of the empty wall",
         WallWithout({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
         {D, D, D, D, G},
         false,
         5,
         4,
         4,
         11,
         true},
        {"an empty program leaves the claw at the start", Radio::AllPresent(), {}, false, 0, 4, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // RunRules changes the wall it is given, so it gets a copy and the case keeps the wall
        // from before the run for the comparison at the end.
        Radio::Presence wall = c.wall;
        const Radio::Outcome o = Radio::RunRules(c.program, wall);
        EXPECT_EQ(o.aborted, c.aborted);
        EXPECT_EQ(o.stepsDone, c.stepsDone);
        EXPECT_EQ(o.col, c.col);
        EXPECT_EQ(o.row, c.row);
        EXPECT_EQ(o.grabbed, c.grabbed);
        EXPECT_EQ(o.lifted, c.lifted);
        // Blocked is no separate column in the table: it follows from a stone being found and not
        // lifted.
        EXPECT_EQ(o.blocked, c.grabbed != 0 && !c.lifted);
        // Only a lift changes the wall, and only by its stone.
        Radio::Presence expected = c.wall;
        if (c.lifted) expected[size_t(c.grabbed - 1)] = false;
        EXPECT_EQ(wall, expected);
    }
}

TEST(PortableRadioRules, TheProgramTakesEightStepsAndNothingAfterAGrab) {
    struct Case {
        const char* name;
        std::vector<int> program;
        const wchar_t* refusal;
    };
    // Fullness is tested before the grab: seven moves and a grab are eight steps and also end in a
    // grab, and the answer is kFullText. A null refusal means that one more step is accepted.
    const Case cases[] = {
        {"an empty program", {}, nullptr},
        {"seven moves", {R, L, R, L, R, L, R}, nullptr},
        {"eight moves", {R, L, R, L, R, L, R, L}, Radio::kFullText},
        {"a grab", {G}, Radio::kGrabUsedText},
        {"moves and a grab", {D, R, G}, Radio::kGrabUsedText},
        {"seven moves and a grab", {R, L, R, L, R, L, R, G}, Radio::kFullText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const wchar_t* refusal = Radio::RefusalOf(c.program);
        // The texts are compared by content, since comparing two wchar_t pointers would compare
        // addresses. Null is turned into an empty string first because a wstring cannot be built
        // from null.
        EXPECT_EQ(refusal == nullptr ? std::wstring() : std::wstring(refusal),
                  c.refusal == nullptr ? std::wstring() : std::wstring(c.refusal));
    }
}

TEST(PortableRadioRules, TheKeptProgramsAreTheSearchsAndEachLiftsItsStoneTillTheWallIsEmpty) {
    // The kept programs must equal the search's answer exactly, so a change to the rules or to the
    // search's order of trying means renewing the kept data too.
    EXPECT_EQ(testsupport::RadioSolution(Radio::AllPresent()), testsupport::kRadioWinningPrograms);
    // Both tables are indexed by the same i below, so their sizes are asserted before the loop
    // starts.
    ASSERT_EQ(testsupport::kRadioWinningPrograms.size(), size_t(Radio::kStones));
    ASSERT_EQ(testsupport::kRadioProgramStones.size(), size_t(Radio::kStones));
    // One wall is carried through all the programs. Each was found for the wall its predecessors
    // leave, so they work only in this order.
    Radio::Presence wall = Radio::AllPresent();
    for (size_t i = 0; i < testsupport::kRadioWinningPrograms.size(); ++i) {
        SCOPED_TRACE("program " + std::to_string(i));
        const auto& program = testsupport::kRadioWinningPrograms[i];
        ASSERT_LE(program.size(), size_t(Radio::kMaxSteps));
        ASSERT_EQ(program.back(), G);
        // Every step but the grab was accepted by the program when it was added.
        for (size_t s = 0; s < program.size(); ++s)
            ASSERT_EQ(Radio::RefusalOf(std::vector<int>(program.begin(), program.begin() + long(s))),
                      nullptr);
        bool anyLeft = false;
        for (bool p : wall)
            anyLeft = anyLeft || p;
        ASSERT_TRUE(anyLeft) << "the wall was empty before the last program";
        const Radio::Outcome o = Radio::RunRules(program, wall);
        ASSERT_FALSE(o.aborted);
        ASSERT_TRUE(o.lifted);
        EXPECT_EQ(o.grabbed, testsupport::kRadioProgramStones[i]);
    }
    // One lift for each of kStones programs, with none aborted, must leave nothing behind.
    EXPECT_EQ(wall, EmptyWall());
    // Any wall the rules can leave is won as well: here the one the first five programs leave.
    Radio::Presence half = Radio::AllPresent();
    for (size_t i = 0; i < 5; ++i)
        Radio::RunRules(testsupport::kRadioWinningPrograms[i], half);
    const auto rest = testsupport::RadioSolution(half);
    // Each program lifts one stone, so the search must need exactly as many programs as there are
    // stones left after the first five.
    EXPECT_EQ(rest.size(), size_t(Radio::kStones - 5));
    for (const auto& program : rest)
        EXPECT_TRUE(Radio::RunRules(program, half).lifted);
    EXPECT_EQ(half, EmptyWall());
    // A stone the claw cannot lift has no program.
    EXPECT_TRUE(testsupport::RadioProgramFor(Radio::AllPresent(), 2).empty());
    // A stone that is already gone has no program either, which is a different reason from stone 2
    // above, still held down by stone 1.
    EXPECT_TRUE(testsupport::RadioProgramFor(WallWithout({1}), 1).empty());
}

} // namespace
