/*
 * Plays through the submarine scene with scripted clicks, checking hint steps, saved flags,
 * messages, inventory and picture alphas on the way. Scene, player and panel are shared members,
 * so a step carries on from the state the one before it left. SubmarinePapers has to come before
 * SubmarineRadio, because the battery place answers only once the list is read, and SubmarinePhoto
 * before SubmarineEngine, whose last check needs the photo gone. In clicks and alpha checks a
 * shelf: prefix names an object of the open close-up, a bare name one of the scene.
 * ASSERT_NO_FATAL_FAILURE wraps the helpers because a fatal failure inside one returns only from
 * that helper.
 */
#include "tests/support/SubmarineSteps.h"

#include "core/NamedValueStore.h"
#include "content/bonus/CE_Submarine.h"
#include "hud/InventoryPanel.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"

namespace testsupport {

namespace {

using Submarine = Tide::CE_Submarine;

} // namespace

// Nothing here waits for the close-up or the talk, so both must already be up when this step
// begins.
void SubmarineSteps::SubmarineArrival() {
    ASSERT_NE(Here<Submarine>(), nullptr) << "the submarine's own class plays it";
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Submarine::kVascoCloseUp) << "Vasco's close-up opens by itself";
    EXPECT_TRUE(Done(Submarine::kHintFirstTalk));
    Tide::CutSceneMonolog* talk = OpenMonolog();
    ASSERT_NE(talk, nullptr) << "his first talk";
    EXPECT_EQ(talk->GetId(), Submarine::kFirstTalkMonolog);
    EXPECT_FALSE(Saved(Submarine::kVascoSpokeKey)) << "counted once the talk has closed";
    // The interruption comes while the spoken flag is still unset, so the talk has to be on screen
    // again afterwards for the next line to click it away.
    ASSERT_NO_FATAL_FAILURE(InterruptInMonolog("Vasco's first talk", Submarine::kVascoCatcher));
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    ASSERT_NO_FATAL_FAILURE(Receive(Submarine::kBlueprint));
    EXPECT_TRUE(Saved(Submarine::kVascoSpokeKey));
    EXPECT_TRUE(Done(Submarine::kHintBlueprint));
    EXPECT_TRUE(NoteAdded(Submarine::kNoteFirstTalk));
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Submarine::kVascoCloseUp) << "he stays to be talked to";

    // His remark, as often as he is clicked with an empty hand.
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_VASCO_SPEAK")) << m_player->LastError();
    // Read straight after the click, so the remark has to be open by the time Click returns.
    Tide::CutSceneMonolog* remark = OpenMonolog();
    ASSERT_NE(remark, nullptr) << "his remark";
    EXPECT_EQ(remark->GetId(), Submarine::kRemarkMonolog);
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    EXPECT_TRUE(Answers(Submarine::kVascoCatcher));
}

