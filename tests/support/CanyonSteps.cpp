/*
 * Plays the canyon's puzzles with clicks, held items and drags, and compares the scene, the
 * inventory panel, the hint actions and the saved flags with what each action should leave. The
 * steps build on one another: the finished shovel needs the scoop part and the tape, the lift the
 * resistor, and the climbing boots both the sawn rake and the boot. Nested helpers are wrapped in
 * ASSERT_NO_FATAL_FAILURE because a fatal assertion returns only from the function it stands in,
 * and the caller would otherwise play on from a wrong state.
 */
#include "tests/support/CanyonSteps.h"

#include "tests/support/ElevatorPlay.h"
#include "tests/support/PanelStrip.h"

#include "core/NamedValueStore.h"
#include "content/chapter2/CH2_Canyon.h"
#include "hud/InventoryPanel.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "scenes/KeySceneBase.h"
#include "scenes/MotionCatcher.h"

namespace testsupport {

namespace {

using Canyon = Tide::CH2_Canyon;

// These are lookup names: with "shelf:" they address something in the open close-up, without it
// something in the canyon itself. The odd spellings belong to the names, so changing one here
// makes its click miss.
constexpr const char* kTableCatcher = "CATCHER_CU_TABLE";
constexpr const char* kShovelPlace = "shelf:CU3_CATCHER";
constexpr const char* kVice = "shelf:CU3_CATHER_TISKI";
constexpr const char* kBootPlace = "shelf:CU3_CATHER_BOOTS";
constexpr const wchar_t* kOtherItemLine = L"bb_you_must_try_something_else";

} // namespace

// ---- Helpers ----

bool CanyonSteps::CanyonFlag(const wchar_t* key) {
    // The class holds the bare key and the profile the prefixed one. A flag never written reads as
    // false, the same as one written as false.
    return Tide::GetProfileBool(std::wstring(L"CH2-Canyon_") + key, false);
}

void CanyonSteps::OpenTable() {
    ASSERT_NO_FATAL_FAILURE(Open(kTableCatcher, Canyon::kTableCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH2_CANYON_CU_TABLE");
}

void CanyonSteps::DragOnto(Tide::DreamInteractiveObjExt* piece, const std::string& target) {
    ASSERT_NE(piece, nullptr);
    Tide::BaseGameObj* to = Find(target);
    ASSERT_NE(to, nullptr) << target;
    int fromX = 0, fromY = 0, toX = 0, toY = 0;
    // Both window points are worked out before the first click, so the path stays fixed although
    // the piece moves with the pointer afterwards.
    ASSERT_TRUE(m_player->SceneToWindow(piece->GetX(), piece->GetY(), false, fromX, fromY));
    ASSERT_TRUE(m_player->SceneToWindow(to->GetX(), to->GetY(), false, toX, toY));
    // A click takes it up, it follows the pointer, and a click over its place puts it down.
    m_player->ClickAtWindow(fromX, fromY);
    ASSERT_TRUE(m_player->WaitTicks(10));
    for (int step = 1; step <= 12; ++step) {
        // Multiplying before dividing makes step 12 land exactly on the target. From 100 to 220
        // the points are 110, 120 and so on up to 220; dividing first would lose the remainder,
        // and a distance under 12 would give no movement.
        m_player->MoveToWindow(fromX + (toX - fromX) * step / 12, fromY + (toY - fromY) * step / 12);
        // The game runs between the moves, so the piece is carried along the path and does not see
        // one jump.
        ASSERT_TRUE(m_player->WaitTicks(2));
    }
    m_player->ClickAtWindow(toX, toY);
    ASSERT_TRUE(m_player->WaitTicks(10));
}

void CanyonSteps::TryOtherItem(const std::wstring& item, const std::string& catcher) {
    ASSERT_NO_FATAL_FAILURE(HoldInView(item));
    ASSERT_TRUE(m_player->Click(catcher)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), kOtherItemLine);
    // The hand has to be empty again before the caller's next click, which would otherwise be made
    // with the refused item.
    ASSERT_NO_FATAL_FAILURE(PutBack(catcher));
    EXPECT_TRUE(m_panel->HasItem(item)) << "the item goes back unused";
}

// ---- Up from the mountain path ----

void CanyonSteps::CanyonMachete() {
    ASSERT_NE(Here<Canyon>(), nullptr) << "the canyon's own class plays it";
    // The hint is asked twice for one action: with the close-up shut it has to point at the way
    // in, with it open at the thing inside. The other steps follow the same pattern.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Canyon::kHintMachete, kTableCatcher));
    ASSERT_NO_FATAL_FAILURE(OpenTable());
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Canyon::kHintMachete, "shelf:CU3_TAKE_MACHETE"));
    ASSERT_NO_FATAL_FAILURE(TryOtherItem(Canyon::kTape, "shelf:CU3_TAKE_MACHETE"));
    // Still false after the tape's click, so the refusal did not count as taking the machete.
    EXPECT_FALSE(CanyonFlag(Canyon::kMacheteTakenKey));
    ASSERT_TRUE(m_player->Click("shelf:CU3_TAKE_MACHETE")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Canyon::kMachete));
    EXPECT_TRUE(Done(Canyon::kHintMachete));
    EXPECT_TRUE(CanyonFlag(Canyon::kMacheteTakenKey));
    EXPECT_FALSE(CloseUpAnswers("CU3_TAKE_MACHETE"));
    EXPECT_EQ(Alpha("shelf:inv_CH2-MACHETE_o"), 0);
    // The shovel and the boots still wait on the table.
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Canyon::kTableCloseUp);
    // Taking the machete does not shut this close-up, so the step does it itself.
    // CanyonTeethOnTheBoot, which takes the last item, waits for it to close instead.
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    EXPECT_TRUE(Answers(kTableCatcher));
}

