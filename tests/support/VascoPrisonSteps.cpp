/*
 * Plays the prison's places: the razor, the table with its note, shell and rope, the machinery
 * with its search, and the typewriter. Each step leaves its marks in the profile flags, the panel
 * and the hint actions, and PrisonRope also reads the flags to decide what is still to do. The
 * table is shared by two steps, with PrisonNoteAndShell expecting the rope unmade, so it comes
 * first when both are played. PrisonMachinery has to take the cover off before
 * PrisonMachinerySearch can go in. Carry does the dragging for the rope.
 */
#include "tests/support/VascoPrisonSteps.h"

#include "core/NamedValueStore.h"
#include "content/bonus/CE_VascoPrison.h"
#include "hud/InventoryPanel.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "scenes/KeySceneBase.h"
#include "scenes/VertexAnimObj.h"
#include "tests/support/BonusSearchesPlay.h"

namespace testsupport {

namespace {

using VascoPrison = Tide::CE_VascoPrison;

} // namespace

// Reads a flag under the prison's own prefix, so "X" becomes "CE-VascoPrison_X". A flag never
// written reads as false.
bool VascoPrisonSteps::PrisonFlag(const wchar_t* key) {
    return Tide::GetProfileBool(std::wstring(L"CE-VascoPrison_") + key, false);
}

// Moves an object by two clicks with a walk of the pointer between them, as a player would. It
// returns right after the second click without judging the result, so the caller waits for
// whatever should follow, a join or a return home. The object must stay alive for the whole carry.
void VascoPrisonSteps::Carry(const Tide::BaseGameObj* object, const std::string& target) {
    ASSERT_NE(object, nullptr);
    Tide::BaseGameObj* onto = Find(target);
    ASSERT_NE(onto, nullptr) << target;
    int fromX = 0, fromY = 0, toX = 0, toY = 0;
    // Both points are worked out before the pick-up, while the object still lies in its place;
    // once held it follows the pointer.
    ASSERT_TRUE(m_player->SceneToWindow(object->GetX(), object->GetY(), false, fromX, fromY));
    ASSERT_TRUE(m_player->SceneToWindow(onto->GetX(), onto->GetY(), false, toX, toY));
    // A click takes it up, it follows the pointer, and a click over the target puts it down.
    m_player->ClickAtWindow(fromX, fromY);
    // Gives the game time to handle the click before the state is read.
    ASSERT_TRUE(m_player->WaitTicks(10));
    const auto* carried = dynamic_cast<const Tide::DreamInteractiveObj*>(object);
    ASSERT_NE(carried, nullptr);
    // Without this check a missed pick-up would only show later, as a join that never comes.
    ASSERT_EQ(carried->GetState(), Tide::DreamInteractiveObj::kHeld) << "taken up";
    for (int step = 1; step <= 12; ++step) {
        // Multiplying before dividing makes the last step land exactly on the target. From 100 to
        // 200 the first step gives 100 + 100 * 1 / 12 = 108 and the twelfth gives 200; dividing
        // first would give 8 a step and stop at 196.
        m_player->MoveToWindow(fromX + (toX - fromX) * step / 12, fromY + (toY - fromY) * step / 12);
        // The pause lets the held object follow each move, instead of one jump at the end.
        ASSERT_TRUE(m_player->WaitTicks(2));
    }
    m_player->ClickAtWindow(toX, toY);
}

// The razor lies in the prison itself, so there is no close-up to open: one click takes it, and
// its patch in the scene must go with it.
void VascoPrisonSteps::PrisonRazor() {
    ASSERT_NE(Here<VascoPrison>(), nullptr) << "the prison's own class plays it";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(VascoPrison::kHintRazor, "inv_CE-SHARP-RAZOR_o"));
    ASSERT_TRUE(m_player->Click("inv_CE-SHARP-RAZOR_o")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(VascoPrison::kRazor));
    EXPECT_TRUE(Done(VascoPrison::kHintRazor));
    EXPECT_TRUE(PrisonFlag(VascoPrison::kRazorKey));
    EXPECT_EQ(Alpha("CE-VascoPrison_razor-patch_f"), 0);
}

