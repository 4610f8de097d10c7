// The dam played with real mouse events on the sample tree, from the state a player arrives in (the
// shell, the whistle, the medallion, the charged battery and the clamp held, everything before the
// dam done): the stone, the rope cut with the shell and the door opened, the stick and the shaft from
// the lodge, the whistle on the far dolphin and the control panel from its close-up, the control
// box's game played to its win, the bridge lowering on the return and the journey to the city
// embankment. After every step the hint button is
// pressed and must point at the object where the next action really is.
#include "content/chapter1/CH1_Dam.h"

#include "tests/support/Chapter1Steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Tide::CH1_Dam;

namespace {

// The hint actions of the dam and of its control box's game.
constexpr int kFirstDamAction = 46;
constexpr int kLastGameAction = 57;

class DamPlay : public testsupport::Chapter1Steps {
protected:
    // The player arrives from the house ship with what the earlier locations gave; every other
    // action of the game is done.
    void Arrive() {
        ASSERT_NO_FATAL_FAILURE(ArriveAt("dam-play", "CH1-Dam",
                                         // the charged battery and the clamp come from the house ship
                                         {L"CH1-MEDALLION", L"CH1-WHISTLE", L"CH1-SHELL", L"CH1-BATTERY",
                                          L"CH1-CLAMP"},
                                         {kFirstDamAction, kLastGameAction}));
        ASSERT_NE(Here<CH1_Dam>(), nullptr) << "the dam's own class plays it";
    }
};

} // namespace

TEST_F(DamPlay, FromTheStoneToTheJourneyToTheCity) {
    ASSERT_NO_FATAL_FAILURE(Arrive());
    ASSERT_NO_FATAL_FAILURE(DamStone());
    ASSERT_NO_FATAL_FAILURE(DamRope());
    ASSERT_NO_FATAL_FAILURE(DamLodge());
    ASSERT_NO_FATAL_FAILURE(DamWhistle());
    ASSERT_NO_FATAL_FAILURE(DamControlPanel());
    ASSERT_NO_FATAL_FAILURE(DamBeforeTheGame());
    ASSERT_NO_FATAL_FAILURE(DamGame());
    ASSERT_NO_FATAL_FAILURE(DamJourney());

    for (int id = kFirstDamAction; id <= 52; ++id)
        EXPECT_TRUE(DoneSaved(id)) << id;
    for (const wchar_t* item : {L"CH1-MEDALLION", L"CH1-WHISTLE", L"CH1-STONE", L"CH1-SHAFT", L"CH1-STICK"})
        EXPECT_TRUE(SavedHolds(item)) << "an item is missing";
    for (const wchar_t* item : {L"CH1-SHELL", L"CH1-CONTROL-PANEL"})
        EXPECT_FALSE(SavedHolds(item)) << "used up";
}
