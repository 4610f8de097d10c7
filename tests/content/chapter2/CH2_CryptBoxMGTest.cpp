// The crypt box's drums as plain rules, without a game: a step wraps round, the coupled drums; the box
// is solved only with every drum at 2; the presses the played test uses solve a new box by the rules
// as the design states them (the presses themselves are played in the box by the play test).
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

// A press as the game's design states it, written apart from the game: the drum one step down (+1) or
// up (-1), wrapping 5 -> 1 and 1 -> 5; drum 2 turns 3, 3 turns 1, 4 turns 6 and 5 turns 4 one step the
// other way.
void PressByTheRules(Drums& drums, int number, bool down) {
    auto step = [](int& p, int d) { p = d > 0 ? (p == 5 ? 1 : p + 1) : (p == 1 ? 5 : p - 1); };
    const int coupled[] = {0, 0, 3, 1, 6, 4, 0};
    const int d = down ? 1 : -1;
    step(drums[size_t(number - 1)], d);
    if (coupled[number] != 0) step(drums[size_t(coupled[number] - 1)], -d);
}

} // namespace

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
        PressByTheRules(drums, presses[i].first, presses[i].second);
    }
    EXPECT_TRUE(CH2_CryptBoxMG::IsSolved(drums));
}

TEST(CryptBoxRules, SavedPositionsAreKeyedByListSlot) {
    EXPECT_EQ(CH2_CryptBoxMG::DrumKey(0), L"CH2_CRYPT_ROLL0");
    EXPECT_EQ(CH2_CryptBoxMG::DrumKey(5), L"CH2_CRYPT_ROLL5");
}