void CanyonSteps::CanyonShovel() {
    // One place serves every stage of the mending. An empty hand there first asks for the scoop
    // part, then fits the handle, then asks for the tape, and last says to use the tape on the
    // shovel, so the order of the clicks below cannot be changed.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Canyon::kHintScoopPart, kTableCatcher));
    ASSERT_NO_FATAL_FAILURE(OpenTable());
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Canyon::kHintScoopPart, kShovelPlace));
    // The empty hand names what is missing first.
    ASSERT_TRUE(m_player->Click(kShovelPlace)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH2_CANYON_USE_CSOOP_PART");
    // The wrong item is the machete, so CanyonMachete has to be played before this step.
    ASSERT_NO_FATAL_FAILURE(TryOtherItem(Canyon::kMachete, kShovelPlace));

    ASSERT_NO_FATAL_FAILURE(HoldInView(Canyon::kScoopPart));
    ASSERT_TRUE(m_player->Click(kShovelPlace)) << m_player->LastError();
    // Placed between the click that uses the item and the wait for the empty hand. The checks
    // after it have to hold whether the run was interrupted or not.
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Canyon::kScoopPart, kShovelPlace));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(Canyon::kScoopPart)) << "the scoop part stays on the table";
    EXPECT_TRUE(Done(Canyon::kHintScoopPart));
    EXPECT_EQ(Alpha("shelf:CH2-Canyon-MinersTableCU_sovok_f"), 255);
    // Without the prefix this is the picture in the canyon itself, which has to show the same
    // progress as the table in the close-up.
    EXPECT_EQ(Alpha("CH2-Canyon_piece-of-shovel_f"), 255);

    // The handle goes in with an empty hand.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Canyon::kHintHandle, kShovelPlace));
    ASSERT_TRUE(m_player->Click(kShovelPlace)) << m_player->LastError();
    // This click uses no item, so the flag and the hint action are expected at once, with no hand
    // to wait for.
    EXPECT_TRUE(CanyonFlag(Canyon::kHandleFittedKey));
    EXPECT_TRUE(Done(Canyon::kHintHandle));
    EXPECT_EQ(Alpha("shelf:CH2-Canyon-MinersTableCU_lopata-polnaya_f"), 255);
    // The finished picture replaces the two parts: it goes to 255 while both of them drop to 0, so
    // neither shows beside it.
    EXPECT_EQ(Alpha("shelf:CH2-Canyon-MinersTableCU_sovok_f"), 0);
    EXPECT_EQ(Alpha("shelf:CH2-Canyon-MinersTableCU_palka_f"), 0);
    ASSERT_TRUE(m_player->Click(kShovelPlace)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH2_CANYON_USE_TAPE");

    // The tape is put down, then dragged onto the shovel.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Canyon::kHintTape, kShovelPlace));
    // No draggable tape exists before the item is put down. The null here and the pointer found
    // below show together that the use created it.
    EXPECT_EQ(Here<Canyon>()->GetTape(), nullptr);
    ASSERT_NO_FATAL_FAILURE(HoldInView(Canyon::kTape));
    ASSERT_TRUE(m_player->Click(kShovelPlace)) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Canyon::kTape, kShovelPlace));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(Canyon::kTape));
    EXPECT_TRUE(Done(Canyon::kHintTape));
    // Fetched only after the possible interruption, since a piece found earlier could belong to a
    // scene that is gone.
    Tide::DreamInteractiveObjExt* tape = Here<Canyon>()->GetTape();
    ASSERT_NE(tape, nullptr) << "the tape can be taken up";
    EXPECT_TRUE(tape->IsMouseEnabled());
    EXPECT_EQ(Alpha("CH2-Canyon_izolenta_f"), 255);
    // A click on the place with the tape lying there does not fit it; that takes the drag below.
    ASSERT_TRUE(m_player->Click(kShovelPlace)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH2_CANYON_USE_TAPE_ON_SHOVEL");

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Canyon::kHintTapeFitted, "shelf:CH2-Canyon-MinersTableCU_izolenta_a"));
    ASSERT_NO_FATAL_FAILURE(DragOnto(tape, kShovelPlace));
    EXPECT_TRUE(CanyonFlag(Canyon::kTapeFittedKey));
    EXPECT_TRUE(Done(Canyon::kHintTapeFitted));
    // The place has nothing left to accept, and from here the finished shovel is taken through its
    // own object.
    EXPECT_FALSE(CloseUpAnswers("CU3_CATCHER"));
    EXPECT_EQ(Alpha("CH2-Canyon_stic-piece_f"), 255);
    EXPECT_EQ(Alpha("CH2-Canyon_izolenta_f"), 0);

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Canyon::kHintShovel, "shelf:inv_CH2-CSOOP_o"));
    EXPECT_EQ(Alpha("shelf:inv_CH2-CSOOP_o"), 255);
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH2-CSOOP_o", Canyon::kShovel));
    EXPECT_TRUE(Done(Canyon::kHintShovel));
    EXPECT_TRUE(CanyonFlag(Canyon::kShovelTakenKey));
    // The canyon's picture of the mended shovel, at 255 since the tape was fitted, has to vanish
    // with the item.
    EXPECT_EQ(Alpha("CH2-Canyon_stic-piece_f"), 0);
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    EXPECT_EQ(Here<Canyon>()->GetTape(), nullptr) << "the tape goes with its close-up";
    EXPECT_TRUE(Answers(kTableCatcher)) << "the boots are still to be made";
}

