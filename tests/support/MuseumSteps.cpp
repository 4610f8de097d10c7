/*
 * Plays the museum of chapter 1 as a series of steps that share the attached scene, the panel and
 * the player of the base class. A typical step asks the hint button where to go, clicks there, and
 * then checks the saved keys, the finished hint actions, the panel's items and what the room
 * shows. Progress carries over between steps: the wheel medal of the first visit counts toward the
 * three that open the showcase later, and the crown has to open the door before the way up can be
 * taken.
 */
#include "tests/support/MuseumSteps.h"

#include "tests/support/MuseumHoPlay.h"
#include "tests/support/SearchAchievement.h"

#include "core/NamedValueStore.h"
#include "content/chapter1/CH1_Museum.h"
#include "content/hidden_object/CH1_Museum_DHO.h"
#include "hud/InventoryPanel.h"
#include "scenes/DynamicHidenScene.h"
#include "scenes/KeySceneBase.h"
#include "tests/support/TextHelpers.h"

using Tide::CH1_Museum;

namespace testsupport {

namespace {

// Names with the "shelf:" prefix reach objects inside an open close-up through the player and the
// hint check. CloseUpAnswers and TakeFromCloseUp take the same names without it.
constexpr const char* kHatch = "CATCHER_CLICK_LUKE";
constexpr const char* kMuseumSearchWay = "CATCHER_MUSEUM_HO";
constexpr const char* kMachineCatcher = "CATCHER_MACHINE_CU";
constexpr const char* kRackCatcher = "CATCHER_RACK_CU";
constexpr const char* kShowcaseCatcher = "CATCHER_SHOWCASE_CU";
constexpr const char* kMedalSlots = "shelf:CATCHER_CLICK_PICTURES";

} // namespace

// ---- Helpers ----

void MuseumSteps::UseOn(const std::wstring& item, const std::string& target) {
    // Fits only items that one click uses up: an item that returns to the panel would fail the
    // last check. The panel is asked after the hand has emptied, when the use is over.
    ASSERT_NO_FATAL_FAILURE(HoldInView(item));
    ASSERT_TRUE(m_player->Click(target)) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(item, target));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(item)) << narrow(item) << " is used up";
}

// ---- The first visit ----

void MuseumSteps::MuseumHatch() {
    // The hatch and the way below it share one hint action. The hint points at the hatch first and
    // at the way once the hatch is open, so opening the hatch must leave the action unfinished.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Museum::kHintSearch, kHatch));
    EXPECT_FALSE(Answers(kMuseumSearchWay)) << "the hatch is shut";
    ASSERT_TRUE(m_player->Click(kHatch)) << m_player->LastError();
    EXPECT_TRUE(Saved(CH1_Museum::kLukeOpenKey));
    EXPECT_FALSE(Answers(kHatch));
    EXPECT_TRUE(Answers(kMuseumSearchWay));
    EXPECT_FALSE(Done(CH1_Museum::kHintSearch)) << "done with the search only";
}

void MuseumSteps::MuseumSearch() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Museum::kHintSearch, kMuseumSearchWay));
    // Read before the search starts, as the base for the count afterwards: with 2 searches before,
    // the count must be 3 on return, and the popup is looked up for 3.
    const int searches = StepSearchesWithoutHint();
    const Tide::QuenScene* search = LeaveThrough(kMuseumSearchWay, Tide::CH1_Museum_DHO::kSceneId);
    // LeaveThrough returns a value, so a fatal assertion inside it could not end this step; the
    // null check does that here.
    ASSERT_NE(search, nullptr);
    ASSERT_NO_FATAL_FAILURE(PlayMuseumHoToItsReward(m_game->app()));
    EXPECT_EQ(Tide::GetProfileInt(wide(Tide::CH1_Museum_DHO::kSceneId) + L"_complete_no_object_name", 0), 1);

    // Back in the museum the ladle flies into the panel.
    ASSERT_NO_FATAL_FAILURE(Attach(search));
    // The hand-over and the catchers below are read from the attached scene, so it has to be the
    // museum again before they mean anything.
    ASSERT_EQ(m_sceneId, CH1_Museum::kSceneId);
    ASSERT_NO_FATAL_FAILURE(Receive(wide(Tide::CH1_Museum_DHO::kRewardItem)));
    EXPECT_EQ(Tide::GetProfileInt(L"HIDEN_COMPLETE_WINDOW", 0), 0) << "handed over";
    EXPECT_EQ(StepSearchesWithoutHint(), searches + 1) << "a search played without a hint counts";
    // The achievement's window is due only at some counts. It is dismissed before the room's
    // catchers are checked.
    if (StepSearchPopupAt(searches + 1)) {
        ASSERT_NO_FATAL_FAILURE(DismissCongratulation(Tide::DynamicHidenScene::kAchievementCounter));
    }
    EXPECT_FALSE(Answers(kMuseumSearchWay)) << "the search is over";
    EXPECT_TRUE(Done(CH1_Museum::kHintSearch));
}

