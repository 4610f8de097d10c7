/*
 * Plays the underwater jungle through a simulated player and checks, after each action, the hint,
 * the saved state, the visible pictures and which catchers still answer. The steps depend on one
 * another through that saved state: both fastenings must be done before the shell's catcher
 * answers, and the crab takes the shell won there. The anchor, chain, cage and bait must already
 * be held when their steps begin. Names starting with "shelf:" address objects in the open
 * close-up, and plain names those in the jungle itself. Helpers run inside ASSERT_NO_FATAL_FAILURE
 * because a fatal check returns only from the function it stands in, so without it a step would
 * carry on after a failed helper.
 */
#include "tests/support/UnderwaterJungleSteps.h"

#include "core/NamedValueStore.h"
#include "content/chapter3/CH3_UnderwaterJungle.h"
#include "hud/InventoryPanel.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/KeySceneBase.h"
#include "tests/support/TextHelpers.h"

namespace testsupport {

namespace {

using Jungle = Tide::CH3_UnderwaterJungle;

} // namespace

// Takes the tablet lying in the open jungle. This is the only step that checks which class runs
// the scene; the others rely on it. The hint is checked before the click because taking the tablet
// completes it.
void UnderwaterJungleSteps::JungleTablet() {
    ASSERT_NE(Here<Jungle>(), nullptr) << "the jungle's own class plays it";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Jungle::kHintTablet, "inv_CH3-TABLET1_o"));
    ASSERT_TRUE(m_player->Click("inv_CH3-TABLET1_o")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Jungle::kTablet));
    EXPECT_TRUE(Done(Jungle::kHintTablet));
}

// Fastens the anchor or the chain to the stone, and is meant to run once for each, in either
// order. Any item other than the anchor is treated as the chain. The first run leaves the octopus
// in place and ends with the close-up shut by hand; the second drives the octopus away and frees
// the shell.
void UnderwaterJungleSteps::JungleFasten(const std::wstring& item) {
    const bool anchor = item == Jungle::kAnchor;
    const int hint = anchor ? Jungle::kHintAnchor : Jungle::kHintChain;
    // True when the other item is already fastened. With the anchor in hand it reads the chain's
    // flag, so it is false on the first run and true on the second.
    const bool last = Saved(anchor ? Jungle::kChainAddedKey : Jungle::kAnchorAddedKey);
    SCOPED_TRACE(narrow(item));
    EXPECT_TRUE(Answers("CATHCER_OCTOPUS_BB"));
    EXPECT_FALSE(Answers("CATCHER_SHELL_CU")) << "the octopus guards the shell";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(hint, "CATCHER_STONE_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_STONE_CU", Jungle::kStoneCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_C3_UNDERWATER_JUNGLE_STONE_CU_OPEN");
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_ADD_ITEMS")) << m_player->LastError();
    // This click is made before the item is taken in hand, so it only brings up a message. The
    // text depends on the chain alone: with the anchor fastened and the chain missing, it still
    // asks for both.
    EXPECT_EQ(MessageKey(), Saved(Jungle::kChainAddedKey)
                                ? L"BB_C3_UNDERWATER_JUNGLE_STONE_CU_ADD_ANCHOR"
                                : L"BB_C3_UNDERWATER_JUNGLE_STONE_CU_ADD_ANCHOR_AND_CHAIN");

    // With the close-up open, the same hint moves from the stone's catcher in the jungle to the
    // place inside where the item goes.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(hint, "shelf:CATHCER_ADD_ITEMS"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(item));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_ADD_ITEMS")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the fastening holds the input";
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(item, "shelf:CATHCER_ADD_ITEMS"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(hint));
    EXPECT_FALSE(SavedHolds(item)) << "fastened for good";
    EXPECT_TRUE(Saved(anchor ? Jungle::kAnchorAddedKey : Jungle::kChainAddedKey));
    // After the first item the close-up stays open and the octopus is still visible, so the step
    // shuts the close-up itself and makes sure the stone can be opened again for the second.
    if (!last) {
        ASSERT_NO_FATAL_FAILURE(WaitInputBack(100));
        EXPECT_FALSE(Tide::GetProfileBool(Jungle::kOctopusGoneKey, false))
            << "the octopus waits for the other";
        EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Jungle::kStoneCloseUp);
        // The fastened item must show twice, once in the close-up and once in the jungle behind
        // it.
        EXPECT_GT(
            Alpha(anchor ? "shelf:CH3-UnderwaterJungle-StoneanchorCU_anchor_f" : "shelf:LegCUChain_VAO"), 0);
        EXPECT_GT(Alpha(anchor ? "CH3-UnderwaterJungle_anchor_f" : "OctopusChain_VAO"), 0);
        EXPECT_GT(Alpha("Octopus_VAO"), 0);
        ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
        EXPECT_TRUE(Answers("CATCHER_STONE_CU"));
        return;
    }
    EXPECT_TRUE(Tide::GetProfileBool(Jungle::kOctopusGoneKey, false)) << "the plateau is told";
    // The second fastening closes the close-up without a click, so the step only waits for it. The
    // pictures and catchers are checked once input is back, when the octopus and stone are gone
    // and the shell answers.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(600));
    EXPECT_EQ(Alpha("Octopus_VAO"), 0);
    EXPECT_EQ(Alpha("CH3-UnderwaterJungle_stone_f"), 0);
    EXPECT_FALSE(Answers("CATCHER_STONE_CU"));
    EXPECT_FALSE(Answers("CATHCER_OCTOPUS_BB"));
    EXPECT_TRUE(Answers("CATCHER_SHELL_CU"));
}

