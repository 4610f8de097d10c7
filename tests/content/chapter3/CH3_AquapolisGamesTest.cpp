// The rules of the Aquapolis centre's cube machine and tablet doors, without a game: exchanges of
// figures, the win on solved boards and near misses, the seeded shuffle, the plausibility of a saved
// board; the medals' paths, moves onto the empty place, the fixed starting board and the kept
// winning moves replayed on it.
#include "content/chapter3/CH3_AquapolisCenterMGCube.h"
#include "content/chapter3/CH3_AquapolisCenterMGTablets.h"
#include "tests/support/AquapolisGamesData.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <string>
#include <vector>

using Tide::CH3_AquapolisCenterMGCube;
using Tide::CH3_AquapolisCenterMGTablets;

namespace {

// ---- The cube ----

// The sample board's kinds by id: mermaid, fish and octopus take turns.
std::vector<int> CubeKinds(int count = CH3_AquapolisCenterMGCube::kFigures) {
    std::vector<int> kinds;
    // An id's remainder by 3 gives its kind: 22 gives 1, a fish, and 24 gives 0, a mermaid. The
    // cube tests below choose their slots by this rule.
    for (int id = 0; id < count; ++id)
        kinds.push_back(id % 3);
    return kinds;
}

std::vector<int> Solved(int count = CH3_AquapolisCenterMGCube::kFigures) {
    std::vector<int> slots(static_cast<size_t>(count), 0);
    // Slot n holds figure n, the order the win check accepts and the replay in the shuffle test
    // starts from.
    std::iota(slots.begin(), slots.end(), 0);
    return slots;
}

// On a solved board slot and figure id agree, so the remainder by 3 tells which pairs match: 0 and
// 3 both give 0, 22 and 1 both give 1, while 4 and 5 give 1 and 2. Slot 6 with itself shares a
// kind and must still report no move. Slots 26 and -1 must be refused before they are used as
// indices.
TEST(AquapolisCubeRules, PairsOfOneKindExchangeAndOthersStay) {
    struct Case {
        const char* name;
        int a, b;
        bool moved;
    };
    const Case cases[] = {
        {"two mermaids", 0, 3, true},          {"two fishes, the later first", 22, 1, true},
        {"a mermaid and a fish", 0, 1, false}, {"a fish and an octopus", 4, 5, false},
        {"one slot twice", 6, 6, false},       {"a slot past the end", 0, 26, false},
        {"a negative slot", -1, 3, false},
    };
    const std::vector<int> kinds = CubeKinds();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> slots = Solved();
        EXPECT_EQ(CH3_AquapolisCenterMGCube::ExchangeIfSameKind(slots, kinds, c.a, c.b), c.moved);
        std::vector<int> expected = Solved();
        // The swap is made here only for cases that move, so 26 and -1 never index this vector.
        // The comparison below then also proves that a refused exchange left the board untouched.
        if (c.moved) std::swap(expected[size_t(c.a)], expected[size_t(c.b)]);
        EXPECT_EQ(slots, expected);
    }
}

TEST(AquapolisCubeRules, OnlyEveryFigureHomeWins) {
    EXPECT_TRUE(CH3_AquapolisCenterMGCube::IsSolvedBoard(Solved()));
    std::vector<int> nearMiss = Solved();
    // Both ids divide by 3, so each cell still holds a figure of its own kind. A win check that
    // compared kinds instead of ids would wrongly accept this board.
    std::swap(nearMiss[24], nearMiss[21]); // two mermaids one exchange from home
    EXPECT_FALSE(CH3_AquapolisCenterMGCube::IsSolvedBoard(nearMiss));
    std::vector<int> kinds = CubeKinds();
    // The slots are named in the opposite order to the swap above; the exchange works either way
    // round and brings both mermaids home.
    EXPECT_TRUE(CH3_AquapolisCenterMGCube::ExchangeIfSameKind(nearMiss, kinds, 21, 24));
    EXPECT_TRUE(CH3_AquapolisCenterMGCube::IsSolvedBoard(nearMiss));
}