// The front seat opens up in a fixed order: the photo, then the list, then the battery place. Each
// catcher is checked to be dead before its turn and alive after it, and the photo's and the list's
// catchers to be dead again once used.
void SubmarineSteps::SubmarinePapers() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Submarine::kHintWatchPhoto, "CATCHER_FrontSeatCU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_FrontSeatCU", Submarine::kFrontSeatCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CE_Submarine_FrontSeatCU_OPENED");
    EXPECT_FALSE(CloseUpAnswers("CATCHER_FrontSeatCUList")) << "the photo comes first";
    EXPECT_FALSE(CloseUpAnswers("CATHCER_PUT_BATTERIES"));
    // The same hint step moves its target as the player goes deeper: first the seat in the scene,
    // then the photo in the close-up, then the catcher in the photo's own view.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Submarine::kHintWatchPhoto, "shelf:CATCHER_FrontSeatCUPhoto"));
    ASSERT_NO_FATAL_FAILURE(Open("shelf:CATCHER_FrontSeatCUPhoto", "CE-Submarine-FrontSeatCUphoto"));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Submarine::kHintWatchPhoto, "shelf:CATHCER_PHOTO_WATCH"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_PHOTO_WATCH")) << m_player->LastError();
    // No exit is clicked: the click on the photo must by itself bring the front seat back as the
    // current close-up.
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return m_scene->GetCurrentCloseUpName() == Submarine::kFrontSeatCloseUp; }, 100,
        "the photo's view closes"))
        << m_player->LastError();
    // The alphas below are compared with exactly 0, so a picture still partly visible would fail;
    // these ticks let the view settle first.
    ASSERT_TRUE(m_player->WaitTicks(30));
    EXPECT_TRUE(Done(Submarine::kHintWatchPhoto));
    EXPECT_TRUE(Saved(Submarine::kPhotoWatchedKey));
    EXPECT_FALSE(CloseUpAnswers("CATCHER_FrontSeatCUPhoto"));
    EXPECT_TRUE(CloseUpAnswers("CATCHER_FrontSeatCUList"));
    // The paper has to vanish twice, from the close-up and from the scene's own picture of the
    // seat.
    EXPECT_EQ(Alpha("shelf:CE-Submarine-FrontSeatCU_paper2_f"), 0);
    EXPECT_EQ(Alpha("CE-Submarine_list1_f"), 0);

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Submarine::kHintReadList, "shelf:CATCHER_FrontSeatCUList"));
    ASSERT_NO_FATAL_FAILURE(Open("shelf:CATCHER_FrontSeatCUList", "CE-Submarine-FrontSeatCUlist"));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Submarine::kHintReadList, "shelf:CATHCER_LIST_READ"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_LIST_READ")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return m_scene->GetCurrentCloseUpName() == Submarine::kFrontSeatCloseUp; }, 100,
        "the list's view closes"))
        << m_player->LastError();
    // As with the photo, the wait comes before the exact alpha check on the list's picture.
    ASSERT_TRUE(m_player->WaitTicks(30));
    EXPECT_TRUE(Done(Submarine::kHintReadList));
    EXPECT_TRUE(NoteAdded(Submarine::kNoteList));
    EXPECT_FALSE(CloseUpAnswers("CATCHER_FrontSeatCUList"));
    EXPECT_TRUE(CloseUpAnswers("CATHCER_PUT_BATTERIES"));
    EXPECT_EQ(Alpha("CE-Submarine_list2_f"), 0);
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
}

// Batteries, cover and radio go strictly in that order. The first two clicks are made too early on
// purpose: the battery place with an empty hand may only give a message, and the radio may not
// come away.
void SubmarineSteps::SubmarineRadio() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Submarine::kHintBatteries, "CATCHER_FrontSeatCU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_FrontSeatCU", Submarine::kFrontSeatCloseUp));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_PUT_BATTERIES")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_Submarine_NEED_PUT_BUTTERIES");
    // The radio lies under its open cover until the batteries are in and the cover is shut.
    ASSERT_TRUE(m_player->Click("shelf:inv_CE-PORTABLE-RADIO_o")) << m_player->LastError();
    // Gives a wrongly accepted take time to show; checked at once, the flag could still be false
    // although the radio was on its way.
    ASSERT_TRUE(m_player->WaitTicks(20));
    EXPECT_FALSE(Saved(Submarine::kRadioTakenKey));

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Submarine::kHintBatteries, "shelf:CATHCER_PUT_BATTERIES"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Submarine::kBatteries));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_PUT_BATTERIES")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    // The checks that follow run after this interruption, so they judge the state that is left
    // once it is over, not just the moment of use.
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Submarine::kBatteries, "shelf:CATHCER_PUT_BATTERIES"));
    EXPECT_TRUE(Done(Submarine::kHintBatteries));
    EXPECT_FALSE(m_panel->HasItem(Submarine::kBatteries)) << "the batteries are used up";
    EXPECT_GT(Alpha("shelf:CE-Submarine-FrontSeatCU_battery_f"), 0);
    // The scene's picture of the seat swaps along with the close-up: the one with batteries shows
    // and the one without is gone.
    EXPECT_GT(Alpha("CE-Submarine_with-batteries_f"), 0);
    EXPECT_EQ(Alpha("CE-Submarine_no-batteries_f"), 0);

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Submarine::kHintRadioCover, "shelf:CATHCER_CLICK_ON_RADIO"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_CLICK_ON_RADIO")) << m_player->LastError();
    EXPECT_TRUE(Done(Submarine::kHintRadioCover));
    // The cover's catcher must go dead with the click itself, while the pictures get forty ticks
    // to change.
    EXPECT_FALSE(CloseUpAnswers("CATHCER_CLICK_ON_RADIO"));
    ASSERT_TRUE(m_player->WaitTicks(40));
    EXPECT_EQ(Alpha("shelf:CE-Submarine-FrontSeatCU_ratioopen_f"), 0);
    // This picture was required to be visible a few checks earlier; shutting the cover hides it in
    // the scene too.
    EXPECT_EQ(Alpha("CE-Submarine_with-batteries_f"), 0);

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Submarine::kHintRadio, "shelf:inv_CE-PORTABLE-RADIO_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CE-PORTABLE-RADIO_o", Submarine::kRadio));
    EXPECT_TRUE(Done(Submarine::kHintRadio));
    EXPECT_TRUE(NoteAdded(Submarine::kNoteRadio));
    // Only waits, without clicking an exit: taking the radio has to close the close-up by itself.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers("CATCHER_FrontSeatCU"));
    EXPECT_EQ(Alpha("CE-Submarine_radio_f"), 0);
}