void MuseumSteps::MuseumWrench() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Museum::kHintWrench, kMachineCatcher));
    ASSERT_NO_FATAL_FAILURE(Open(kMachineCatcher, CH1_Museum::kMachineCloseUp));
    // The same action now points inside the close-up: the hint leads to the machine first and to
    // the wrench once the machine is open.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Museum::kHintWrench, "shelf:inv_CH1-WRENCH_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH1-WRENCH_o", L"CH1-WRENCH"));
    EXPECT_TRUE(Done(CH1_Museum::kHintWrench));
    EXPECT_TRUE(Saved(CH1_Museum::kWrenchTakenKey));
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), CH1_Museum::kMachineCloseUp)
        << "the machine waits for its gold";
    EXPECT_TRUE(CloseUpAnswers("CATCHER_CLICK_MACHINE"));
    // The lever stays dead until gold is in the machine; MuseumCoin pours it and then pulls the
    // lever.
    EXPECT_FALSE(CloseUpAnswers("CATCHER_CLICK_LEVER"));
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    // The room has its own picture of the wrench, which must vanish along with the one taken in
    // the close-up.
    EXPECT_EQ(Alpha("CH1-Museum_CH1-WRENCH_f"), 0);
    EXPECT_TRUE(Answers(kMachineCatcher));
}

void MuseumSteps::MuseumRecord() {
    // The repair is a chain in which finishing one action moves the hint to the next: jack, lever,
    // working the jack, isinglass, corner, record. The jack, its lever and the isinglass must
    // already be in the panel.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Museum::kHintJack, kRackCatcher));
    // The rack's second area opens it too.
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CLICK_FAKE_RACK", CH1_Museum::kRackCloseUp));
    EXPECT_FALSE(Answers(kShowcaseCatcher)) << "the open rack shuts the showcase beside it";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Museum::kHintJack, "shelf:CATCHER_CLICK_PUSH_JACK"));
    ASSERT_NO_FATAL_FAILURE(UseOn(L"CH1-JACK", "shelf:CATCHER_CLICK_PUSH_JACK"));
    EXPECT_TRUE(Saved(CH1_Museum::kJackUsedKey));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Museum::kHintJackLever, "shelf:CATCHER_ADD_LEVER"));
    ASSERT_NO_FATAL_FAILURE(UseOn(L"CH1-LEVER-JACK", "shelf:CATCHER_ADD_LEVER"));
    EXPECT_TRUE(Saved(CH1_Museum::kJackLeverUsedKey));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Museum::kHintJackWorked, "shelf:CATCHER_CLICK_JACK"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_JACK")) << m_player->LastError();
    EXPECT_TRUE(Saved(CH1_Museum::kJackClickedKey));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Museum::kHintIsinglass, "shelf:CATCHER_CLICK_MOMENT"));
    ASSERT_NO_FATAL_FAILURE(UseOn(L"CH1-ISINGLASS", "shelf:CATCHER_CLICK_MOMENT"));
    // The isinglass is out of the hand before its scene has played out, so the step waits for the
    // GUI level to fall back to 0 before it asks for the corner.
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetGuiLevel() == 0; }, 300, "the glue sets"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Museum::kHintCorner, "shelf:CATCHER_CLICK_CORNER"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_CORNER")) << m_player->LastError();
    EXPECT_TRUE(Saved(CH1_Museum::kCornerClickedKey));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Museum::kHintRecord, "shelf:CATCHER_CLICK_PLATE"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_PLATE")) << m_player->LastError();
    // The record taken, the rack has nothing more: its close-up closes by itself.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    // Here the close-up closes first and the record is received after that, so the wait above must
    // come before this check.
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH1-RECORD"));
    // Relies on the ids from kHintJack to kHintRecord being consecutive. An action numbered
    // between them would have to be done by this point too.
    for (int id = CH1_Museum::kHintJack; id <= CH1_Museum::kHintRecord; ++id)
        EXPECT_TRUE(Done(id)) << id;
    // Both areas that open the rack must go off, as either one would otherwise lead back to an
    // empty close-up.
    EXPECT_FALSE(Answers(kRackCatcher));
    EXPECT_FALSE(Answers("CATCHER_CLICK_FAKE_RACK"));
    EXPECT_TRUE(Answers(kShowcaseCatcher)) << "the showcase is back once the rack has closed";
    EXPECT_EQ(Alpha("CH1-Museum_plate_f"), 0);
}