TEST(AquapolisCubeRules, TheShuffleFollowsItsSeedKeepsKindsAndNeverMovesTheFixedThree) {
    const std::vector<int> kinds = CubeKinds();
    // A shuffle advances the generator it is given, so the two equal boards need a generator each,
    // both fresh from seed 7. Sharing one would give the second board later random numbers.
    std::mt19937 first(7), second(7), other(8);
    std::vector<int> a = Solved(), b = Solved(), c = Solved();
    const auto madeA = CH3_AquapolisCenterMGCube::ShuffleBoard(a, kinds, first);
    CH3_AquapolisCenterMGCube::ShuffleBoard(b, kinds, second);
    CH3_AquapolisCenterMGCube::ShuffleBoard(c, kinds, other);
    EXPECT_EQ(a, b) << "one seed, one board";
    EXPECT_NE(a, c) << "another seed, another board";
    EXPECT_EQ(int(madeA.size()), CH3_AquapolisCenterMGCube::kShuffleExchanges);
    EXPECT_FALSE(CH3_AquapolisCenterMGCube::IsSolvedBoard(a));
    // These are an octopus, a mermaid and a fish, so each has others of its kind to trade with;
    // the kind rule alone would not hold them in place.
    for (int fixed : {2, 12, 13})
        EXPECT_EQ(a[size_t(fixed)], fixed);
    std::string why;
    EXPECT_TRUE(CH3_AquapolisCenterMGCube::IsPlausible(a, kinds, why)) << why;
    // The pairs it names replay to the same board.
    std::vector<int> replay = Solved();
    // The pairs must be replayed in the order they were made, because pairs sharing a slot do not
    // commute. From the solved board, 0-3 then 3-6 leaves figures 3, 6, 0 in slots 0, 3, 6; the
    // other order leaves 6, 0, 3.
    for (const auto& [x, y] : madeA)
        std::swap(replay[size_t(x)], replay[size_t(y)]);
    EXPECT_EQ(replay, a);
    // A short board shuffles within its length; one of fixed figures only is left alone.
    std::vector<int> few = Solved(5);
    // Five slots have the kinds 0, 1, 2, 0, 1. With figure 2 fixed, the pairs left to exchange are
    // 0-3 and 1-4.
    CH3_AquapolisCenterMGCube::ShuffleBoard(few, CubeKinds(5), first);
    EXPECT_EQ(few.size(), 5u);
    std::vector<int> fixedOnly = {2};
    // The board has one slot but the kinds have three entries, so that id 2 has a kind to look up.
    // With nothing to exchange, the shuffle must return no pairs instead of searching on for one.
    EXPECT_TRUE(CH3_AquapolisCenterMGCube::ShuffleBoard(fixedOnly, {0, 0, 0}, first).empty());
    std::vector<int> none;
    EXPECT_TRUE(CH3_AquapolisCenterMGCube::ShuffleBoard(none, kinds, first).empty());
}

TEST(AquapolisCubeRules, ADamagedSavedOrderIsToldFromAPlausibleOne) {
    struct Case {
        const char* name;
        void (*damage)(std::vector<int>&);
        bool plausible;
    };
    // Several cases break a single rule, so that no other check can hide its loss. Id 0 in slot 3
    // has the right kind and is caught only as a repeat. Exchanging 2 and 5 keeps both octopuses
    // on octopus cells and fails only because 2 is fixed. Id 63 also has a mermaid's remainder but
    // lies past the board.
    const Case cases[] = {
        {"solved", [](std::vector<int>&) {}, true},
        {"two fishes exchanged", [](std::vector<int>& s) { std::swap(s[1], s[4]); }, true},
        {"an id past the board", [](std::vector<int>& s) { s[0] = 63; }, false},
        {"a negative id", [](std::vector<int>& s) { s[5] = -4; }, false},
        {"one id twice", [](std::vector<int>& s) { s[3] = 0; }, false},
        {"a fish on a mermaid's cell", [](std::vector<int>& s) { std::swap(s[0], s[1]); }, false},
        {"a fixed octopus moved", [](std::vector<int>& s) { std::swap(s[2], s[5]); }, false},
        {"a figure short", [](std::vector<int>& s) { s.pop_back(); }, false},
    };
    const std::vector<int> kinds = CubeKinds();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> slots = Solved();
        c.damage(slots);
        std::string why;
        EXPECT_EQ(CH3_AquapolisCenterMGCube::IsPlausible(slots, kinds, why), c.plausible) << why;
        // The reason is part of the contract: it stays empty for a plausible board and is filled
        // for a refused one.
        EXPECT_EQ(why.empty(), c.plausible);
    }
}

