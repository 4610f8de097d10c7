/*
 * Plays the entrance in steps that follow its progress: the ring and the letter, the bridge
 * brought down with the boomerang, the door opened with two figurines, and the can filled with
 * fuel. A step typically asks for the hint, makes the click, then checks the hint action, the
 * message, the catchers that now answer and the items in the panel. The steps share m_scene,
 * m_panel and m_player, and their order matters: the door's catcher answers only once the bridge
 * is down. Checks of short-lived states stand directly after the click, ahead of the waits that
 * would let them pass.
 */
#include "tests/support/EntranceVascoSteps.h"

#include "core/NamedValueStore.h"
#include "content/chapter1/CH1_EntranceVasco.h"
#include "hud/InventoryPanel.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/KeySceneBase.h"
#include "scenes/MotionCatcher.h"
#include "scenes/MovieObj.h"
#include "scenes/SceneAmbient.h"
#include "scenes/VaoDoors.h"
#include "tests/support/TextHelpers.h"

using Tide::CH1_EntranceVasco;

namespace testsupport {

namespace {

constexpr const wchar_t* kRiverAmbient = L"Res/Sounds/Music/ambients/ambient_nature.ogg";
constexpr const wchar_t* kBridgeAmbient = L"Res/Sounds/Music/movies/MOST.ogg";

bool Flag(const wchar_t* key) {
    return Tide::GetProfileBool(std::wstring(L"CH1-EntranceVasco_") + key, false);
}

} // namespace

// Takes the bare catcher name, without the "shelf:" prefix, and asks the current close-up, which
// is the top one when two are open. False covers a missing close-up, a missing catcher and a
// switched-off one alike, so a false check says most beside a true one for the same name.
bool EntranceVascoSteps::EntranceCloseUpAnswers(const std::string& catcher) const {
    Tide::CloseUpLoaderBase* closeUp = m_scene->GetCurrentCloseUp();
    Tide::MotionCatcher* c = closeUp != nullptr ? closeUp->FindCatcher(catcher) : nullptr;
    return c != nullptr && !c->IsDisabled() && c->IsMouseEnabled();
}

// ---- The first visit ----

void EntranceVascoSteps::EntranceRingAndLetter() {
    ASSERT_NE(Here<CH1_EntranceVasco>(), nullptr) << "the entrance's own class plays it";
    EXPECT_FALSE(Answers(kEntranceWayUp)) << "the door is shut";
    EXPECT_FALSE(Answers("CATCHER_DOOR_CU")) << "the door is out of reach while the bridge is up";

    // The ring.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_EntranceVasco::kHintRing, "CATCHER_RING_CU"));
    // The recharge is done while no close-up is open, between the hint asked in the room and the
    // one asked inside the close-up.
    if (m_rechargeByEntering) {
        ASSERT_NO_FATAL_FAILURE(Recharge());
    }
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_RING_CU", CH1_EntranceVasco::kRingCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH1_ENTRANCEVASKO_RING_OPEN_CU");
    EXPECT_FALSE(EntranceCloseUpAnswers("CATCHER_RING_LETTER")) << "the ring lies on the letter";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_EntranceVasco::kHintRing, "shelf:CATCHER_CLICK_RING"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("CATCHER_CLICK_RING", L"CH1-DOLPHIN-RING"));
    EXPECT_TRUE(Done(CH1_EntranceVasco::kHintRing));
    EXPECT_TRUE(Flag(CH1_EntranceVasco::kRingTakenKey));
    EXPECT_FALSE(EntranceCloseUpAnswers("CATCHER_CLICK_RING"));
    EXPECT_TRUE(EntranceCloseUpAnswers("CATCHER_RING_LETTER"));

    // The letter's close-up opens from inside the ring's, on top of it.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_EntranceVasco::kHintLetter, "shelf:CATCHER_RING_LETTER"));
    ASSERT_NO_FATAL_FAILURE(Open("shelf:CATCHER_RING_LETTER", CH1_EntranceVasco::kLetterCloseUp));
    // The ring's close-up stays in the list below the letter's, so putting the letter away can
    // return to it without opening it again.
    EXPECT_EQ(m_scene->GetCloseUps().size(), 2u);
    EXPECT_EQ(MessageKey(), L"BB_CH1_ENTRANCEVASKO_LETTER_OPEN_CU");
    EXPECT_TRUE(NoteAdded(CH1_EntranceVasco::kLetterNote));
    // Inside the letter the hint points at the letter itself (its row's second close-up point).
    const Tide::FPoint point = AskHint();
    // The id alone would not do here, because the hint for the letter was already asked for in the
    // ring's close-up; the point has to lie inside the letter's own area.
    EXPECT_EQ(Hints().GetCurrentHintId(), CH1_EntranceVasco::kHintLetter);
    EXPECT_TRUE(Inside(Find("shelf:CATCHER_CLICK_LETTER"), point)) << point.x << ", " << point.y;

    // Any click on the letter puts it away; the ring's close-up is the open one again.
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_LETTER")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return m_scene->GetCurrentCloseUpName() == CH1_EntranceVasco::kRingCloseUp; }, 100,
        "the letter is put away"))
        << m_player->LastError();
    EXPECT_TRUE(Done(CH1_EntranceVasco::kHintLetter));
    EXPECT_TRUE(Flag(CH1_EntranceVasco::kLetterReadKey));
    // Has to be read before WaitInputBack, which waits until the hold is over.
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "putting the letter away holds the input a moment";
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());

    // The ring's shell is still there, so the close-up stays and is left by its button; the letter
    // still lies in the scene.
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    EXPECT_TRUE(Answers("CATCHER_RING_CU"));
    EXPECT_EQ(m_scene->FindObject("CH1-EntranceVasco_paper-list_f")->GetColor().a, 255);
    EXPECT_TRUE(m_panel->HasItem(L"CH1-DOLPHIN-RING"));
}

