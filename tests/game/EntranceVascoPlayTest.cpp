// The residence entrance played with real mouse events on the sample tree. The player arrives from the
// fishing village with the boomerang, the two figurines and the knife the hall will want: the ring is
// taken and the letter under it read in the close-up opened from the ring's close-up, the boomerang
// brings the bridge down under its movie, the figurines go into the door, and the door opens onto the
// way up to the hall. The car's fuel filler is played on a later visit with the hose and the empty
// can, in both orders. After every step the hint button is pressed and must point at the object
// where the next action really is.
#include "content/chapter1/CH1_EntranceVasco.h"

#include "app/core/NamedValueStore.h"
#include "hints/HintObj.h"
#include "hud/InventoryPanel.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/MotionCatcher.h"
#include "scenes/MovieObj.h"
#include "scenes/VaoDoors.h"
#include "tests/support/LocationPlay.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using Tide::CH1_EntranceVasco;

namespace {

constexpr const char* kScene = CH1_EntranceVasco::kSceneId;
// The hall's action that the knife brought from the village is for.
constexpr int kHallKnife = 115;

std::wstring SceneKey(const wchar_t* name) {
    return std::wstring(L"CH1-EntranceVasco_") + name;
}

bool Flag(const wchar_t* name) {
    return Tide::GetProfileBool(SceneKey(name), false);
}

class EntrancePlay : public testsupport::LocationPlay {
protected:
    CH1_EntranceVasco* Entrance() { return Here<CH1_EntranceVasco>(); }

    // The open close-up's catcher answers clicks.
    bool CloseUpAnswers(const std::string& catcher) const {
        Tide::CloseUpLoaderBase* closeUp = m_scene->GetCurrentCloseUp();
        Tide::MotionCatcher* c = closeUp != nullptr ? closeUp->FindCatcher(catcher) : nullptr;
        return c != nullptr && !c->IsDisabled() && c->IsMouseEnabled();
    }
    void WaitInputBack() {
        ASSERT_TRUE(
            m_player->WaitUntil([&] { return m_scene->GetGuiLevel() == 0; }, 300, "the input comes back"))
            << m_player->LastError();
    }

    // ---- The ring and the letter ----

