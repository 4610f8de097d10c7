// The classic searches of chapter 1 played in the started game on the sample tree, each from its
// location: the way in clicked, both blocked objects freed by carrying their tools onto their
// targets, every object found, the completion window clicked away, and the reward arriving in the
// location, which then closes its way into the search and counts its hint action done. The search in
// Dolores's house is entered here from the cabinet left open, through the same step as the house's
// own play, where the ring opens the cabinet first.
#include "content/chapter1/Chapter1_DoloresHouse.h"
#include "content/chapter1/Chapter1_FishermanRoom.h"
#include "content/hidden_object/CH1_DoloresHouse_HO.h"
#include "content/hidden_object/CH1_FishermanRoom_HO.h"

#include "app/core/NamedValueStore.h"
#include "hud/InventoryPanel.h"
#include "tests/support/DoloresHouseSteps.h"
#include "tests/support/FishermanRoomHoPlay.h"
#include "tests/support/LocationPlay.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class ChapterOneSearchesPlay : public testsupport::DoloresHouseSteps {
protected:
    // Enters the search through the location's way in, plays it with `play` and comes back.
    void PlayFrom(const std::string& location, int searchHint, const std::string& searchId,
                  const std::function<void()>& play) {
        ASSERT_NO_FATAL_FAILURE(ExpectHint(searchHint, "CATCHER_HO"));
        Tide::QuenScene* search = LeaveThrough("CATCHER_HO", searchId);
        ASSERT_NE(search, nullptr);
        ASSERT_NO_FATAL_FAILURE(play());
        ASSERT_NO_FATAL_FAILURE(Attach(search));
        ASSERT_EQ(m_sceneId, location);
    }
    // The reward lands in the panel; the location has read the search's completion.
    void ExpectRewarded(const wchar_t* item, int searchHint, const std::string& searchId) {
        ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->HasItem(item) && m_panel->IsIdle(); }, 400,
                                        "the reward lands in the panel"))
            << m_player->LastError();
        EXPECT_EQ(Tide::GetProfileInt(testsupport::wide(searchId) + L"_complete_no_object_name", 0), 1);
        EXPECT_TRUE(Done(searchHint));
        EXPECT_FALSE(Answers("CATCHER_HO"));
    }
};

} // namespace

TEST_F(ChapterOneSearchesPlay, DoloresHouseSearchFromTheOpenCabinetToTheAnchorsImage) {
    using House = Tide::Chapter1_DoloresHouse;
    // The film is over and the cabinet stands open: the way into the search is the next action.
    ASSERT_NO_FATAL_FAILURE(
        ArriveAt("dolores-search", House::kSceneId, {}, OpenHints{House::kHintHidenScene, House::kHintHidenScene},
                 [] {
                     Tide::SetProfileInt(L"Is_Video_Played", 1);
                     Tide::SetProfileInt(std::wstring(L"CH1-DoloresHouse_") + House::kCanGoKey, 1);
                     Tide::SetProfileInt(std::wstring(L"CH1-DoloresHouse_") + House::kBuffetOpenKey, 1);
                 }));
    ASSERT_NO_FATAL_FAILURE(DoloresSearch());
}

TEST_F(ChapterOneSearchesPlay, FishermanRoomSearchToTheJack) {
    using Room = Tide::Chapter1_FishermanRoom;
    ASSERT_NO_FATAL_FAILURE(
        ArriveAt("fisherman-search", Room::kSceneId, {}, OpenHints{Room::kHintSearch, Room::kHintSearch}));
    ASSERT_NO_FATAL_FAILURE(PlayFrom(Room::kSceneId, Room::kHintSearch, Room::kHidenSceneId,
                                     [this] { testsupport::PlayFishermanRoomHoToItsEnd(*m_game); }));
    ASSERT_NO_FATAL_FAILURE(ExpectRewarded(L"CH1-JACK", Room::kHintSearch, Room::kHidenSceneId));
}
