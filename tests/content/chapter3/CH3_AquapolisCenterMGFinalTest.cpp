// The final gem puzzle's rules without a game: the neighbour a burst gem sends its drop to, the clear
// test on clear boards and near misses, the four boards, the kept winning clicks within their
// allowances (the chains themselves are played on the board in the game by the play test) and the
// sample scene the puzzle plays on.
#include "content/chapter3/CH3_AquapolisCenterMGFinal.h"

#include "tests/support/FinalGemClicks.h"
#include "tests/support/TestPaths.h"
#include "tools/SampleSceneDescription.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using FinalGemBoard = Tide::CH3_AquapolisCenterMGFinal::Board;
using Tide::CH3_AquapolisCenterMGFinal;

namespace {

FinalGemBoard Empty() {
    FinalGemBoard board{};
    return board;
}

FinalGemBoard With(std::initializer_list<std::pair<int, int>> gems) {
    FinalGemBoard board = Empty();
    for (const auto& [cell, grade] : gems)
        board[size_t(cell)] = grade;
    return board;
}

TEST(FinalGemRules, TheNeighbourIsTheNearestGemInItsRowOrColumnPassingEmptyAndBurstCells) {
    // Cell 14 is row 2, column 2.
    const FinalGemBoard board = With({{2, 1}, {8, 0}, {20, 5}, {26, 3}, {12, 4}, {13, 5}, {17, 2}, {11, 2}});
    const struct {
        int cell, direction, neighbour;
    } cases[] = {
        {14, CH3_AquapolisCenterMGFinal::kUp, 2},     // passes the empty cell 8
        {14, CH3_AquapolisCenterMGFinal::kDown, 26},  // passes the burst gem on 20
        {14, CH3_AquapolisCenterMGFinal::kLeft, 12},  // passes the burst gem on 13
        {14, CH3_AquapolisCenterMGFinal::kRight, 17}, // stays in its row: 11 is the row above
        {12, CH3_AquapolisCenterMGFinal::kLeft, -1},  // the first column
        {17, CH3_AquapolisCenterMGFinal::kRight, -1}, // the last column, not the next row's first
        {2, CH3_AquapolisCenterMGFinal::kUp, -1},     // the top row
        {26, CH3_AquapolisCenterMGFinal::kDown, -1},  // the bottom row
        {14, 4, -1},                                  // no such direction
        {30, CH3_AquapolisCenterMGFinal::kUp, -1},    // no such cell
        {-1, CH3_AquapolisCenterMGFinal::kDown, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CH3_AquapolisCenterMGFinal::FindNeighbour(board, c.cell, c.direction), c.neighbour)
            << c.cell << " " << c.direction;
}

TEST(FinalGemRules, ABoardIsClearWhenNoGemOfTheFourGradesIsLeft) {
    EXPECT_TRUE(CH3_AquapolisCenterMGFinal::IsClear(Empty()));
    FinalGemBoard burst{};
    burst.fill(CH3_AquapolisCenterMGFinal::kBurst);
    EXPECT_TRUE(CH3_AquapolisCenterMGFinal::IsClear(burst));
    for (int grade = 1; grade <= 4; ++grade)
        for (int cell : {0, 17, 29}) {
            FinalGemBoard nearMiss = burst;
            nearMiss[size_t(cell)] = grade;
            EXPECT_FALSE(CH3_AquapolisCenterMGFinal::IsClear(nearMiss)) << cell << " " << grade;
        }
    for (int level = 0; level < CH3_AquapolisCenterMGFinal::kLevels; ++level)
        EXPECT_FALSE(CH3_AquapolisCenterMGFinal::IsClear(CH3_AquapolisCenterMGFinal::LevelBoard(level)));
}

TEST(FinalGemRules, TheFourBoardsAndTheirAllowances) {
    const int drops[] = {4, 6, 1, 5};
    const int firstRows[][6] = {
        {4, 2, 2, 2, 4, 0}, {1, 4, 3, 0, 1, 4}, {4, 1, 1, 1, 2, 4}, {4, 2, 4, 3, 1, 4}};
    for (int level = 0; level < CH3_AquapolisCenterMGFinal::kLevels; ++level) {
        EXPECT_EQ(CH3_AquapolisCenterMGFinal::LevelDrops(level), drops[level]);
        for (int column = 0; column < 6; ++column)
            EXPECT_EQ(CH3_AquapolisCenterMGFinal::LevelBoard(level)[size_t(column)],
                      firstRows[level][column]);
    }
    EXPECT_EQ(CH3_AquapolisCenterMGFinal::LevelBoard(3)[29], 3);
    EXPECT_EQ(CH3_AquapolisCenterMGFinal::LevelBoard(7), CH3_AquapolisCenterMGFinal::LevelBoard(0));
    EXPECT_EQ(CH3_AquapolisCenterMGFinal::LevelDrops(-1), 4);
    EXPECT_EQ(CH3_AquapolisCenterMGFinal::CellX(0), 347.0f);
    EXPECT_EQ(CH3_AquapolisCenterMGFinal::CellX(29), 347.0f + 123.0f * 5);
    EXPECT_EQ(CH3_AquapolisCenterMGFinal::CellY(29), 105.0f + 102.0f * 4);
}

TEST(FinalGemRules, TheKeptClicksKeepToEachBoardsAllowanceAndClickGems) {
    for (int level = 0; level < CH3_AquapolisCenterMGFinal::kLevels; ++level) {
        SCOPED_TRACE(level);
        const std::vector<int>& clicks = testsupport::kFinalGemSolution[size_t(level)];
        ASSERT_FALSE(clicks.empty());
        EXPECT_LE(int(clicks.size()), CH3_AquapolisCenterMGFinal::LevelDrops(level));
        EXPECT_TRUE(CH3_AquapolisCenterMGFinal::IsGemGrade(
            CH3_AquapolisCenterMGFinal::LevelBoard(level)[size_t(clicks.front())]))
            << "the first click is on a gem";
    }
}

// The sample scene has every object the puzzle names.
TEST(FinalGemSampleScene, HasEveryNamedObject) {
    sampledata::SampleSceneDescription scenes;
    ASSERT_TRUE(scenes.parseFolder(testsupport::sourceDir() + "/tools/sample-scenes")) << scenes.errorText();
    const auto* scene = scenes.find(CH3_AquapolisCenterMGFinal::kSceneId);
    ASSERT_NE(scene, nullptr);
    std::set<std::string> names;
    for (const auto& object : scene->objects)
        names.insert(object.name);
    std::vector<std::string> wanted = {
        CH3_AquapolisCenterMGFinal::kFinal,   CH3_AquapolisCenterMGFinal::kFinal2,
        CH3_AquapolisCenterMGFinal::kShell,   CH3_AquapolisCenterMGFinal::kBoardBack,
        CH3_AquapolisCenterMGFinal::kFrame,   CH3_AquapolisCenterMGFinal::kShellLight,
        CH3_AquapolisCenterMGFinal::kVaoBase, CH3_AquapolisCenterMGFinal::kVaoMiddle,
        CH3_AquapolisCenterMGFinal::kVaoTop,  CH3_AquapolisCenterMGFinal::kDust,
        CH3_AquapolisCenterMGFinal::kMovie};
    for (int n = 1; n <= CH3_AquapolisCenterMGFinal::kLevels; ++n)
        wanted.push_back(CH3_AquapolisCenterMGFinal::LevelLight(n));
    for (const std::string& name : wanted)
        EXPECT_EQ(names.count(name), 1u) << name;
}

} // namespace
