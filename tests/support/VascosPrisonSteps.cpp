/*
 * Plays the prison's tasks as a player would and checks what each one changes in the room, the
 * panel and the saved state. A step first asks the hint for its target, then acts, waits for the
 * hand or the input to settle, and only then reads the results that need time. Progress passes
 * between steps through the game's own state: the hose must be in the panel before Dolores is
 * visited, and the tin sheet must be on the canister before the welding. ASSERT stops a step where
 * going on would be pointless, while EXPECT records a failure and carries on.
 */
#include "tests/support/VascosPrisonSteps.h"

#include "content/chapter3/CH3_Vascos_prison.h"
#include "hud/AchievementThresholds.h"
#include "hud/InventoryPanel.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"
#include "tests/support/TextHelpers.h"

namespace testsupport {

namespace {

using Prison = Tide::CH3_Vascos_prison;

} // namespace

// The hint action is read only after the hose has been received, so the check covers the whole
// pickup and not just the click.
void VascosPrisonSteps::PrisonHose() {
    ASSERT_NE(Here<Prison>(), nullptr) << "the prison's own class plays it";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Prison::kHintHose, "inv_CH1-HOSE_o"));
    ASSERT_TRUE(m_player->Click("inv_CH1-HOSE_o")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Prison::kHose));
    EXPECT_TRUE(Done(Prison::kHintHose));
}

// Needs the hose in the panel, because it is the item held while the close-up opens. Covers the
// first talk, the symbol and the second talk, and ends with the close-up closed.
void VascosPrisonSteps::PrisonDolores() {
    Prison* prison = Here<Prison>();
    ASSERT_NE(prison, nullptr);
    // Taken before the close-up opens, since the first talk counts as it starts. Comparing with
    // this value keeps the check independent of earlier talks: from 2 the counter must go to 3 and
    // stay there after the second talk.
    const int counterBefore = Tide::AchievementThresholds::GetAchievementCounter(Prison::kTalkAchievement);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Prison::kHintSymbol, "CATCHER_DOLORES_CU"));
    // An item held as the close-up opens goes back to the panel before she talks.
    ASSERT_NO_FATAL_FAILURE(HoldInView(Prison::kHose));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_DOLORES_CU", Prison::kDoloresCloseUp));
    ASSERT_NE(OpenMonolog(), nullptr) << "she talks at the first opening";
    EXPECT_EQ(OpenMonolog()->GetId(), Prison::kFirstTalkMonolog);
    EXPECT_EQ(m_scene->HeldItem(), L"NOTHING");
    EXPECT_TRUE(Saved(Prison::kDoloresGivesKey));
    EXPECT_FALSE(CloseUpAnswers("CATHCER_TAKE_OCTOPUS_SYMBOL")) << "the symbol waits for her hands";
    if (m_interrupted) {
        // Ended in her first talk: it counted at its start, and its pop-up greets the player at the
        // next start, who opens her close-up again; she is not heard twice.
        ASSERT_NO_FATAL_FAILURE(Interrupt("in Dolores's first talk"));
        ASSERT_TRUE(m_player->WaitTicks(30));
        ASSERT_NO_FATAL_FAILURE(DismissCongratulation(Prison::kTalkAchievement));
        ASSERT_NO_FATAL_FAILURE(Open("CATCHER_DOLORES_CU", Prison::kDoloresCloseUp));
        EXPECT_EQ(OpenMonolog(), nullptr) << "the first talk is not told twice";
    } else {
        ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
        // Her hands rise; their end holds the symbol out and adds the journal's note.
        ASSERT_NO_FATAL_FAILURE(DismissCongratulation(Prison::kTalkAchievement));
    }
    // Both branches meet here, so an interrupted first talk must lead to the same counter, note
    // and symbol as one clicked away.
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    EXPECT_EQ(Tide::AchievementThresholds::GetAchievementCounter(Prison::kTalkAchievement),
              counterBefore + 1);
    EXPECT_TRUE(NoteAdded(Prison::kNoteDolores));
    EXPECT_TRUE(CloseUpAnswers("CATHCER_TAKE_OCTOPUS_SYMBOL"));
    EXPECT_FALSE(CloseUpAnswers("CATHCER_CLICK_DOLORES"));
    EXPECT_GT(Alpha("shelf:DoloresGiveIdle_VAO"), 0);

    // The same hint action now has another target: the area in the room while the close-up was
    // shut, the symbol itself once it is held out.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Prison::kHintSymbol, "shelf:CATHCER_TAKE_OCTOPUS_SYMBOL"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_TAKE_OCTOPUS_SYMBOL")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Prison::kOctopusSymbol));
    // Taking the symbol closes the close-up by itself, so the step waits for that instead of using
    // the exit; the next part has to open it again.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Done(Prison::kHintSymbol));
    EXPECT_TRUE(Saved(Prison::kSymbolTakenKey));

    // Opened again: no first talk; a click on her gives the second one.
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_DOLORES_CU", Prison::kDoloresCloseUp));
    EXPECT_EQ(OpenMonolog(), nullptr);
    EXPECT_FALSE(CloseUpAnswers("CATHCER_TAKE_OCTOPUS_SYMBOL"));
    // This area did not answer while the symbol was held out; with the symbol gone, it starts the
    // second talk.
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_CLICK_DOLORES")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return OpenMonolog() != nullptr; }, 100, "her second talk"))
        << m_player->LastError();
    EXPECT_EQ(OpenMonolog()->GetId(), Prison::kSecondTalkMonolog);
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    EXPECT_EQ(Tide::AchievementThresholds::GetAchievementCounter(Prison::kTalkAchievement), counterBefore + 1)
        << "only the first talk counts";
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
}

