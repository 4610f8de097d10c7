// The dam's control box as plain rules, without a game: the polarity at a slot's two ends for every
// piece kind, the six circuits as the box builds them, a table of moves and the lamps they light, the
// near-misses that leave a circuit dark, and the stock that holds just the pieces the free slots need.
#include "content/chapter1/CH1_Dam_MiniGame.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using Tide::CH1_Dam_MiniGame;
using Circuit = CH1_Dam_MiniGame::Circuit;

namespace {

// Circuit and slot count from zero, because both index the built vectors directly. Kinds run from
// 1 to 4, and 0 stands for an empty slot.
struct Move {
    int circuit, slot, kind;
};

// The four free slots and the piece that solves each.
constexpr Move kSolution[] = {{2, 3, 4}, {3, 2, 3}, {4, 2, 3}, {5, 2, 3}};

// Asks each circuit afresh, so the result reflects the board at the moment of the call. The vector
// must hold at least six circuits, as the loop bound is fixed and the access unchecked.
std::array<bool, 6> Lit(const std::vector<Circuit>& circuits) {
    std::array<bool, 6> lit{};
    for (size_t c = 0; c < 6; ++c)
        lit[c] = circuits[c].IsComplete();
    return lit;
}

// Circuit 0 is the leftmost digit, so "111010" reads as circuits 0, 1, 2 and 4 closed, 3 and 5
// open. A string makes a failed comparison show the whole board at once.
std::string DescribeDamGame(const std::array<bool, 6>& lit) {
    std::string out;
    for (bool on : lit)
        out += on ? '1' : '0';
    return out;
}

} // namespace

