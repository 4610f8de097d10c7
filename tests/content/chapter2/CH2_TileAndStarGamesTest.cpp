// The rules of the crystal cave's tile box and of the shore's star panel, without a game: tile names
// read, kinds and layers derived, the free tests, the fixed shuffle, the plausibility of a saved
// board, the kept winning order replayed on the shuffled sample board; the panel's coupled moves, the
// ends of the tracks, the sum and the skip's solution.
#include "content/chapter2/CH2_ForcesofNatureMG.h"
#include "content/chapter2/CH2_RazorMG.h"
#include "tests/content/chapter2/TileBoxSolution.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Tide::CH2_ForcesofNatureMG;
using Tide::CH2_RazorMG;
using Tile = CH2_ForcesofNatureMG::Tile;

namespace {

// The numbers are found by their place in the name, so a dash or an underscore may stand between
// them and the closing "_f" may be missing: "pos-3_1_9" reads as level 3, row 1, column 9. Levels
// run from 1 to 3, rows from 1 to 6 and columns from 1 to 14.
TEST(ForcesOfNatureRules, TileNamesAreReadAndCheckedByPosition) {
    struct Case {
        const char* name;
        bool ok;
        int level, row, column;
    };
    const Case cases[] = {
        {"CH2-ForcesofNatureMG_pos-1-2-3_f", true, 1, 2, 3},
        {"CH2-ForcesofNatureMG_pos-2-6-12_f", true, 2, 6, 12},
        {"CH2-ForcesofNatureMG_pos-3_1_9", true, 3, 1, 9},
        {"CH2-ForcesofNatureMG_pos-3-1-14", true, 3, 1, 14},
        {"CH2-ForcesofNatureMG_pos-4-1-1_f", false, 0, 0, 0},  // no fourth level
        {"CH2-ForcesofNatureMG_pos-1-7-1_f", false, 0, 0, 0},  // no seventh row
        {"CH2-ForcesofNatureMG_pos-1-1-15_f", false, 0, 0, 0}, // no fifteenth column
        {"CH2-ForcesofNatureMG_pos-1-1-0_f", false, 0, 0, 0},
        {"CH2-ForcesofNatureMG_pos-x-1-1_f", false, 0, 0, 0},
        {"CH2-ForcesofNatureMG_pos-1-1", false, 0, 0, 0}, // cut short
        {"CH2-ForcesofNatureMG_box", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int level = 0, row = 0, column = 0;
        EXPECT_EQ(CH2_ForcesofNatureMG::ParseTileName(c.name, level, row, column), c.ok);
        // The numbers are compared for accepted names only, so the zeros in the rejected rows
        // promise nothing about what a refused name leaves in the three outputs.
        if (!c.ok) continue;
        EXPECT_EQ(level, c.level);
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(column, c.column);
    }
}

// MakeTile turns the three numbers of a name into a kind, a drawing layer and the column used by
// the free tests. The three do not always start from the same column, so each row pins all of them
// together.
TEST(ForcesOfNatureRules, KindLayerAndTestedColumnFollowFromTheName) {
    struct Case {
        int level, row, column;
        int kind, layer, tested;
    };
    // In all rows but one the layer is the name's own column plus (4 - level) plus (10 - row):
    // 2-4-14 gives 14 + 2 + 6 = 22, while its kind is 12. The bottom row still counts the
    // unshifted column, so 2-6-5 gives 5 + 2 + 4 = 11 although its kind and tested column are 4.
    // The exception is 1-6-3, which has layer 19 where the sum would give 10.
    const Case cases[] = {
        {1, 1, 1, 1, 13, 1},    // 1 + 3 + 9
        {3, 5, 11, 11, 17, 11}, // 11 + 1 + 5
        {1, 2, 12, 12, 23, 12}, {2, 4, 14, 12, 22, 14},
        {1, 6, 1, 1, 8, 1},   // the bottom row's first column keeps its number
        {2, 6, 5, 4, 11, 4},  // the bottom row shifts one column
        {1, 6, 3, 2, 19, 11}, // level 1, row 6, shifted column 2: layer 19, tested as column 11
        {2, 3, 1, 1, 10, 3},  // level 2, row 3, column 1 is tested as column 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.level << "-" << c.row << "-" << c.column);
        const Tile t = CH2_ForcesofNatureMG::MakeTile(c.level, c.row, c.column);
        EXPECT_EQ(t.kind, c.kind);
        EXPECT_EQ(t.layer, c.layer);
        // The tile's column field holds the corrected column, not the one in its name. Code that
        // needs the name's column can't read it back from here.
        EXPECT_EQ(t.column, c.tested);
        EXPECT_EQ(CH2_ForcesofNatureMG::KindImage(t.kind),
                  "IMAGE_CH2-CrimsonFlowerMG_game-fishk-" + std::to_string(c.kind) + "_f");
    }
}

// Fills the fields directly instead of going through MakeTile, so none of its column corrections
// apply and a board can be laid out with exactly the rows and columns written in the test.
Tile At(int level, int row, int column, int kind = 1, bool removed = false) {
    Tile t;
    t.level = level;
    t.row = row;
    t.column = column;
    t.kind = kind;
    t.removed = removed;
    return t;
}

// A tile can be taken when it is not removed, nothing lies on it and its left or right neighbour
// place is empty. Indexes 0 to 2 are the row of three, 3 is the tile on top and 4 lies in the next
// row. A tile covers only its own row and column: the one above column 2 leaves columns 1 and 3
// uncovered.
TEST(ForcesOfNatureRules, ATileIsFreeWhenNothingLiesOnItAndOneSideIsOpen) {
    // A row of three on level 1, one tile on top of the middle one.
    std::vector<Tile> board = {At(1, 1, 1), At(1, 1, 2), At(1, 1, 3), At(2, 1, 2), At(1, 2, 2)};
    EXPECT_TRUE(CH2_ForcesofNatureMG::CanTake(board, 0)); // its left side is open
    EXPECT_TRUE(CH2_ForcesofNatureMG::CanTake(board, 2)); // its right side
    EXPECT_FALSE(CH2_ForcesofNatureMG::IsUncovered(board, 1));
    EXPECT_FALSE(CH2_ForcesofNatureMG::IsSideFree(board, 1)) << "neighbours on both sides";
    EXPECT_TRUE(CH2_ForcesofNatureMG::CanTake(board, 3));
    EXPECT_TRUE(CH2_ForcesofNatureMG::CanTake(board, 4)) << "another row is no neighbour";
    // Removal is a flag and the tile stays in the vector, so indexes keep their meaning and both
    // free tests have to skip removed tiles.
    board[3].removed = true;
    EXPECT_TRUE(CH2_ForcesofNatureMG::IsUncovered(board, 1));
    EXPECT_FALSE(CH2_ForcesofNatureMG::CanTake(board, 1)) << "uncovered, but both sides blocked";
    board[0].removed = true;
    EXPECT_TRUE(CH2_ForcesofNatureMG::CanTake(board, 1)) << "its left side is free now";
    EXPECT_FALSE(CH2_ForcesofNatureMG::CanTake(board, 0)) << "a removed tile is not taken again";
    // A tile on another level beside it does not block its side.
    std::vector<Tile> levels = {At(1, 1, 1), At(1, 1, 2), At(1, 1, 3), At(2, 1, 1), At(2, 1, 3)};
    levels[0].removed = levels[2].removed = true;
    EXPECT_TRUE(CH2_ForcesofNatureMG::IsSideFree(levels, 1));
}

// The fixed result matters beyond this test: the kept winning order names tiles by index and fits
// only the board this shuffle produces. A change to the shuffle needs a new order.
TEST(ForcesOfNatureRules, TheShuffleIsFixedKeepsLevelsAndKindsAndOnlyMovesPlaces) {
    const std::vector<Tile> board = testsupport::SampleTileBoard();
    ASSERT_EQ(board.size(), 64u);
    std::vector<Tile> a = board, b = board;
    CH2_ForcesofNatureMG::Shuffle(a);
    CH2_ForcesofNatureMG::Shuffle(b);
    int moved = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].row, b[i].row);
        EXPECT_EQ(a[i].column, b[i].column) << "the same start gives the same board";
        EXPECT_EQ(a[i].level, board[i].level);
        EXPECT_EQ(a[i].kind, board[i].kind);
        moved += a[i].row != board[i].row || a[i].column != board[i].column;
    }
    // Without this count a shuffle that did nothing would pass the checks above. More than half of
    // the 64 tiles must have changed place.
    EXPECT_GT(moved, 32);
    std::string why;
    EXPECT_TRUE(CH2_ForcesofNatureMG::IsPlausible(board, a, why)) << why;
    // A short board never indexes past its end.
    std::vector<Tile> few(board.begin(), board.begin() + 5);
    // Nothing is compared afterwards; the call only has to return without reading or writing
    // outside the five tiles.
    CH2_ForcesofNatureMG::Shuffle(few);
    std::vector<Tile> none;
    CH2_ForcesofNatureMG::Shuffle(none);
    EXPECT_TRUE(none.empty());
}