// Opens one close-up from inside another. The note counts as read only when it is put back, so its
// flag is checked on both sides of that click, and the table must then be the current close-up
// again.
void VascoPrisonSteps::PrisonNoteAndShell() {
    ASSERT_NE(Here<VascoPrison>(), nullptr);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(VascoPrison::kHintNote, "CATCHER_TABLE_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_TABLE_CU", VascoPrison::kTableCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CE_VASCO_PRISON_TABLE_CU_OPEN");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(VascoPrison::kHintNote, "shelf:CATCHER_NOTE_CU"));
    // From here the note's close-up is the current one, so the "shelf:" name in the next click
    // belongs to the note and not to the table.
    ASSERT_NO_FATAL_FAILURE(Open("shelf:CATCHER_NOTE_CU", VascoPrison::kNoteCloseUp));
    EXPECT_FALSE(PrisonFlag(VascoPrison::kNoteKey)) << "read when it is put back";
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_NOTE_CLICK")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUpName() == VascoPrison::kTableCloseUp; },
                                    150, "the note is put back"))
        << m_player->LastError();
    // The table's name is back before everything has settled; these ticks come before the flag and
    // the pictures are read.
    ASSERT_TRUE(m_player->WaitTicks(30));
    EXPECT_TRUE(PrisonFlag(VascoPrison::kNoteKey));
    EXPECT_TRUE(Done(VascoPrison::kHintNote));
    EXPECT_FALSE(CloseUpAnswers("CATCHER_NOTE_CU"));
    EXPECT_EQ(Alpha("CE-VascoPrison_scene-hint-paper_f"), 0);

    const CollectibleCounts before = SharedCollectibleCounts();
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    // Measured against the count just before the take, so earlier finds do not matter.
    EXPECT_GT(SharedCollectibleCounts().money, before.money);
    EXPECT_TRUE(PrisonFlag(VascoPrison::kShellKey));
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), VascoPrison::kTableCloseUp) << "the rope is still to make";
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    // The table must stay open to PrisonRope, which comes in by the same catcher.
    EXPECT_TRUE(Answers("CATCHER_TABLE_CU"));
}

