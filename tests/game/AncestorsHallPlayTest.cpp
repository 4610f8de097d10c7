// The ancestors' hall played with real clicks in the started game on the sample tree, over its two
// visits in the chapter. With the empty lens and the lever plate from Velkor's room: the lens filled,
// the storage opened for the memory card and the pearl, the table's search played to its end. Back
// with the whole decoder: the scrolls read, the column's code pressed (a wrong order first, an attempt
// left half-way and taken up again) and the source cap taken. The hint button is asked before every
// step and must point where the next action is.
#include "content/chapter3/CH3_AncestorsHall.h"

#include "app/core/NamedValueStore.h"
#include "hud/InventoryItemKeys.h"
#include "tests/support/AncestorsHallSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Tide::CH3_AncestorsHall;

namespace {

class AncestorsHallPlay : public testsupport::AncestorsHallSteps {
protected:
    void ComeBackWith(const std::vector<std::wstring>& items, int decoderPieces) {
        ASSERT_NO_FATAL_FAILURE(WaitPanelSettled());
        SetInventory(items);
        Tide::SetProfileInt(Tide::ItemCountKey(CH3_AncestorsHall::kDecoder), decoderPieces);
        ASSERT_NO_FATAL_FAILURE(ReturnTo(CH3_AncestorsHall::kSceneId));
    }
};

} // namespace

TEST_F(AncestorsHallPlay, TwoVisitsFromTheLensToTheSourceCap) {
    ASSERT_NO_FATAL_FAILURE(ArriveAt("hall-play", CH3_AncestorsHall::kSceneId,
                                     {L"CH3-EMPTY-PROJECTOR-LENS", L"CH3-PLATE"}, {257, 263}));
    EXPECT_TRUE(Answers("CH3_ANCESTORS_HALL_HO"));
    EXPECT_EQ(Alpha("CH3-Ancestors-hall_kolpak_f"), 255);

    // ---- With the lens and the plate from Velkor's room ----
    ASSERT_NO_FATAL_FAILURE(HallLens());
    ASSERT_NO_FATAL_FAILURE(HallMemoryCard());
    ASSERT_NO_FATAL_FAILURE(HallTableSearch());
    ExpectInventory({L"CH3-LENS", L"CH3-MEMORY-CARD", L"CH3-TIN-SHEET"});
    ExpectDone({258, 259, 260, 263}, true);
    ExpectDone({257, 261, 262}, false);
    ASSERT_NO_FATAL_FAILURE(ExpectNothingLeftIn(CH3_AncestorsHall::kSceneId));

    // ---- With three pieces of the decoder: the scrolls want it whole ----
    ASSERT_NO_FATAL_FAILURE(ComeBackWith({L"CH3-TIN-SHEET", L"CH3-DECODER"}, 3));
    EXPECT_EQ(Tide::GetProfileInt(L"IS_WE_IN_CH3", 0), 1);
    ASSERT_NO_FATAL_FAILURE(Open("SCROLLS_CU", CH3_AncestorsHall::kScrollsCloseUp));
    ASSERT_NO_FATAL_FAILURE(HoldInView(CH3_AncestorsHall::kDecoder));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_DECODER")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH3_ANCESTORS_HALL_PART_TIME_DECODER");
    EXPECT_FALSE(Saved(CH3_AncestorsHall::kDecoderKey));
    ASSERT_NO_FATAL_FAILURE(PutBack("shelf:CATHCER_USE_DECODER"));
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());

    // ---- With the whole decoder ----
    ASSERT_NO_FATAL_FAILURE(ComeBackWith({L"CH3-TIN-SHEET", L"CH3-DECODER"}, 4));
    ASSERT_NO_FATAL_FAILURE(HallDecoder());
    ASSERT_NO_FATAL_FAILURE(HallColumn());
    ExpectInventory({L"CH3-TIN-SHEET", L"CH3-SOURCE-CAP"});
    ExpectDone(testsupport::HintRange(257, 263), true);
    ASSERT_NO_FATAL_FAILURE(ExpectNothingLeftIn(CH3_AncestorsHall::kSceneId));
    ExpectNoDataGaps();
}