    void TakeRing() {
        ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_EntranceVasco::kHintRing, "CATCHER_RING_CU"));
        ASSERT_NO_FATAL_FAILURE(Recharge());
        ASSERT_NO_FATAL_FAILURE(Open("CATCHER_RING_CU", CH1_EntranceVasco::kRingCloseUp));
        EXPECT_EQ(MessageKey(), L"BB_CH1_ENTRANCEVASKO_RING_OPEN_CU");
        EXPECT_FALSE(CloseUpAnswers("CATCHER_RING_LETTER")) << "the ring lies on the letter";
        ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_EntranceVasco::kHintRing, "shelf:CATCHER_CLICK_RING"));
        ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_RING")) << m_player->LastError();
        ASSERT_NO_FATAL_FAILURE(Receive(L"CH1-DOLPHIN-RING"));
        EXPECT_TRUE(Done(CH1_EntranceVasco::kHintRing));
        EXPECT_TRUE(Flag(CH1_EntranceVasco::kRingTakenKey));
        EXPECT_FALSE(CloseUpAnswers("CATCHER_CLICK_RING"));
        EXPECT_TRUE(CloseUpAnswers("CATCHER_RING_LETTER"));
    }

    void ReadLetter() {
        ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_EntranceVasco::kHintLetter, "shelf:CATCHER_RING_LETTER"));
        // The letter's close-up opens from inside the ring's, on top of it.
        ASSERT_NO_FATAL_FAILURE(Open("shelf:CATCHER_RING_LETTER", CH1_EntranceVasco::kLetterCloseUp));
        EXPECT_EQ(m_scene->GetCloseUps().size(), 2u);
        EXPECT_EQ(MessageKey(), L"BB_CH1_ENTRANCEVASKO_LETTER_OPEN_CU");
        EXPECT_TRUE(NoteAdded(CH1_EntranceVasco::kLetterNote));
        // Inside the letter the hint points at the letter itself (its row's second close-up point).
        const Tide::FPoint point = AskHint();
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
        EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "putting the letter away holds the input a moment";
        ASSERT_NO_FATAL_FAILURE(WaitInputBack());

        // The ring's shell is still there, so the close-up stays and is left by its button; the letter
        // still lies in the scene.
        ASSERT_TRUE(m_player->Click("close-up exit")) << m_player->LastError();
        ASSERT_NO_FATAL_FAILURE(WaitClosed());
        EXPECT_TRUE(Answers("CATCHER_RING_CU"));
        EXPECT_EQ(m_scene->FindObject("CH1-EntranceVasco_paper-list_f")->GetColor().a, 255);
    }

    // ---- The bridge ----

    void BringBridgeDown() {
        ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_EntranceVasco::kHintBoomerang, "CATCHER_CLICK_BOOMERANG"));
        EXPECT_FALSE(Answers("CATCHER_DOOR_CU")) << "the door is out of reach while the bridge is up";
        ASSERT_TRUE(m_player->Click("CATCHER_CLICK_BOOMERANG")) << m_player->LastError();
        EXPECT_EQ(MessageKey(), L"BB_CH1_ENTRANCEVASKO_BOOMERANG_EMPTY_CLICK");
        ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-BOOMERANG"));
        ASSERT_TRUE(m_player->Click("CATCHER_CLICK_BOOMERANG")) << m_player->LastError();
        EXPECT_TRUE(Done(CH1_EntranceVasco::kHintBoomerang));
        EXPECT_TRUE(Flag(CH1_EntranceVasco::kBoomerangUsedKey));
        ASSERT_TRUE(Entrance()->GetBridgeMonolog()) << "the bridge comes down under a covering monologue";
        auto* movie = m_scene->FindObjectAs<Tide::MovieObj>("BRIDGE_MOV");
        ASSERT_NE(movie, nullptr);
        EXPECT_NE(movie->GetMovie(), nullptr) << "the bridge's movie plays";
        // A click on the skip area ends the covering line and stops the movie at once.
        ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
        ASSERT_TRUE(
            m_player->WaitUntil([&] { return !Entrance()->GetBridgeMonolog(); }, 300, "the cover goes"))
            << m_player->LastError();
        EXPECT_EQ(movie->GetMovie(), nullptr) << "the movie is stopped with the line";
        ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
        EXPECT_FALSE(m_panel->HasItem(L"CH1-BOOMERANG")) << "the boomerang is used up";
        EXPECT_EQ(m_scene->FindObject("CH1-EntranceVasco_most-down_f")->GetColor().a, 255);
        EXPECT_EQ(m_scene->FindObject("CH1-EntranceVasco_most-up_f")->GetColor().a, 0);
        EXPECT_FALSE(Answers("CATCHER_CLICK_BOOMERANG"));
        EXPECT_TRUE(Answers("CATCHER_DOOR_CU"));
    }

    // ---- The door ----

    void FitFigurines() {
        ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_EntranceVasco::kHintShark, "CATCHER_DOOR_CU"));
        ASSERT_NO_FATAL_FAILURE(Recharge());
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
        ASSERT_TRUE(m_player->WaitTicks(40));
        EXPECT_EQ(Find("shelf:CH1-EntranceVasco-DoorCU_patch2_f")->GetColor().a, 0);
        EXPECT_GT(Find("shelf:CH1-EntranceVasco-DoorCU_patch1_f")->GetColor().a, 0);

        ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_EntranceVasco::kHintWhale, "shelf:CATCHER_DOOR_CLICK"));
        ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-SPERM-WHALE-FIGURINE"));
        ASSERT_TRUE(m_player->Click("shelf:CATCHER_DOOR_CLICK")) << m_player->LastError();
        EXPECT_TRUE(Done(CH1_EntranceVasco::kHintWhale));
        EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the door's opening holds the input";
        EXPECT_EQ(m_scene->GetCurrentCloseUp(), nullptr) << "the close-up is let go at once";
        ASSERT_NO_FATAL_FAILURE(WaitClosed());
        ASSERT_NO_FATAL_FAILURE(WaitInputBack());
        EXPECT_TRUE(Entrance()->GetDoor()->IsScripted()) << "the door was opened";
        EXPECT_FALSE(Answers("CATCHER_DOOR_CU"));
        EXPECT_TRUE(Answers("CATCHER_CASTLE_UP"));
        EXPECT_TRUE(Entrance()->GetDoor()->GetClickArea()->IsMouseEnabled());
        for (const wchar_t* figurine : {L"CH1-SHARK-FIGURINE", L"CH1-SPERM-WHALE-FIGURINE"})
            EXPECT_FALSE(m_panel->HasItem(figurine)) << "used up";
    }
};

} // namespace