// Can be played in one visit or two. With only the hook in the panel it lays the hook down and
// returns; called again with the algae, it finds the hook's flag set, skips the first part and
// goes on to join the two. The objects are fetched afresh at each use, since a pointer kept from
// before could belong to a prison already left.
void VascoPrisonSteps::PrisonRope() {
    ASSERT_NE(Here<VascoPrison>(), nullptr);
    // The hint button may enter the prison again for its charge: the prison is looked up afresh.
    auto prison = [&] { return Here<VascoPrison>(); };
    // The hook may lie on the table already, brought on an earlier visit.
    const bool hookOn = PrisonFlag(VascoPrison::kHookKey);
    // With the hook already down the next open action is the algae, so the expected hint depends
    // on the flag.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(hookOn ? VascoPrison::kHintAlgae : VascoPrison::kHintHook, "CATCHER_TABLE_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_TABLE_CU", VascoPrison::kTableCloseUp));
    if (!hookOn) {
        ASSERT_TRUE(m_player->Click("shelf:CATHCER_ADD_ALGAE_HOOK")) << m_player->LastError();
        EXPECT_EQ(MessageKey(), L"BB_CE_VASCO_PRISON_TABLE_CU_ADD_HOOK_AND_ALGAE");

        // The hook first.
        ASSERT_NO_FATAL_FAILURE(ExpectHint(VascoPrison::kHintHook, "shelf:CATHCER_ADD_ALGAE_HOOK"));
        ASSERT_NO_FATAL_FAILURE(HoldInView(VascoPrison::kHook));
        ASSERT_TRUE(m_player->Click("shelf:CATHCER_ADD_ALGAE_HOOK")) << m_player->LastError();
        // One catcher takes both the hook and the algae, so the hand must be empty before anything
        // else is tried on it.
        ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
        ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(VascoPrison::kHook, "shelf:CATHCER_ADD_ALGAE_HOOK"));
        EXPECT_TRUE(PrisonFlag(VascoPrison::kHookKey));
        EXPECT_TRUE(Done(VascoPrison::kHintHook));
        EXPECT_EQ(Alpha("CE-VascoPrison_hook-patch_f"), 255);
        ASSERT_NE(prison()->GetHookObject(), nullptr);
        // Time for the hook to reach full opacity, which the next line asks for.
        ASSERT_TRUE(m_player->WaitTicks(20));
        EXPECT_EQ(prison()->GetHookObject()->GetColor().a, 255);

        // Carried before the algae lies there, the hook goes back to its place.
        const float homeX = prison()->GetHookObject()->GetX();
        // Tried too soon on purpose: with no algae on the table there is nothing to join, and the
        // hook must not stay where it is dropped.
        ASSERT_NO_FATAL_FAILURE(Carry(prison()->GetHookObject(), "shelf:CATHCER_USE_HOOK"));
        // Idle means that the way home is over; before that the position would be read in
        // mid-flight.
        ASSERT_TRUE(m_player->WaitUntil(
            [&] { return prison()->GetHookObject()->GetState() == Tide::DreamInteractiveObj::kIdle; }, 300,
            "the hook is back in its place"))
            << m_player->LastError();
        ASSERT_NO_FATAL_FAILURE(WaitInputBack(100));
        // Compared as floats with a small tolerance, against the place noted before the carry.
        EXPECT_FLOAT_EQ(prison()->GetHookObject()->GetX(), homeX);
        EXPECT_FALSE(PrisonFlag(VascoPrison::kJoinedKey));
    }
    if (!m_panel->HasItem(VascoPrison::kAlgae)) {
        // Without the algae the hook waits on the table; the close-up is left by its exit.
        ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
        // A good end of the step, not a failure. The hook's flag stays set for the next call.
        return;
    }

    // Then the algae.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(VascoPrison::kHintAlgae, "shelf:CATHCER_ADD_ALGAE_HOOK"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(VascoPrison::kAlgae));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_ADD_ALGAE_HOOK")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(VascoPrison::kAlgae, "shelf:CATHCER_ADD_ALGAE_HOOK"));
    EXPECT_TRUE(PrisonFlag(VascoPrison::kAlgaeKey));
    EXPECT_TRUE(Done(VascoPrison::kHintAlgae));
    // The catcher has had both its items, so it must stop answering and leave the table to the
    // dragging.
    EXPECT_FALSE(CloseUpAnswers("CATHCER_ADD_ALGAE_HOOK")) << "both lie on the table";
    ASSERT_TRUE(m_player->WaitTicks(20));

    // Carried onto the hook, the algae ties them together.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(VascoPrison::kHintJoin, "shelf:CATHCER_USE_ALGAE"));
    // This time the algae is the one carried, and its target is a different catcher from the one
    // used for the early try with the hook.
    ASSERT_NO_FATAL_FAILURE(Carry(prison()->GetAlgaeObject(), "shelf:CATHCER_USE_ALGAE"));
    // The join is known by its flag, as Carry itself does not wait for it.
    ASSERT_TRUE(m_player->WaitUntil([&] { return PrisonFlag(VascoPrison::kJoinedKey); }, 100, "they are joined"))
        << m_player->LastError();
    EXPECT_TRUE(Done(VascoPrison::kHintJoin));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(100));
    // The input returns before the fading is surely over, so some ticks pass before the algae is
    // expected at 0.
    ASSERT_TRUE(m_player->WaitTicks(30));
    EXPECT_EQ(prison()->GetAlgaeObject()->GetColor().a, 0) << "the algae is tied on";
    EXPECT_FALSE(prison()->GetHookObject()->IsMouseEnabled()) << "the hook stays, no longer carried";
    EXPECT_EQ(Alpha("CE-VascoPrison_scene-rope-patch_f"), 255);
    EXPECT_EQ(Alpha("CE-VascoPrison_algae-patch_f"), 0);

    ASSERT_NO_FATAL_FAILURE(ExpectHint(VascoPrison::kHintRope, "shelf:CATHCER_TAKE_ROPE_WITH_HOOK"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_TAKE_ROPE_WITH_HOOK")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(VascoPrison::kRopeWithHook));
    EXPECT_TRUE(Done(VascoPrison::kHintRope));
    EXPECT_TRUE(PrisonFlag(VascoPrison::kRopeKey));
    // The table closes by itself only when the note, the shell and the rope are all done. If one
    // is still missing the step leaves by the exit, and the table is there for later.
    if (PrisonFlag(VascoPrison::kNoteKey) && PrisonFlag(VascoPrison::kShellKey)) {
        ASSERT_NO_FATAL_FAILURE(WaitClosed());
        EXPECT_FALSE(Answers("CATCHER_TABLE_CU")) << "the table is done";
        // Both objects belonged to the table's close-up, so asking for them now must give null.
        EXPECT_EQ(prison()->GetAlgaeObject(), nullptr) << "the carried objects go with the close-up";
        EXPECT_EQ(prison()->GetHookObject(), nullptr);
    } else {
        ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    }
    // Holds on both branches: with the rope taken, neither picture may remain in the scene.
    EXPECT_EQ(Alpha("CE-VascoPrison_scene-rope-patch_f"), 0);
    EXPECT_EQ(Alpha("CE-VascoPrison_hook-patch_f"), 0);
}

// Uses the wrench and follows its animation to the end, where the close-up shuts without a click.
// The search's entry is checked as closed before and open after, so it is the cover that guards
// it.
void VascoPrisonSteps::PrisonMachinery() {
    ASSERT_NE(Here<VascoPrison>(), nullptr);
    EXPECT_FALSE(Answers("CATCHER_HO")) << "the cover is on";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(VascoPrison::kHintWrench, "CATCHER_MACHINERY_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_MACHINERY_CU", VascoPrison::kMachineryCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CE_VASCO_PRISON_MACHINERY_CU_OPEN");
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_ADD_WRENCH")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_VASCO_PRISON_MACHINERY_CU_ADD_WRENCH");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(VascoPrison::kHintWrench, "shelf:CATHCER_ADD_WRENCH"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(VascoPrison::kWrench));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_ADD_WRENCH")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the wrench holds the input";
    // Saved at the start of the work, while the bolts are still turning.
    EXPECT_TRUE(PrisonFlag(VascoPrison::kWrenchKey));
    EXPECT_TRUE(Done(VascoPrison::kHintWrench));
    // The wrench turns the bolts, the cover comes off and the close-up closes.
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUp() == nullptr; }, 600,
                                    "the cover comes off"))
        << m_player->LastError();
    // The current close-up is already null here, but the closing, the input and the hand each
    // finish in their own time and are waited for in turn.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(100));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(VascoPrison::kWrench, "shelf:CATHCER_ADD_WRENCH"));
    EXPECT_FALSE(m_panel->HasItem(VascoPrison::kWrench));
    EXPECT_FALSE(Answers("CATCHER_MACHINERY_CU"));
    EXPECT_TRUE(Answers("CATCHER_HO"));
    EXPECT_EQ(Alpha("CE-VascoPrison_close-machinery_f"), 0);
}

