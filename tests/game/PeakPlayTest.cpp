// The peak played with real mouse events on the sample tree. The first visit comes up from the canyon
// with the machete (used once before, on the mountain path's tent), the scoop and the mirror: the flag
// cut down, the bag's flint and note, the broken rake, the bed dug open and the crimson flower's pot
// played to its end, and the cave flower lit, grown and taken with the rune. Back from the slope with
// the science symbol: the toolbox opened and the peak's search played to its reward. The hint button
// is asked before every step and must point where the next action is.
#include "content/chapter2/CH2_Peak.h"

#include "core/NamedValueStore.h"
#include "content/shared/MacheteUse.h"
#include "tests/support/PeakSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Tide::CH2_Peak;

namespace {

// The peak's hint actions and those of the crimson flower's pot.
constexpr int kFirstPeakAction = 201;
constexpr int kLastPotAction = 214;

class PeakPlay : public testsupport::PeakSteps {
protected:
    // Arrives from the canyon with what the earlier locations gave, the machete used `macheteUses`
    // times before; every other action of the game is done.
    void Arrive(const std::string& tag, const std::vector<std::wstring>& items, int macheteUses) {
        ASSERT_NO_FATAL_FAILURE(
            ArriveAt(tag, CH2_Peak::kSceneId, items, {kFirstPeakAction, kLastPotAction},
                     [macheteUses] { Tide::SetProfileInt(Tide::kMacheteCountKey, macheteUses); }));
        ASSERT_NE(Here<CH2_Peak>(), nullptr) << "the peak's own class plays it";
    }
};

} // namespace

TEST_F(PeakPlay, BothVisitsFromTheFlagToTheSearch) {
    ASSERT_NO_FATAL_FAILURE(Arrive("peak-play", {L"CH2-MACHETE", L"CH2-CSOOP", L"CH2-MIRROR"}, 1));

    // ---- The first visit ----
    ASSERT_NO_FATAL_FAILURE(PeakFlag());
    EXPECT_EQ(Tide::MacheteUseCount(), 2);
    ASSERT_NO_FATAL_FAILURE(PeakBag());
    ASSERT_NO_FATAL_FAILURE(PeakRake());
    ASSERT_NO_FATAL_FAILURE(PeakDigAndFlower());
    ASSERT_NO_FATAL_FAILURE(PeakCaveFlower());
    ExpectDone({201, 202, 203, 206, 207, 208, 209, 210, 211, 212, 213, 214}, true);
    ExpectDone({204, 205}, false);
    ExpectNotes({CH2_Peak::kNoteAlpinist});
    ExpectInventory({L"CH2-MACHETE", L"CH2-FLAG", L"CH2-FLINT", L"CH2-BROKE-RAKE", L"CH2-BOWLER",
                     L"CH2-PURPLE-FLOWER", L"CH2-BOREAN-RUNE-4"});
    // What is left needs the science symbol from the slope: the hint leads away.
    AskHint();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NE(SceneOfHint(Hints().GetCurrentHintId()), CH2_Peak::kSceneId);

    // ---- Back from the slope with the science symbol ----
    AddToInventory(L"CH2-SCIENCE-SYMBOL");
    ASSERT_NO_FATAL_FAILURE(ReturnTo(CH2_Peak::kSceneId));
    ASSERT_NO_FATAL_FAILURE(PeakToolbox());
    ASSERT_NO_FATAL_FAILURE(PeakSearch());
    for (int id = kFirstPeakAction; id <= kLastPotAction; ++id)
        EXPECT_TRUE(DoneSaved(id)) << id;
    EXPECT_TRUE(SavedHolds(L"CH2-BOOT"));
}

TEST_F(PeakPlay, TheFlagCutAsTheMachetesThirdUseUsesItUp) {
    ASSERT_NO_FATAL_FAILURE(Arrive("peak-machete", {L"CH2-MACHETE", L"CH2-MIRROR"}, 2));
    ASSERT_NO_FATAL_FAILURE(PeakFlag());
    EXPECT_EQ(Tide::MacheteUseCount(), 3);
    EXPECT_FALSE(SavedHolds(L"CH2-MACHETE"));
    EXPECT_TRUE(SavedHolds(L"CH2-FLAG"));
    // Entered again, the staff stays bare and nothing gives a second flag.
    ASSERT_NO_FATAL_FAILURE(ReturnTo(CH2_Peak::kSceneId));
    EXPECT_FALSE(Answers("CATCHER_CU_FLAG"));
    EXPECT_TRUE(Shows("CH2-Peak_flag-final_f"));
    EXPECT_EQ(Tide::MacheteUseCount(), 3);
}
