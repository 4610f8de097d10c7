/*
 * Plays the slope location with real clicks and compares what the save, the item panel and the
 * picture show before and after each action. A typical step has the hint point at a catcher in the
 * scene, opens its close-up, has the hint point at a "shelf:" node inside, takes an item in hand,
 * clicks and reads the results. The steps share the scene, player and panel they get from
 * LocationPlay, so order matters: the bush is cut before its rune is taken, and SlopeTakeTheBall
 * needs the statue's close-up that SlopeSetRunes leaves open. Helper calls are wrapped in
 * ASSERT_NO_FATAL_FAILURE because a fatal failure returns only from the function it happens in.
 */
#include "tests/support/SlopeSteps.h"

#include "core/NamedValueStore.h"
#include "content/chapter2/CH2_Slope.h"
#include "content/shared/MacheteUse.h"
#include "hud/InventoryPanel.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/KeySceneBase.h"
#include "scenes/VertexAnimObj.h"

#include <string>

using Tide::CH2_Slope;

namespace testsupport {

namespace {

using Slope = CH2_Slope;

constexpr const wchar_t* kHoneycomb = L"CH2-HONEYCOMB";
constexpr const wchar_t* kBoots = L"CH2-CLIMBING-BOOTS";

// Puts the slope's own prefix before a bare key, so callers pass the constants of CH2_Slope as
// they are.
bool SlopeSaved(const std::wstring& key) {
    return Tide::GetProfileBool(std::wstring(L"CH2-Slope_") + key, false);
}

} // namespace

void SlopeSteps::SlopeCutTheBush() {
    // Read before the cut, because the machete's uses are counted beyond this step: every later
    // check is relative to this number, not to zero.
    const int usesBefore = Tide::MacheteUseCount();
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Slope::kHintMachete, "CATCHER_CLOSEUP_BUSH"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CLOSEUP_BUSH", Slope::kBushCloseUp));
    EXPECT_EQ(MessageKey(), L"CH2_SLOPE_BUSH_CU_OPEN");
    EXPECT_FALSE(CloseUpAnswers("CATHCER_CLICK_TAKE_RUNE_1")) << "the rune is behind the branches";
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_CLICK_USE_MACHETE")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"CH2_SLOPE_BUSH_CU_INS_MACHETE");
    // The empty-handed click must change nothing but the message, so the flag has to be still
    // unset here.
    EXPECT_FALSE(SlopeSaved(Slope::kBushCutKey));

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Slope::kHintMachete, "shelf:CATHCER_CLICK_USE_MACHETE"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Tide::kMacheteItem));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_CLICK_USE_MACHETE")) << m_player->LastError();
    // Checked straight after the click, before anything waits: once WaitInputBack has returned,
    // the lock is gone.
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the picture is locked while the machete cuts";
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH2-BUSH"));
    // Only the last use takes the machete away. With three uses, usesBefore = 2 gives 3 == 3, so
    // this branch runs and HasItem must be false below (3 < 3 fails); with usesBefore = 0 the
    // branch is skipped and the machete must still be there (1 < 3).
    if (usesBefore + 1 == Tide::kMacheteUses) {
        ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Tide::kMacheteItem, "shelf:CATHCER_CLICK_USE_MACHETE"));
    }
    EXPECT_TRUE(Done(Slope::kHintMachete));
    EXPECT_TRUE(SlopeSaved(Slope::kBushCutKey));
    EXPECT_EQ(Tide::MacheteUseCount(), usesBefore + 1);
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_EQ(m_panel->HasItem(Tide::kMacheteItem), usesBefore + 1 < Tide::kMacheteUses)
        << "the machete is used up on exactly its third use";
    // The three cuts took the three branches down; the rune is free.
    for (const char* branch :
         {"CH2-Slope-BushCU_tree-2_f", "CH2-Slope-BushCU_tree-3_f", "CH2-Slope-BushCU_tree-4_f"})
        EXPECT_EQ(Alpha(std::string("shelf:") + branch), 0) << branch;
    // The two catchers change places: the machete's falls silent and the rune's, which was silent
    // at the start of the step, now answers.
    EXPECT_FALSE(CloseUpAnswers("CATHCER_CLICK_USE_MACHETE"));
    EXPECT_TRUE(CloseUpAnswers("CATHCER_CLICK_TAKE_RUNE_1"));
    // Without the "shelf:" prefix the name belongs to the scene behind the close-up, where the
    // bush must be gone as well.
    EXPECT_EQ(Alpha("CH2-Slope_tree-1_f"), 0);
}

