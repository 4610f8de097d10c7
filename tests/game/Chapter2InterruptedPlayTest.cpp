// Chapter 2 played interrupted: the steps of the chapter's playthrough in the hint button's order,
// with the game ended as a player ends it (its saves written by the normal path) and started again
// from its kept files at the moments that matter: right after an item leaves the inventory, in the
// middle of the talks, movies and cut-scenes that give or take something, and in the mini-games'
// win pauses (where they are also left by their back catchers). After each start the steps go on from
// what the game restored. Like the playthrough it is played in parts, each starting from the game the
// uninterrupted part before it kept. At the end of each the player has gained what the uninterrupted
// part's player has: the inventory, the hint actions done, the journal notes, the achievement
// counters and the collectibles.
#include "tests/support/Chapter2Playthrough.h"

#include <gtest/gtest.h>

namespace {

class Chapter2InterruptedPlay : public testsupport::Chapter2Playthrough {
protected:
    void SetUp() override {
        LocationPlay::SetUp();
        m_interrupted = true;
    }
};

} // namespace

TEST_F(Chapter2InterruptedPlay, Part1TheShoreAndTheShipHouseToTheRazorPanelWon) {
    m_interruptKept = "chapter2-1-interrupted";
    ASSERT_NO_FATAL_FAILURE(ContinuePart("chapter1-second-half-5", "chapter2-1-interrupted", "CH2-Shore"));
    ASSERT_NO_FATAL_FAILURE(PlayPart1());
    EXPECT_EQ(m_quits, 9) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("chapter2-1"));
}

TEST_F(Chapter2InterruptedPlay, Part2TheMountainPathAndTheCanyonToThePeak) {
    m_interruptKept = "chapter2-2-interrupted";
    ASSERT_NO_FATAL_FAILURE(ContinuePart("chapter2-1", "chapter2-2-interrupted", "CH2-Shore"));
    ASSERT_NO_FATAL_FAILURE(PlayPart2());
    EXPECT_EQ(m_quits, 7) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("chapter2-2"));
}

TEST_F(Chapter2InterruptedPlay, Part3TheMirrorTheSlopeTheFireAndTheToolboxToTheSecondShore) {
    m_interruptKept = "chapter2-3-interrupted";
    ASSERT_NO_FATAL_FAILURE(ContinuePart("chapter2-2", "chapter2-3-interrupted", "CH2-Peak"));
    ASSERT_NO_FATAL_FAILURE(PlayPart3());
    EXPECT_EQ(m_quits, 12) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("chapter2-3"));
}

TEST_F(Chapter2InterruptedPlay, Part4TheSecondShoreTheRunesAndTheWhistle) {
    m_interruptKept = "chapter2-4-interrupted";
    ASSERT_NO_FATAL_FAILURE(ContinuePart("chapter2-3", "chapter2-4-interrupted", "CH2-Shore2"));
    ASSERT_NO_FATAL_FAILURE(PlayPart4());
    EXPECT_EQ(m_quits, 9) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("chapter2-4"));
}

TEST_F(Chapter2InterruptedPlay, Part5TheBoatTheIslandTheForestAndTheCaveToChapter3) {
    m_interruptKept = "chapter2-5-interrupted";
    ASSERT_NO_FATAL_FAILURE(ContinuePart("chapter2-4", "chapter2-5-interrupted", "CH2-Shore"));
    ASSERT_NO_FATAL_FAILURE(PlayPart5());
    EXPECT_EQ(m_quits, 12) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("chapter2-5"));
}
