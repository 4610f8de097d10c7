// The residence entrance played with real mouse events on the sample tree, on the steps the chapter's
// playthrough takes. The first visit (the dolphin brought the player from the village) takes the ring
// and reads the letter under it in the close-up opened from the ring's, and goes back down to the
// village. The second comes with the boomerang and both figurines: the boomerang brings the bridge
// down under its movie (the river heard again after it), the figurines go into the door, and the door
// opens onto the way up to the hall. The car's fuel filler is played on a later visit with the hose and
// the empty can, in both orders. Before every step the hint button is pressed and must point at the
// object where the next action really is.
#include "content/chapter1/CH1_EntranceVasco.h"

#include "core/NamedValueStore.h"
#include "hud/InventoryItemKeys.h"
#include "hud/InventoryPanel.h"
#include "scenes/VaoDoors.h"
#include "tests/support/EntranceVascoSteps.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using Tide::CH1_EntranceVasco;

namespace {

constexpr const char* kScene = CH1_EntranceVasco::kSceneId;

std::wstring EntranceSceneKey(const wchar_t* name) {
    return std::wstring(L"CH1-EntranceVasco_") + name;
}

bool EntranceFlag(const wchar_t* name) {
    return Tide::GetProfileBool(EntranceSceneKey(name), false);
}

// The hint actions done when the dolphin first brings the player here: the first half's, and those
// of the embankment, the outskirts, the village, the fisherman's room, the museum, Dolores's house and
// their games met on the way.
std::vector<int> DoneAtTheFirstVisit() {
    std::vector<int> ids = {0,  1,  2,   3,   6,   7,   8,   11,  12,  13,  14,  15,  16,  17,  18,  19, 20,
                            21, 22, 23,  24,  58,  67,  68,  69,  70,  74,  75,  78,  81,  82,  83,  84, 85,
                            86, 87, 106, 107, 108, 111, 112, 122, 123, 124, 125, 126, 127, 137, 138, 139};
    for (int id = 40; id <= 57; ++id)
        ids.push_back(id);
    for (int id = 89; id <= 105; ++id)
        ids.push_back(id);
    return ids;
}

// What the visits between the two to the entrance do: the ring into Dolores's cabinet and her search
// (64-66), the museum's showcase (25-29) and the fisherman's niche and boomerang (71-73, 88, 76, 77,
// 79, 80).
const std::vector<int> kDoneBetweenTheVisits = {25, 26, 27, 28, 29, 64, 65, 66,
                                                71, 72, 73, 76, 77, 79, 80, 88};

class EntrancePlay : public testsupport::EntranceVascoSteps {
protected:
    CH1_EntranceVasco* Entrance() { return Here<CH1_EntranceVasco>(); }
};

} // namespace

TEST_F(EntrancePlay, TheRingAndLetterFirstThenTheBridgeAndTheDoorWithTheBoomerangAndTheFigurines) {
    // ---- The first visit ----
    ASSERT_NO_FATAL_FAILURE(
        ArriveAt("entrance-play", kScene,
                 {L"CH1-WHISTLE", L"CH1-UNCHARGED-BATTERY", L"CH1-BOLT", L"CH1-NAVAJA", L"CH1-PEARLS",
                  L"CH1-IMAGE-WHEEL", L"CH1-SPERM-WHALE-FIGURINE", L"CH1-IMAGE-WAVE"},
                 kAllHintsOpen, [] {
                     MarkHintsDone(DoneAtTheFirstVisit());
                     Tide::SetProfileInt(Tide::ItemCountKey(L"CH1-BOLT"), 2);
                 }));
    ASSERT_NO_FATAL_FAILURE(EntranceRingAndLetter());
    EXPECT_TRUE(DoneSaved(CH1_EntranceVasco::kHintRing));
    EXPECT_TRUE(DoneSaved(CH1_EntranceVasco::kHintLetter));
    EXPECT_TRUE(SavedHolds(L"CH1-DOLPHIN-RING"));
    for (int id = CH1_EntranceVasco::kHintHose; id <= CH1_EntranceVasco::kHintWhale; ++id)
        EXPECT_FALSE(DoneSaved(id)) << id;
    ASSERT_NO_FATAL_FAILURE(EntranceBackToTheVillage());

    // ---- Back with the boomerang and both figurines ----
    // (The ring went into Dolores's cabinet, the wave and the wheel into the museum's showcase, the
    // bolts into the boomerang.)
    for (const wchar_t* item : {L"CH1-DOLPHIN-RING", L"CH1-IMAGE-WHEEL", L"CH1-IMAGE-WAVE", L"CH1-BOLT"})
        RemoveFromInventory(item);
    AddToInventory(L"CH1-SHARK-FIGURINE");
    AddToInventory(L"CH1-BOOMERANG");
    MarkHintsDone(kDoneBetweenTheVisits);
    ASSERT_NO_FATAL_FAILURE(ReturnTo(kScene));
    ASSERT_NO_FATAL_FAILURE(EntranceBridge());
    ASSERT_NO_FATAL_FAILURE(EntranceDoor());

    // Nothing is left to do here: the hint leads up to the hall, where the knife is wanted.
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("CH1-VascoResidence", kEntranceWayUp));
    for (int id : {37, 38, 39})
        EXPECT_TRUE(DoneSaved(id)) << id;
    EXPECT_TRUE(SavedHolds(L"CH1-NAVAJA"));
    for (const wchar_t* item : {L"CH1-BOOMERANG", L"CH1-SHARK-FIGURINE", L"CH1-SPERM-WHALE-FIGURINE"})
        EXPECT_FALSE(SavedHolds(item)) << testsupport::narrow(item) << " is used up";
    ASSERT_NE(LeaveThrough(kEntranceWayUp, "CH1-VascoResidence"), nullptr);
}

// A later visit finds the door shut, swinging open under the pointer, with the way up open.
TEST_F(EntrancePlay, ALaterVisitOpensTheDoorUnderThePointer) {
    ASSERT_NO_FATAL_FAILURE(ArriveAt("entrance-door", kScene, {}, kAllHintsOpen, [] {
        for (const wchar_t* key : {CH1_EntranceVasco::kBoomerangUsedKey, CH1_EntranceVasco::kSharkUsedKey,
                                   CH1_EntranceVasco::kWhaleUsedKey})
            Tide::SetProfileBool(EntranceSceneKey(key), true);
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
    ASSERT_NO_FATAL_FAILURE(EntranceFuelFiller(c.first, c.second));
    EXPECT_TRUE(Done(c.firstHint));
    EXPECT_TRUE(Done(c.secondHint));
    EXPECT_FALSE(EntranceFlag(CH1_EntranceVasco::kFirstFadeKey)) << "the can has been shown";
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
        Tide::SetProfileBool(EntranceSceneKey(CH1_EntranceVasco::kBoomerangUsedKey), bridgeDown);
    }));
    if (c.opener != nullptr) {
        ASSERT_NO_FATAL_FAILURE(Open(c.opener, c.closeUp));
    }
    ASSERT_NO_FATAL_FAILURE(Hold(c.held));
    const std::string target =
        c.opener != nullptr ? std::string("shelf:") + c.catcher : std::string(c.catcher);
    ASSERT_TRUE(m_player->Click(target)) << m_player->LastError();
    const std::wstring said = MessageKey();
    EXPECT_FALSE(EntranceFlag(c.untouched));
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