// Empties the shell close-up in a fixed order: collectibles, shell, decoder. It can only start
// once the octopus has gone, and it leaves the shell in the inventory for the crab.
void UnderwaterJungleSteps::JungleShellCloseUp() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Jungle::kHintTakeShell, "CATCHER_SHELL_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_SHELL_CU", Jungle::kShellCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_C3_UNDERWATER_JUNGLE_SHELL_CU_OPEN");
    // The money shell first: the close-up stays open while the shell and the decoder lie there.
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    EXPECT_TRUE(Saved(Jungle::kShellCuShellKey));
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Jungle::kShellCloseUp);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Jungle::kHintTakeShell, "shelf:inv_CH3-SHELL_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH3-SHELL_o", Jungle::kShell));
    EXPECT_TRUE(Done(Jungle::kHintTakeShell));
    EXPECT_TRUE(Saved(Jungle::kShellTakenKey));
    EXPECT_EQ(Alpha("CH3-UnderwaterJungle_shell1_f"), 0);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Jungle::kHintDecoder, "shelf:inv_CH3-DECODER_o"));
    ASSERT_TRUE(m_player->Click("shelf:inv_CH3-DECODER_o")) << m_player->LastError();
    // Waits for the hint and for an idle panel together, so that the saved inventory is not read
    // while the panel is still busy with the piece.
    ASSERT_TRUE(m_player->WaitUntil([&] { return Done(Jungle::kHintDecoder) && m_panel->IsIdle(); }, 400,
                                    "the decoder piece is taken"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitPanelSettled());
    EXPECT_TRUE(Saved(Jungle::kDecoderTakenKey));
    EXPECT_TRUE(SavedHolds(Jungle::kDecoder));
    EXPECT_EQ(Alpha("CH3-UnderwaterJungle_decoder-2_f"), 0);
    // The decoder is the last thing lying here, so taking it closes the close-up, and its catcher
    // stops answering for good.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers("CATCHER_SHELL_CU"));
}

