// The bonus chapter's Aquapolis centre played with real clicks in the started game on the sample tree,
// in the bonus chapter's save slot, over its visits in the chapter. From the house's window: the
// opening under the child's movie, the anchor picture and the trident, and the way back to the house.
// Back with the board: the girl calmed, her talk and her coat of arms, and the Atlantis device won,
// which opens the door to the ancestral hall. Back with the cube, the harpoon gun and the crystal: the
// rod, the mosaic piece and the death ray that opens the gates to the underwater plateau. Last, the
// girl gone once the plateau has been left. The hint button is asked before every step.
#include "content/bonus/CE_AquapolisCenter.h"

#include "core/NamedValueStore.h"
#include "content/bonus/CE_AquapolisHouse.h"
#include "scenes/VaoDoors.h"
#include "tests/support/BonusAquapolisCenterSteps.h"
#include "tests/support/BonusLocationPlay.h"

#include <gtest/gtest.h>

#include <vector>

using Tide::CE_AquapolisCenter;

namespace bonuscentreplay {

using Centre = CE_AquapolisCenter;
using House = Tide::CE_AquapolisHouse;

// The house's first visit, as the player leaves it through the window: its steps and its hint actions.
void HouseFirstVisitDone() {
    for (const wchar_t* key : {House::kFirstRunKey, House::kVideoPlayedKey})
        Tide::SetProfileBool(std::wstring(L"CE-AquapolisHouse_") + key, key == House::kVideoPlayedKey);
    for (const wchar_t* key : {House::kPhotoTakenKey, House::kCoatTakenKey, House::kKeyTakenKey, House::kBook1Key,
                               House::kBook2Key, House::kBook3Key, House::kLetterReadKey, House::kKeyUsedKey,
                               House::kKeyTurnedKey, House::kSeaHorseTakenKey, House::kShellTakenKey,
                               House::kValveUsedKey, House::kWindowOpenedKey})
        Tide::SetProfileBool(std::wstring(L"CE-AquapolisHouse_") + key, true);
    Tide::SetProfileInt(L"CE-AquapolisHouse-ClosetHO_complete_no_object_name", 1);
}

class BonusAquapolisCenterPlay : public testsupport::BonusLocationPlay,
                                 public testsupport::BonusAquapolisCenterSteps {};

TEST_F(BonusAquapolisCenterPlay, OpeningGirlAtlantisStatueHarpoonAndDeathRay) {
    // The house's actions left for later stay open (the trident's parquet among them), as do the
    // centre's and its device's.
    ASSERT_NO_FATAL_FAILURE(ArriveInBonus("centre-play", Centre::kSceneId,
                                          {L"CE-VELKOR-PHOTO", L"CE-ATLANTIS-COAT1", L"CE-SEA-HORSE1"}, {353, 456}, [] {
                                              HouseFirstVisitDone();
                                              MarkHintsDone({356, 357, 358, 365, 366, 367});
                                              MarkHintsDone(testsupport::HintRange(377, 453));
                                          }));
    ASSERT_NO_FATAL_FAILURE(CentreOpening());
    EXPECT_TRUE(Answers("CATCHER_STATUE_CU"));
    EXPECT_TRUE(Answers("CATCHER_SOURCE_CU"));
    EXPECT_TRUE(Answers("CATCHER_TELEPORT_TO_ATLANTIS_MG"));
    ASSERT_NO_FATAL_FAILURE(CentreTridentAndAnchor());
    ASSERT_NO_FATAL_FAILURE(CentreToTheHouse());

    // ---- Back with the board from the house's parquet (the trident stayed there) ----
    ASSERT_NO_FATAL_FAILURE(ComeBackWith(Centre::kSceneId,
                                         {L"CE-VELKOR-PHOTO", L"CE-ATLANTIS-COAT1", L"CE-SEA-HORSE1",
                                          L"CE-ANCHOR-IMAGE", Centre::kBoard},
                                         {363, 364}));
    EXPECT_EQ(OpenMonolog(), nullptr) << "the opening is over for good";
    EXPECT_FALSE(Answers("CATCHER_CLICK_TAKE_TRIDENT"));
    ASSERT_NO_FATAL_FAILURE(CentreBoardAndGirl());
    ASSERT_NO_FATAL_FAILURE(CentreAtlantisGame());
    ExpectDone({454, 455, 456, 368, 373, 375, 376}, true);

    // ---- Back with the cube from the ancestral hall: the hall door no longer opens by itself ----
    ASSERT_NO_FATAL_FAILURE(ComeBackWith(Centre::kSceneId, {Centre::kCube}));
    EXPECT_FALSE(Here<Centre>()->GetHallDoor()->IsScripted()) << "the door opened once after the win";
    EXPECT_TRUE(Answers("CATCHER_TELEPORT_TO_ANCESTRAL_HALL"));
    EXPECT_EQ(Alpha("GirlIdle_VAO"), 255) << "the girl waits calm";
    ASSERT_NO_FATAL_FAILURE(CentreStatueCubeAndRod());

    // ---- Back with the harpoon gun, then the crystal ----
    ASSERT_NO_FATAL_FAILURE(ComeBackWith(Centre::kSceneId, {Centre::kHarpoonGun}, {359, 360}));
    ASSERT_NO_FATAL_FAILURE(CentreHarpoonAndMosaic());
    ASSERT_NO_FATAL_FAILURE(ComeBackWith(Centre::kSceneId, {Centre::kCrystal}));
    ASSERT_NO_FATAL_FAILURE(CentreCrystalAndDeathRay());
    ExpectDone(testsupport::HintRange(368, 376), true);
    ASSERT_NO_FATAL_FAILURE(ExpectNothingLeftIn(Centre::kSceneId));

    // ---- Entered again: the gates open at once; once the plateau is left, the girl has gone ----
    ASSERT_NO_FATAL_FAILURE(ComeBackWith(Centre::kSceneId, {}));
    EXPECT_TRUE(Answers("CATCHER_TELEPORT_TO_PLATO"));
    EXPECT_TRUE(Here<Centre>()->GetGates()->GetClickArea()->IsMouseEnabled());
    EXPECT_TRUE(Answers("CATCHER_AQUAPOLIS_CHILD_CU"));
    Tide::SetProfileBool(Centre::kPlateauExitingKey, true);
    ASSERT_NO_FATAL_FAILURE(ComeBackWith(Centre::kSceneId, {}));
    EXPECT_FALSE(Answers("CATCHER_AQUAPOLIS_CHILD_CU"));
    EXPECT_EQ(Alpha("GirlIdle_VAO"), 0);
    ExpectNoDataGaps();
}

} // namespace bonuscentreplay