// Goes in through the entry that PrisonMachinery uncovered, plays the search and takes the prison
// over again. As in the other returns, Attach is given the scene being left.
void VascoPrisonSteps::PrisonMachinerySearch() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(VascoPrison::kHintSearch, "CATCHER_HO"));
    const Tide::QuenScene* search = LeaveThrough("CATCHER_HO", VascoPrison::kMachinerySearch);
    ASSERT_NE(search, nullptr);
    ASSERT_NO_FATAL_FAILURE(PlayMachineryHoToItsEnd(*m_game));
    ASSERT_NO_FATAL_FAILURE(Attach(search));
    // The rest speaks of the prison's objects, so the step stops if the game came back anywhere
    // else.
    ASSERT_EQ(m_sceneId, VascoPrison::kSceneId);
    ASSERT_NO_FATAL_FAILURE(Receive(L"CE-ACCUMULATOR"));
    EXPECT_TRUE(DoneSaved(VascoPrison::kHintSearch));
    EXPECT_FALSE(Answers("CATCHER_HO")) << "the way in stays shut once the search is done";
}

// Feeds one catcher two items in a fixed order, the sheet and then the tape, and leaves the
// close-up between them to see that the half-done state is kept. The printed code can be taken
// only after both, and taking it closes the typewriter for good.
void VascoPrisonSteps::PrisonTypewriter() {
    ASSERT_NE(Here<VascoPrison>(), nullptr);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(VascoPrison::kHintBlank, "CATCHER_TYPEWRITER_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_TYPEWRITER_CU", VascoPrison::kTypewriterCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CE_VASCO_PRISON_TYPEWRITER_CU_OPEN");
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_ADD_BLANK")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_VASCO_PRISON_TYPEWRITER_CU_ADD_PAPER_BLANK_AND_BLACK_PRINTING_TAPE");
    // Asked before the sheet, after the sheet and, through the hint, after the tape: only the last
    // time may the paper be there to take.
    EXPECT_FALSE(CloseUpAnswers("CATHCER_TAKE_PAPER_WITH_CODE"));

    // The sheet goes in and waits for the tape.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(VascoPrison::kHintBlank, "shelf:CATHCER_ADD_BLANK"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(VascoPrison::kPaperBlank));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_ADD_BLANK")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(PrisonFlag(VascoPrison::kBlankKey));
    EXPECT_TRUE(Done(VascoPrison::kHintBlank));
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(VascoPrison::kPaperBlank, "shelf:CATHCER_ADD_BLANK"));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(300));
    EXPECT_FALSE(CloseUpAnswers("CATHCER_TAKE_PAPER_WITH_CODE")) << "nothing printed without the tape";
    // The scene shows one of two papers: the clean one now, the one with the code after the tape.
    EXPECT_EQ(Alpha("CE-VascoPrison_clean-paper-patch_f"), 255);
    EXPECT_EQ(Alpha("CE-VascoPrison_paper-code-patch_f"), 0);

    // Left and opened again: the sheet still waits where the tape is needed.
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    ASSERT_NO_FATAL_FAILURE(ExpectHint(VascoPrison::kHintTape, "CATCHER_TYPEWRITER_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_TYPEWRITER_CU", VascoPrison::kTypewriterCloseUp));
    Tide::VertexAnimObj* sheet = m_scene->GetCurrentCloseUp()->FindVertexAnimObj("Paper_VAO");
    ASSERT_NE(sheet, nullptr);
    // The frame is cut to a whole number, so a fraction does not matter. It shows that the
    // reopened sheet stands at its waiting place and has not gone back to the start.
    EXPECT_EQ(int(sheet->GetFrame()), VascoPrison::kSheetWaitFrame);

    // The tape: the code is printed and the sheet comes out.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(VascoPrison::kHintTape, "shelf:CATHCER_ADD_BLANK"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(VascoPrison::kTape));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_ADD_BLANK")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the printing holds the input";
    // The tape's flag is set as the printing begins, so leaving in the middle would not lose it.
    EXPECT_TRUE(PrisonFlag(VascoPrison::kTapeKey));
    EXPECT_TRUE(Done(VascoPrison::kHintTape));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(600));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(VascoPrison::kTape, "shelf:CATHCER_ADD_BLANK"));
    EXPECT_FALSE(m_panel->HasItem(VascoPrison::kTape));
    EXPECT_EQ(Alpha("CE-VascoPrison_without-tape_f"), 0);
    EXPECT_EQ(Alpha("CE-VascoPrison_paper-code-patch_f"), 255);
    // Nothing more can be fed in, and the take below uses a catcher of its own.
    EXPECT_FALSE(CloseUpAnswers("CATHCER_ADD_BLANK"));

    ASSERT_NO_FATAL_FAILURE(ExpectHint(VascoPrison::kHintCode, "shelf:CATHCER_TAKE_PAPER_WITH_CODE"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_TAKE_PAPER_WITH_CODE")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(VascoPrison::kPaperWithCode));
    EXPECT_TRUE(Done(VascoPrison::kHintCode));
    // The pictures in the prison are checked after the close-up has gone; both papers must have
    // left the scene by then.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers("CATCHER_TYPEWRITER_CU"));
    EXPECT_EQ(Alpha("CE-VascoPrison_paper-code-patch_f"), 0);
    EXPECT_EQ(Alpha("CE-VascoPrison_clean-paper-patch_f"), 0);
}

// Goes straight back by the scene's "back" object, with no hint asked, so it can be called
// whatever is still left to do in the prison.
void VascoPrisonSteps::PrisonBackToTheFortress() {
    ASSERT_NO_FATAL_FAILURE(WalkThrough("back", VascoPrison::kBackSceneId));
}

} // namespace testsupport