TEST(AquapolisCubeRules, TheSolverBringsAShuffledBoardHomeByPairsOfOneKind) {
    const std::vector<int> kinds = CubeKinds();
    std::mt19937 random(3);
    std::vector<int> slots = Solved();
    CH3_AquapolisCenterMGCube::ShuffleBoard(slots, kinds, random);
    // The picks are slot pairs worked out for this one board, so they are applied to it in order.
    // The check that there are some keeps the loop below from passing without testing anything.
    const auto picks = testsupport::CubeSolution(slots);
    EXPECT_FALSE(picks.empty());
    for (const auto& [a, b] : picks)
        ASSERT_TRUE(CH3_AquapolisCenterMGCube::ExchangeIfSameKind(slots, kinds, a, b)) << a << " and " << b;
    EXPECT_TRUE(CH3_AquapolisCenterMGCube::IsSolvedBoard(slots));
}

// ---- The tablets ----

using K = CH3_AquapolisCenterMGTablets::Kind;

// The sample board, solved: kinds by cell 1..17.
std::vector<int> SolvedMedals() {
    // The vector counts from 0 and the cells from 1, so cell 9, a fish, is entry 8. The empty
    // place is a kind of its own, at home on cell 1.
    return {K::kEmpty,  K::kStar,   K::kStar,  K::kShip,  K::kShip,  K::kHorse,
            K::kTurtle, K::kTurtle, K::kFish,  K::kFish,  K::kHorse, K::kHorse,
            K::kConch,  K::kConch,  K::kShell, K::kShell, K::kShell};
}

TEST(AquapolisTabletsRules, PathsJoinTheirCellsBothWaysAndNoOthers) {
    struct Case {
        int a, b;
        bool joined;
    };
    // These are cell numbers, not slots, so 0 and 18 lie just outside the board. Neighbouring
    // numbers need not be joined: 13 and 14 are, 9 and 10 are not.
    const Case cases[] = {{1, 9, true},   {10, 1, true},   {3, 7, true},   {7, 3, true},  {12, 16, true},
                          {17, 13, true}, {1, 2, false},   {9, 10, false}, {6, 8, false}, {4, 4, false},
                          {0, 9, false},  {17, 18, false}, {11, 9, true},  {14, 13, true}};
    for (const Case& c : cases)
        EXPECT_EQ(CH3_AquapolisCenterMGTablets::IsAdjacent(c.a, c.b), c.joined) << c.a << "-" << c.b;
    // Counting over ordered pairs meets each path twice, once from either end, hence 2 * 28. A
    // missing path, an extra one or a cell joined to itself would change the sum.
    int paths = 0;
    for (int a = 1; a <= 17; ++a)
        for (int b = 1; b <= 17; ++b)
            paths += CH3_AquapolisCenterMGTablets::IsAdjacent(a, b);
    EXPECT_EQ(paths, 2 * 28);
}