TEST_F(EntrancePlay, TheRingAndTheLetterUnderIt) {
    ASSERT_NO_FATAL_FAILURE(ArriveAt("entrance-ring", kScene, {L"CH1-BOOMERANG"},
                                     {CH1_EntranceVasco::kHintRing, CH1_EntranceVasco::kHintLetter}));
    ASSERT_NE(Entrance(), nullptr) << "the entrance's own class plays it";
    ASSERT_NO_FATAL_FAILURE(TakeRing());
    ASSERT_NO_FATAL_FAILURE(ReadLetter());
    EXPECT_TRUE(DoneSaved(CH1_EntranceVasco::kHintRing));
    EXPECT_TRUE(DoneSaved(CH1_EntranceVasco::kHintLetter));
    EXPECT_TRUE(SavedHolds(L"CH1-DOLPHIN-RING"));
    EXPECT_TRUE(NoteAdded(CH1_EntranceVasco::kLetterNote));
}

TEST_F(EntrancePlay, FromTheBridgeToTheWayUpToTheHall) {
    // The ring and the letter are done; the hall's first action (the knife on the tapestry) waits.
    ASSERT_NO_FATAL_FAILURE(
        ArriveAt("entrance-play", kScene,
                 {L"CH1-DOLPHIN-RING", L"CH1-BOOMERANG", L"CH1-SHARK-FIGURINE", L"CH1-SPERM-WHALE-FIGURINE",
                  L"CH1-NAVAJA"},
                 {CH1_EntranceVasco::kHintBoomerang, CH1_EntranceVasco::kHintWhale}, [] {
                     Tide::SetProfileBool(SceneKey(CH1_EntranceVasco::kRingTakenKey), true);
                     Tide::SetProfileBool(SceneKey(CH1_EntranceVasco::kLetterReadKey), true);
                     Tide::SetProfileInt(Tide::HintObj::DoneKey(kHallKnife), 0);
                 }));
    ASSERT_NE(Entrance(), nullptr) << "the entrance's own class plays it";
    ASSERT_NO_FATAL_FAILURE(BringBridgeDown());
    ASSERT_NO_FATAL_FAILURE(FitFigurines());

    // Nothing is left to do here: the hint leads up to the hall, where the knife is wanted.
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("CH1-VascoResidence", "CATCHER_CASTLE_UP"));
    for (int id : {37, 38, 39})
        EXPECT_TRUE(DoneSaved(id)) << id;
    EXPECT_TRUE(SavedHolds(L"CH1-NAVAJA"));
    for (const wchar_t* item : {L"CH1-BOOMERANG", L"CH1-SHARK-FIGURINE", L"CH1-SPERM-WHALE-FIGURINE"})
        EXPECT_FALSE(SavedHolds(item)) << "used up";
    ASSERT_NE(LeaveThrough("CATCHER_CASTLE_UP", "CH1-VascoResidence"), nullptr);
}

// A later visit finds the door shut, swinging open under the pointer, with the way up open.
TEST_F(EntrancePlay, ALaterVisitOpensTheDoorUnderThePointer) {
    ASSERT_NO_FATAL_FAILURE(ArriveAt("entrance-door", kScene, {}, kAllHintsOpen, [] {
        for (const wchar_t* key : {CH1_EntranceVasco::kBoomerangUsedKey, CH1_EntranceVasco::kSharkUsedKey,
                                   CH1_EntranceVasco::kWhaleUsedKey})
            Tide::SetProfileBool(SceneKey(key), true);
    }));
    Tide::VaoDoors* door = Entrance()->GetDoor();
    ASSERT_NE(door, nullptr);
    EXPECT_FALSE(door->IsScripted());
    EXPECT_EQ(door->GetFrame(), 0.0f) << "rebuilt closed";
    ASSERT_TRUE(m_player->MoveTo("CATCHER_CASTLE_UP")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return door->GetFrame() > 0.0f; }, 120, "the door swings open"))
        << m_player->LastError();
    ASSERT_NE(LeaveThrough("CATCHER_CASTLE_UP", "CH1-VascoResidence"), nullptr);
}

