// Vasco's room played with real clicks in the started game on the sample tree, in the bonus
// chapter's save slot, from the state a player climbs the rope in with the salmon, both photos, the
// sharp razor and the paper with the safe's code: the bottom edge that is no way down, the eagle fed
// (its movie in a monologue frame), the perch emptied, the drawer opened with the photos in the
// order the hint does not give, the papers read, the rope cut and the coil taken before its shell,
// and the safe played to the kraken and the fortress. Entered again from the fortress, the room shows
// the finished safe with nothing left to do, and the rope leads down again. The hint button is asked
// before every step and must point where the next action is.
#include "tests/support/BonusVascoRoomSteps.h"

#include "core/UserAccounts.h"
#include "content/bonus/CE_VascoRoom.h"
#include "content/bonus/CE_VascoRoom_SafeMG.h"

#include <gtest/gtest.h>

namespace {

using Tide::CE_VascoRoom;
using Tide::CE_VascoRoom_SafeMG;

class BonusVascoRoomPlay : public testsupport::BonusVascoRoomSteps {};

TEST_F(BonusVascoRoomPlay, FromTheEagleToTheSafeAndBackFromTheFortress) {
    ASSERT_NO_FATAL_FAILURE(
        ArriveAt("bonus-vasco-room-play", CE_VascoRoom::kSceneId,
                 {CE_VascoRoom::kSalmon, CE_VascoRoom::kDoloresPhoto, CE_VascoRoom::kVelkorPhoto,
                  CE_VascoRoom::kRazor, CE_VascoRoom_SafeMG::kPaperItem},
                 {CE_VascoRoom::kHintSalmon, CE_VascoRoom_SafeMG::kHintCrown}, [] {
                     Tide::SetSaveSlot(1);
                     // Only the room's rows and the safe's stay open.
                     MarkHintsDone(testsupport::HintRange(CE_VascoRoom::kHintTape + 1,
                                                          CE_VascoRoom_SafeMG::kHintPaper - 1));
                 }));
    ASSERT_NO_FATAL_FAILURE(VascosRoomNoWayDown());
    ASSERT_NO_FATAL_FAILURE(VascosRoomEagle());
    ASSERT_NO_FATAL_FAILURE(VascosRoomPerch());
    ASSERT_NO_FATAL_FAILURE(VascosRoomDrawer(false));
    ASSERT_NO_FATAL_FAILURE(VascosRoomTrophies());
    ASSERT_NO_FATAL_FAILURE(VascosRoomSafe());

    // Back up the rope: the finished safe, and nothing left to do.
    ASSERT_NO_FATAL_FAILURE(ReturnTo(CE_VascoRoom::kSceneId));
    EXPECT_FALSE(Answers("CATCHER_MG")) << "the finished safe is shut";
    EXPECT_EQ(Alpha("CE-Vascos-Room_mg-patch-up_f"), 255);
    EXPECT_EQ(Alpha("CE-Vascos-Room_mg-patch-down_f"), 0);
    EXPECT_EQ(Alpha("CE-Vascos-Room_lever_f"), 0);
    EXPECT_EQ(Alpha("CE-Vascos-Room_crown-part_f"), 0);
    EXPECT_EQ(Alpha(CE_VascoRoom::kCrowVao), 0);
    for (const char* gone :
         {"CATCHER_EAGLE", "CATCHER_DRAWER_BLOCK", "CATCHER_EAGLE_CU", "CATCHER_TROPHIES_CU"})
        EXPECT_FALSE(Answers(gone)) << gone;
    ASSERT_NO_FATAL_FAILURE(ExpectNothingLeftIn(CE_VascoRoom::kSceneId));
    ASSERT_NO_FATAL_FAILURE(VascosRoomDownTheRope());

    for (int id = CE_VascoRoom::kHintSalmon; id <= CE_VascoRoom::kHintTape; ++id)
        EXPECT_TRUE(DoneSaved(id)) << id;
    ASSERT_NO_FATAL_FAILURE(ExpectInventory(
        {CE_VascoRoom::kWrench, CE_VascoRoom::kTape, CE_VascoRoom::kBatteries, CE_VascoRoom::kBlankSheet,
         CE_VascoRoom::kCoil, CE_VascoRoom_SafeMG::kLeverItem, CE_VascoRoom_SafeMG::kCrownItem}));
    EXPECT_EQ(SharedCollectibleCounts().money, 20) << "the two shells' worth";
    ExpectNoDataGaps();
}

// The salmon given and the game quit before the eagle's movie showed (the salmon is gone from the
// inventory at once): the continued game has the eagle fed, its action marked and its movie played,
// and the drawer it blocked answers.
TEST_F(BonusVascoRoomPlay, TheGameQuitRightAfterTheSalmonKeepsTheEagleFedWhenContinued) {
    m_savedPlayer = true;
    ASSERT_NO_FATAL_FAILURE(ArriveAt("bonus-vasco-room-salmon", CE_VascoRoom::kSceneId, {CE_VascoRoom::kSalmon},
                                     {CE_VascoRoom::kHintSalmon, CE_VascoRoom::kHintSalmon},
                                     [this] {
                                         // The bonus chapter keeps its own slot: the inventory goes there.
                                         Tide::SetSaveSlot(1);
                                         SetInventory({CE_VascoRoom::kSalmon});
                                     }));
    ASSERT_NO_FATAL_FAILURE(HoldInView(CE_VascoRoom::kSalmon));
    ASSERT_TRUE(m_player->Click("CATCHER_EAGLE")) << m_player->LastError();
    ASSERT_FALSE(SavedHolds(CE_VascoRoom::kSalmon)) << "the salmon has left the inventory";
    ASSERT_NO_FATAL_FAILURE(QuitAndKeep("bonus-vasco-room-salmon"));

    // Continued as the extras menu's Play continues the bonus chapter: in its own slot.
    ASSERT_NO_FATAL_FAILURE(CopyKept("bonus-vasco-room-salmon"));
    ASSERT_NO_FATAL_FAILURE(StartGame("bonus-vasco-room-salmon-continued"));
    Tide::SetSaveSlot(1);
    ASSERT_NO_FATAL_FAILURE(EnterSaved());
    ASSERT_EQ(m_sceneId, CE_VascoRoom::kSceneId);
    EXPECT_EQ(VascosRoomStep(CE_VascoRoom::kSalmonKey), 1);
    EXPECT_TRUE(Done(CE_VascoRoom::kHintSalmon));
    EXPECT_NE(OpenMonolog(), nullptr) << "the eagle's movie plays in its frame";
    ASSERT_NO_FATAL_FAILURE(WaitMonologGone("the eagle's movie ends its frame"));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(300));
    EXPECT_EQ(VascosRoomStep(CE_VascoRoom::kVideoPlayedKey), 1);
    EXPECT_FALSE(Answers("CATCHER_EAGLE"));
    EXPECT_FALSE(Answers("CATCHER_DRAWER_BLOCK"));
    EXPECT_TRUE(Answers("CATCHER_DRAWER_CU"));
}

} // namespace