// Slots here are cells less one: slot 8 is cell 9, which has a path to cell 1, the empty slot 0.
// Slot 1 is cell 2, which has none. Slot 17 is one past the last medal and must be refused.
TEST(AquapolisTabletsRules, AMedalMovesOnlyOntoTheEmptyPlaceBesideIt) {
    struct Case {
        const char* name;
        int picked, empty; // slots
        bool moved;
    };
    const Case cases[] = {
        {"a fish beside the empty place", 8, 0, true}, {"the other fish", 9, 0, true},
        {"a star two cells away", 1, 0, false},        {"onto a medal", 8, 1, false},
        {"the empty place onto itself", 0, 0, false},  {"a slot past the end", 17, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> kinds = SolvedMedals();
        EXPECT_EQ(CH3_AquapolisCenterMGTablets::MoveToEmpty(kinds, c.picked, c.empty), c.moved);
        std::vector<int> expected = SolvedMedals();
        if (c.moved) std::swap(expected[size_t(c.picked)], expected[size_t(c.empty)]);
        EXPECT_EQ(kinds, expected);
    }
}

TEST(AquapolisTabletsRules, TheWinAsksOnlyForTheMarkedCells) {
    EXPECT_TRUE(CH3_AquapolisCenterMGTablets::IsSolvedBoard(SolvedMedals()));
    std::vector<int> horses = SolvedMedals();
    // This puts a horse on cell 1 and the empty place on cell 6. The board no longer equals the
    // solved one, yet it wins, so the check cannot be a plain comparison with the full solution.
    std::swap(horses[0], horses[5]); // the empty place and a horse trade the free cells
    EXPECT_TRUE(CH3_AquapolisCenterMGTablets::IsSolvedBoard(horses));
    std::vector<int> nearMiss = SolvedMedals();
    std::swap(nearMiss[8], nearMiss[0]); // a fish one move from home
    EXPECT_FALSE(CH3_AquapolisCenterMGTablets::IsSolvedBoard(nearMiss));
    std::vector<int> crossed = SolvedMedals();
    std::swap(crossed[6], crossed[3]); // a turtle and a ship on each other's cells
    EXPECT_FALSE(CH3_AquapolisCenterMGTablets::IsSolvedBoard(crossed));
}

TEST(AquapolisTabletsRules, TheStartingBoardIsFixedAndTheKeptMovesWinIt) {
    std::vector<int> kinds = SolvedMedals();
    CH3_AquapolisCenterMGTablets::ScrambleBoard(kinds);
    // Against the solved board four pairs of slots have traded kinds: 2 with 13, 3 with 11, 5 with
    // 9 and 7 with 14. The empty place stays in slot 0.
    const std::vector<int> start = {K::kEmpty,  K::kStar,  K::kConch,  K::kHorse, K::kShip,  K::kFish,
                                    K::kTurtle, K::kShell, K::kFish,   K::kHorse, K::kHorse, K::kShip,
                                    K::kConch,  K::kStar,  K::kTurtle, K::kShell, K::kShell};
    EXPECT_EQ(kinds[2], K::kConch);
    EXPECT_EQ(kinds[13], K::kStar);
    EXPECT_EQ(kinds[3], K::kHorse);
    EXPECT_EQ(kinds[11], K::kShip);
    EXPECT_EQ(kinds, start);
    EXPECT_FALSE(CH3_AquapolisCenterMGTablets::IsSolvedBoard(kinds));
    const auto& moves = testsupport::kTabletsSolution;
    for (size_t m = 0; m < moves.size(); ++m) {
        SCOPED_TRACE(m);
        // Checked before each move, this also proves that the list carries no surplus moves after
        // the win.
        ASSERT_FALSE(CH3_AquapolisCenterMGTablets::IsSolvedBoard(kinds)) << "won before the last move";
        // The empty place is looked up afresh because each move shifts it to the slot the medal
        // has just left. The kept moves are cell numbers, hence the 1 taken off below.
        const int empty = int(std::find(kinds.begin(), kinds.end(), int(K::kEmpty)) - kinds.begin());
        ASSERT_TRUE(CH3_AquapolisCenterMGTablets::MoveToEmpty(kinds, moves[m] - 1, empty));
    }
    EXPECT_TRUE(CH3_AquapolisCenterMGTablets::IsSolvedBoard(kinds));
}

TEST(AquapolisTabletsRules, ADamagedSavedBoardIsToldFromAPlausibleOne) {
    std::vector<int> cells(17);
    std::iota(cells.begin(), cells.end(), 1);
    std::vector<int> indices(17);
    std::iota(indices.begin(), indices.end(), 0);
    // The scramble rearranges by position, so it serves medal indices as well as kinds. It yields
    // the starting order with 0 to 16 each present once.
    CH3_AquapolisCenterMGTablets::ScrambleBoard(indices);
    struct Case {
        const char* name;
        void (*damage)(std::vector<int>& indices, std::vector<int>& cells);
        bool plausible;
    };
    // Two rules are at work: the indices must be a full set without repeats, and the cells must
    // run in step with their position. Entry 6 has to be cell 7, so 12 is refused although it is a
    // real cell.
    const Case cases[] = {
        {"the starting board", [](std::vector<int>&, std::vector<int>&) {}, true},
        {"an index past the board", [](std::vector<int>& i, std::vector<int>&) { i[4] = 40; }, false},
        {"one index twice", [](std::vector<int>& i, std::vector<int>&) { i[4] = i[5]; }, false},
        {"a cell out of step", [](std::vector<int>&, std::vector<int>& c) { c[6] = 12; }, false},
        {"a cell past the board", [](std::vector<int>&, std::vector<int>& c) { c[16] = 99; }, false},
        {"a medal short", [](std::vector<int>& i, std::vector<int>&) { i.pop_back(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case damages its own copies, so one case's damage cannot reach the next.
        std::vector<int> i = indices, k = cells;
        c.damage(i, k);
        std::string why;
        EXPECT_EQ(CH3_AquapolisCenterMGTablets::IsPlausible(i, k, 17, why), c.plausible) << why;
        EXPECT_EQ(why.empty(), c.plausible);
    }
}

} // namespace