// ---- With the resistor ----

void CanyonSteps::CanyonLift() {
    EXPECT_FALSE(Answers("CATCHER_TP_FORWARD")) << "the lift does not go up yet";
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward(Canyon::kMiniGameId, "CATHCER_TELEPORT_MG"));
    // The returned scene is kept for Attach, which is given the scene being left so that the one
    // after it is taken up. The check of m_sceneId below proves that this is the canyon.
    const Tide::QuenScene* lift = LeaveThrough("CATHCER_TELEPORT_MG", Canyon::kMiniGameId);
    ASSERT_NE(lift, nullptr);
    // Both branches have to end attached to the canyon: the helper attaches by itself, the plain
    // run does it here after the win.
    if (m_interrupted) {
        ASSERT_NO_FATAL_FAILURE(CanyonLiftInterrupted());
    } else {
        ASSERT_NO_FATAL_FAILURE(PlayElevatorToItsWin(*m_game));
        ASSERT_NO_FATAL_FAILURE(Attach(lift));
    }
    ASSERT_EQ(m_sceneId, Canyon::kSceneId);
    // Asked of the saved progress, as the panel in which the lift was played has been left by now.
    for (int id : {142, 143})
        EXPECT_TRUE(DoneSaved(id)) << id;
    EXPECT_FALSE(SavedHolds(L"CH2-RESISTOR")) << "the panel keeps the resistor";
    EXPECT_TRUE(Answers("CATCHER_TP_FORWARD"));
    EXPECT_FALSE(Answers("CATHCER_TELEPORT_MG"));
    EXPECT_EQ(Alpha("CH2-Canyon_mg-start_f"), 0);
    EXPECT_EQ(Alpha("CH2-Canyon_mg-win_f"), 0);
}

