// The underwater jungle played with real clicks in the started game on the sample tree, in the two
// orders a player may bring the chain (from the plateau) and the anchor (from the Aquapolis
// entrance): the octopus leaves only when the second of them is fastened. The first game brings the
// chain first, takes the tablet, comes back later with the anchor, then plays the shell close-up,
// the crab and, with the cage and the bait brought in, the eel; the second brings the anchor first
// and walks back to the plateau, which shows the octopus gone. The hint button is asked before every
// step and must point where the next action is.
#include "tests/support/UnderwaterJungleSteps.h"

#include "core/NamedValueStore.h"
#include "content/chapter3/CH3_UnderwaterJungle.h"
#include "hud/InventoryPanel.h"
#include "scenes/VertexAnimObj.h"

#include <gtest/gtest.h>

#include <string>

using Tide::CH3_UnderwaterJungle;

namespace {

using Jungle = CH3_UnderwaterJungle;

class UnderwaterJunglePlay : public testsupport::UnderwaterJungleSteps {
protected:
    // Comes back to the jungle with `item` added, as a player back from its location.
    void ComeBackWith(const std::wstring& item) {
        ASSERT_NO_FATAL_FAILURE(WaitPanelSettled());
        AddToInventory(item);
        ASSERT_NO_FATAL_FAILURE(ReturnTo(Jungle::kSceneId));
        ASSERT_TRUE(m_panel->HasItem(item));
    }
};

TEST_F(UnderwaterJunglePlay, TheChainFirstThenTheAnchorTheShellTheCrabAndTheEel) {
    ASSERT_NO_FATAL_FAILURE(ArriveAt("jungle-play-chain-first", Jungle::kSceneId, {Jungle::kChain},
                                     {Jungle::kHintTablet, Jungle::kHintTakeCage}));
    ASSERT_NO_FATAL_FAILURE(JungleTablet());
    ASSERT_NO_FATAL_FAILURE(JungleFasten(Jungle::kChain));
    ASSERT_NO_FATAL_FAILURE(ExpectNothingLeftIn(Jungle::kSceneId));
    // The anchor from the Aquapolis entrance.
    ASSERT_NO_FATAL_FAILURE(ComeBackWith(Jungle::kAnchor));
    EXPECT_GT(Alpha("OctopusChain_VAO"), 0) << "the chain fastened before is there again";
    ASSERT_NO_FATAL_FAILURE(JungleFasten(Jungle::kAnchor));
    ASSERT_NO_FATAL_FAILURE(JungleShellCloseUp());
    ASSERT_NO_FATAL_FAILURE(JungleCrab());
    // The cage from the cube machine, the bait from the wharf.
    ASSERT_NO_FATAL_FAILURE(ComeBackWith(Jungle::kCage));
    AddToInventory(Jungle::kBait);
    ASSERT_NO_FATAL_FAILURE(ReturnTo(Jungle::kSceneId));
    ASSERT_NO_FATAL_FAILURE(JungleEel());
    ASSERT_NO_FATAL_FAILURE(ExpectNothingLeftIn(Jungle::kSceneId));

    for (int id = Jungle::kHintTablet; id <= Jungle::kHintTakeCage; ++id)
        EXPECT_TRUE(DoneSaved(id)) << id;
    ASSERT_NO_FATAL_FAILURE(
        ExpectInventory({Jungle::kTablet, Jungle::kDecoder, Jungle::kGlassBall, Jungle::kCagedEel}));
    EXPECT_EQ(SharedCollectibleCounts().money, 20) << "the two money shells";
    ExpectNoDataGaps();
}

TEST_F(UnderwaterJunglePlay, TheAnchorFirstThenTheChainAndThePlateauSeesTheOctopusGone) {
    ASSERT_NO_FATAL_FAILURE(ArriveAt("jungle-play-anchor-first", Jungle::kSceneId, {Jungle::kAnchor},
                                     {Jungle::kHintTablet, Jungle::kHintTakeCage}, [] {
                                         testsupport::LocationPlay::MarkHintsDone({Jungle::kHintTablet});
                                     }));
    ASSERT_NO_FATAL_FAILURE(JungleFasten(Jungle::kAnchor));
    ASSERT_NO_FATAL_FAILURE(ComeBackWith(Jungle::kChain));
    EXPECT_GT(Alpha("CH3-UnderwaterJungle_anchor_f"), 0) << "the anchor fastened before is there again";
    ASSERT_NO_FATAL_FAILURE(JungleFasten(Jungle::kChain));
    // Entering again after the departure: its last frame, no octopus, no stone, the shell close-up open.
    ASSERT_NO_FATAL_FAILURE(ReturnTo(Jungle::kSceneId));
    EXPECT_EQ(Alpha("Octopus_VAO"), 0);
    EXPECT_EQ(Alpha("CH3-UnderwaterJungle_stone_f"), 0);
    Tide::VertexAnimObj* away = m_scene->FindObjectAs<Tide::VertexAnimObj>("OctopusGoAway_VAO");
    ASSERT_NE(away, nullptr);
    EXPECT_FALSE(away->IsPlaying());
    EXPECT_GE(away->GetFrame(), away->GetFrameCount() - 1) << "the departure stands on its last frame";
    EXPECT_TRUE(Answers("CATCHER_SHELL_CU"));
    EXPECT_FALSE(Answers("CATCHER_STONE_CU"));
    ASSERT_NO_FATAL_FAILURE(JungleBackToThePlateau());
    EXPECT_GT(Alpha("CH3-UnderwaterPlateau_without-octopus_F"), 0) << "the plateau sees the octopus gone";
    ExpectNoDataGaps();
}

} // namespace
