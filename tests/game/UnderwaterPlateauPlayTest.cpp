// The underwater plateau played with real clicks in the started game on the sample tree, from the
// state chapter 2 ends in (the cave's crystal in the panel): the arrival that begins chapter 3, the
// coral, the rasp, the shackles and the chain, the sea-floor search played to its end, the bone sword
// cut off the sawfish, and the walk into the jungle. A second entry after the first changes nothing
// of what the first entry does once. The hint button is asked before every step and must point where
// the next action is.
#include "tests/support/UnderwaterPlateauSteps.h"

#include "core/NamedValueStore.h"
#include "content/chapter3/CH3_Underwater_Plateau.h"
#include "hud/InventoryPanel.h"
#include "hints/HintObj.h"

#include <gtest/gtest.h>

#include <string>

using Tide::CH3_Underwater_Plateau;

namespace {

using Plateau = CH3_Underwater_Plateau;

class UnderwaterPlateauPlay : public testsupport::UnderwaterPlateauSteps {};

TEST_F(UnderwaterPlateauPlay, FromTheArrivalChainedToTheWalkIntoTheJungle) {
    ASSERT_NO_FATAL_FAILURE(ArriveAt("plateau-play", Plateau::kSceneId, {Plateau::kCaveCrystal, L"CH2-LAMP"},
                                     {Plateau::kHintTakeCoral, Plateau::kHintTakeSword}, [] {
                                         // The chain's row lies above the chapter's others.
                                         Tide::SetProfileInt(Tide::HintObj::DoneKey(Plateau::kHintTakeChain),
                                                             0);
                                     }));
    ASSERT_NO_FATAL_FAILURE(PlateauArrival());
    ASSERT_NO_FATAL_FAILURE(WaitPanelSettled());

    // A second entry: what the first entry did once is not done again. The crystal put back into the
    // panel stays there, the chapter value and the journal's note are left as they are now.
    Tide::SetProfileInt(Plateau::kInChapter3Key, 7);
    Tide::SetProfileBool(Plateau::kChapter3Key, false);
    AddToInventory(Plateau::kCaveCrystal);
    ASSERT_NO_FATAL_FAILURE(ReturnTo(Plateau::kSceneId));
    EXPECT_TRUE(m_panel->HasItem(Plateau::kCaveCrystal)) << "taken once, on the first entry only";
    EXPECT_EQ(Tide::GetProfileInt(Plateau::kInChapter3Key, 0), 7);
    EXPECT_TRUE(Tide::GetProfileBool(Plateau::kChapter3Key, false)) << "written at every entry";
    EXPECT_NE(MessageKey(), L"BB_CH3_UNDERWATER_PLATEAU_CU_CHAIN") << "the arrival's line comes once";

    ASSERT_NO_FATAL_FAILURE(PlateauCoral());
    ASSERT_NO_FATAL_FAILURE(PlateauRasp());
    ASSERT_NO_FATAL_FAILURE(PlateauShackles());
    ASSERT_NO_FATAL_FAILURE(PlateauSearch());
    ASSERT_NO_FATAL_FAILURE(PlateauSword());
    ASSERT_NO_FATAL_FAILURE(PlateauToTheJungle());

    for (int id : {236, 237, 238, 239, 240, 241, 242, 494})
        EXPECT_TRUE(DoneSaved(id)) << id;
    ASSERT_NO_FATAL_FAILURE(ExpectInventory(
        {Plateau::kCaveCrystal, L"CH2-LAMP", Plateau::kChain, Plateau::kBoneSword, L"CH1-IMAGE-OYSTERS"}));
    EXPECT_EQ(SharedCollectibleCounts().money, 10) << "the chain's money shell";
    ExpectNoDataGaps();
}

} // namespace