void CanyonSteps::CanyonLiftInterrupted() {
    // The resistor goes into its socket, and the game is ended there.
    ASSERT_NO_FATAL_FAILURE(PutTheResistorIntoTheLift(*m_game));
    // The resistor has to be out of the saved inventory before the game ends, or the continued
    // game would hold it both in the panel and in the hand's reach.
    ASSERT_FALSE(SavedHolds(L"CH2-RESISTOR"));
    ASSERT_NO_FATAL_FAILURE(Interrupt("the resistor in the lift's panel", Canyon::kMiniGameId));
    // Continued in the panel: the kept moves played to the win.
    const Tide::QuenScene* game = m_game->CurrentScene();
    // The step's own player is let go before the helper plays the same game. Attach below makes a
    // new one for the click on the back catcher.
    m_player.reset();
    ASSERT_NO_FATAL_FAILURE(PlayTheLiftToItsWinPause(*m_game));
    // The win's pause: the panel is still on screen, won; it is left by its back catcher.
    ASSERT_EQ(m_game->CurrentScene(), game) << "the win pauses in the panel";
    // Nothing has to be left first, as the won panel is still the current scene; hence nullptr and
    // not the scene.
    ASSERT_NO_FATAL_FAILURE(Attach(nullptr));
    ASSERT_TRUE(m_player->Click("back")) << m_player->LastError();
    m_player.reset();
    ASSERT_NO_FATAL_FAILURE(Attach(game));
    ASSERT_EQ(m_sceneId, Canyon::kSceneId);
    // Entered again (while it answers), and the game ended in it.
    if (Answers("CATHCER_TELEPORT_MG")) {
        // Whether a won lift can be entered again is left open. Either branch ends the game once
        // more and finishes in the canyon, where CanyonLift goes on checking.
        const Tide::QuenScene* again = LeaveThrough("CATHCER_TELEPORT_MG", Canyon::kMiniGameId);
        ASSERT_NE(again, nullptr);
        ASSERT_NO_FATAL_FAILURE(Interrupt("the won lift entered again", Canyon::kMiniGameId));
        ASSERT_NO_FATAL_FAILURE(WalkThrough("back", Canyon::kSceneId));
    } else {
        ASSERT_NO_FATAL_FAILURE(Interrupt("the canyon after the lift's win"));
    }
}

void CanyonSteps::CanyonToThePeak() {
    ASSERT_NO_FATAL_FAILURE(WalkThrough("CATCHER_TP_FORWARD", "CH2-Peak"));
}

// ---- Down from the peak ----

