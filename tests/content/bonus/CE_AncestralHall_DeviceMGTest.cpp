// The rules of the ancestral hall device's knight's tour, without a game: the cells a jump reaches and
// the saved form of the horse's cell. The kept tour and dead end are played in the scene by the play
// tests, each jump against the knight's rules as the design states them.
#include "content/bonus/CE_AncestralHall_DeviceMG.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

using Device = Tide::CE_AncestralHall_DeviceMG;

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

} // namespace
