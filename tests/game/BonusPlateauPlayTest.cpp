// The bonus chapter's underwater plateau played with real clicks in the started game on the sample
// tree, in the bonus chapter's save slot, arriving with the items the chapter brings to it: on the
// first visit the intro, the anchor image and the sea horse, the scepter and the gold figurine, the
// chain, the balloon tied on and the plateau left while the boat rises (the balloon kept, the boat
// where it lay), the balloon that lifts the boat (used up only when the boat is up), the dolphin freed
// and the rivet, the rusty pliers cleaned, the fish caught in the empty luminaire; on the second,
// with the gloves and the whistle, the ride to the cleft; back once more, the dolphin gone, the way
// on open, and the urchin pushed away from the welding gun. The hint button is asked before every
// step and must point where the next action is.
#include "tests/support/BonusPlateauSteps.h"

#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "content/bonus/CE_UnderwaterPlateau.h"

#include <gtest/gtest.h>

namespace {

using Plateau = Tide::CE_UnderwaterPlateau;

class BonusPlateauPlay : public testsupport::BonusPlateauSteps {};

TEST_F(BonusPlateauPlay, FromTheIntroToTheRideAndTheWeldingGun) {
    ASSERT_NO_FATAL_FAILURE(ArriveAt("bonus-plateau-play", Plateau::kSceneId,
                                     {Plateau::kAnchorImage, Plateau::kRustyPliers, Plateau::kScepter,
                                      Plateau::kBalloon, Plateau::kLuminaire},
                                     {Plateau::kHintAnchor, Plateau::kHintFish1}, [] { Tide::SetSaveSlot(1); }));
    ASSERT_NO_FATAL_FAILURE(BonusPlateauIntro());
    ASSERT_NO_FATAL_FAILURE(BonusPlateauAnchor());
    ASSERT_NO_FATAL_FAILURE(BonusPlateauStatue());
    ASSERT_NO_FATAL_FAILURE(BonusPlateauChain());

    // The balloon tied on and the plateau left while the boat rises: nothing of the lift is kept,
    // the balloon is back in the inventory and the boat lies where it lay.
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_BOAT", Plateau::kBoatCloseUp));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Plateau::kBalloon));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_BALLON")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(90)); // the first step of the lift has begun
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    ASSERT_NO_FATAL_FAILURE(ReturnTo(Plateau::kSceneId));
    EXPECT_TRUE(SavedHolds(Plateau::kBalloon)) << "the balloon stays the player's until the boat is up";
    EXPECT_TRUE(m_panel->HasItem(Plateau::kBalloon));
    EXPECT_EQ(Tide::GetProfileInt(L"CE-UnderwaterPlateau_ballonState", -1), 0);
    EXPECT_EQ(Tide::GetProfileInt(L"CE-UnderwaterPlateau_dolphinState", 0), 0) << "the dolphin is not free yet";
    EXPECT_GT(Alpha("CE-UnderwaterPlateau_deflated-boat_f"), 0) << "the boat lies where it lay";
    EXPECT_GT(Alpha("CE-UnderwaterPlateau_chains_f"), 0) << "the chain stays pulled";
    EXPECT_TRUE(Answers("CATCHER_CLICK_DOLPHIN"));
    EXPECT_EQ(m_scene->GetGuiLevel(), 0);
    ASSERT_NO_FATAL_FAILURE(BonusPlateauBalloon());
    ASSERT_NO_FATAL_FAILURE(BonusPlateauPliers());
    ASSERT_NO_FATAL_FAILURE(BonusPlateauFish(Plateau::kLuminaire));
    ASSERT_NO_FATAL_FAILURE(ExpectNothingLeftIn(Plateau::kSceneId));

    // Back with the gloves and the whistle: no intro again, the freed dolphin still waiting.
    ASSERT_NO_FATAL_FAILURE(WaitPanelSettled());
    AddToInventory(Plateau::kGloves);
    AddToInventory(Plateau::kWhistle);
    Tide::SetProfileBool(Plateau::kExitingKey, false);
    ASSERT_NO_FATAL_FAILURE(ReturnTo(Plateau::kSceneId));
    EXPECT_EQ(OpenMonolog(), nullptr) << "the intro comes once";
    EXPECT_TRUE(Tide::GetProfileBool(Plateau::kExitingKey, false)) << "written at every entry";
    EXPECT_TRUE(Answers("CATCHER_CLICK_DOLPHIN1"));
    EXPECT_FALSE(Answers("CATCHER_FISH"));
    ASSERT_NO_FATAL_FAILURE(BonusPlateauRide());

    // Back from the cleft: the dolphin is gone for good and the way on is open.
    ASSERT_NO_FATAL_FAILURE(ReturnTo(Plateau::kSceneId));
    EXPECT_FALSE(Answers("CATCHER_CLICK_DOLPHIN1"));
    EXPECT_FALSE(Answers("CATCHER_CLICK_DOLPHIN"));
    EXPECT_TRUE(Answers("CATCHER_FORWARD"));
    EXPECT_EQ(Alpha("DOLPHIN_VAO"), 0);
    EXPECT_TRUE(Done(Plateau::kHintWhistle));
    EXPECT_TRUE(Done(Plateau::kHintWhistleFree));
    ASSERT_NO_FATAL_FAILURE(BonusPlateauUrchin());
    ASSERT_NO_FATAL_FAILURE(ExpectNothingLeftIn(Plateau::kSceneId));

    for (int id = Plateau::kHintAnchor; id <= Plateau::kHintFish1; ++id)
        EXPECT_TRUE(DoneSaved(id)) << id;
    ASSERT_NO_FATAL_FAILURE(ExpectInventory({Plateau::kSeaHorse, Plateau::kFigurine, Plateau::kRivet,
                                             Plateau::kSharpPliers, Plateau::kFishLuminaire, Plateau::kWhistle,
                                             Plateau::kWeldingGun}));
    ExpectNoDataGaps();
}

} // namespace