// Needs both the sheet and the torch. The first half leaves the close-up and the second opens it
// again, so each half can also be played alone.
void VascosPrisonSteps::PrisonCanister() {
    ASSERT_NO_FATAL_FAILURE(PrisonTinSheet());
    ASSERT_NO_FATAL_FAILURE(PrisonWelding());
}

// Needs the sheet in the panel; the torch is optional. The uses that must fail come first, since
// the sheet's area stops answering once the sheet is laid on.
void VascosPrisonSteps::PrisonTinSheet() {
    ASSERT_NE(Here<Prison>(), nullptr);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Prison::kHintTinSheet, "CATCHER_CAN_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CAN_CU", Prison::kCanisterCloseUp));
    EXPECT_FALSE(CloseUpAnswers("CATHCER_ADD_WELDING"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_ADD_TIN_SHEET")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_C3_VASCOS_PRISON_CAN_CU_ADD_TIN_SHEET");
    // The torch may not have been found yet, so its refusal is checked only when the panel has it.
    // It is put back afterwards to free the hand for the sheet.
    if (m_panel->HasItem(Prison::kWelding)) {
        ASSERT_NO_FATAL_FAILURE(HoldInView(Prison::kWelding));
        ASSERT_TRUE(m_player->Click("shelf:CATHCER_ADD_TIN_SHEET")) << m_player->LastError();
        EXPECT_EQ(MessageKey(), L"BB_C3_VASCOS_PRISON_CAN_CU_ADD_TIN_SHEET_AT_FIRST");
        ASSERT_NO_FATAL_FAILURE(PutBack("shelf:CATHCER_ADD_TIN_SHEET"));
    }
    EXPECT_FALSE(Saved(Prison::kTinSheetKey));

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Prison::kHintTinSheet, "shelf:CATHCER_ADD_TIN_SHEET"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Prison::kTinSheet));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_ADD_TIN_SHEET")) << m_player->LastError();
    // Sits between the click and the waits, so the checks below must hold whether or not the run
    // is interrupted at this point.
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Prison::kTinSheet, "shelf:CATHCER_ADD_TIN_SHEET"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(100));
    EXPECT_TRUE(Done(Prison::kHintTinSheet));
    EXPECT_TRUE(Saved(Prison::kTinSheetKey));
    EXPECT_FALSE(m_panel->HasItem(Prison::kTinSheet)) << "the sheet is used up";
    // The two areas change places: the sheet's falls silent and the welding's, silent until now,
    // starts to answer.
    EXPECT_FALSE(CloseUpAnswers("CATHCER_ADD_TIN_SHEET"));
    EXPECT_TRUE(CloseUpAnswers("CATHCER_ADD_WELDING"));
    EXPECT_GT(Alpha("CH3-Vascos-prison_list-jesti_f"), 0) << "the sheet shows on the canister in the room";
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
}