void CanyonSteps::CanyonMirror() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Canyon::kHintFlag, "CATCHER_CU_MIRROR"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CU_MIRROR", Canyon::kMirrorCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH2_CANYON_CU_MIRROR");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Canyon::kHintFlag, "shelf:CU1_CATCHER_MIRROR"));
    ASSERT_TRUE(m_player->Click("shelf:CU1_CATCHER_MIRROR")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH2_CANYON_USE_FLAG");
    // Told what is missing, the player gets nothing yet: the dirty mirror cannot be taken with an
    // empty hand.
    EXPECT_FALSE(m_panel->HasItem(Canyon::kMirror));

    // The flag wipes the dirt off layer by layer and is used up only at the end.
    ASSERT_NO_FATAL_FAILURE(HoldInView(Canyon::kFlag));
    ASSERT_TRUE(m_player->Click("shelf:CU1_CATCHER_MIRROR")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the wiping holds the input";
    EXPECT_EQ(m_panel->GetHandItem(), Canyon::kFlag) << "held until the wiping ends";
    // The use is recorded when the wiping ends and not at the click, so at this moment nothing
    // marks the flag as spent.
    EXPECT_FALSE(CanyonFlag(Canyon::kFlagUsedKey));
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return CanyonFlag(Canyon::kFlagUsedKey); }, 1000, "the mirror is clean"))
        << m_player->LastError();
    // Interrupted only once the flag is saved. The scoop part and the tape need no such wait,
    // since no animation is waited for after their clicks.
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Canyon::kFlag, "shelf:CU1_CATCHER_MIRROR"));
    // The saved flag can come before the end of the input hold, so the level is waited for on its
    // own, and the hand after it.
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(200));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(Canyon::kFlag)) << "the flag is used up";
    EXPECT_TRUE(Done(Canyon::kHintFlag));
    for (const char* dirt : {"shelf:CH2-Canyon-MirrorCU_dirt-01_f", "shelf:CH2-Canyon-MirrorCU_dirt-02_f",
                             "shelf:CH2-Canyon-MirrorCU_dirt-03_f"})
        EXPECT_EQ(Alpha(dirt), 0) << dirt;
    EXPECT_EQ(Alpha("CH2-Canyon_clear-mirror_f"), 255);
    // The catcher that took the flag now gives the mirror, so its cursor has to have changed to
    // the taking kind.
    Tide::MotionCatcher* mirror = m_scene->GetCurrentCloseUp()->FindCatcher("CU1_CATCHER_MIRROR");
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->GetCursorKind(), Tide::MotionCatcher::kCursorTake);

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Canyon::kHintMirror, "shelf:CU1_CATCHER_MIRROR"));
    ASSERT_TRUE(m_player->Click("shelf:CU1_CATCHER_MIRROR")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Canyon::kMirror));
    EXPECT_TRUE(Done(Canyon::kHintMirror));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers("CATCHER_CU_MIRROR"));
    // The clean picture, at 255 since the wiping, has to go as well as the mirror's other one, or
    // the canyon would still show what was taken.
    EXPECT_EQ(Alpha("CH2-Canyon_clear-mirror_f"), 0);
    EXPECT_EQ(Alpha("CH2-Canyon_mirror_f"), 0);
}

void CanyonSteps::OpenTableFor(int hint) {
    // CanyonRake, CanyonBoot and CanyonSaw do not close the table, so a step that follows one of
    // them finds it open. The hint at the table's catcher is then skipped, because it would point
    // inside the close-up.
    if (m_scene->GetCurrentCloseUpName() == Canyon::kTableCloseUp) return;
    ASSERT_NO_FATAL_FAILURE(ExpectHint(hint, kTableCatcher));
    ASSERT_NO_FATAL_FAILURE(OpenTable());
}

