// Vasco's fortress played with real clicks in the started game on the sample tree, in the bonus
// chapter's save slot, from the state a player comes up from the cleft in with the rope with the
// hook, the fishing rod, the anticorrosive and the oyster: the rope thrown, the toolbox emptied, the
// salmon caught and its shell, the hatch sprayed and opened, the crab's crown piece (the crab runs
// off while the piece waits), down into the prison and back; then back from the captain's opened
// safe, when the way up is closed and the first blocked-way line comes once; and down to the cleft.
// The hint button is asked before every step and must point where the next action is.
#include "tests/support/VascoFortressSteps.h"

#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "content/bonus/CE_VascoFortress.h"

#include <gtest/gtest.h>

namespace {

using Tide::CE_VascoFortress;

class VascoFortressPlay : public testsupport::VascoFortressSteps {};

TEST_F(VascoFortressPlay, FromTheRopeToTheCrownPieceAndTheWayUpClosedOnceTheSafeIsOpen) {
    ASSERT_NO_FATAL_FAILURE(ArriveAt(
        "fortress-play", CE_VascoFortress::kSceneId,
        {CE_VascoFortress::kRopeWithHook, CE_VascoFortress::kFishingRod, CE_VascoFortress::kAnticorrosive,
         CE_VascoFortress::kOyster},
        {CE_VascoFortress::kHintRope, 450}, [] {
            Tide::SetSaveSlot(1);
            // The captain's room and its safe are played elsewhere.
            MarkHintsDone(testsupport::HintRange(424, 439));
        }));
    ASSERT_NO_FATAL_FAILURE(FortressRope());
    ASSERT_NO_FATAL_FAILURE(FortressToolbox());
    ASSERT_NO_FATAL_FAILURE(FortressSalmon());
    ASSERT_NO_FATAL_FAILURE(FortressHatch());
    ASSERT_NO_FATAL_FAILURE(FortressCrab());
    ASSERT_NO_FATAL_FAILURE(ExpectNothingLeftIn(CE_VascoFortress::kSceneId));
    ASSERT_NO_FATAL_FAILURE(FortressIntoThePrison());
    ASSERT_NO_FATAL_FAILURE(WalkThrough("back", CE_VascoFortress::kSceneId));
    EXPECT_TRUE(Answers("CATCHER_TELEPORT_VascoRoom")) << "the way up is still there";

    // The safe opened upstairs brings the player back here: the way up is gone.
    Tide::SetProfileInt(L"CE-VascoRoom-SafeMG_GAME_STATE", 1);
    ASSERT_NO_FATAL_FAILURE(ReturnTo(CE_VascoFortress::kSceneId));
    EXPECT_EQ(MessageKey(), L"BB_CE_VASCO_FORTRESS_WAY_BLOCKED_FIRST");
    ASSERT_NO_FATAL_FAILURE(FortressWayBlocked());
    // The first line comes once.
    ASSERT_NO_FATAL_FAILURE(ReturnTo(CE_VascoFortress::kSceneId));
    EXPECT_NE(MessageKey(), L"BB_CE_VASCO_FORTRESS_WAY_BLOCKED_FIRST");
    EXPECT_FALSE(Answers("CATCHER_TELEPORT_VascoRoom"));

    for (int id = CE_VascoFortress::kHintRope; id <= CE_VascoFortress::kHintCrown; ++id)
        EXPECT_TRUE(DoneSaved(id)) << id;
    ASSERT_NO_FATAL_FAILURE(ExpectInventory({CE_VascoFortress::kRustyPliers, CE_VascoFortress::kHammer,
                                             CE_VascoFortress::kSalmon, CE_VascoFortress::kPieceOfCrown}));
    ASSERT_NO_FATAL_FAILURE(FortressBackToTheCleft());
    ExpectNoDataGaps();
}

} // namespace
