// The ship house played with real mouse events on the sample tree, over its three visits in the
// chapter. From the shore with the rope: the rope on the workbench, the tape, the glove and the book
// of the table. Back with the horseshoe from the razor panel: the lasso made and taken. Back with the
// star from Dolores: the case's castle, its lock, its book and the absorber with the wire cutter. The
// hint button is asked before every step and must point where the next action is; between the visits
// it leads out of the house.
#include "content/chapter2/CH2_ShipHouse.h"

#include "tests/support/ShipHouseSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Tide::CH2_ShipHouse;

using testsupport::HintRange;

namespace {

class ShipHousePlay : public testsupport::ShipHouseSteps {
protected:
    // Writes the inventory the player brings to the next visit and enters the house again. The panel
    // is let settle first, so that nothing it saves afterwards overwrites what is written.
    void ComeBackWith(const std::vector<std::wstring>& items) {
        ASSERT_NO_FATAL_FAILURE(WaitPanelSettled());
        SetInventory(items);
        ASSERT_NO_FATAL_FAILURE(ReturnTo(CH2_ShipHouse::kSceneId));
    }
    // The hint button has nothing of the house's own to show.
    void ExpectNothingLeftHere() { ExpectNothingLeftIn(CH2_ShipHouse::kSceneId); }
};

} // namespace

TEST_F(ShipHousePlay, ThreeVisitsFromTheRopeToTheWireCutter) {
    // The house's actions are open; the chapter's other locations are done.
    ASSERT_NO_FATAL_FAILURE(ArriveAt("ship-house-play", CH2_ShipHouse::kSceneId, {L"CH2-ROPE"}, {481, 490}));
    ASSERT_NE(Here<CH2_ShipHouse>(), nullptr) << "the ship house's own class plays it";
    for (const char* catcher : {"CATCHER_CLOSED_CASE_CU", "CATCHER_WORKBENCH_CU", "CATCHER_TABLE_CU"})
        EXPECT_TRUE(Answers(catcher)) << catcher;
    ASSERT_TRUE(m_player->Click("CATHCER_BB")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_SHIP_HOUSE_BB_WINDOWS");

    // ---- From the shore with the rope ----
    ASSERT_NO_FATAL_FAILURE(ShipHouseRope());
    ASSERT_NO_FATAL_FAILURE(ShipHouseTape());
    ASSERT_NO_FATAL_FAILURE(ShipHouseGlove());
    ASSERT_NO_FATAL_FAILURE(ShipHouseTableBook());
    ExpectInventory({L"CH2-TAPE", L"CH2-GLOVE"});
    ExpectDone({482, 484, 485, 486}, true);
    ExpectDone({481, 483, 487, 488, 489, 490}, false);
    ExpectNotes({CH2_ShipHouse::kNoteTableBook});
    // The lasso needs the horseshoe of the razor panel, the case the star: the hint leads away.
    ASSERT_NO_FATAL_FAILURE(ExpectNothingLeftHere());

    // ---- With the horseshoe (the glove went into the razor panel) ----
    ASSERT_NO_FATAL_FAILURE(ComeBackWith({L"CH2-TAPE", L"CH2-HORSHOE"}));
    ASSERT_NO_FATAL_FAILURE(ShipHouseHorseshoe());
    ASSERT_NO_FATAL_FAILURE(ShipHouseLasso());
    ExpectInventory({L"CH2-TAPE", L"CH2-LASSO"});
    ExpectDone(HintRange(481, 486), true);
    ExpectDone(HintRange(487, 490), false);
    ASSERT_NO_FATAL_FAILURE(ExpectNothingLeftHere());

    // ---- With the star (the lasso went over the shore's branch) ----
    ASSERT_NO_FATAL_FAILURE(ComeBackWith({L"CH2-TAPE", L"CH2-STAR"}));
    EXPECT_FALSE(Answers("CATCHER_WORKBENCH_CU")) << "the workbench stays finished";
    ASSERT_NO_FATAL_FAILURE(ShipHouseStar());
    ASSERT_NO_FATAL_FAILURE(ShipHouseLock());
    ASSERT_NO_FATAL_FAILURE(ShipHouseCaseBook());
    ASSERT_NO_FATAL_FAILURE(ShipHouseAbsorber());
    ExpectInventory({L"CH2-TAPE", L"CH2-WIRE-CUTTER"});
    ExpectDone(HintRange(481, 490), true);
    ASSERT_NO_FATAL_FAILURE(ExpectNothingLeftHere());

    // Entered once more, the house is as the visits left it.
    ASSERT_NO_FATAL_FAILURE(ReturnTo(CH2_ShipHouse::kSceneId));
    for (const char* catcher : {"CATCHER_CLOSED_CASE_CU", "CATCHER_WORKBENCH_CU"})
        EXPECT_FALSE(Answers(catcher)) << catcher;
    EXPECT_TRUE(Answers("CATCHER_TABLE_CU"));
    for (const char* picture :
         {"CH2-ShipHouse_path-chest_f", "CH2-ShipHouse_book_f", "CH2-ShipHouse_CH2-WIRE-CUTTER_f",
          "CH2-ShipHouse_insulationg-tape_f", "CH2-ShipHouse_gloves_f", "CH2-ShipHouse_horseshoe_f",
          "CH2-ShipHouse_empty-lasso_f"})
        EXPECT_FALSE(Shows(picture)) << picture;
    ExpectNoDataGaps();
}