// ---- The fuel filler ----

struct FillerOrder {
    const char* name;
    const wchar_t* first;
    const wchar_t* second;
    int firstHint;
    int secondHint;
};

void PrintTo(const FillerOrder& c, std::ostream* os) {
    *os << c.name;
}

class EntranceFiller : public EntrancePlay, public ::testing::WithParamInterface<FillerOrder> {};

TEST_P(EntranceFiller, TheHoseAndTheCanFillTheCanInEitherOrder) {
    const FillerOrder& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(ArriveAt("entrance-filler", kScene, {L"CH1-HOSE", L"CH3-EMPTY-CAN"},
                                     {CH1_EntranceVasco::kHintHose, CH1_EntranceVasco::kHintFilledCan}));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_EntranceVasco::kHintHose, "CATCHER_CAR_CU"));
    ASSERT_NO_FATAL_FAILURE(Recharge());
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CAR_CU", CH1_EntranceVasco::kTankCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH1_ENTRANCEVASKO_CAR_OPEN_CU");
    // The empty hand only talks.
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_HOSE")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH1_ENTRANCEVASKO_CAR_EMPTY_CLICK");

    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_EntranceVasco::kHintHose, "shelf:CATCHER_CLICK_HOSE"));
    ASSERT_NO_FATAL_FAILURE(Hold(c.first));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_HOSE")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(c.firstHint));
    EXPECT_FALSE(CloseUpAnswers("CATCHER_CLICK_HOSE_NO_CONNECT")) << "one part alone pours nothing";
    EXPECT_TRUE(CloseUpAnswers("CATCHER_CLICK_HOSE"));

    ASSERT_NO_FATAL_FAILURE(ExpectHint(c.secondHint, "shelf:CATCHER_CLICK_HOSE"));
    ASSERT_NO_FATAL_FAILURE(Hold(c.second));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_HOSE")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(c.secondHint));
    EXPECT_FALSE(CloseUpAnswers("CATCHER_CLICK_HOSE"));
    EXPECT_TRUE(CloseUpAnswers("CATCHER_CLICK_HOSE_NO_CONNECT"));
    EXPECT_FALSE(Flag(CH1_EntranceVasco::kFirstFadeKey)) << "the can has been shown";

    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_EntranceVasco::kHintPour, "shelf:CATCHER_CLICK_HOSE_NO_CONNECT"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_HOSE_NO_CONNECT")) << m_player->LastError();
    EXPECT_TRUE(Done(CH1_EntranceVasco::kHintPour));
    EXPECT_TRUE(CloseUpAnswers("CATCHER_CLICK_PICK_JERRYCAN"));

    ASSERT_NO_FATAL_FAILURE(
        ExpectHint(CH1_EntranceVasco::kHintFilledCan, "shelf:CATCHER_CLICK_PICK_JERRYCAN"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_PICK_JERRYCAN")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH3-CAN-WITH-FUEL"));
    EXPECT_TRUE(Done(CH1_EntranceVasco::kHintFilledCan));
    // The filler's shell still lies there, so the close-up stays open and can be opened again.
    ASSERT_TRUE(m_player->WaitTicks(40));
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), CH1_EntranceVasco::kTankCloseUp);
    ASSERT_TRUE(m_player->Click("close-up exit")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Answers("CATCHER_CAR_CU"));
    EXPECT_EQ(m_scene->FindObject("CH1-EntranceVasco_jerrycan_f")->GetColor().a, 0);
    EXPECT_EQ(m_scene->FindObject("CH1-EntranceVasco_no-hose_f")->GetColor().a, 0);
    EXPECT_EQ(m_scene->FindObject("CH1-EntranceVasco_no-jerrycan_f")->GetColor().a, 0);
    EXPECT_TRUE(SavedHolds(L"CH3-CAN-WITH-FUEL"));
    for (const wchar_t* item : {L"CH1-HOSE", L"CH3-EMPTY-CAN"})
        EXPECT_FALSE(SavedHolds(item)) << "used up";
}