// Ends in another location, so a step that plays the entrance again needs it entered anew first.
void EntranceVascoSteps::EntranceBackToTheVillage() {
    ASSERT_NO_FATAL_FAILURE(WalkThrough(kEntranceWayBack, CH1_EntranceVasco::kBackSceneId));
}

// ---- With the boomerang and both figurines ----

void EntranceVascoSteps::EntranceBridge() {
    ASSERT_NE(Here<CH1_EntranceVasco>(), nullptr) << "the entrance's own class plays it";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_EntranceVasco::kHintBoomerang, "CATCHER_CLICK_BOOMERANG"));
    EXPECT_FALSE(Answers("CATCHER_DOOR_CU")) << "the door is out of reach while the bridge is up";
    EXPECT_EQ(Tide::GetCurrentAmbient(), kRiverAmbient);
    // The empty hand gets only a message; the catcher stays in place and takes the boomerang on
    // the next click.
    ASSERT_TRUE(m_player->Click("CATCHER_CLICK_BOOMERANG")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH1_ENTRANCEVASKO_BOOMERANG_EMPTY_CLICK");
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-BOOMERANG"));
    ASSERT_TRUE(m_player->Click("CATCHER_CLICK_BOOMERANG")) << m_player->LastError();
    EXPECT_TRUE(Done(CH1_EntranceVasco::kHintBoomerang));
    EXPECT_TRUE(Flag(CH1_EntranceVasco::kBoomerangUsedKey));
    CH1_EntranceVasco* entrance = Here<CH1_EntranceVasco>();
    // The monologue and the movie start with the click, so both are checked before the step can be
    // interrupted or the line clicked away.
    ASSERT_TRUE(entrance->GetBridgeMonolog()) << "the bridge comes down under a covering monologue";
    auto* movie = m_scene->FindObjectAs<Tide::MovieObj>("BRIDGE_MOV");
    ASSERT_NE(movie, nullptr);
    EXPECT_NE(movie->GetMovie(), nullptr) << "the bridge's movie plays";
    EXPECT_EQ(Tide::GetCurrentAmbient(), kBridgeAmbient) << "the bridge's sound replaces the river";

    ASSERT_NO_FATAL_FAILURE(InterruptInMonolog("the bridge's movie"));
    // After an interruption the scene on screen may be a new object, so the entrance and the movie
    // are fetched again and the earlier pointers are not used.
    if (m_interrupted) {
        entrance = Here<CH1_EntranceVasco>();
        ASSERT_NE(entrance, nullptr);
        movie = m_scene->FindObjectAs<Tide::MovieObj>("BRIDGE_MOV");
        ASSERT_NE(movie, nullptr);
    }

    // A click on the skip area ends the covering line and stops the movie at once; the river is
    // heard again. Continued after the throw, the bridge is down already.
    if (!m_interrupted || entrance->GetBridgeMonolog()) {
        ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
        ASSERT_TRUE(m_player->WaitUntil([&] { return !entrance->GetBridgeMonolog(); }, 300, "the cover goes"))
            << m_player->LastError();
    }
    EXPECT_EQ(movie->GetMovie(), nullptr) << "the movie is stopped with the line";
    EXPECT_EQ(Tide::GetCurrentAmbient(), kRiverAmbient) << "the river's loop plays again after the bridge";
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(L"CH1-BOOMERANG")) << "the boomerang is used up";
    // The two bridge pictures have changed places: lowered at alpha 255, raised at 0. The catchers
    // change with them, the boomerang's off and the door's on.
    EXPECT_EQ(m_scene->FindObject("CH1-EntranceVasco_most-down_f")->GetColor().a, 255);
    EXPECT_EQ(m_scene->FindObject("CH1-EntranceVasco_most-up_f")->GetColor().a, 0);
    EXPECT_FALSE(Answers("CATCHER_CLICK_BOOMERANG"));
    EXPECT_TRUE(Answers("CATCHER_DOOR_CU"));
}

