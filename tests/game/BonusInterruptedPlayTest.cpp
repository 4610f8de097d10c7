// The bonus chapter played interrupted: the steps of the chapter's playthrough in the hint button's
// order, with the game ended as a player ends it (its saves written by the normal path) and started
// again from its kept files, in the bonus chapter's slot, at the moments that matter: right after an
// item leaves the inventory, in the middle of the movies, monologues and cut-scenes that give or take
// something, and in the mini-games' win pauses. After each start the steps go on from what the game
// restored. Like the playthrough it is played in parts, each starting from the game the uninterrupted
// part before it kept; at the end of each the player has gained what the uninterrupted part's player
// has: the inventory, the hint actions done, the journal notes, the achievement counters and the
// collectibles.
#include "tests/support/BonusPlaythrough.h"

#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"

#include <gtest/gtest.h>

namespace {

class BonusInterruptedPlay : public testsupport::BonusPlaythrough {
protected:
    void SetUp() override {
        LocationPlay::SetUp();
        m_rechargeByEntering = false;
        m_savedPlayer = true;
        m_interrupted = true;
    }
    // The bonus game goes on in its own slot, as the extras menu's play button continues it.
    void TurnToKeptSlot() override { Tide::SetSaveSlot(kBonusSlot); }
    static constexpr int kBonusSlot = 1;
};

} // namespace

TEST_F(BonusInterruptedPlay, Part1FromTheMainMenuIntoTheAncestralHall) {
    m_interruptKept = "bonus-1-interrupted";
    ASSERT_NO_FATAL_FAILURE(StartTheBonusFromTheMenu("chapter3-7", "bonus-1-interrupted"));
    ASSERT_NO_FATAL_FAILURE(PlayPart1());
    EXPECT_EQ(m_quits, 10) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("bonus-1"));
}

TEST_F(BonusInterruptedPlay, Part2TheHallTheCrystalThePlateauTheDeviceAndTheRideIntoTheCleft) {
    m_interruptKept = "bonus-2-interrupted";
    ASSERT_NO_FATAL_FAILURE(ContinueBonusPart("bonus-1", "bonus-2-interrupted", "CE-AncestralHall"));
    ASSERT_NO_FATAL_FAILURE(PlayPart2());
    EXPECT_EQ(m_quits, 16) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("bonus-2"));
}

TEST_F(BonusInterruptedPlay, Part3TheTownTheSquareTheSludgeTheTempleAndTheFigurines) {
    m_interruptKept = "bonus-3-interrupted";
    ASSERT_NO_FATAL_FAILURE(ContinueBonusPart("bonus-2", "bonus-3-interrupted", "CE-Cleft"));
    ASSERT_NO_FATAL_FAILURE(PlayPart3());
    EXPECT_EQ(m_quits, 9) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("bonus-3"));
}

TEST_F(BonusInterruptedPlay, Part4TheCageItsSearchTheWallTheToolboxAndTheCrab) {
    m_interruptKept = "bonus-4-interrupted";
    ASSERT_NO_FATAL_FAILURE(ContinueBonusPart("bonus-3", "bonus-4-interrupted", "CE-Cleft"));
    ASSERT_NO_FATAL_FAILURE(PlayPart4());
    EXPECT_EQ(m_quits, 10) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("bonus-4"));
}

TEST_F(BonusInterruptedPlay, Part5TheHatchThePrisonTheRopeAndVascosRoom) {
    m_interruptKept = "bonus-5-interrupted";
    ASSERT_NO_FATAL_FAILURE(ContinueBonusPart("bonus-4", "bonus-5-interrupted", "CE-Submarine"));
    ASSERT_NO_FATAL_FAILURE(PlayPart5());
    EXPECT_EQ(m_quits, 7) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("bonus-5"));
}

TEST_F(BonusInterruptedPlay, Part6TheSalmonTheDrawerTheMachineryTheCodeAndTheSafe) {
    m_interruptKept = "bonus-6-interrupted";
    ASSERT_NO_FATAL_FAILURE(ContinueBonusPart("bonus-5", "bonus-6-interrupted", "CE-AncestralHall"));
    ASSERT_NO_FATAL_FAILURE(PlayPart6());
    EXPECT_EQ(m_quits, 9) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("bonus-6"));
}

TEST_F(BonusInterruptedPlay, Part7TheEngineTheRadioTheKrakenTheCrownAndTheCredits) {
    m_interruptKept = "bonus-7-interrupted";
    ASSERT_NO_FATAL_FAILURE(ContinueBonusPart("bonus-6", "bonus-7-interrupted", "CE-VascoFortress"));
    ASSERT_NO_FATAL_FAILURE(PlayPart7());
    EXPECT_EQ(m_quits, 10) << "every moment ended the game";
    EXPECT_EQ(Tide::GetProfileInt(L"IS_GAME_WIN_1113", 0), 1) << "the bonus game is won in its slot";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("bonus-7"));
}
