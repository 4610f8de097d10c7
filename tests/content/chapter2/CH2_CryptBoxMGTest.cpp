// The crypt box's drums as plain rules, without a game: a press turns its drum one step (wrapping
// round) and the coupled drum one step the other way; the box is solved only with every drum at 2;
// the presses the played test uses solve a new box.
#include "content/chapter2/CH2_CryptBoxMG.h"

#include "tests/support/CryptBoxElevatorData.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using Tide::CH2_CryptBoxMG;
using Drums = CH2_CryptBoxMG::Drums;

namespace {

constexpr Drums kNewBox = {3, 3, 3, 3, 3, 3};
constexpr Drums kSolvedBox = {2, 2, 2, 2, 2, 2};

} // namespace

TEST(CryptBoxRules, APressTurnsItsDrumAndTheCoupledOneTheOtherWay) {
    struct Row {
        int drum;
        bool down;
        Drums from;
        Drums to;
    };
    const Row rows[] = {
        {2, true, kNewBox, {3, 4, 2, 3, 3, 3}}, // 2 turns 3
        {2, false, kNewBox, {3, 2, 4, 3, 3, 3}},
        {3, true, kNewBox, {2, 3, 4, 3, 3, 3}},  // 3 turns 1
        {4, true, kNewBox, {3, 3, 3, 4, 3, 2}},  // 4 turns 6
        {5, false, kNewBox, {3, 3, 3, 4, 2, 3}}, // 5 turns 4
        {1, true, kNewBox, {4, 3, 3, 3, 3, 3}},  // 1 and 6 turn alone
        {6, false, kNewBox, {3, 3, 3, 3, 3, 2}},
        // The wrap round: down from 5 to 1, up from 1 to 5, for the pressed and the coupled drum.
        {1, true, {5, 3, 3, 3, 3, 3}, {1, 3, 3, 3, 3, 3}},
        {6, false, {3, 3, 3, 3, 3, 1}, {3, 3, 3, 3, 3, 5}},
        {2, true, {3, 5, 1, 3, 3, 3}, {3, 1, 5, 3, 3, 3}},
        {5, false, {3, 3, 3, 5, 1, 3}, {3, 3, 3, 1, 5, 3}},
        // No such drum: nothing turns.
        {0, true, kNewBox, kNewBox},
        {7, false, kNewBox, kNewBox},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("drum " + std::to_string(row.drum) + (row.down ? " down" : " up"));
        Drums drums = row.from;
        CH2_CryptBoxMG::Press(drums, row.drum, row.down);
        EXPECT_EQ(drums, row.to);
    }
}

TEST(CryptBoxRules, AStepWrapsRoundAndAPositionOffTheDrumStays) {
    EXPECT_EQ(CH2_CryptBoxMG::Step(3, 1), 4);
    EXPECT_EQ(CH2_CryptBoxMG::Step(5, 1), 1);
    EXPECT_EQ(CH2_CryptBoxMG::Step(1, -1), 5);
    EXPECT_EQ(CH2_CryptBoxMG::Step(2, -1), 1);
    EXPECT_EQ(CH2_CryptBoxMG::Step(0, 1), 0);
    EXPECT_EQ(CH2_CryptBoxMG::Step(6, -1), 6);
    for (int n = 1; n <= 6; ++n) {
        const int coupled = CH2_CryptBoxMG::CoupledDrum(n);
        EXPECT_EQ(coupled, (n == 2 ? 3 : n == 3 ? 1 : n == 4 ? 6 : n == 5 ? 4 : 0)) << n;
    }
}

TEST(CryptBoxRules, OnlyEveryDrumAtTwoSolvesTheBox) {
    EXPECT_TRUE(CH2_CryptBoxMG::IsSolved(kSolvedBox));
    EXPECT_FALSE(CH2_CryptBoxMG::IsSolved(kNewBox));
    for (size_t i = 0; i < kSolvedBox.size(); ++i)
        for (int p : {1, 3, 4, 5, 0}) {
            Drums near = kSolvedBox;
            near[i] = p;
            EXPECT_FALSE(CH2_CryptBoxMG::IsSolved(near)) << "drum " << i + 1 << " at " << p;
        }
}

TEST(CryptBoxRules, ThePlayedPressesSolveANewBoxAndNoEarlierPrefixDoes) {
    Drums drums = kNewBox;
    const auto& presses = testsupport::CryptBoxSolution();
    for (size_t i = 0; i < presses.size(); ++i) {
        EXPECT_FALSE(CH2_CryptBoxMG::IsSolved(drums)) << "solved after " << i << " presses";
        CH2_CryptBoxMG::Press(drums, presses[i].first, presses[i].second);
    }
    EXPECT_TRUE(CH2_CryptBoxMG::IsSolved(drums));
}

TEST(CryptBoxRules, SavedPositionsAreKeyedByListSlot) {
    EXPECT_EQ(CH2_CryptBoxMG::DrumKey(0), L"CH2_CRYPT_ROLL0");
    EXPECT_EQ(CH2_CryptBoxMG::DrumKey(5), L"CH2_CRYPT_ROLL5");
}