INSTANTIATE_TEST_SUITE_P(Orders, EntranceFiller,
                         ::testing::Values(FillerOrder{"HoseFirst", L"CH1-HOSE", L"CH3-EMPTY-CAN", 33, 34},
                                           FillerOrder{"CanFirst", L"CH3-EMPTY-CAN", L"CH1-HOSE", 34, 33}),
                         [](const ::testing::TestParamInfo<FillerOrder>& info) {
                             return std::string(info.param.name);
                         });

// ---- Wrong items ----

struct WrongCase {
    const char* name;
    // Close-up opened first by its scene catcher, or null for a scene catcher.
    const char* opener;
    const char* closeUp;
    const char* catcher;
    const wchar_t* held;
    // The state key the right item would have set: it stays unset.
    const wchar_t* untouched;
    // A wrong-item remark is made and the item goes back to the panel; else the click is ignored.
    bool talks;
};

void PrintTo(const WrongCase& c, std::ostream* os) {
    *os << c.name;
}

class EntranceWrongItem : public EntrancePlay, public ::testing::WithParamInterface<WrongCase> {};

TEST_P(EntranceWrongItem, AWrongItemOnlyTalksAndIsKept) {
    const WrongCase& c = GetParam();
    // The door's close-up needs the bridge down.
    const bool bridgeDown = c.opener != nullptr && std::string(c.opener) == "CATCHER_DOOR_CU";
    ASSERT_NO_FATAL_FAILURE(ArriveAt("entrance-wrong", kScene, {c.held}, kAllHintsOpen, [&] {
        Tide::SetProfileBool(SceneKey(CH1_EntranceVasco::kBoomerangUsedKey), bridgeDown);
    }));
    if (c.opener != nullptr) ASSERT_NO_FATAL_FAILURE(Open(c.opener, c.closeUp));
    ASSERT_NO_FATAL_FAILURE(Hold(c.held));
    const std::string target =
        c.opener != nullptr ? std::string("shelf:") + c.catcher : std::string(c.catcher);
    ASSERT_TRUE(m_player->Click(target)) << m_player->LastError();
    const std::wstring said = MessageKey();
    EXPECT_FALSE(Flag(c.untouched));
    if (!c.talks) {
        EXPECT_NE(said.rfind(L"bb_", 0), 0u) << "no wrong-item remark";
        EXPECT_TRUE(m_panel->GetHandItem() == c.held || m_panel->HasItem(c.held)) << "the item is kept";
        return;
    }
    EXPECT_TRUE(said == L"bb_you_must_try_something_else" || said == L"bb_this_wont_help" ||
                said == L"bb_its_not_what_i_need")
        << testsupport::narrow(said);
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(m_panel->HasItem(c.held)) << "the item goes back to the panel";
}

INSTANTIATE_TEST_SUITE_P(
    Items, EntranceWrongItem,
    ::testing::Values(WrongCase{"Bridge", nullptr, nullptr, "CATCHER_CLICK_BOOMERANG", L"CH1-HOSE",
                                CH1_EntranceVasco::kBoomerangUsedKey, true},
                      WrongCase{"Filler", "CATCHER_CAR_CU", CH1_EntranceVasco::kTankCloseUp,
                                "CATCHER_CLICK_HOSE", L"CH1-BOOMERANG", CH1_EntranceVasco::kHoseUsedKey,
                                true},
                      WrongCase{"Door", "CATCHER_DOOR_CU", CH1_EntranceVasco::kDoorCloseUp,
                                "CATCHER_DOOR_CLICK", L"CH1-HOSE", CH1_EntranceVasco::kSharkUsedKey, true},
                      // An item on the ring is ignored without a word.
                      WrongCase{"Ring", "CATCHER_RING_CU", CH1_EntranceVasco::kRingCloseUp,
                                "CATCHER_CLICK_RING", L"CH1-HOSE", CH1_EntranceVasco::kRingTakenKey, false}),
    [](const ::testing::TestParamInfo<WrongCase>& info) { return std::string(info.param.name); });
