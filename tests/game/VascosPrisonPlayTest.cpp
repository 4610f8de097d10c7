// Vasco's prison played with real clicks in the started game on the sample tree, from the state a
// player comes down from the residence hall in with the tin sheet from the ancestors' table and the
// welding torch from the sea hall's search: the hose, Dolores' talks and her octopus symbol, the
// canister's sheet laid on and welded, the empty can taken before the money shell beside it, and
// the way back up to the hall. The hint button is asked before every step and must point where the
// next action is.
#include "tests/support/VascosPrisonSteps.h"

#include "content/chapter3/CH3_Vascos_prison.h"

#include <gtest/gtest.h>

using Tide::CH3_Vascos_prison;

namespace {

class VascosPrisonPlay : public testsupport::VascosPrisonSteps {};

TEST_F(VascosPrisonPlay, FromTheHoseToTheEmptyCanTakenBeforeItsShell) {
    ASSERT_NO_FATAL_FAILURE(ArriveAt("prison-play", CH3_Vascos_prison::kSceneId,
                                     {CH3_Vascos_prison::kTinSheet, CH3_Vascos_prison::kWelding},
                                     {CH3_Vascos_prison::kHintHose, CH3_Vascos_prison::kHintCan}));
    ASSERT_NO_FATAL_FAILURE(PrisonHose());
    ASSERT_NO_FATAL_FAILURE(PrisonDolores());
    ASSERT_NO_FATAL_FAILURE(PrisonCanister());
    ASSERT_NO_FATAL_FAILURE(ExpectNothingLeftIn(CH3_Vascos_prison::kSceneId));
    ASSERT_NO_FATAL_FAILURE(PrisonBackToTheResidence());

    for (int id = CH3_Vascos_prison::kHintHose; id <= CH3_Vascos_prison::kHintCan; ++id)
        EXPECT_TRUE(DoneSaved(id)) << id;
    ASSERT_NO_FATAL_FAILURE(ExpectInventory(
        {CH3_Vascos_prison::kHose, CH3_Vascos_prison::kOctopusSymbol, CH3_Vascos_prison::kEmptyCan}));
    EXPECT_EQ(SharedCollectibleCounts().money, 10) << "the shell's worth";
    ExpectNoDataGaps();
}

} // namespace