// Needs the sheet already on the canister and the torch in the panel. It ends with the can and the
// shell taken, after which the canister cannot be opened again.
void VascosPrisonSteps::PrisonWelding() {
    ASSERT_NE(Here<Prison>(), nullptr);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Prison::kHintWelding, "CATCHER_CAN_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CAN_CU", Prison::kCanisterCloseUp));
    EXPECT_FALSE(CloseUpAnswers("CATHCER_ADD_TIN_SHEET")) << "the sheet lies on the canister";
    // With an empty hand the click only brings a message; the hint asked next must still point at
    // this area.
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_ADD_WELDING")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_C3_VASCOS_PRISON_CAN_CU_ADD_WELDING");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Prison::kHintWelding, "shelf:CATHCER_ADD_WELDING"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Prison::kWelding));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_ADD_WELDING")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the torch holds the input while it works";
    // The hint action and the saved key are set by the click itself, before the torch has
    // finished, so both are read ahead of the possible interruption and the wait.
    EXPECT_TRUE(Done(Prison::kHintWelding));
    EXPECT_TRUE(Saved(Prison::kWeldedKey));
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Prison::kWelding, "shelf:CATHCER_ADD_WELDING"));
    // The limit is ten times the one for laying the sheet, because the input stays held for as
    // long as the torch works.
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(1000));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(Prison::kWelding)) << "the torch is used up";
    EXPECT_FALSE(CloseUpAnswers("CATHCER_ADD_WELDING"));
    // The patch replaces the sheet in the room: the sheet's picture must be fully gone while the
    // patch is visible.
    EXPECT_EQ(Alpha("CH3-Vascos-prison_list-jesti_f"), 0);
    EXPECT_GT(Alpha("CH3-Vascos-prison_latka_f"), 0) << "the welded patch shows in the room";

    // The can is what the story needs: it is taken while the money shell still lies beside it.
    EXPECT_FALSE(Saved(Prison::kShellTakenKey));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Prison::kHintCan, "shelf:inv_CH3-EMPTY-CAN_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH3-EMPTY-CAN_o", Prison::kEmptyCan));
    EXPECT_TRUE(Done(Prison::kHintCan));
    EXPECT_TRUE(Saved(Prison::kCanTakenKey));
    // Taking the can must not close the close-up, since the shell could then no longer be taken
    // from it.
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Prison::kCanisterCloseUp) << "the shell is still there";
    // The patch belongs to the can, so both pictures leave the room together.
    EXPECT_EQ(Alpha("CH3-Vascos-prison_canister_f"), 0);
    EXPECT_EQ(Alpha("CH3-Vascos-prison_latka_f"), 0);
    // The shell, taken last, closes the close-up for good.
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    EXPECT_TRUE(Saved(Prison::kShellTakenKey));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    // With can and shell gone nothing is left to take, so the area in the room must stop answering
    // too.
    EXPECT_FALSE(Answers("CATCHER_CAN_CU"));
}

// The walk is checked against the scene id the prison names as its way back; no prison check may
// follow it, as the prison is no longer on screen.
void VascosPrisonSteps::PrisonBackToTheResidence() {
    ASSERT_NO_FATAL_FAILURE(WalkThrough(kPrisonWayBack, Prison::kBackSceneId));
}

} // namespace testsupport