void MuseumSteps::MuseumWheel() {
    // The showcase answers only while the rack's close-up is shut, so this step cannot start with
    // the rack open.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Museum::kHintWheel, kShowcaseCatcher));
    ASSERT_NO_FATAL_FAILURE(Open(kShowcaseCatcher, CH1_Museum::kShowcaseCloseUp));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Museum::kHintWheel, kMedalSlots));
    ASSERT_NO_FATAL_FAILURE(UseOn(L"CH1-IMAGE-WHEEL", kMedalSlots));
    EXPECT_TRUE(Done(CH1_Museum::kHintWheel));
    EXPECT_TRUE(Saved(CH1_Museum::kWheelUsedKey));
    // One medal of three: the panel stays in front of the key.
    EXPECT_FALSE(Done(CH1_Museum::kHintShowcase));
    EXPECT_TRUE(CloseUpAnswers("CATCHER_CLICK_PICTURES"));
    EXPECT_GT(Alpha("shelf:CH1-Museum-ShowcaseCU_panel_f"), 0);
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    // The room mirrors the showcase: the wheel's patch is gone, while the key still shows because
    // it is taken only in MuseumKey.
    EXPECT_EQ(Alpha("CH1-Museum_wheel-patch_f"), 0);
    EXPECT_GT(Alpha("CH1-Museum_keyfisherman_f"), 0);
}

// ---- The second visit ----

void MuseumSteps::MuseumCoin() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Museum::kHintLadle, kMachineCatcher));
    ASSERT_NO_FATAL_FAILURE(Open(kMachineCatcher, CH1_Museum::kMachineCloseUp));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Museum::kHintLadle, "shelf:CATCHER_CLICK_MACHINE"));
    ASSERT_NO_FATAL_FAILURE(UseOn(L"CH1-LADLE-GOLD", "shelf:CATCHER_CLICK_MACHINE"));
    EXPECT_TRUE(Done(CH1_Museum::kHintLadle));
    // The pouring goes on after the ladle has left the hand; the lever's hint is asked once the
    // GUI level is 0 again.
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetGuiLevel() == 0; }, 300, "the gold is poured"))
        << m_player->LastError();

    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Museum::kHintLever, "shelf:CATCHER_CLICK_LEVER"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_LEVER")) << m_player->LastError();
    EXPECT_TRUE(Done(CH1_Museum::kHintLever));

    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Museum::kHintCoin, "shelf:CATCHER_CLICK_COIN"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("CATCHER_CLICK_COIN", L"CH1-GOLD-COIN"));
    EXPECT_TRUE(Done(CH1_Museum::kHintCoin));
    // The money shell is still there: the close-up stays until the player leaves it.
    ASSERT_EQ(m_scene->GetCurrentCloseUpName(), CH1_Museum::kMachineCloseUp);
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    // Both patches belong to the room's view of the machine and must be gone once the gold is cast
    // and the coin taken.
    EXPECT_EQ(Alpha("CH1-Museum_gold-coin_patch"), 0);
    EXPECT_EQ(Alpha("CH1-Museum_patch-machine_f"), 0);
}

// ---- The third visit ----

void MuseumSteps::MuseumWave() {
    // This step may be left out: MuseumKey sets the wave itself when it finds the action
    // unfinished.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Museum::kHintWave, kShowcaseCatcher));
    ASSERT_NO_FATAL_FAILURE(Open(kShowcaseCatcher, CH1_Museum::kShowcaseCloseUp));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Museum::kHintWave, kMedalSlots));
    ASSERT_NO_FATAL_FAILURE(UseOn(L"CH1-IMAGE-WAVE", kMedalSlots));
    EXPECT_TRUE(Done(CH1_Museum::kHintWave));
    EXPECT_FALSE(Done(CH1_Museum::kHintShowcase)) << "two medals of three";
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
}