// Trades the shell for the glass ball. The crab is first clicked without the shell to show that
// its threat changes nothing, then given the shell, and only then can the ball be taken.
void UnderwaterJungleSteps::JungleCrab() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Jungle::kHintGiveShell, "CATCHER_CRAB_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CRAB_CU", Jungle::kCrabCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_C3_UNDERWATER_JUNGLE_CRAB_CU_OPEN");
    EXPECT_FALSE(CloseUpAnswers("CATHCER_TAKE_GLASS_BALL")) << "the crab sits on the ball";
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    EXPECT_TRUE(Saved(Jungle::kCrabShellKey));
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Jungle::kCrabCloseUp) << "the glass ball still lies there";
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_CRAB_CLICK")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the crab's threat holds the input";
    EXPECT_EQ(MessageKey(), L"BB_C3_UNDERWATER_JUNGLE_CRAB_CU_ADD_SHELL");
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(600));
    EXPECT_GT(Alpha("shelf:CrabIdleRight_VAO"), 0) << "back to its idling";
    // The threat must run its course and hand the input back without counting as the gift.
    EXPECT_FALSE(Saved(Jungle::kShellGivenKey));

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Jungle::kHintGiveShell, "shelf:CATHCER_ADD_SHELL"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Jungle::kShell));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_ADD_SHELL")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the crab's move holds the input";
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Jungle::kShell, "shelf:CATHCER_ADD_SHELL"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(Jungle::kHintGiveShell));
    EXPECT_FALSE(SavedHolds(Jungle::kShell));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(600));
    // The gift swaps the two catchers: the ball can now be taken, and the crab no longer reacts to
    // clicks.
    EXPECT_TRUE(CloseUpAnswers("CATHCER_TAKE_GLASS_BALL"));
    EXPECT_FALSE(CloseUpAnswers("CATHCER_CRAB_CLICK"));
    EXPECT_GT(Alpha("CH3-UnderwaterJungle_shell_f"), 0) << "the crab in its new shell, seen from the jungle";

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Jungle::kHintGlassBall, "shelf:CATHCER_TAKE_GLASS_BALL"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_TAKE_GLASS_BALL")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Jungle::kGlassBall));
    EXPECT_TRUE(Done(Jungle::kHintGlassBall));
    EXPECT_TRUE(Saved(Jungle::kBallTakenKey));
    EXPECT_EQ(Alpha("CH3-UnderwaterJungle_ball_f"), 0);
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers("CATCHER_CRAB_CU"));
}

// Catches the eel in three moves: place the cage, add the bait, take the cage back with the eel
// inside. The cage and the bait are each tried without the item first, which must only bring up a
// message.
void UnderwaterJungleSteps::JungleEel() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Jungle::kHintCage, "CATHCER_ADD_CAGE"));
    ASSERT_TRUE(m_player->Click("CATHCER_ADD_CAGE")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_C3_UNDERWATER_JUNGLE_ADD_CAGE");
    ASSERT_NO_FATAL_FAILURE(HoldInView(Jungle::kCage));
    ASSERT_TRUE(m_player->Click("CATHCER_ADD_CAGE")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Jungle::kCage, "CATHCER_ADD_CAGE"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(100));
    EXPECT_TRUE(Done(Jungle::kHintCage));
    EXPECT_TRUE(Saved(Jungle::kCageAddedKey));
    EXPECT_FALSE(Answers("CATHCER_ADD_CAGE"));
    EXPECT_GT(Alpha("CH3-UnderwaterJungle_cage1_f"), 0);

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Jungle::kHintBait, "CATHCER_ADD_BAIT"));
    ASSERT_TRUE(m_player->Click("CATHCER_ADD_BAIT")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_C3_UNDERWATER_JUNGLE_ADD_BAIT");
    ASSERT_NO_FATAL_FAILURE(HoldInView(Jungle::kBait));
    ASSERT_TRUE(m_player->Click("CATHCER_ADD_BAIT")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the input waits for the eel";
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(Jungle::kHintBait));
    // Checked right after the bait leaves the hand, while the input is still held. Any later and
    // the door might have shut, and the check would prove nothing.
    EXPECT_FALSE(Answers("CATHCER_TAKE_CAGE")) << "not before the door has shut";
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Jungle::kBait, "CATHCER_ADD_BAIT"));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(1500));
    Tide::BaseGameObj* door = Find("CH3-UnderwaterJungle_door-open_f");
    // Fatal because the door is dereferenced on the next lines. Its position must match the closed
    // one, which shows that the slide reached its end before the input came back.
    ASSERT_NE(door, nullptr);
    EXPECT_FLOAT_EQ(door->GetX(), Jungle::kDoorClosedX);
    EXPECT_FLOAT_EQ(door->GetY(), Jungle::kDoorClosedY);
    EXPECT_TRUE(Answers("CATHCER_TAKE_CAGE"));

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Jungle::kHintTakeCage, "CATHCER_TAKE_CAGE"));
    ASSERT_TRUE(m_player->Click("CATHCER_TAKE_CAGE")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Jungle::kCagedEel));
    EXPECT_TRUE(Done(Jungle::kHintTakeCage));
    EXPECT_TRUE(Saved(Jungle::kCageTakenKey));
    EXPECT_FALSE(Answers("CATHCER_TAKE_CAGE"));
}

// Leaves through the "back" exit and expects to arrive in the scene that the jungle names as its
// way back.
void UnderwaterJungleSteps::JungleBackToThePlateau() {
    ASSERT_NO_FATAL_FAILURE(WalkThrough("back", Jungle::kBackSceneId));
}

} // namespace testsupport