void CanyonSteps::CanyonRake() {
    ASSERT_NO_FATAL_FAILURE(OpenTableFor(Canyon::kHintRake));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Canyon::kHintRake, kVice));
    ASSERT_TRUE(m_player->Click(kVice)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH2_CANYON_USE_BROKE_RAKE");
    // The saw before the rake changes nothing.
    ASSERT_NO_FATAL_FAILURE(HoldInView(Canyon::kSaw));
    ASSERT_TRUE(m_player->Click(kVice)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH2_CANYON_USE_BROKE_RAKE");
    // No sawing has begun. In CanyonSaw the same click raises the level to 1, because the rake is
    // in the vice by then.
    EXPECT_EQ(m_scene->GetGuiLevel(), 0);
    ASSERT_NO_FATAL_FAILURE(PutBack(kVice));
    EXPECT_FALSE(CanyonFlag(Canyon::kSawUsedKey));

    ASSERT_NO_FATAL_FAILURE(HoldInView(Canyon::kRake));
    ASSERT_TRUE(m_player->Click(kVice)) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Canyon::kRake, kVice));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(Canyon::kRake));
    EXPECT_TRUE(Done(Canyon::kHintRake));
    EXPECT_EQ(Alpha("shelf:CH2-Canyon-MinersTableCU_grabli_f"), 255);
    // The open vice gives way to the one holding the rake; both pictures at once would overlap.
    EXPECT_EQ(Alpha("shelf:CH2-Canyon-MinersTableCU_tiski-open_f"), 0);
    EXPECT_EQ(Alpha("CH2-Canyon_grabli_f"), 255);
}

void CanyonSteps::CanyonBoot() {
    // The boot has a place of its own, apart from the vice, so this step may come before or after
    // the sawing. CanyonTeethOnTheBoot needs both done.
    ASSERT_NO_FATAL_FAILURE(OpenTableFor(Canyon::kHintBoot));
    // An empty hand asks for the boot first.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Canyon::kHintBoot, kBootPlace));
    ASSERT_TRUE(m_player->Click(kBootPlace)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH2_CANYON_USE_ONE_BOOT");
    ASSERT_NO_FATAL_FAILURE(HoldInView(Canyon::kBoot));
    ASSERT_TRUE(m_player->Click(kBootPlace)) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Canyon::kBoot, kBootPlace));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(Canyon::kBoot));
    EXPECT_TRUE(Done(Canyon::kHintBoot));
    EXPECT_EQ(Alpha("shelf:CH2-Canyon-MinersTableCU_botinok-na-stole_f"), 255);
    EXPECT_EQ(Alpha("CH2-Canyon_botinok-na-stole_f"), 255);
}

void CanyonSteps::CanyonSaw() {
    ASSERT_NO_FATAL_FAILURE(OpenTableFor(Canyon::kHintSaw));
    // The vice has to hold the rake from CanyonRake. Without it the empty hand would hear the
    // rake's line here and not the saw's.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Canyon::kHintSaw, kVice));
    ASSERT_TRUE(m_player->Click(kVice)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH2_CANYON_USE_SAW");
    ASSERT_NO_FATAL_FAILURE(HoldInView(Canyon::kSaw));
    ASSERT_TRUE(m_player->Click(kVice)) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the sawing holds the input";
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return CanyonFlag(Canyon::kSawUsedKey); }, 1000, "the teeth are off"))
        << m_player->LastError();
    // Comes after the wait for the flag; any earlier and the game would be ended in the middle of
    // the sawing.
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Canyon::kSaw, kVice));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(200));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    // The saw is used up at the end.
    EXPECT_FALSE(m_panel->HasItem(Canyon::kSaw));
    EXPECT_TRUE(Done(Canyon::kHintSaw));
    // The vice has done its work and stops answering. The cut teeth are now a loose piece, which
    // CanyonTeethOnTheBoot drags.
    EXPECT_FALSE(CloseUpAnswers("CU3_CATHER_TISKI"));
    EXPECT_EQ(Alpha("shelf:CH2-Canyon-MinersTableCU_gabli-bez-zubov_f"), 255);
    EXPECT_EQ(Alpha("CH2-Canyon_grabli-zaplatka_f"), 255);
    EXPECT_EQ(Alpha("CH2-Canyon_zybi-botinki_f"), 255);
}