TEST(DamMiniGameRules, EachPieceKindGivesItsPolarityAtBothEndsAndATurnedSlotSwapsOnlyTheMixedOnes) {
    struct Row {
        int kind;
        bool reversed;
        int left, right;
    };
    // Turning swaps the ends of kinds 2 and 3, so kind 2 goes from (1, -1) to (-1, 1), while kinds
    // 1 and 4 look the same either way. The empty slot follows neither pattern: 2 at both ends
    // when plain, -1 at both when turned.
    const Row rows[] = {
        {1, false, 1, 1},  {1, true, 1, 1},   {2, false, 1, -1}, {2, true, -1, 1},  {3, false, -1, 1},
        {3, true, 1, -1},  {4, false, -1, -1}, {4, true, -1, -1}, {0, false, 2, 2},  {0, true, -1, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("kind " + std::to_string(row.kind) + (row.reversed ? " turned" : " plain"));
        EXPECT_EQ(CH1_Dam_MiniGame::EndValue(row.kind, row.reversed, false), row.left);
        EXPECT_EQ(CH1_Dam_MiniGame::EndValue(row.kind, row.reversed, true), row.right);
    }
}

TEST(DamMiniGameRules, TheBoxIsBuiltWithItsFixedPiecesTheFirstTwoCircuitsClosedAndFourFreeSlots) {
    std::vector<Circuit> circuits;
    CH1_Dam_MiniGame::MakeCircuits(circuits, nullptr);
    // The size checks are fatal because the lines after them index by these counts.
    ASSERT_EQ(circuits.size(), 6u);
    const size_t slots[] = {2, 2, 4, 4, 6, 6};
    int free = 0;
    for (size_t c = 0; c < 6; ++c) {
        SCOPED_TRACE("circuit " + std::to_string(c));
        ASSERT_EQ(circuits[c].specs.size(), slots[c]);
        // A junction sits before, between and after the slots, so four slots make five junctions.
        // The outermost two carry the circuit's own start and end values.
        ASSERT_EQ(circuits[c].junctions.size(), slots[c] + 1);
        EXPECT_EQ(circuits[c].junctions.front().left, circuits[c].start);
        EXPECT_EQ(circuits[c].junctions.back().right, circuits[c].end);
        for (size_t s = 0; s < slots[c]; ++s) {
            const CH1_Dam_MiniGame::SlotSpec& spec = circuits[c].specs[s];
            EXPECT_EQ(circuits[c].pieces[s], spec.fixed ? spec.piece : 0) << "slot " << s;
            free += spec.fixed ? 0 : 1;
        }
    }
    // With the loop below, this pins the free slots exactly: four are free in total, and the four
    // distinct slots of the solution are all among them.
    EXPECT_EQ(free, 4);
    for (const Move& move : kSolution)
        EXPECT_FALSE(circuits[size_t(move.circuit)].specs[size_t(move.slot)].fixed);
    EXPECT_EQ(DescribeDamGame(Lit(circuits)), "110000") << "circuits 0 and 1 hold only fixed pieces";
    EXPECT_FALSE(CH1_Dam_MiniGame::AllComplete(circuits));
    // The feed links: 0 feeds 2 and 4, 1 feeds 3 and 5, 2 feeds 4, 3 feeds 5.
    const std::vector<std::vector<int>> feeds = {{2, 4}, {3, 5}, {4}, {5}, {}, {}};
    for (size_t c = 0; c < 6; ++c) {
        std::vector<int> got;
        for (const Circuit* fed : circuits[c].feeds)
            got.push_back(fed->number);
        // Vector equality compares order too, so circuit 0 must list 2 before 4.
        EXPECT_EQ(got, feeds[c]) << "circuit " << c;
    }
}

TEST(DamMiniGameRules, MovesLightTheCircuitsWhoseJunctionsMatchOnceTheirFeedsAreClosed) {
    struct Row {
        const char* name;
        std::vector<Move> moves; // kind 0 takes the piece out again
        const char* lit;
        bool all;
    };
    // Circuit 4 shows the feed rule: its own piece alone leaves "110000", and adding circuit 2's
    // piece gives "111010". Taking circuit 3's piece out of the solved board also darkens 5, hence
    // "111010" again.
    const std::vector<Row> rows = {
        {"nothing placed", {}, "110000", false},
        {"the minus piece closes circuit 2", {{2, 3, 4}}, "111000", false},
        {"circuit 3 alone", {{3, 2, 3}}, "110100", false},
        {"circuit 4's own slot right but circuit 2 open", {{4, 2, 3}}, "110000", false},
        {"circuits 2 and 4", {{2, 3, 4}, {4, 2, 3}}, "111010", false},
        {"circuits 3 and 5", {{3, 2, 3}, {5, 2, 3}}, "110101", false},
        {"the solution", {{2, 3, 4}, {3, 2, 3}, {4, 2, 3}, {5, 2, 3}}, "111111", true},
        {"the solution in another order", {{5, 2, 3}, {4, 2, 3}, {3, 2, 3}, {2, 3, 4}}, "111111", true},
        {"a piece taken back darkens its circuit and the one it feeds",
         {{2, 3, 4}, {3, 2, 3}, {4, 2, 3}, {5, 2, 3}, {3, 2, 0}},
         "111010",
         false},
        {"circuit 2 taken back darkens circuit 4 too",
         {{2, 3, 4}, {3, 2, 3}, {4, 2, 3}, {5, 2, 3}, {2, 3, 0}},
         "110101",
         false},
        {"a wrong piece replaced by the right one", {{2, 3, 1}, {2, 3, 0}, {2, 3, 4}}, "111000", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<Circuit> circuits;
        CH1_Dam_MiniGame::MakeCircuits(circuits, nullptr);
        // Moves run in order on a board built anew for the row, and only the final state is
        // checked.
        for (const Move& move : row.moves)
            circuits[size_t(move.circuit)].SetPiece(move.slot, move.kind);
        EXPECT_EQ(DescribeDamGame(Lit(circuits)), row.lit);
        EXPECT_EQ(CH1_Dam_MiniGame::AllComplete(circuits), row.all);
    }
}

TEST(DamMiniGameRules, EveryFreeSlotTakesExactlyOneKindAndAnyOtherLeavesTheBoardOpen) {
    for (const Move& wrong : kSolution) {
        for (int kind = 1; kind <= 4; ++kind) {
            SCOPED_TRACE("circuit " + std::to_string(wrong.circuit) + " kind " + std::to_string(kind));
            std::vector<Circuit> circuits;
            CH1_Dam_MiniGame::MakeCircuits(circuits, nullptr);
            for (const Move& move : kSolution)
                circuits[size_t(move.circuit)].SetPiece(move.slot, move.kind);
            // Overwrites the solving piece without emptying the slot first, so this also relies on
            // SetPiece replacing what is there. The other three slots stay solved, so the result
            // hangs on this one piece.
            circuits[size_t(wrong.circuit)].SetPiece(wrong.slot, kind);
            EXPECT_EQ(circuits[size_t(wrong.circuit)].IsComplete(), kind == wrong.kind);
            EXPECT_EQ(CH1_Dam_MiniGame::AllComplete(circuits), kind == wrong.kind);
        }
    }
}

TEST(DamMiniGameRules, TheStockHoldsJustTheSolvingPiecesOfKindsThreeAndFourAndFiveThatFitNowhere) {
    const std::array<int, 4>& stock = CH1_Dam_MiniGame::InitialStock();
    std::array<int, 4> needed{};
    // Kinds start at 1 and the array at 0, hence the shift. The solution uses kind 3 three times
    // and kind 4 once, giving {0, 0, 3, 1}.
    for (const Move& move : kSolution)
        ++needed[size_t(move.kind - 1)];
    EXPECT_EQ(stock[2], needed[2]);
    EXPECT_EQ(stock[3], needed[3]);
    EXPECT_EQ(needed[0] + needed[1], 0);
    // Only the sum is fixed, so the split between kinds 1 and 2 may change without failing here.
    EXPECT_EQ(stock[0] + stock[1], 5);
}

TEST(DamMiniGameRules, TheBoardIsSavedUnderItsCircuitSlotAndStockKeys) {
    // The slot is padded to two digits and the circuit is not: 3 becomes "03", while 12 stays as
    // it is. Boards already saved are found by these exact strings, so the format must stay
    // stable.
    EXPECT_EQ(CH1_Dam_MiniGame::SlotKey(2, 3), L"obj-2-wayPoint-03");
    EXPECT_EQ(CH1_Dam_MiniGame::SlotKey(5, 12), L"obj-5-wayPoint-12");
    EXPECT_EQ(CH1_Dam_MiniGame::StockKey(3), L"gamePart-3");
    EXPECT_EQ(CH1_Dam_MiniGame::PiecePicture(2, true), "CH1-DamMG_vertical-feature-02_f");
    EXPECT_EQ(CH1_Dam_MiniGame::PiecePicture(4, false), "CH1-DamMG_horizontal-feature-04_f");
}