// Needs the bridge down and both figurines in the panel. They go into the door through one
// catcher, CATCHER_DOOR_CLICK, the shark first and the whale second, and the close-up stays until
// the second is in.
void EntranceVascoSteps::EntranceDoor() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_EntranceVasco::kHintShark, "CATCHER_DOOR_CU"));
    if (m_rechargeByEntering) {
        ASSERT_NO_FATAL_FAILURE(Recharge());
    }
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_DOOR_CU", CH1_EntranceVasco::kDoorCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH1_ENTRANCEVASKO_DOOR_OPEN_CU");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_EntranceVasco::kHintShark, "shelf:CATCHER_DOOR_CLICK"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_DOOR_CLICK")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH1_ENTRANCEVASKO_DOOR_EMPTY_CLICK");
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-SHARK-FIGURINE"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_DOOR_CLICK")) << m_player->LastError();
    EXPECT_TRUE(Done(CH1_EntranceVasco::kHintShark));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), CH1_EntranceVasco::kDoorCloseUp)
        << "one socket is still empty";
    // The 40 ticks give the first figurine's picture time to appear. An alpha above 0 will do for
    // patch1, so a fade still running passes, while patch2 must still be at 0.
    ASSERT_TRUE(m_player->WaitTicks(40));
    EXPECT_EQ(Find("shelf:CH1-EntranceVasco-DoorCU_patch2_f")->GetColor().a, 0);
    EXPECT_GT(Find("shelf:CH1-EntranceVasco-DoorCU_patch1_f")->GetColor().a, 0);

    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_EntranceVasco::kHintWhale, "shelf:CATCHER_DOOR_CLICK"));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-SPERM-WHALE-FIGURINE"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_DOOR_CLICK")) << m_player->LastError();
    EXPECT_TRUE(Done(CH1_EntranceVasco::kHintWhale));
    // Both checks belong right after the click: the close-up is no longer the current one although
    // it may still have to leave the screen, which WaitClosed waits for.
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the door's opening holds the input";
    EXPECT_EQ(m_scene->GetCurrentCloseUp(), nullptr) << "the close-up is let go at once";
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    CH1_EntranceVasco* entrance = Here<CH1_EntranceVasco>();
    ASSERT_NE(entrance, nullptr);
    // The door itself is now the way on: its own click area and kEntranceWayUp answer, and the
    // catcher that opened the close-up does not.
    EXPECT_TRUE(entrance->GetDoor()->IsScripted()) << "the door was opened";
    EXPECT_TRUE(entrance->GetDoor()->GetClickArea()->IsMouseEnabled());
    EXPECT_FALSE(Answers("CATCHER_DOOR_CU"));
    EXPECT_TRUE(Answers(kEntranceWayUp));
    for (const wchar_t* figurine : {L"CH1-SHARK-FIGURINE", L"CH1-SPERM-WHALE-FIGURINE"})
        EXPECT_FALSE(m_panel->HasItem(figurine)) << narrow(figurine) << " is used up";
}

// ---- Chapter 3 ----