void CanyonSteps::CanyonTeethOnTheBoot() {
    ASSERT_NO_FATAL_FAILURE(OpenTableFor(Canyon::kHintTeeth));
    // The piece comes from the sawing, so this step rests on CanyonSaw. A null ends it here,
    // before the pointer is used.
    Tide::DreamInteractiveObjExt* teeth = Here<Canyon>()->GetTeeth();
    ASSERT_NE(teeth, nullptr) << "the teeth can be taken up";
    EXPECT_TRUE(teeth->IsMouseEnabled());
    ASSERT_TRUE(m_player->Click(kBootPlace)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH2_CANYON_USE_TOOTH_ON_BOOT");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Canyon::kHintTeeth, "shelf:CH2-Canyon-MinersTableCU_zybi-botinki_a"));
    ASSERT_NO_FATAL_FAILURE(DragOnto(teeth, kBootPlace));
    EXPECT_TRUE(CanyonFlag(Canyon::kTeethFittedKey));
    EXPECT_TRUE(Done(Canyon::kHintTeeth));
    EXPECT_FALSE(CloseUpAnswers("CU3_CATHER_BOOTS"));
    EXPECT_EQ(Alpha("CH2-Canyon_CLIMBING-BOOTS_f"), 255);
    // The loose teeth are now part of the boots' picture and may not lie beside it as well.
    EXPECT_EQ(Alpha("CH2-Canyon_zybi-botinki_f"), 0);

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Canyon::kHintBoots, "shelf:inv_CH2-CLIMBING-BOOTS_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH2-CLIMBING-BOOTS_o", Canyon::kBoots));
    EXPECT_TRUE(Done(Canyon::kHintBoots));
    // Closes by itself only when the table is empty, so this wait cannot succeed unless the
    // machete and the shovel were taken before.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers(kTableCatcher)) << "nothing is left on the table";
    EXPECT_EQ(Alpha("CH2-Canyon_CLIMBING-BOOTS_f"), 0);
}

// ---- With the bowler of water ----

void CanyonSteps::CanyonRune() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Canyon::kHintWater, "CATCHER_CU_FLINT"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CU_FLINT", Canyon::kFlintVeinCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH2_CANYON_CU_FLINT_VEIN");
    EXPECT_EQ(Alpha("shelf:PTC_LAVA"), 255) << "the lava runs";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Canyon::kHintWater, "shelf:CU2_CATCHER"));
    // The lava lies over the rune: a click there reaches the lava, not the rune.
    ASSERT_TRUE(m_player->Click("shelf:inv_CH2-BOREAN-RUNE-2_o")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH2_CANYON_USE_KNIFE_ICE");
    EXPECT_FALSE(m_panel->HasItem(Canyon::kRune));

    ASSERT_NO_FATAL_FAILURE(HoldInView(Canyon::kWater));
    ASSERT_TRUE(m_player->Click("shelf:CU2_CATCHER")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the pouring holds the input";
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return CanyonFlag(Canyon::kWaterUsedKey); }, 1000, "the lava cools"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Canyon::kWater, "shelf:CU2_CATCHER"));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(200));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(Canyon::kWater));
    EXPECT_TRUE(Done(Canyon::kHintWater));
    EXPECT_EQ(Alpha("shelf:PTC_LAVA"), 0);
    // The lava's catcher covered the rune, so it has to stop answering before a click on the rune
    // can reach it.
    EXPECT_FALSE(CloseUpAnswers("CU2_CATCHER"));
    EXPECT_EQ(Alpha("CH2-Canyon_stones_f"), 0);

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Canyon::kHintRune, "shelf:inv_CH2-BOREAN-RUNE-2_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH2-BOREAN-RUNE-2_o", Canyon::kRune));
    EXPECT_TRUE(Done(Canyon::kHintRune));
    // The rune was the last thing in the vein, so the close-up is only waited for and not closed
    // by a click.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers("CATCHER_CU_FLINT"));
    EXPECT_EQ(Alpha("CH2-Canyon_CH2-BOREAN-RUNE-2_f"), 0);
}

} // namespace testsupport