void MuseumSteps::MuseumKey() {
    // Two routes lead here. After MuseumWave the hint must name the anchors; without it the wave
    // comes first, and both medals go in during this visit.
    const int first = Done(CH1_Museum::kHintWave) ? CH1_Museum::kHintAnchor : CH1_Museum::kHintWave;
    ASSERT_NO_FATAL_FAILURE(ExpectHint(first, kShowcaseCatcher));
    ASSERT_NO_FATAL_FAILURE(Open(kShowcaseCatcher, CH1_Museum::kShowcaseCloseUp));
    // Listed in the order in which the hint asks for them, since the loop expects the hint for a
    // medal just before setting it.
    const struct {
        int hint;
        const wchar_t* medal;
    } medals[] = {{CH1_Museum::kHintWave, L"CH1-IMAGE-WAVE"}, {CH1_Museum::kHintAnchor, L"CH1-IMAGE-ANHORS"}};
    for (const auto& medal : medals) {
        if (Done(medal.hint)) continue; // set in on an earlier visit
        ASSERT_NO_FATAL_FAILURE(ExpectHint(medal.hint, kMedalSlots));
        ASSERT_NO_FATAL_FAILURE(UseOn(medal.medal, kMedalSlots));
        EXPECT_TRUE(Done(medal.hint));
    }
    // The action is finished as soon as the last medal is in, while the panel is still dropping.
    // The key is therefore sought only after the medal slots have stopped answering.
    EXPECT_TRUE(Done(CH1_Museum::kHintShowcase)) << "the third medal opens the showcase";
    // The panel drops in front of the player's eyes and the key can be reached.
    ASSERT_TRUE(m_player->WaitUntil([this] { return !CloseUpAnswers("CATCHER_CLICK_PICTURES"); }, 300,
                                    "the panel drops"))
        << m_player->LastError();
    EXPECT_EQ(Alpha("shelf:CH1-Museum-ShowcaseCU_panel_f"), 0);
    EXPECT_GT(Alpha("shelf:CH1-Museum-ShowcaseCU_glass-patch-3_f"), 0);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Museum::kHintKey, "shelf:inv_CH1-KEY-FISHERMAN_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH1-KEY-FISHERMAN_o", L"CH1-KEY-FISHERMAN"));
    EXPECT_TRUE(Done(CH1_Museum::kHintKey));
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    EXPECT_EQ(Alpha("CH1-Museum_keyfisherman_f"), 0);
    EXPECT_GT(Alpha("CH1-Museum_open-glass-patch_f"), 0);
    // Unlike the rack, the showcase must stay open to clicks after its last hint action is done.
    EXPECT_TRUE(Answers(kShowcaseCatcher)) << "the money shell still lies in the showcase";
}

// ---- Chapter 3 ----

void MuseumSteps::MuseumCrownDoor() {
    ASSERT_NE(Here<CH1_Museum>(), nullptr) << "the museum's own class plays it";
    EXPECT_FALSE(Answers("CATCHER_MUSEUM_UP")) << "the door is shut";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Museum::kHintCrown, "CATCHER_DOOR_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_DOOR_CU", CH1_Museum::kDoorCloseUp));
    // The close-up takes every click inside it: an empty hand on the door only talks, over the
    // rack below it.
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_DOOR")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH1-MUSEUM_DOOR_EMPTY_CLICK");
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), CH1_Museum::kDoorCloseUp);
    // The click with the empty hand must change nothing: the hint still points at the door and the
    // crown is still wanted.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Museum::kHintCrown, "shelf:CATCHER_CLICK_DOOR"));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-IMAGE-CORONA"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_DOOR")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(L"CH1-IMAGE-CORONA", "shelf:CATCHER_CLICK_DOOR"));
    // The same order as in UseOn: the use may be interrupted first, then the hand empties, and
    // only then are the action and the panel checked.
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(CH1_Museum::kHintCrown));
    EXPECT_FALSE(m_panel->HasItem(L"CH1-IMAGE-CORONA")) << "used up";
    // The close-up is no longer the open one while it waits to close.
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), "");
    // The close-up's name is cleared before it has finished closing, so an empty name alone does
    // not show that the room is ready. The catchers are compared after this wait.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers("CATCHER_DOOR_CU"));
    EXPECT_TRUE(Answers("CATCHER_MUSEUM_UP"));
    EXPECT_GT(Alpha("CH1-Museum_patch-open_f"), 0);
}

void MuseumSteps::MuseumUpToTheSeaHall() {
    // Needs MuseumCrownDoor first, as the way up does not answer while the door is shut. The hint
    // is asked for the way toward another scene, not for an action of the museum.
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("CH3-SeaHall", "CATCHER_MUSEUM_UP"));
    // The door swings open under the pointer over the way on, which leads on.
    ASSERT_NO_FATAL_FAILURE(WalkThrough("CATCHER_MUSEUM_UP", "CH3-SeaHall"));
}

} // namespace testsupport
