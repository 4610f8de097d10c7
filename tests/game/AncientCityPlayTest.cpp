// The bonus chapter's ancient city played with real clicks in the started game on the sample tree, in
// the bonus chapter's save slot: the opening (the kraken's movie), the tablet (shovel, gems,
// figurine), the fish caught with the luminaire, the city's search played to its end, the wall
// (its part, the wall opened, the crown piece), a later entry that rebuilds it all without the
// opening, and the walk on to the city square. The hint button is asked before every step.
#include "tests/support/AncientCitySteps.h"

#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "content/bonus/CE_AncientCity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::HintRange;

namespace {

using City = Tide::CE_AncientCity;

class AncientCityPlay : public testsupport::AncientCitySteps {};

TEST_F(AncientCityPlay, FromTheOpeningToTheCrownPieceAndOnToTheSquare) {
    ASSERT_NO_FATAL_FAILURE(ArriveAt("ancient-city-play", City::kSceneId,
                                     // the luminaire, the gems and the wall's part come from the chapter's
                                     // other places
                                     {City::kLuminaire, City::kGems, City::kWallPart}, {377, 385},
                                     [] { Tide::SetSaveSlot(1); }));
    ASSERT_NO_FATAL_FAILURE(AncientCityOpening());
    EXPECT_TRUE(Answers(City::kSearchCatcher));
    EXPECT_TRUE(Answers("CATCHER_TELEPORT_TO_CITY_SQUARE"));
    EXPECT_GT(Alpha("CE-AncientCity_boreac-galogram_f"), 0) << "the hologram over the tablet";
    ASSERT_NO_FATAL_FAILURE(AncientCityTablet());
    ASSERT_NO_FATAL_FAILURE(AncientCityFish());
    ASSERT_NO_FATAL_FAILURE(AncientCitySearch());
    ASSERT_NO_FATAL_FAILURE(AncientCityWall());
    ExpectInventory({City::kShovel, City::kFigurine, City::kFishesLuminaire, City::kCrownPiece,
                     L"CE-CRYSTAL-SPHERE"});
    ExpectDone(HintRange(377, 385), true);
    ASSERT_NO_FATAL_FAILURE(ExpectNothingLeftIn(City::kSceneId));

    // Entered again: no opening, everything done stays done.
    ASSERT_NO_FATAL_FAILURE(WaitPanelSettled());
    ASSERT_NO_FATAL_FAILURE(ReturnTo(City::kSceneId));
    EXPECT_EQ(OpenMonolog(), nullptr) << "the opening is over";
    EXPECT_FALSE(m_scene->hideWorld);
    for (const char* off : {City::kFishCatcher, City::kWallCatcher, City::kTabletCatcher, City::kSearchCatcher})
        EXPECT_FALSE(Answers(off)) << off;
    EXPECT_GT(Alpha("CE-AncientCity_part-skala-open_f"), 0);
    EXPECT_GT(Alpha("CE-AncientCity_zaplatka-kamni_f"), 0);
    EXPECT_EQ(Alpha("FishCity_VAO"), 0);
    ASSERT_NO_FATAL_FAILURE(AncientCityOnToTheSquare());
    ExpectNoDataGaps();
}

} // namespace
