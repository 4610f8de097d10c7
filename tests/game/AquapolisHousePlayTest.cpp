// The bonus chapter's Aquapolis house played with real clicks in the started game on the sample tree,
// in the bonus chapter's save slot, over its visits in the chapter. The first visit of a new bonus
// game: the table's key, photo, coat of arms, note (with the begin video) and books, the closet's key
// and search, the sea horse and the money shell, the valve and the window into the centre. Then back
// with the trident (the board), the cartridge clip (the harpoon gun), the rivets (the whistle) and the
// coil (the fishing rod), each return rebuilding the house from its saved steps. The hint button is
// asked before every step and must point where the next action is.
#include "content/bonus/CE_AquapolisHouse.h"

#include "core/NamedValueStore.h"
#include "tests/support/AquapolisHouseSteps.h"
#include "tests/support/BonusLocationPlay.h"

#include <gtest/gtest.h>

using Tide::CE_AquapolisHouse;

namespace houseplay {

using House = CE_AquapolisHouse;

class AquapolisHousePlay : public testsupport::BonusLocationPlay, public testsupport::AquapolisHouseSteps {};

TEST_F(AquapolisHousePlay, FirstVisitToTheCentreAndTheReturnsWithTridentClipRivetsAndCoil) {
    ASSERT_NO_FATAL_FAILURE(ArriveInBonus("house-play", House::kSceneId, {}, {346, 376}));
    EXPECT_TRUE(Answers("CATCHER_TableCU"));
    EXPECT_TRUE(Answers("CATCHER_WindowCU"));
    EXPECT_EQ(Alpha("CE-AquapolisHouse_CE-CUBE_f"), 0) << "the statue over there holds no cube yet";
    EXPECT_EQ(Alpha("CE-AquapolisHouse_staff_f"), 255);

    // ---- The first visit ----
    ASSERT_NO_FATAL_FAILURE(HouseTableAndNote());
    ASSERT_NO_FATAL_FAILURE(HouseClosetSearch());
    ASSERT_NO_FATAL_FAILURE(HouseSeaHorseAndShell());
    ASSERT_NO_FATAL_FAILURE(HouseWindowToTheCentre());
    ExpectInventory({L"CE-VELKOR-PHOTO", L"CE-ATLANTIS-COAT1", L"CE-SEA-HORSE1"});
    ExpectDone({346, 347, 348, 349, 350, 351, 352, 356, 357, 358, 365, 366, 367}, true);
    ExpectDone({353, 354, 355, 359, 360, 361, 362, 363, 364}, false);

    // ---- With the trident from the centre, whose statue has meanwhile taken the cube ----
    Tide::SetProfileBool(House::kCentreCubeUsedKey, true);
    Tide::SetProfileBool(House::kCentreRodTakenKey, true);
    ASSERT_NO_FATAL_FAILURE(ComeBackWith(House::kSceneId, {House::kTrident}));
    EXPECT_FALSE(Here<House>()->GetBeginMonolog()) << "the begin video plays once";
    EXPECT_EQ(Alpha("CE-AquapolisHouse_CE-CUBE_f"), 255);
    EXPECT_EQ(Alpha("CE-AquapolisHouse_staff_f"), 0);
    EXPECT_TRUE(Answers("CATHCER_CEAquapolisCenter")) << "the window stays open";
    EXPECT_FALSE(Answers("CATHCER_HIDDEN")) << "the finished search stays shut";
    ASSERT_NO_FATAL_FAILURE(HouseParquetBoard());
    EXPECT_TRUE(Answers("CATCHER_ParquetCU")) << "the rod is still under the parquet";

    // ---- With the cartridge clip, the rivets and the coil ----
    ASSERT_NO_FATAL_FAILURE(ComeBackWith(House::kSceneId, {House::kCartridge}));
    ASSERT_NO_FATAL_FAILURE(HouseHarpoonGun());
    ASSERT_NO_FATAL_FAILURE(ComeBackWith(House::kSceneId, {House::kRivet1, House::kRivet2}));
    EXPECT_EQ(Alpha("CE-AquapolisHouse_CE-CARTRIDGE-CLIP_f"), 0) << "the taken gun takes its clip along";
    ASSERT_NO_FATAL_FAILURE(HouseRivetsAndWhistle());
    ASSERT_NO_FATAL_FAILURE(ComeBackWith(House::kSceneId, {House::kCoil}));
    EXPECT_FALSE(Answers("CATCHER_TableCU"));
    ASSERT_NO_FATAL_FAILURE(HouseCoilAndRod());
    ExpectInventory({L"CE-FISHING-ROD"});
    ExpectDone(testsupport::HintRange(346, 367), true);
    ASSERT_NO_FATAL_FAILURE(ExpectNothingLeftIn(House::kSceneId));
    ExpectNoDataGaps();
}

} // namespace houseplay
