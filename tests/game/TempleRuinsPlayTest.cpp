// The temple ruins played with real clicks in the started game on the sample tree, in the bonus
// chapter's save slot, from the state a player swims in with the crystal sphere, the cage key, the
// crowbar, the crown's five parts and its blueprint: the luminaire's sphere, oyster, note, cage and
// lantern, the fish caught with the empty luminaire, the kraken's cage opened, the chest forced and
// emptied, the cage's search played, and the light beams played to the crown. Entered again, the ruins
// show every place done, and the bottom edge leads to the city square. The hint button is asked
// before every step and must point where the next action is.
#include "tests/support/TempleRuinsSteps.h"

#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "content/bonus/CE_TempleRuins.h"
#include "content/bonus/CE_TempleRuinsMG.h"

#include <gtest/gtest.h>

namespace {

using Tide::CE_TempleRuins;
using Tide::CE_TempleRuinsMG;

class TempleRuinsPlay : public testsupport::TempleRuinsSteps {};

TEST_F(TempleRuinsPlay, FromTheLuminaireToTheCrownAndOnToTheSquare) {
    ASSERT_NO_FATAL_FAILURE(ArriveAt(
        "temple-ruins-play", CE_TempleRuins::kSceneId,
        {CE_TempleRuins::kSphere, CE_TempleRuins::kCageKey, CE_TempleRuins::kCrowbar,
         CE_TempleRuinsMG::kCrownParts, CE_TempleRuinsMG::kBlueprint},
        {CE_TempleRuinsMG::kHintNote, CE_TempleRuins::kHintSearch}, [] {
            Tide::SetSaveSlot(1);
            Tide::SetProfileInt(L"INVENTORY_ITEM_COUNTQQ_" + std::wstring(CE_TempleRuinsMG::kCrownParts), 5);
            // Only the light beams' rows and the ruins' own stay open.
            MarkHintsDone(
                testsupport::HintRange(CE_TempleRuinsMG::kHintCrown + 1, CE_TempleRuins::kHintSphere - 1));
        }));
    ASSERT_NO_FATAL_FAILURE(TempleLuminaire());
    ASSERT_NO_FATAL_FAILURE(TempleFish());
    ASSERT_NO_FATAL_FAILURE(TempleCage());
    ASSERT_NO_FATAL_FAILURE(TempleChest());
    ASSERT_NO_FATAL_FAILURE(TempleCageSearch());
    ASSERT_NO_FATAL_FAILURE(TempleCrownGame());
    ASSERT_NO_FATAL_FAILURE(ExpectNothingLeftIn(CE_TempleRuins::kSceneId));

    // Entered again: every place is done.
    ASSERT_NO_FATAL_FAILURE(ReturnTo(CE_TempleRuins::kSceneId));
    for (const char* gone :
         {"CATCHER_FISH", "CATCHER_MG", "CATCHER_CHEST", "CATCHER_CAGE", "CATCHER_HO", "CATCHER_LUMINARIE"})
        EXPECT_FALSE(Answers(gone)) << gone;
    EXPECT_GT(Alpha("CE-TempleRuins_doors-open_f"), 0);
    EXPECT_GT(Alpha("CE-TempleRuins_sunduk-close_f"), 0);
    ASSERT_NO_FATAL_FAILURE(TempleBackToTheSquare());

    for (int id = CE_TempleRuins::kHintSphere; id <= CE_TempleRuins::kHintSearch; ++id)
        EXPECT_TRUE(DoneSaved(id)) << id;
    ASSERT_NO_FATAL_FAILURE(
        ExpectInventory({CE_TempleRuins::kOyster, CE_TempleRuins::kFishesLuminaire, L"CE-PART-OF-WALL",
                         CE_TempleRuins::kGems, CE_TempleRuins::kScepter, CE_TempleRuinsMG::kCrown}));
    EXPECT_EQ(SharedCollectibleCounts().money, 10) << "the shell's worth";
    ExpectNoDataGaps();
}

} // namespace
