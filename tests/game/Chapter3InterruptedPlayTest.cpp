// Chapter 3 played interrupted: the steps of the chapter's playthrough in the hint button's order,
// with the game ended as a player ends it (its saves written by the normal path) and started again
// from its kept files at the moments that matter: right after an item leaves the inventory, in the
// middle of the monologues that give or take something, and in the mini-games' win pauses (where
// each is also left by its back catcher and entered again). After each start the steps go on from
// what the game restored. Like the playthrough it is played in parts, each starting from the game
// the uninterrupted part before it kept. At the end of each the player has gained what the
// uninterrupted part's player has: the inventory, the hint actions done, the journal notes, the
// achievement counters and the collectibles.
#include "tests/support/Chapter3Playthrough.h"

#include <gtest/gtest.h>

namespace {

class Chapter3InterruptedPlay : public testsupport::Chapter3Playthrough {
protected:
    void SetUp() override {
        LocationPlay::SetUp();
        m_rechargeByEntering = false;
        m_savedPlayer = true;
        m_interrupted = true;
    }
};

} // namespace

TEST_F(Chapter3InterruptedPlay, Part1ThePlateauTheJungleAndTheEntrance) {
    m_interruptKept = "chapter3-1-interrupted";
    ASSERT_NO_FATAL_FAILURE(ContinuePart("chapter2-5", "chapter3-1-interrupted", "CH3-Underwater-plateau"));
    ASSERT_NO_FATAL_FAILURE(PlayPart1());
    EXPECT_EQ(m_quits, 10) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("chapter3-1"));
}

TEST_F(Chapter3InterruptedPlay, Part2TheCentreVelkorsRoomTheWharf) {
    m_interruptKept = "chapter3-2-interrupted";
    ASSERT_NO_FATAL_FAILURE(ContinuePart("chapter3-1", "chapter3-2-interrupted", "CH3-AquapolisCenter"));
    ASSERT_NO_FATAL_FAILURE(PlayPart2());
    EXPECT_EQ(m_quits, 14) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("chapter3-2"));
}

TEST_F(Chapter3InterruptedPlay, Part3TheMemoriesTheColumnTheTheftAndTheHarpoon) {
    m_interruptKept = "chapter3-3-interrupted";
    ASSERT_NO_FATAL_FAILURE(ContinuePart("chapter3-2", "chapter3-3-interrupted", "CH3-AncestorsHall"));
    ASSERT_NO_FATAL_FAILURE(PlayPart3());
    EXPECT_EQ(m_quits, 8) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("chapter3-3"));
}

TEST_F(Chapter3InterruptedPlay, Part4BackInTheCityTheNetTheFalconVascosRoomAndThePrison) {
    m_interruptKept = "chapter3-4-interrupted";
    ASSERT_NO_FATAL_FAILURE(ContinuePart("chapter3-3", "chapter3-4-interrupted", "CH3-Wharf"));
    ASSERT_NO_FATAL_FAILURE(PlayPart4());
    EXPECT_EQ(m_quits, 7) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("chapter3-4"));
}

TEST_F(Chapter3InterruptedPlay, Part5TheHoseTheValiseThePaintTheBilliardsAndTheSeaHall) {
    m_interruptKept = "chapter3-5-interrupted";
    ASSERT_NO_FATAL_FAILURE(ContinuePart("chapter3-4", "chapter3-5-interrupted", "CH3-Vascos-prison"));
    ASSERT_NO_FATAL_FAILURE(PlayPart5());
    EXPECT_EQ(m_quits, 7) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("chapter3-5"));
}

TEST_F(Chapter3InterruptedPlay, Part6TheWeldingTheFuelTheChartTheTrawlerAndTheSchooner) {
    m_interruptKept = "chapter3-6-interrupted";
    ASSERT_NO_FATAL_FAILURE(ContinuePart("chapter3-5", "chapter3-6-interrupted", "CH3-SeaHall"));
    ASSERT_NO_FATAL_FAILURE(PlayPart6());
    EXPECT_EQ(m_quits, 8) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("chapter3-6"));
}

TEST_F(Chapter3InterruptedPlay, Part7TheScepterTheFinalPuzzleAndTheCredits) {
    m_interruptKept = "chapter3-7-interrupted";
    ASSERT_NO_FATAL_FAILURE(ContinuePart("chapter3-6", "chapter3-7-interrupted", "CH3-VascosSchooner"));
    ASSERT_NO_FATAL_FAILURE(PlayPart7());
    EXPECT_EQ(m_quits, 5) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("chapter3-7"));
}
