// The crystal island played with real clicks in the started game on the sample tree, from the state
// a player lands in from the shore's boat with the water jets and the phosphorus from the forest (and
// the silver figurine from the mountains): the reagent and the pearl from the ejection seat, the
// scorpion driven back with the water jets, the phosphorus and the reagent poured into the lantern,
// the lamp taken and set at the cave's mouth, and the walk into the crystal cave. The hint button is
// asked before every step and must point where the next action is.
#include "tests/support/CrystalIslandSteps.h"

#include "content/chapter2/CH2_CrystalIsland.h"

#include <gtest/gtest.h>

#include <string>

using Tide::CH2_CrystalIsland;

namespace {

class CrystalIslandPlay : public testsupport::CrystalIslandSteps {};

TEST_F(CrystalIslandPlay, FromTheLandingToTheWalkIntoTheCave) {
    ASSERT_NO_FATAL_FAILURE(
        ArriveAt("crystal-island-play", CH2_CrystalIsland::kSceneId,
                 // the water jets and the phosphorus come from the forest
                 {CH2_CrystalIsland::kWaterjets, CH2_CrystalIsland::kPhosphorus, L"CH2-SILVER-MAN"},
                 {CH2_CrystalIsland::kHintReagent, CH2_CrystalIsland::kHintLampPlaced}));
    ASSERT_NE(Here<CH2_CrystalIsland>(), nullptr) << "the island's own class plays it";
    EXPECT_EQ(OpenMonolog(), nullptr) << "no final cut before the cave's box is won";
    EXPECT_TRUE(Tide::GetProfileBool(CH2_CrystalIsland::kFirstVisitKey, false));
    ASSERT_NO_FATAL_FAILURE(IslandSeat());
    ASSERT_NO_FATAL_FAILURE(IslandScorpion());
    ASSERT_NO_FATAL_FAILURE(IslandLantern());
    ASSERT_NO_FATAL_FAILURE(IslandLamp());
    ASSERT_NO_FATAL_FAILURE(IslandToTheCave());

    for (int id = CH2_CrystalIsland::kHintReagent; id <= CH2_CrystalIsland::kHintLampPlaced; ++id)
        EXPECT_TRUE(DoneSaved(id)) << id;
    ASSERT_NO_FATAL_FAILURE(ExpectInventory({L"CH2-SILVER-MAN"}));
    EXPECT_EQ(SharedCollectibleCounts().money, 10) << "the pearl's worth";
    ExpectNoDataGaps();
}

} // namespace