void EntranceVascoSteps::EntranceFillerFirst(const std::wstring& first) {
    // Everything but CH1-HOSE counts as the can, so the names to pass are CH1-HOSE and
    // CH3-EMPTY-CAN.
    const auto hintOf = [](const std::wstring& item) {
        return item == L"CH1-HOSE" ? CH1_EntranceVasco::kHintHose : CH1_EntranceVasco::kHintCan;
    };
    // The hint names the hose whichever part goes in first. With CH3-EMPTY-CAN as the first, the
    // hint is still kHintHose here and in the close-up, the action done below is kHintCan, and the
    // second part's hint is kHintHose again.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_EntranceVasco::kHintHose, "CATCHER_CAR_CU"));
    if (m_rechargeByEntering) {
        ASSERT_NO_FATAL_FAILURE(Recharge());
    }
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CAR_CU", CH1_EntranceVasco::kTankCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH1_ENTRANCEVASKO_CAR_OPEN_CU");
    // The empty hand only talks.
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_HOSE")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH1_ENTRANCEVASKO_CAR_EMPTY_CLICK");

    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_EntranceVasco::kHintHose, "shelf:CATCHER_CLICK_HOSE"));
    ASSERT_NO_FATAL_FAILURE(Hold(first));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_HOSE")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(first, "shelf:CATCHER_CLICK_HOSE"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(hintOf(first)));
    // Two catchers take turns on the filler: CATCHER_CLICK_HOSE answers while a part is missing,
    // and CATCHER_CLICK_HOSE_NO_CONNECT once both are in.
    EXPECT_FALSE(EntranceCloseUpAnswers("CATCHER_CLICK_HOSE_NO_CONNECT")) << "one part alone pours nothing";
    EXPECT_TRUE(EntranceCloseUpAnswers("CATCHER_CLICK_HOSE"));
}

// The two parts must differ and may come in either order. The first half leaves the close-up open,
// so the second is told with true not to open it.
void EntranceVascoSteps::EntranceFuelFiller(const std::wstring& first, const std::wstring& second) {
    ASSERT_NO_FATAL_FAILURE(EntranceFillerFirst(first));
    ASSERT_NO_FATAL_FAILURE(EntranceFillerSecond(second, true));
}

void EntranceVascoSteps::EntranceFillerSecond(const std::wstring& second, bool open) {
    const auto hintOf = [](const std::wstring& item) {
        return item == L"CH1-HOSE" ? CH1_EntranceVasco::kHintHose : CH1_EntranceVasco::kHintCan;
    };
    // With open false the step starts in the room: the hint points at the car's catcher, and the
    // close-up is opened before the part is used.
    if (!open) {
        ASSERT_NO_FATAL_FAILURE(ExpectHint(hintOf(second), "CATCHER_CAR_CU"));
        ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CAR_CU", CH1_EntranceVasco::kTankCloseUp));
    }
    ASSERT_NO_FATAL_FAILURE(ExpectHint(hintOf(second), "shelf:CATCHER_CLICK_HOSE"));
    ASSERT_NO_FATAL_FAILURE(Hold(second));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_HOSE")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(second, "shelf:CATCHER_CLICK_HOSE"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(hintOf(second)));
    EXPECT_FALSE(EntranceCloseUpAnswers("CATCHER_CLICK_HOSE"));
    EXPECT_TRUE(EntranceCloseUpAnswers("CATCHER_CLICK_HOSE_NO_CONNECT"));

    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_EntranceVasco::kHintPour, "shelf:CATCHER_CLICK_HOSE_NO_CONNECT"));
    // The pouring click is made with nothing held, and the can's catcher has to answer directly
    // after it.
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_HOSE_NO_CONNECT")) << m_player->LastError();
    EXPECT_TRUE(Done(CH1_EntranceVasco::kHintPour));
    EXPECT_TRUE(EntranceCloseUpAnswers("CATCHER_CLICK_PICK_JERRYCAN"));

    ASSERT_NO_FATAL_FAILURE(
        ExpectHint(CH1_EntranceVasco::kHintFilledCan, "shelf:CATCHER_CLICK_PICK_JERRYCAN"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_PICK_JERRYCAN")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH3-CAN-WITH-FUEL"));
    EXPECT_TRUE(Done(CH1_EntranceVasco::kHintFilledCan));
    // The filler's shell still lies there, so the close-up stays open and can be opened again.
    ASSERT_TRUE(m_player->WaitTicks(40));
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), CH1_EntranceVasco::kTankCloseUp);
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    EXPECT_TRUE(Answers("CATCHER_CAR_CU"));
    for (const char* gone :
         {"CH1-EntranceVasco_jerrycan_f", "CH1-EntranceVasco_no-hose_f", "CH1-EntranceVasco_no-jerrycan_f"})
        EXPECT_EQ(m_scene->FindObject(gone)->GetColor().a, 0) << gone;
    EXPECT_TRUE(m_panel->HasItem(L"CH3-CAN-WITH-FUEL"));
    for (const wchar_t* item : {L"CH1-HOSE", L"CH3-EMPTY-CAN"})
        EXPECT_FALSE(m_panel->HasItem(item)) << "used up";
}

} // namespace testsupport
