// The sea hall played with real clicks in the started game on the sample tree, in its two visits:
// up from the museum the first time, Vasco's speech and the hall's search played to its end for the
// welding torch; then, with the smoke bomb and the Source of Earth from Vasco's schooner and the gas
// mask from his room, the bomb and the mask, the Source of Aquapolis from his pocket, both sources
// in the scepter's sockets and the scepter taken, and the way back down to the museum. The hint
// button is asked before every step and must point where the next action is.
#include "tests/support/SeaHallSteps.h"

#include "core/NamedValueStore.h"
#include "content/chapter3/CH3_SeaHall.h"

#include <gtest/gtest.h>

using Tide::CH3_SeaHall;

namespace {

class SeaHallPlay : public testsupport::SeaHallSteps {};

TEST_F(SeaHallPlay, TheFirstVisitVascoSpeaksAndTheSearchGivesTheWeldingTorch) {
    ASSERT_NO_FATAL_FAILURE(ArriveAt("sea-hall-first", CH3_SeaHall::kSceneId, {},
                                     {CH3_SeaHall::kHintSpeech, CH3_SeaHall::kHintSearch}));
    ASSERT_NO_FATAL_FAILURE(SeaHallVascoSpeaks());
    ASSERT_NO_FATAL_FAILURE(SeaHallSearch());
    // The rest waits for the items of later visits.
    ASSERT_NO_FATAL_FAILURE(ExpectNothingLeftIn(CH3_SeaHall::kSceneId));
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    EXPECT_EQ(SharedCollectibleCounts().inhabitants, 1) << "the hall's sea horse";
    ASSERT_NO_FATAL_FAILURE(SeaHallBackToTheMuseum());
    for (int id : {CH3_SeaHall::kHintSpeech, CH3_SeaHall::kHintSearch})
        EXPECT_TRUE(DoneSaved(id)) << id;
    ASSERT_NO_FATAL_FAILURE(ExpectInventory({L"CH3-WELDING"}));
    ExpectNoDataGaps();
}

TEST_F(SeaHallPlay, TheSecondVisitTheSmokeThePocketAndTheScepter) {
    ASSERT_NO_FATAL_FAILURE(
        ArriveAt("sea-hall-second", CH3_SeaHall::kSceneId,
                 {CH3_SeaHall::kSmokeBomb, CH3_SeaHall::kGasMask, CH3_SeaHall::kSourceOfEarth},
                 {CH3_SeaHall::kHintBomb, CH3_SeaHall::kHintScepter}, [] {
                     Tide::SetProfileBool(std::wstring(L"CH3-SeaHall_") + CH3_SeaHall::kSpeechKey, true);
                     Tide::SetProfileInt(L"CH3-Sea-Hall-HO_complete_no_object_name", 1);
                 }));
    EXPECT_FALSE(Answers("CATCHER_VascoCU"));
    EXPECT_FALSE(Answers("CATHCER_HIDDEN"));
    ASSERT_NO_FATAL_FAILURE(SeaHallBombAndMask());
    ASSERT_NO_FATAL_FAILURE(SeaHallPocket());
    ASSERT_NO_FATAL_FAILURE(SeaHallScepter());
    ASSERT_NO_FATAL_FAILURE(ExpectNothingLeftIn(CH3_SeaHall::kSceneId));
    for (int id = CH3_SeaHall::kHintBomb; id <= CH3_SeaHall::kHintScepter; ++id)
        EXPECT_TRUE(DoneSaved(id)) << id;
    ASSERT_NO_FATAL_FAILURE(ExpectInventory({CH3_SeaHall::kScepter}));
    ExpectNoDataGaps();
}

} // namespace