TEST(ForcesOfNatureRules, ADamagedSavedBoardIsToldFromAPlausibleOne) {
    const std::vector<Tile> board = testsupport::SampleTileBoard();
    std::vector<Tile> shuffled = board;
    CH2_ForcesofNatureMG::Shuffle(shuffled);
    struct Case {
        const char* name;
        void (*damage)(std::vector<Tile>&);
        bool plausible;
    };
    // Each damage function changes a copy of the shuffled board, which is then judged against the
    // unshuffled one. Tiles of a kind leave in pairs, so a single removed tile would leave a
    // partner that can never be matched. A level is fixed per index, so even a valid level is
    // refused when it is not the tile's own.
    const Case cases[] = {
        {"as shuffled", [](std::vector<Tile>&) {}, true},
        {"a pair of one kind removed",
         [](std::vector<Tile>& t) {
             // The counter stops after two tiles, because removing an odd number of kind 1 would
             // make the board implausible.
             int taken = 0;
             for (Tile& x : t)
                 if (x.kind == 1 && taken < 2) x.removed = true, ++taken;
         },
         true},
        {"one tile of a kind removed", [](std::vector<Tile>& t) { t[0].removed = true; }, false},
        {"a level out of range", [](std::vector<Tile>& t) { t[3].level = 7; }, false},
        {"a tile moved to another level", [](std::vector<Tile>& t) { t[3].level = t[3].level == 1 ? 2 : 1; },
         false},
        {"a row out of range", [](std::vector<Tile>& t) { t[5].row = -40; }, false},
        {"a column no place has", [](std::vector<Tile>& t) { t[5].column = 99; }, false},
        {"two tiles on one place",
         [](std::vector<Tile>& t) {
             t[1].row = t[0].row;
             t[1].column = t[0].column;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Tile> saved = shuffled;
        c.damage(saved);
        std::string why;
        EXPECT_EQ(CH2_ForcesofNatureMG::IsPlausible(board, saved, why), c.plausible) << why;
        // The reason is part of the contract: it is filled for a refused board and stays empty for
        // an accepted one.
        EXPECT_EQ(why.empty(), c.plausible);
    }
}

// The pairs must be played in the listed order, since removing one pair opens the sides or tops
// that later pairs need. Assertions end the test at the first blocked pair, as every later result
// would depend on it.
TEST(ForcesOfNatureRules, TheKeptOrderClearsTheShuffledSampleBoard) {
    std::vector<Tile> board = testsupport::SampleTileBoard();
    CH2_ForcesofNatureMG::Shuffle(board);
    for (const auto& [a, b] : testsupport::kTileBoxSolution) {
        SCOPED_TRACE(::testing::Message() << a << " and " << b);
        ASSERT_TRUE(CH2_ForcesofNatureMG::CanTake(board, size_t(a)));
        // Both tiles are tested before either is removed, as in play, where the first is still on
        // the board while the second is chosen.
        ASSERT_TRUE(CH2_ForcesofNatureMG::CanTake(board, size_t(b)));
        ASSERT_EQ(board[size_t(a)].kind, board[size_t(b)].kind);
        board[size_t(a)].removed = board[size_t(b)].removed = true;
    }
    EXPECT_TRUE(CH2_ForcesofNatureMG::AllRemoved(board));
}

// ---- The star panel ----

TEST(RazorPanelRules, EachButtonMovesItsStarAndItsCoupledStars) {
    using P = CH2_RazorMG::Positions;
    struct Case {
        const char* name;
        P start;
        int star;
        bool down;
        P end;
    };
    // Stars are numbered from 1 and down means a higher position. Stars 1 and 5 take their partner
    // the same way, 2 and 4 push theirs the opposite way, and 3 does both. Every star stops at 1
    // or 9 by itself: in the last row star 3 stays at 9 and star 5 at 1, while star 1 still goes
    // from 6 to 7.
    const Case cases[] = {
        {"star 1 down moves 4 down", {6, 6, 6, 6, 6}, 1, true, {7, 6, 6, 7, 6}},
        {"star 2 up moves 3 down", {6, 6, 6, 6, 6}, 2, false, {6, 5, 7, 6, 6}},
        {"star 3 down moves 1 down and 5 up", {6, 6, 6, 6, 6}, 3, true, {7, 6, 7, 6, 5}},
        {"star 4 up moves 5 down", {6, 6, 6, 6, 6}, 4, false, {6, 6, 6, 5, 7}},
        {"star 5 down moves 2 down", {6, 6, 6, 6, 6}, 5, true, {6, 7, 6, 6, 7}},
        {"star 1 at the top pushed up stays", {1, 6, 6, 6, 6}, 1, false, {1, 6, 6, 5, 6}},
        {"a coupled star at the bottom stays", {6, 6, 6, 9, 6}, 1, true, {7, 6, 6, 9, 6}},
        {"star 3 at the bottom: only the others move", {6, 6, 9, 6, 1}, 3, true, {7, 6, 9, 6, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Press changes the positions in place, so it works on a copy of the constant row.
        P p = c.start;
        CH2_RazorMG::Press(p, c.star, c.down);
        EXPECT_EQ(p, c.end);
    }
}

TEST(RazorPanelRules, ValuesSumsAndTheTrack) {
    // A position on the track is worth 6 minus its number, so 1 gives 5 and 9 gives -3. Positions
    // off the track, such as 0 and 10, count as 0 instead of following that rule.
    EXPECT_EQ(CH2_RazorMG::ValueOf(1), 5);
    EXPECT_EQ(CH2_RazorMG::ValueOf(6), 0);
    EXPECT_EQ(CH2_RazorMG::ValueOf(9), -3);
    EXPECT_EQ(CH2_RazorMG::ValueOf(0), 0);
    EXPECT_EQ(CH2_RazorMG::ValueOf(10), 0);
    EXPECT_EQ(CH2_RazorMG::Sum({6, 6, 6, 6, 6}), 0);
    EXPECT_EQ(CH2_RazorMG::Sum({1, 1, 1, 1, 1}), 25);
    EXPECT_EQ(CH2_RazorMG::Sum({9, 9, 9, 9, 9}), -15);
    EXPECT_EQ(CH2_RazorMG::Sum(CH2_RazorMG::SkipPositions()), CH2_RazorMG::kWinningSum);
    // The values are 3 + 0 + 3 + 0 + 2 = 8, one short of the winning nine.
    EXPECT_EQ(CH2_RazorMG::Sum({3, 6, 3, 6, 4}), 8) << "a near miss";
    EXPECT_EQ(CH2_RazorMG::TrackY(1), -20.0f);
    EXPECT_EQ(CH2_RazorMG::TrackY(9), 342.0f);
}

// Starts from all sixes, the positions a locked panel saves. Only the sum is checked here; the
// play test compares the exact end positions after the same presses.
TEST(RazorPanelRules, TheKeptPressesReachNineFromTheStart) {
    CH2_RazorMG::Positions p = {6, 6, 6, 6, 6};
    for (const testsupport::StarPress& press : testsupport::kStarPanelSolution)
        CH2_RazorMG::Press(p, press.star, press.down);
    EXPECT_EQ(CH2_RazorMG::Sum(p), CH2_RazorMG::kWinningSum);
}

} // namespace
