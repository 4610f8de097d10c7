// The classic searches of chapter 1 played in the started game on the sample tree, each from its
// location: the way in clicked, both blocked objects freed by carrying their tools onto their
// targets, every object found, the completion window clicked away, and the reward arriving in the
// location, which then closes its way into the search and counts its hint action done. The search in
// Dolores's house is entered here from the cabinet left open, through the same step as the house's
// own play, where the ring opens the cabinet first; the one in the fisherman's room through the
// room's first step.
#include "content/chapter1/Chapter1_DoloresHouse.h"
#include "content/chapter1/Chapter1_FishermanRoom.h"
#include "content/hidden_object/CH1_DoloresHouse_HO.h"

#include "app/core/NamedValueStore.h"
#include "tests/support/DoloresHouseSteps.h"
#include "tests/support/FishermanRoomSteps.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ChapterOneSearchesPlay : public testsupport::DoloresHouseSteps,
                               public testsupport::FishermanRoomSteps {};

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
    ASSERT_NO_FATAL_FAILURE(FishermanRoomSearch());
}
