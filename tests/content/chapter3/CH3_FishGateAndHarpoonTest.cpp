// The fish gate's and the harpoon gun's rules without a game: the fish's moves, gates and parking,
// the won and lost boards, the check of a board read back, the winning play kept for the scripted
// win (and the search that finds one); the gun's levers, its shots and the targets they knock down.
#include "content/chapter3/CH3_AquapolisEntranceMG.h"
#include "content/chapter3/CH3_WharfMG_Harpoon.h"
#include "tests/support/FishGateSolution.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using Tide::CH3_AquapolisEntranceMG;
using Tide::CH3_WharfMG_Harpoon;
using FishBoard = CH3_AquapolisEntranceMG::Board;

namespace {

constexpr int kUp = CH3_AquapolisEntranceMG::kUp;
constexpr int kDown = CH3_AquapolisEntranceMG::kDown;

// A board with only the given fish placed (id, column, row); the others stand off in column 2 rows
// 0.. unless `alone` leaves them where the start puts them.
FishBoard With(std::initializer_list<std::tuple<int, int, int>> fish) {
    // Fish that are not listed keep their start places: reds 1 to 5 on rows 0 to 4 of column 0,
    // blues 6 to 10 on rows 5 to 9 of column 4. A case that uses either column has to reckon with
    // them. The list is applied in order through MoveFish, which can park a fish as it arrives, so
    // reordering entries can change which fish are parked.
    FishBoard board = CH3_AquapolisEntranceMG::StartBoard();
    for (const auto& [id, column, row] : fish)
        CH3_AquapolisEntranceMG::MoveFish(board, id, column, row);
    return board;
}

TEST(FishGateRules, TheStartBoardAndThePlaces) {
    const FishBoard start = CH3_AquapolisEntranceMG::StartBoard();
    for (int k = 1; k <= 5; ++k) {
        // Fish are stored by id minus one. Index k - 1 is red k and index k + 4 is blue k + 5, so
        // k = 5 checks red 5 on row 4 of column 0 and blue 10 on row 9 of column 4.
        EXPECT_EQ(start.fish[size_t(k - 1)].column, 0);
        EXPECT_EQ(start.fish[size_t(k - 1)].row, k - 1);
        EXPECT_EQ(start.fish[size_t(k + 4)].column, 4);
        EXPECT_EQ(start.fish[size_t(k + 4)].row, k + 4);
    }
    EXPECT_TRUE(CH3_AquapolisEntranceMG::IsConsistent(start));
    EXPECT_FALSE(CH3_AquapolisEntranceMG::IsFree(start, 0, 4));
    EXPECT_TRUE(CH3_AquapolisEntranceMG::IsFree(start, 0, 5));
    // IsFree is therefore no bounds check. Code that asks it about a target place must test the
    // range separately, or a fish could leave the board.
    EXPECT_TRUE(CH3_AquapolisEntranceMG::IsFree(start, 7, 2)) << "a place off the board counts as free";
    EXPECT_EQ(CH3_AquapolisEntranceMG::PlaceX(2), 641.0f);
    EXPECT_EQ(CH3_AquapolisEntranceMG::PlaceY(9), 554.0f);
    // Outside the board both place functions give 0 instead of reading past their range, here for
    // column 5 and row -1.
    EXPECT_EQ(CH3_AquapolisEntranceMG::PlaceX(5), 0.0f);
    EXPECT_EQ(CH3_AquapolisEntranceMG::PlaceY(-1), 0.0f);
}

TEST(FishGateRules, MovesFromATableOfBoards) {
    struct Case {
        const char* what;
        FishBoard board;
        int id, direction;
        bool moves;
        int column, row; // where the fish stands afterwards
    };
    // A down move covers three rows and an up move two, and the places passed over must be as free
    // as the landing place. From row 2 down, a fish on row 4 or 5 blocks the way to row 5, while
    // one on row 6 does not. The edges follow from the same steps: row 6 reaches row 9, but row 7
    // would need row 10, and row 1 up would need row -1.
    const Case cases[] = {
        {"down three from the last red", CH3_AquapolisEntranceMG::StartBoard(), 5, kDown, true, 0, 7},
        {"a red below another cannot go up", CH3_AquapolisEntranceMG::StartBoard(), 5, kUp, false, 0, 4},
        {"a red with one below it cannot go down", CH3_AquapolisEntranceMG::StartBoard(), 4, kDown, false, 0,
         3},
        {"up two from the top blue", CH3_AquapolisEntranceMG::StartBoard(), 6, kUp, true, 4, 3},
        {"row 6 down to row 9", With({{1, 2, 6}}), 1, kDown, true, 2, 9},
        {"row 7 cannot go down", With({{1, 2, 7}}), 1, kDown, false, 2, 7},
        {"row 2 up to row 0", With({{1, 2, 2}}), 1, kUp, true, 2, 0},
        {"row 1 cannot go up", With({{1, 2, 1}}), 1, kUp, false, 2, 1},
        {"a fish two below blocks a down move", With({{1, 2, 2}, {2, 2, 4}}), 1, kDown, false, 2, 2},
        {"a fish three below blocks a down move", With({{1, 2, 2}, {2, 2, 5}}), 1, kDown, false, 2, 2},
        {"a fish four below does not", With({{1, 2, 2}, {2, 2, 6}}), 1, kDown, true, 2, 5},
        {"a fish two above blocks an up move", With({{1, 2, 6}, {2, 2, 4}}), 1, kUp, false, 2, 6},
        {"a fish three above does not", With({{1, 2, 6}, {2, 2, 3}}), 1, kUp, true, 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FishBoard board = c.board;
        // CanMove has to be asked before Move, because Move changes the board and the answer would
        // then be about the new place. Both must agree, and for a refused move the expected column
        // and row are simply the old ones.
        EXPECT_EQ(CH3_AquapolisEntranceMG::CanMove(board, c.id, c.direction), c.moves);
        EXPECT_EQ(CH3_AquapolisEntranceMG::Move(board, c.id, c.direction), c.moves);
        EXPECT_EQ(board.fish[size_t(c.id - 1)].column, c.column);
        EXPECT_EQ(board.fish[size_t(c.id - 1)].row, c.row);
        EXPECT_TRUE(CH3_AquapolisEntranceMG::IsConsistent(board)) << "the table follows the fish";
    }
}

TEST(FishGateRules, FishCrossOnlyOnTheirGatesAndRedNeverLeavesTheRightChannel) {
    struct Case {
        const char* what;
        FishBoard board;
        int id;
        bool crosses;
        int column;
    };
    // The gates are row 5 between columns 0 and 1, row 7 between 1 and 2, row 3 between 2 and 3,
    // and row 4 between 3 and 4. Reds cross only to the right and blues only to the left, so blue
    // 6 on row 3 of column 2 stands at a gate it may not use; its own way out is row 7. The place
    // beyond the gate must also be free.
    const Case cases[] = {
        {"red on the 0-1 gate", With({{1, 0, 5}}), 1, true, 1},
        {"red on row 5 of channel 1 (its gate is row 7)", With({{1, 1, 5}}), 1, false, 1},
        {"red on the 1-2 gate", With({{1, 1, 7}}), 1, true, 2},
        {"red on the 2-3 gate", With({{1, 2, 3}}), 1, true, 3},
        {"red on the 3-4 gate", With({{1, 3, 4}}), 1, true, 4},
        {"red in channel 4 on row 4", With({{1, 4, 4}}), 1, false, 4},
        {"red on a gate with the next place taken", With({{1, 2, 3}, {2, 3, 3}}), 1, false, 2},
        {"blue on the 3-4 gate", With({{6, 4, 4}}), 6, true, 3},
        {"blue on the 0-1 gate", With({{6, 1, 5}}), 6, true, 0},
        {"blue on the 2-3 gate from channel 2 (blue goes left)", With({{6, 2, 3}}), 6, false, 2},
        {"blue in channel 0", With({{6, 0, 5}}), 6, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FishBoard board = c.board;
        EXPECT_EQ(CH3_AquapolisEntranceMG::CanCross(board, c.id), c.crosses);
        EXPECT_EQ(CH3_AquapolisEntranceMG::Cross(board, c.id), c.crosses);
        // Only the column is compared after a crossing. A refused one must leave it as it was.
        EXPECT_EQ(board.fish[size_t(c.id - 1)].column, c.column);
    }
}

TEST(FishGateRules, FishParkOneAfterTheOther) {
    FishBoard board = CH3_AquapolisEntranceMG::StartBoard();
    // The first red parks on row 0 of channel 4.
    EXPECT_TRUE(CH3_AquapolisEntranceMG::MoveFish(board, 3, 4, 0));
    // The second must stop on row 1: row 2 leaves it movable.
    EXPECT_FALSE(CH3_AquapolisEntranceMG::MoveFish(board, 2, 4, 2));
    // The result of MoveFish tells whether the fish parked, not whether it was placed. Index 1 is
    // red 2, which now stands on row 2 of column 4 but is not parked. Parking goes by order of
    // arrival and not by id: red 3 took row 0, so whichever red comes next needs row 1.
    EXPECT_FALSE(board.fish[1].parked);
    EXPECT_TRUE(CH3_AquapolisEntranceMG::MoveFish(board, 2, 4, 1));
    EXPECT_EQ(CH3_AquapolisEntranceMG::ParkedCount(board, true), 2);
    // Rows 2 to 4 below red 2 are empty here, since the blues start on row 5, so only its parked
    // state can refuse this move.
    EXPECT_FALSE(CH3_AquapolisEntranceMG::CanMove(board, 2, kDown)) << "a parked fish stays";
    EXPECT_FALSE(CH3_AquapolisEntranceMG::CanCross(board, 2));
    // Blue parks from row 9 up.
    EXPECT_FALSE(CH3_AquapolisEntranceMG::MoveFish(board, 7, 0, 8));
    EXPECT_TRUE(CH3_AquapolisEntranceMG::MoveFish(board, 8, 0, 9));
    // One blue is parked, so the next parking row is 8, not 7. Blue 7 already stands on row 8, but
    // it came before row 9 was filled and is not parked afterwards, which is why the count below
    // is 1 and not 2.
    EXPECT_FALSE(CH3_AquapolisEntranceMG::MoveFish(board, 9, 0, 7));
    EXPECT_EQ(CH3_AquapolisEntranceMG::ParkedCount(board, false), 1);
    EXPECT_TRUE(CH3_AquapolisEntranceMG::IsConsistent(board));
}

// Fills the fields directly instead of going through MoveFish, so the win check is tested apart
// from the parking rules. Reds 1 to 5 take rows 0 to 4 of column 4, and blues 6 to 10 take rows 9
// down to 5 of column 0. The occupied cells have to be set along with the fish, or IsConsistent
// would reject the board.
FishBoard SolvedFishBoard() {
    FishBoard board;
    for (int id = 1; id <= CH3_AquapolisEntranceMG::kFish; ++id) {
        const bool red = CH3_AquapolisEntranceMG::IsRed(id);
        const int row = red ? id - 1 : 9 - (id - 6);
        board.fish[size_t(id - 1)] = {red ? 4 : 0, row, true};
        board.occupied[size_t(CH3_AquapolisEntranceMG::CellIndex(red ? 4 : 0, row))] = true;
    }
    return board;
}

TEST(FishGateRules, TheWinOnSolvedBoardsAndNearMisses) {
    EXPECT_TRUE(CH3_AquapolisEntranceMG::IsWon(SolvedFishBoard()));
    EXPECT_TRUE(CH3_AquapolisEntranceMG::IsConsistent(SolvedFishBoard()));
    EXPECT_FALSE(CH3_AquapolisEntranceMG::IsWon(CH3_AquapolisEntranceMG::StartBoard()));
    for (int id = 1; id <= CH3_AquapolisEntranceMG::kFish; ++id) {
        // A new solved board for each id keeps exactly one flag cleared. The fish still stands on
        // its final place, so the win must depend on the parked flags and not on positions alone.
        FishBoard nearly = SolvedFishBoard();
        nearly.fish[size_t(id - 1)].parked = false;
        EXPECT_FALSE(CH3_AquapolisEntranceMG::IsWon(nearly)) << "fish " << id << " not parked";
    }
}

TEST(FishGateRules, LostPositions) {
    FishBoard start = CH3_AquapolisEntranceMG::StartBoard();
    EXPECT_FALSE(CH3_AquapolisEntranceMG::IsLost(start));
    // Three blue fish in the left channel with four reds still there.
    FishBoard left = With({{6, 0, 5}, {7, 0, 7}, {8, 0, 9}, {5, 1, 2}});
    EXPECT_TRUE(CH3_AquapolisEntranceMG::IsLost(left));
    FishBoard twoBlue = With({{6, 0, 5}, {7, 0, 7}, {5, 1, 2}});
    EXPECT_FALSE(CH3_AquapolisEntranceMG::IsLost(twoBlue));
    // Four reds in the right channel with three blues.
    FishBoard right = With({{1, 4, 0}, {2, 4, 1}, {3, 4, 2}, {4, 4, 3}, {6, 2, 0}, {7, 2, 1}});
    EXPECT_TRUE(CH3_AquapolisEntranceMG::IsLost(right));
}

TEST(FishGateRules, DamagedBoardsAreSeen) {
    struct Case {
        const char* what;
        void (*damage)(FishBoard&);
    };
    const Case cases[] = {
        {"a column off the board", [](FishBoard& b) { b.fish[0].column = 7; }},
        {"a negative row", [](FishBoard& b) { b.fish[3].row = -2; }},
        {"two fish on one place", [](FishBoard& b) { b.fish[1].row = 0; }},
        {"a table cell not matching", [](FishBoard& b) { b.occupied[33] = true; }},
        {"a red parked in the left channel", [](FishBoard& b) { b.fish[0].parked = true; }},
        {"a red parked on row 2 before rows 0 and 1",
         [](FishBoard& b) {
             // The occupied table is moved along with the fish, from row 2 of column 0 to row 2 of
             // column 4. That leaves the parking order as the thing that is wrong, so a check that
             // only compared fish with cells would miss it.
             b.occupied[size_t(CH3_AquapolisEntranceMG::CellIndex(b.fish[2].column, b.fish[2].row))] = false;
             b.fish[2] = {4, 2, true};
             b.occupied[size_t(CH3_AquapolisEntranceMG::CellIndex(4, 2))] = true;
         }},
    };
    for (const Case& c : cases) {
        FishBoard board = CH3_AquapolisEntranceMG::StartBoard();
        c.damage(board);
        EXPECT_FALSE(CH3_AquapolisEntranceMG::IsConsistent(board)) << c.what;
    }
}

TEST(FishGateRules, TheKeptPlayWinsMoveByMove) {
    FishBoard board = CH3_AquapolisEntranceMG::StartBoard();
    const auto& play = testsupport::FishGateSolution();
    ASSERT_FALSE(play.empty());
    for (size_t i = 0; i < play.size(); ++i) {
        // Asked before each move, so the win must come with the last move and not sooner. The
        // asserts inside the loop stop at the first illegal move, as later ones would be played on
        // a board they were not meant for.
        EXPECT_FALSE(CH3_AquapolisEntranceMG::IsWon(board)) << "won before the end, at move " << i;
        ASSERT_TRUE(testsupport::PlayFishGateMove(board, play[i])) << "move " << i << " is legal";
        ASSERT_TRUE(CH3_AquapolisEntranceMG::IsConsistent(board)) << i;
    }
    EXPECT_TRUE(CH3_AquapolisEntranceMG::IsWon(board));
}

TEST(FishGateRules, TheSearchFindsAWinningPlay) {
    // The result is judged by replaying it on a new start board, not by comparison with the kept
    // play, so a different winning play passes too. An empty list means that no win was found.
    const auto play = testsupport::SearchFishGateSolution(CH3_AquapolisEntranceMG::StartBoard(), 200000);
    ASSERT_FALSE(play.empty());
    FishBoard board = CH3_AquapolisEntranceMG::StartBoard();
    for (const auto& move : play)
        ASSERT_TRUE(testsupport::PlayFishGateMove(board, move));
    EXPECT_TRUE(CH3_AquapolisEntranceMG::IsWon(board));
}

// ---- The harpoon gun ----

TEST(HarpoonRules, LeversTurnTheGunAndTurnItBack) {
    struct Case {
        int angle, lever;
        bool on;
        int after;
        bool onAfter;
    };
    // Lever 1 turns by 15, lever 2 by 5 and lever 3 by 10; levers 0 and 4 turn nothing. A turn
    // that would leave 0 to 30 is refused whole, not cut short: 20 + 15 would be 35, so the angle
    // stays 20 and the lever stays off.
    const Case cases[] = {
        {0, 1, false, 15, true},  {15, 1, false, 30, true}, {20, 1, false, 20, true}, // not past 30
        {30, 1, true, 15, false}, {10, 1, true, 10, false},                           // not below 0
        {0, 2, false, 5, true},   {5, 2, true, 0, false},   {0, 3, false, 10, true},
        {25, 3, true, 15, false}, {0, 0, false, 0, false},  {0, 4, false, 0, false},
    };
    for (const Case& c : cases) {
        // Aim changes the lever state through its argument, so it gets a copy and the const case
        // stays as written.
        bool on = c.on;
        EXPECT_EQ(CH3_WharfMG_Harpoon::Aim(c.angle, c.lever, on), c.after) << c.angle << " lever " << c.lever;
        EXPECT_EQ(on, c.onAfter) << c.angle << " lever " << c.lever;
    }
    // Pressed twice, a lever gives the earlier angle back.
    for (int lever = 1; lever <= 3; ++lever) {
        bool on = false;
        const int there = CH3_WharfMG_Harpoon::Aim(5, lever, on);
        EXPECT_EQ(CH3_WharfMG_Harpoon::Aim(there, lever, on), 5) << lever;
    }
}

TEST(HarpoonRules, ShotsAndTheTargetsTheyKnockDown) {
    struct Case {
        int rotation;
        bool first, second, third;
        bool fires;
        const char* sound;
        float x, y;
        int hit;
    };
    // Targets 1, 2 and 3 are hit at 10, 20 and 30, each only while it still stands and the one
    // before it is down. At 20 with the first down the shot ends at 935.53, 65 and hits target 2;
    // with the first standing, or the second already down, it misses at 1225.53, -100. Angles such
    // as 12, 35 and -5 do not fire at all.
    const Case cases[] = {
        {0, false, false, false, true, "CH3-Wharf/harpoon_miss", 687.47f, -100.0f, 0},
        {5, false, false, false, true, "CH3-Wharf/harpoon_miss", 735.29f, -100.0f, 0},
        {10, false, false, false, true, "CH3-Wharf/arrow_01", 695.53f, 59.0f, 1},
        {10, true, false, false, true, "CH3-Wharf/harpoon_miss", 825.53f, -100.0f, 0},
        {15, false, false, false, true, nullptr, 846.71f, -40.0f, 0},
        {20, true, false, false, true, "CH3-Wharf/arrow_02", 935.53f, 65.0f, 2},
        {20, false, false, false, true, "CH3-Wharf/harpoon_miss", 1225.53f, -100.0f, 0},
        {20, true, true, false, true, "CH3-Wharf/harpoon_miss", 1225.53f, -100.0f, 0},
        {25, true, false, false, true, "CH3-Wharf/harpoon_miss", 1485.88f, -100.0f, 0},
        {30, true, true, false, true, "CH3-Wharf/arrow_03", 1130.35f, 99.0f, 3},
        {30, true, false, false, true, "CH3-Wharf/harpoon_miss", 1430.35f, -100.0f, 0},
        {30, true, true, true, true, "CH3-Wharf/harpoon_miss", 1430.35f, -100.0f, 0},
        {12, false, false, false, false, nullptr, 0.0f, 0.0f, 0},
        {35, true, true, false, false, nullptr, 0.0f, 0.0f, 0},
        {-5, false, false, false, false, nullptr, 0.0f, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rotation) + (c.first ? " 1" : "") + (c.second ? " 2" : ""));
        const auto shot = CH3_WharfMG_Harpoon::ShotAt(c.rotation, c.first, c.second, c.third);
        EXPECT_EQ(shot.fires, c.fires);
        // A null sound does not mean that no shot was fired: at 15 the gun fires with no sound
        // given. Where there is a sound its text is compared, since equal literals need not share
        // an address.
        if (c.sound == nullptr)
            EXPECT_EQ(shot.sound, nullptr);
        else
            EXPECT_STREQ(shot.sound, c.sound);
        EXPECT_FLOAT_EQ(shot.x, c.x);
        EXPECT_FLOAT_EQ(shot.y, c.y);
        EXPECT_EQ(CH3_WharfMG_Harpoon::TargetHit(c.rotation, c.first, c.second, c.third), c.hit);
    }
    // A shot too early names the target that must come first.
    EXPECT_STREQ(CH3_WharfMG_Harpoon::TooEarlyText(20, false, false), CH3_WharfMG_Harpoon::kFirstTargetText);
    // With both earlier targets standing, the text names the first and not the second, so the
    // player is sent to the one that can be hit now.
    EXPECT_STREQ(CH3_WharfMG_Harpoon::TooEarlyText(30, false, false), CH3_WharfMG_Harpoon::kFirstTargetText);
    EXPECT_STREQ(CH3_WharfMG_Harpoon::TooEarlyText(30, true, false), CH3_WharfMG_Harpoon::kSecondTargetText);
    // Null means there is nothing to name: the first target waits for no other, and at 20 with the
    // first down the order is already kept.
    EXPECT_EQ(CH3_WharfMG_Harpoon::TooEarlyText(10, true, false), nullptr);
    EXPECT_EQ(CH3_WharfMG_Harpoon::TooEarlyText(20, true, true), nullptr);
}

} // namespace
