// The ancestors' hall played with real clicks in the started game on the sample tree, over its two
// visits in the chapter. With the empty lens and the lever plate from Velkor's room: the lens filled,
// the storage opened for the memory card and the pearl, the table's search played to its end. Back
// with the whole decoder: the scrolls read, the column's code pressed (a wrong order first, an attempt
// left half-way and taken up again) and the source cap taken. The hint button is asked before every
// step and must point where the next action is.
#include "content/chapter3/CH3_AncestorsHall.h"

#include "core/NamedValueStore.h"
#include "content/chapter3/CH3_AncestorsHallChip.h"
#include "hud/InventoryItemKeys.h"
#include "tests/support/AncestorsHallSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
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

// A saved column whose presses do not add up (a damaged or hand-edited profile) would once hang the
// hall (a count used as it stands) or leave a column that can never take the code: it starts again,
// and the code still opens it.
TEST_F(AncestorsHallPlay, ADamagedSaveOfTheColumnStartsItAgainAndTheCodeStillOpensIt) {
    using Hall = CH3_AncestorsHall;
    ASSERT_NO_FATAL_FAILURE(ArriveAt("hall-damaged-column", Hall::kSceneId, {L"CH3-TIN-SHEET"},
                                     {Hall::kHintColumn, Hall::kHintCap}, [] {
                                         WriteSearchComplete(Hall::kSearchId);
                                         for (const wchar_t* key : {Hall::kLensKey, Hall::kLeverKey,
                                                                    Hall::kCardTakenKey, Hall::kPearlTakenKey,
                                                                    Hall::kDecoderKey})
                                             Tide::SetProfileBool(std::wstring(L"CH3-AncestorsHall_") + key,
                                                                  true);
                                     }));
    // Where each numbered symbol's flag is saved.
    ASSERT_NO_FATAL_FAILURE(Open("COLUMN_CU", Hall::kColumnCloseUp));
    std::map<int, int> slotOf;
    for (size_t i = 0; i < Here<Hall>()->GetChips().size(); ++i)
        slotOf[Here<Hall>()->GetChips()[i]->GetNumber()] = static_cast<int>(i);
    ASSERT_EQ(slotOf.size(), 8u);
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());

    struct Case {
        const char* what;
        int count;
        std::vector<int> order;   // the saved presses, in order
        std::vector<int> pressed; // the symbols saved as pressed
    };
    const Case cases[] = {
        {"a count no column reaches", 2000000000, {}, {}},
        {"a negative count", -3, {}, {}},
        {"fewer presses written than counted", 3, {7, 0}, {7, 0}},
        {"a number no symbol carries", 1, {42}, {}},
        {"a pressed symbol missing from the order", 1, {7}, {7, 0}},
        {"a symbol pressed twice", 2, {7, 7}, {7}},
        {"the whole code pressed but never checked", 8, {7, 0, 5, 1, 4, 3, 2, 6}, {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int number = 0; number < 8; ++number)
            Tide::SetProfileBool(L"CH3-AncestorsHall_CHIP_CLICK " + std::to_wstring(slotOf[number]),
                                 std::find(c.pressed.begin(), c.pressed.end(), number) != c.pressed.end());
        for (size_t j = 0; j < c.order.size(); ++j)
            Tide::SetProfileInt(L"CH3-AncestorsHall_TYPE " + std::to_wstring(j), c.order[j]);
        Tide::SetProfileInt(L"CH3-AncestorsHall_TYPE_SIZE", c.count);

        ASSERT_NO_FATAL_FAILURE(Open("COLUMN_CU", Hall::kColumnCloseUp));
        EXPECT_TRUE(Here<Hall>()->GetClicks().empty());
        for (const Hall::Chip* chip : Here<Hall>()->GetChips()) {
            EXPECT_FALSE(chip->IsClicked()) << chip->GetNumber();
            EXPECT_TRUE(chip->IsMouseEnabled()) << chip->GetNumber();
        }
        EXPECT_EQ(Tide::GetProfileInt(L"CH3-AncestorsHall_TYPE_SIZE", -1), 0) << "the repair is saved";
        ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    }

    ASSERT_NO_FATAL_FAILURE(HallColumn());
    ExpectInventory({L"CH3-TIN-SHEET", Hall::kSourceCap});
    ExpectNoDataGaps();
}