// The close-up holds two things to take, the agent and the shell, and stays until both are gone.
// The agent is taken first, so the checks between the two see the close-up still open and its
// catcher alive.
void SubmarineSteps::SubmarineLuggage() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Submarine::kHintOpener, "CATCHER_LuggageCU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_LuggageCU", Submarine::kLuggageCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CE_Submarine_LuggageCU_OPENED");
    // Turned into a std::string so that + joins the two texts. The shell's alpha is 0 here and
    // must be above 0 once the luggage is open.
    EXPECT_EQ(Alpha("shelf:" + std::string(Submarine::kLuggageShell)), 0) << "the shell lies inside";
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_PUT_OPENER")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_Submarine_NEED_USE_OPENER");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Submarine::kHintOpener, "shelf:CATHCER_PUT_OPENER"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Submarine::kOpener));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_PUT_OPENER")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    // After this interruption the luggage is still shut: the opener is spent, and opening is a
    // click and a hint step of its own.
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Submarine::kOpener, "shelf:CATHCER_PUT_OPENER"));
    EXPECT_TRUE(Done(Submarine::kHintOpener));
    EXPECT_FALSE(m_panel->HasItem(Submarine::kOpener)) << "the opener is used up";
    EXPECT_GT(Alpha("CE-Submarine_star_f"), 0);

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Submarine::kHintOpenLuggage, "shelf:CATHCER_OPEN"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_OPEN")) << m_player->LastError();
    EXPECT_TRUE(Done(Submarine::kHintOpenLuggage));
    ASSERT_TRUE(m_player->WaitTicks(40));
    EXPECT_GT(Alpha("shelf:CE-Submarine-LuggageCU_open-luggage_f"), 0);
    EXPECT_GT(Alpha("shelf:" + std::string(Submarine::kLuggageShell)), 0);
    EXPECT_EQ(Alpha("CE-Submarine_closed-patch_f"), 0);

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Submarine::kHintAgent, "shelf:CATHCER_TAKE_ANTICORROSIAN"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_TAKE_ANTICORROSIAN")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Submarine::kAgent));
    EXPECT_TRUE(Done(Submarine::kHintAgent));
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Submarine::kLuggageCloseUp) << "the shell is still there";
    EXPECT_TRUE(Answers("CATCHER_LuggageCU"));
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    EXPECT_TRUE(Saved(Submarine::kShellTakenKey));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers("CATCHER_LuggageCU"));
}

// Visits the panel for the photo alone. Since the lever's part is still to come, the close-up must
// stay open after the take, and its catcher must still answer once it has been left.
void SubmarineSteps::SubmarinePhoto() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Submarine::kHintPhoto, "CATCHER_ControlPanelCU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_ControlPanelCU", Submarine::kControlPanelCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CE_Submarine_ControlPanelCU_OPENED");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Submarine::kHintPhoto, "shelf:inv_CE-DOLORES-PHOTO_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CE-DOLORES-PHOTO_o", Submarine::kPhoto));
    EXPECT_TRUE(Done(Submarine::kHintPhoto));
    EXPECT_EQ(Alpha("CE-Submarine_CE-DOLORES-PHOTO_f"), 0);
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Submarine::kControlPanelCloseUp) << "the engine is not started";
    EXPECT_FALSE(CloseUpAnswers("CATHCER_CLICK_ON_LEVER"));
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    EXPECT_TRUE(Answers("CATCHER_ControlPanelCU"));
}