void SlopeSteps::SlopeTakeTheFirstRune() {
    // SlopeCutTheBush leaves the close-up open, so a caller may go straight on from there; from
    // the bare slope, the hint must first show the way in.
    if (m_scene->GetCurrentCloseUp() == nullptr) {
        ASSERT_NO_FATAL_FAILURE(ExpectHint(Slope::kHintTakeRune, "CATCHER_CLOSEUP_BUSH"));
        ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CLOSEUP_BUSH", Slope::kBushCloseUp));
    }
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Slope::kHintTakeRune, "shelf:CATHCER_CLICK_TAKE_RUNE_1"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_CLICK_TAKE_RUNE_1")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Slope::RuneItem(1)));
    // The close-up shuts by itself after the take; the scene's own catcher and rune picture are
    // checked only once it is closed and the input is back.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    EXPECT_TRUE(Done(Slope::kHintTakeRune));
    EXPECT_TRUE(SlopeSaved(Slope::kRuneTakenKey));
    EXPECT_FALSE(Answers("CATCHER_CLOSEUP_BUSH"));
    EXPECT_EQ(Alpha("CH2-Slope_rune_f"), 0);
}

void SlopeSteps::SlopeFeedTheBearCub() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Slope::kHintHoneycomb, "CATCHER_CLOSEUP_BEAR_CUB"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CLOSEUP_BEAR_CUB", Slope::kBearCloseUp));
    EXPECT_EQ(MessageKey(), L"CH2_SLOPE_BEAR_CU_OPEN");
    // The symbol cannot be taken before the cub has eaten.
    EXPECT_FALSE(CloseUpAnswers("CATHCER_CLICK_TAKE_SIMBOL"));
    // An empty hand: the cub growls, and its calm head comes back when the anger is over.
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_CLICK_IS_HONEYCOMB")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"CH2_SLOPE_BEAR_CU_INS_HONEYCOMB");
    EXPECT_EQ(Alpha("shelf:CalmHead"), 0);
    // Both heads must have settled, the calm one fully shown and the angry one gone, before the
    // honeycomb is tried.
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return Alpha("shelf:CalmHead") == 255 && Alpha("shelf:AngryHead") == 0; },
                            300, "the cub calms down"))
        << m_player->LastError();

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Slope::kHintHoneycomb, "shelf:CATHCER_CLICK_IS_HONEYCOMB"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(kHoneycomb));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_CLICK_IS_HONEYCOMB")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the picture is locked while the cub eats";
    // Unconditional, unlike the machete's: the honeycomb is gone after one use.
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(kHoneycomb, "shelf:CATHCER_CLICK_IS_HONEYCOMB"));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(Slope::kHintHoneycomb));
    EXPECT_TRUE(SlopeSaved(Slope::kBearFedKey));
    EXPECT_FALSE(m_panel->HasItem(kHoneycomb)) << "the cub keeps the honeycomb";
    EXPECT_FALSE(CloseUpAnswers("CATHCER_CLICK_IS_HONEYCOMB"));
    EXPECT_EQ(Alpha("CH2-Slope_honey_f"), 255);

    // Feeding leaves the close-up open, so the hint is expected directly at the node inside it.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Slope::kHintSymbol, "shelf:CATHCER_CLICK_TAKE_SIMBOL"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_CLICK_TAKE_SIMBOL")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH2-SCIENCE-SYMBOL"));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Done(Slope::kHintSymbol));
    EXPECT_FALSE(Answers("CATCHER_CLOSEUP_BEAR_CUB"));
    EXPECT_EQ(Alpha("CH2-Slope_science-symbol_f"), 0);
}

