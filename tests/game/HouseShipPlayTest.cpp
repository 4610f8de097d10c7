// The house ship played with real mouse events on the sample tree, from the state in which the player
// arrives from the shore (the ladder and the fisherman's heart in the inventory) to the way to the
// dam and back: the ladder, the album with its pearls, heart, clasp, narrated story, map (the map
// button's first unlock and its tutorial step) and clamp, the box with the uncharged battery, the
// windmill fitted with the battery; then, with the shaft the dam gives (the test writes it into the
// inventory, as the dam's pick-up would), the shaft, the lever's charging and the charged battery.
// After every step the hint button is pressed and must point at the node where the next action is.
#include "content/chapter1/Chapter1_HouseShip.h"

#include "core/NamedValueStore.h"
#include "hud/HintPanelBtn.h"
#include "hud/InventoryPanel.h"
#include "hud/JournalSystem.h"
#include "scenes/Tutorial.h"
#include "tests/support/Chapter1Steps.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using Tide::Chapter1_HouseShip;

namespace {

class HouseShipPlay : public testsupport::Chapter1Steps {
protected:
    // The player arrives from the shore: the ladder and the heart held, the earlier tutorial steps
    // behind, the journal found, the travel step started at the shore, a charged hint button. A
    // skull still recharging from the last press is not recharged: the scene is asked the question
    // the skull asks, since a full recharge takes the better part of a minute of play.
    void ArriveFromTheShore() {
        m_rechargeByEntering = false;
        ASSERT_NO_FATAL_FAILURE(
            ArriveAt("house-ship-play", "CH1-HouseShip", {L"CH1-MEDALLION", L"CH1-LADDER", L"CH1-HEART"},
                     kAllHintsOpen, [] {
                         Tide::SetProfileBool(L"IS_DLG_SHOWED_TUTORIAL", true);
                         for (int step = 0; step <= 6; ++step)
                             Tide::Tutorial::DisableStep(step);
                         Tide::SetProfileInt(L"isTransitTutorialShowed", 1);
                         Tide::SetProfileBool(L"VELKOR_JOURNAL_ENABLED", true);
                         Tide::SetProfileInt(L"IS_JOURNAL_INITIALIZED", 1);
                         // What the island and the shore have done.
                         MarkHintsDone({40, 41, 42, 43, 44, 45, 100, 101, 102, 103, 104, 105});
                     }));
        ASSERT_NE(Here<Chapter1_HouseShip>(), nullptr) << "the ship's own class plays it";
    }
};

} // namespace

TEST_F(HouseShipPlay, FromTheShoresArrivalOverTheDamToTheChargedBattery) {
    ASSERT_NO_FATAL_FAILURE(ArriveFromTheShore());

    // ---- The ladder ----
    ASSERT_NO_FATAL_FAILURE(ShipLadder());
    EXPECT_EQ(m_skullPresses, 1) << "the charged skull was pressed";
    EXPECT_NE(m_button->GetState(), Tide::HintPanelBtn::kReady) << "a hint here spends the charge";

    // ---- The album, the box on the roof, the windmill with the battery but no shaft ----
    ASSERT_NO_FATAL_FAILURE(ShipAlbum(true));
    ASSERT_NO_FATAL_FAILURE(ShipBox());
    ASSERT_NO_FATAL_FAILURE(ShipWindmillBattery());

    // ---- To the dam for the shaft, and back: the test writes it into the inventory, as the dam's
    // pick-up would ----
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("CH1-Dam", "CATCHER_GO_DAM"));
    ASSERT_NE(LeaveThrough("CATCHER_GO_DAM", "CH1-Dam"), nullptr);
    m_game->Frames(40);
    AddToInventory(L"CH1-SHAFT");
    ASSERT_NO_FATAL_FAILURE(ReturnTo("CH1-HouseShip"));
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->IsIdle() && m_panel->HasItem(L"CH1-SHAFT"); }, 200,
                                    "the shaft is in the panel"))
        << m_player->LastError();
    EXPECT_FALSE(Tide::Tutorial::IsAnyStepActive()) << "the map step was done";

    // ---- The shaft, the lever's charging and the charged battery ----
    ASSERT_NO_FATAL_FAILURE(ShipWindmillCharge());

    // ---- Everything of the ship is done: on to the dam ----
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("CH1-Dam", "CATCHER_GO_DAM"));
    for (int id = 89; id <= 99; ++id)
        EXPECT_TRUE(DoneSaved(id)) << id;
    for (const wchar_t* kept : {L"CH1-MEDALLION", L"CH1-PEARLS", L"CH1-CLAMP", L"CH1-BATTERY"})
        EXPECT_TRUE(m_panel->HasItem(kept)) << testsupport::narrow(kept);
    for (const wchar_t* used : {L"CH1-LADDER", L"CH1-HEART", L"CH1-UNCHARGED-BATTERY", L"CH1-SHAFT"})
        EXPECT_FALSE(m_panel->HasItem(used)) << testsupport::narrow(used);
    EXPECT_TRUE(NoteAdded(Chapter1_HouseShip::kNoteAlbum));
    EXPECT_TRUE(NoteAdded(Chapter1_HouseShip::kNoteClamp));
    ASSERT_NE(LeaveThrough("CATCHER_GO_DAM", "CH1-Dam"), nullptr);
}
