// Faults of chapter 1's second-half locations, each shown mended in one started game that goes on
// from one location to the next: the city embankment entered again after a game left during the
// window's movie, and the fisherman's oven lit with the newspaper, its fire taking hold in the oven
// while the player tries to leave it.
#include "tests/support/LocationPlay.h"

#include "app/core/GameNames.h"
#include "app/core/NamedValueStore.h"
#include "content/chapter1/CH1_CityEmbankment.h"
#include "content/chapter1/Chapter1_FishermanRoom.h"
#include "hud/InventoryItemKeys.h"
#include "hud/InventoryPanel.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/MotionCatcher.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using Tide::CH1_CityEmbankment;
using Room = Tide::Chapter1_FishermanRoom;

namespace {

class Chapter1SecondHalfFaults : public testsupport::LocationPlay {
protected:
    bool CloseUpAnswers(const char* catcher) const {
        Tide::CloseUpLoaderBase* open = m_scene->GetCurrentCloseUp();
        Tide::MotionCatcher* c = open != nullptr ? open->FindCatcher(catcher) : nullptr;
        return c != nullptr && !c->IsDisabled();
    }
    bool Shows(const std::string& name) {
        Tide::BaseGameObj* obj = Find(name);
        return obj != nullptr && obj->GetColor().a > 0;
    }
    void WaitInputBack() {
        ASSERT_TRUE(
            m_player->WaitUntil([&] { return m_scene->GetGuiLevel() == 0; }, 600, "the input comes back"))
            << m_player->LastError();
    }
    // Goes on in the same game to `sceneId`, as a saved game continued there, with the `items` the
    // player brings and the rest of the state `prepare` writes. The panel is let close first so that
    // nothing it saves on the way out overwrites them.
    void ContinueAt(const std::string& sceneId, const std::vector<std::wstring>& items,
                    const std::function<void()>& prepare) {
        m_player->MoveToWindow(10, 10);
        ASSERT_TRUE(m_player->WaitUntil([&] { return !m_panel->IsOpen() && m_panel->IsIdle(); }, 300,
                                        "the panel closes"))
            << m_player->LastError();
        SetInventory(items);
        prepare();
        Tide::SetProfileString(Tide::kCurrentSceneKey, testsupport::wide(sceneId));
        ASSERT_NO_FATAL_FAILURE(EnterSaved());
    }
};

TEST_F(Chapter1SecondHalfFaults, TheEmbankmentLeftDuringTheWindowMovieAndTheOvenHeldThroughItsFire) {
    // ---- The embankment, continued after a game left while the window's movie played ----
    // The movie's mark is saved as it starts; the violet part was never taken.
    ASSERT_NO_FATAL_FAILURE(ArriveAt("ch1-faults", CH1_CityEmbankment::kSceneId, {}, kAllHintsOpen, [] {
        Tide::SetProfileBool(L"CH1-CityEmbankment_isSceneFirstLoad", false);
        Tide::SetProfileBool(L"CH1-CityEmbankment_isWindowMovePlayed", true);
    }));
    EXPECT_TRUE(Answers("CATCHER_WINDOW_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_WINDOW_CU", CH1_CityEmbankment::kWindowCloseUp));
    EXPECT_EQ(m_scene->GetGuiLevel(), 0) << "the movie is not played again";
    // The part lies there and its click area takes it: no click area over nothing.
    EXPECT_TRUE(Shows("shelf:CH1-CH1-VIOLET-DOOR-PART_o"));
    EXPECT_TRUE(CloseUpAnswers("CATCHER_CLICK_DOOR_PART"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_DOOR_PART")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH1-VIOLET-DOOR-PART"));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers("CATCHER_WINDOW_CU")) << "the window is done once the part is taken";

    // ---- The fisherman's room, the whole newspaper brought to the cold oven ----
    ASSERT_NO_FATAL_FAILURE(ContinueAt(Room::kSceneId, {L"CH1-VIOLET-DOOR-PART", L"CH1-GAZETA"},
                                       [] { Tide::SetProfileInt(Tide::ItemCountKey(L"CH1-GAZETA"), 2); }));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_OVEN_CU", Room::kOvenCloseUp));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-GAZETA"));
    ASSERT_TRUE(m_player->Click("shelf:CU_OVEN_CATCHER_CLICK")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the fire takes hold with the input held";
    // The fire's stages act on the oven only while it is the open close-up: the player cannot
    // leave it, nor open another, until the fire has taken hold.
    ASSERT_TRUE(m_player->Click("close-up exit")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(20));
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Room::kOvenCloseUp);
    EXPECT_TRUE(Shows("shelf:SMOKE")) << "the smoke comes first";
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Room::kOvenCloseUp);
    EXPECT_TRUE(Shows("shelf:BIG_FIRE"));
    EXPECT_FALSE(Shows("shelf:SMOKE"));
    EXPECT_FALSE(Shows("shelf:SMALL_FIRE"));
    EXPECT_TRUE(Shows("CH1-FishermanRoom_patch-for-flame_f"));
    ASSERT_TRUE(m_player->Click("close-up exit")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
}

} // namespace