void SlopeSteps::SlopeClimbDown() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Slope::kHintBoots, "CATCHER_CLOSEUP_GLACIER"));
    // The way to the shore stays shut until the boots are used; SlopeWalkToTheShore later relies
    // on it being open.
    EXPECT_FALSE(Answers("CATHCER_TELEPORT_TO_SHORE"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CLOSEUP_GLACIER", Slope::kGlacierCloseUp));
    EXPECT_EQ(MessageKey(), L"CH2_SLOPE_GLACIER_CU_OPEN");
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_CLICK_USE_WATER_KNIFE")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"CH2_SLOPE_GLACIER_CU_NEED_ICE_BOOTS");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Slope::kHintBoots, "shelf:CATHCER_CLICK_USE_WATER_KNIFE"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(kBoots));
    // Kept from before the click, because the climb leaves this scene and Attach needs to be told
    // which one is being left.
    const Tide::QuenScene* slope = m_scene;
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_CLICK_USE_WATER_KNIFE")) << m_player->LastError();
    // The flag and the hint action must be saved as soon as the boots are used, while the slope is
    // still the current scene.
    EXPECT_TRUE(SlopeSaved(Slope::kBootsUsedKey));
    EXPECT_TRUE(DoneSaved(Slope::kHintBoots));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the climb takes the input";
    ASSERT_NO_FATAL_FAILURE(Attach(slope));
    ASSERT_EQ(m_sceneId, Slope::kNextScene);
    EXPECT_FALSE(SavedHolds(kBoots)) << "the boots stay on";
}

void SlopeSteps::SlopeSetRunes(const std::vector<int>& runes) {
    ASSERT_FALSE(runes.empty());
    // Runes count from 1 and their hint actions follow one another: rune 1 is kHintFirstRune
    // itself, rune 4 is kHintFirstRune + 3. The statue is first hinted at for the rune that will
    // be set first.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Slope::kHintFirstRune + runes.front() - 1, "CATCHER_CLOSEUP_STATUE"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CLOSEUP_STATUE", Slope::kStatueCloseUp));
    EXPECT_EQ(MessageKey(), L"CH2_SLOPE_STAUE_CU_OPEN");
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_CLICK_INS_RUNES")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"CH2_SLOPE_STAUE_CU_NEED_INS_RUNES");
    bool raised = false;
    for (int n : runes) {
        // Adds the rune's number to any failure message of this round.
        SCOPED_TRACE(n);
        ASSERT_NO_FATAL_FAILURE(ExpectHint(Slope::kHintFirstRune + n - 1, "shelf:CATHCER_CLICK_INS_RUNES"));
        ASSERT_NO_FATAL_FAILURE(HoldInView(Slope::RuneItem(n)));
        ASSERT_TRUE(m_player->Click("shelf:CATHCER_CLICK_INS_RUNES")) << m_player->LastError();
        ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Slope::RuneItem(n), "shelf:CATHCER_CLICK_INS_RUNES"));
        EXPECT_TRUE(Done(Slope::kHintFirstRune + n - 1));
        EXPECT_TRUE(SlopeSaved(Slope::RuneSetKey(n)));
        ASSERT_NO_FATAL_FAILURE(WaitInputBack());
        ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
        EXPECT_FALSE(m_panel->HasItem(Slope::RuneItem(n))) << "the rune stays in its socket";
        // Being visible at all is enough here, in the close-up and in the scene; full alpha is not
        // demanded.
        EXPECT_GT(Alpha("shelf:CH2-Slope-StatueCU_rune-" + std::to_string(n) + "_f"), 0);
        EXPECT_GT(Alpha("CH2-Slope_rune" + std::to_string(n) + "_f"), 0);
        // Overwritten in each round, so the value after the last rune counts. While a socket is
        // empty the catcher still answers and this stays false; when the last socket is filled it
        // falls silent and this turns true.
        raised = !CloseUpAnswers("CATHCER_CLICK_INS_RUNES");
    }
    if (raised) {
        // The fourth rune raised the hand with the ball.
        EXPECT_TRUE(CloseUpAnswers("CATHCER_CLICK_TAKE_BALL"));
        EXPECT_EQ(Alpha("CH2-Slope_ball_f"), 255);
        EXPECT_EQ(Alpha("CH2-Slope_hand1_f"), 0);
        // Returns with the close-up open, as SlopeTakeTheBall requires; the path below closes it.
        return;
    }
    EXPECT_FALSE(CloseUpAnswers("CATHCER_CLICK_TAKE_BALL"));
    EXPECT_EQ(Alpha("CH2-Slope_ball_f"), 0);
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
}

void SlopeSteps::SlopeTakeTheBall() {
    // Fatal, because the ball's node exists only in this close-up: SlopeSetRunes must have ended
    // with the hand raised.
    ASSERT_EQ(m_scene->GetCurrentCloseUpName(), Slope::kStatueCloseUp);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Slope::kHintBall, "shelf:CATHCER_CLICK_TAKE_BALL"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_CLICK_TAKE_BALL")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH2-ALTAR-SHPER"));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    EXPECT_TRUE(Done(Slope::kHintBall));
    EXPECT_TRUE(SlopeSaved(Slope::kBallTakenKey));
    EXPECT_FALSE(Answers("CATCHER_CLOSEUP_STATUE"));
    EXPECT_EQ(Alpha("CH2-Slope_ball_f"), 0);
    // The raised hand stays in the scene, now without the ball.
    EXPECT_EQ(Alpha("CH2-Slope_hand2_f"), 255);
}

void SlopeSteps::SlopeWalkToTheShore() {
    // Holds only after the boots have been used, so SlopeClimbDown has to come earlier in the
    // playthrough.
    ASSERT_TRUE(Answers("CATHCER_TELEPORT_TO_SHORE"));
    ASSERT_NO_FATAL_FAILURE(WalkThrough("CATHCER_TELEPORT_TO_SHORE", Slope::kNextScene));
}

} // namespace testsupport