// Needs the photo already taken: the last check expects the panel's catcher dead, which takes both
// the photo gone and the lever down. The accumulator goes in before the lever, and only with both
// in place does the lever answer a pull.
void SubmarineSteps::SubmarineEngine() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Submarine::kHintAccumulator, "CATCHER_ControlPanelCU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_ControlPanelCU", Submarine::kControlPanelCloseUp));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_PUT_ACCUMULATOR")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_Submarine_NEED_PUT_ACCUMULATOR");

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Submarine::kHintAccumulator, "shelf:CATHCER_PUT_ACCUMULATOR"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Submarine::kAccumulator));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_PUT_ACCUMULATOR")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Submarine::kAccumulator, "shelf:CATHCER_PUT_ACCUMULATOR"));
    EXPECT_TRUE(Done(Submarine::kHintAccumulator));
    EXPECT_FALSE(m_panel->HasItem(Submarine::kAccumulator)) << "the accumulator is used up";
    EXPECT_FALSE(CloseUpAnswers("CATHCER_CLICK_ON_LEVER")) << "the lever is not in yet";
    EXPECT_GT(Alpha("CE-Submarine_ce-accumulator_f"), 0);
    // The hand is empty again after the accumulator, so this click may only bring the message
    // asking for the lever.
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_PUT_LEVER")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_Submarine_NEED_PUT_LEVER");

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Submarine::kHintLever, "shelf:CATHCER_PUT_LEVER"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Submarine::kLever));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_PUT_LEVER")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Submarine::kLever, "shelf:CATHCER_PUT_LEVER"));
    EXPECT_TRUE(Done(Submarine::kHintLever));
    EXPECT_FALSE(m_panel->HasItem(Submarine::kLever)) << "the lever is used up";
    EXPECT_TRUE(CloseUpAnswers("CATHCER_CLICK_ON_LEVER"));
    EXPECT_GT(Alpha("CE-Submarine_lever-up_f"), 0);

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Submarine::kHintPullLever, "shelf:CATHCER_CLICK_ON_LEVER"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_CLICK_ON_LEVER")) << m_player->LastError();
    EXPECT_TRUE(Done(Submarine::kHintPullLever));
    // Checked right after the pull, before any wait, so the input has to be held from the click
    // on; WaitInputBack below is its counterpart.
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the lever's pull holds the input";
    ASSERT_TRUE(m_player->WaitUntil([&] { return OpenMonolog() != nullptr; }, 600, "the conversation begins"))
        << m_player->LastError();
    // The wait above ended only because a monolog was open, so the pointer can be used without
    // another null check.
    EXPECT_EQ(OpenMonolog()->GetId(), Submarine::kConversationMonolog);
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Submarine::kVascoCloseUp) << "Vasco's close-up opens for it";
    // Read while the conversation is still on screen. The first talk is the opposite case: its
    // flag has to stay false until that talk has closed.
    EXPECT_TRUE(Tide::GetProfileBool(Submarine::kConversationKey, false)) << "counted from its start";
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    // The scene's lever pictures swap: the raised one, visible since the lever was put in, gives
    // way to the lowered one.
    EXPECT_GT(Alpha("CE-Submarine_lever-down_f"), 0);
    EXPECT_EQ(Alpha("CE-Submarine_lever-up_f"), 0);
    EXPECT_FALSE(Answers(Submarine::kVascoCatcher)) << "Vasco has nothing more to say";
    EXPECT_FALSE(Answers("CATCHER_ControlPanelCU")) << "the lever is down and the photo taken";
}

void SubmarineSteps::SubmarineBackToTheCleft() {
    // The pointer leaves the panel, which closes and uncovers the bottom edge.
    int x = 0, y = 0;
    // The point is given in scene coordinates and converted, because MoveToWindow takes window
    // ones.
    ASSERT_TRUE(m_player->SceneToWindow(640, 300, true, x, y));
    m_player->MoveToWindow(x, y);
    ASSERT_NO_FATAL_FAILURE(WaitPanelSettled());
    ASSERT_NO_FATAL_FAILURE(WalkThrough("back", "CE-Cleft"));
}

} // namespace testsupport
