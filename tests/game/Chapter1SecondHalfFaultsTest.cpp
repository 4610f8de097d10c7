// Faults of chapter 1's second-half locations, each shown mended in one started game that goes on
// from one location to the next: the city embankment entered again after a game left during the
// window's movie; the fisherman's oven lit with the newspaper, its fire taking hold in the oven
// while the player tries to leave it; and the close-ups of the residence entrance's door and of the
// hall's dungeon door, which lie over click areas of their rooms and must take every click on their
// pictures.
#include "tests/support/LocationPlay.h"

#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "content/chapter1/CH1_CityEmbankment.h"
#include "content/chapter1/CH1_EntranceVasco.h"
#include "content/chapter1/CH1_VascoResidence.h"
#include "content/chapter1/Chapter1_FishermanRoom.h"
#include "hud/InventoryItemKeys.h"
#include "hud/InventoryPanel.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneManager.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using Tide::CH1_CityEmbankment;
using Tide::CH1_EntranceVasco;
using Tide::CH1_VascoResidence;
using FaultsFishermanRoom = Tide::Chapter1_FishermanRoom;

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
    // A point of the open close-up's picture over the room's `area`, on none of the close-up's own
    // click areas that answer and off its close button; false when there is none.
    bool PicturePointOver(const Tide::BaseGameObj* area, Tide::FPoint& point) const {
        const Tide::CloseUpLoaderBase* open = m_scene->GetCurrentCloseUp();
        if (open == nullptr || area == nullptr) return false;
        const Tide::FRect& picture = open->GetContentRect();
        const float left = std::max(picture.x, area->GetX() - area->GetWidth() / 2);
        const float right = std::min(picture.x + picture.width, area->GetX() + area->GetWidth() / 2);
        const float top = std::max(picture.y, area->GetY() - area->GetHeight() / 2);
        const float bottom = std::min(picture.y + picture.height, area->GetY() + area->GetHeight() / 2);
        if (right - left < 4.0f || bottom - top < 4.0f) return false;
        auto free = [&](Tide::FPoint p) {
            if (Inside(open->GetCloseButton(), p)) return false;
            for (Tide::BaseGameObj* obj : open->GetObjects()) {
                auto* catcher = dynamic_cast<Tide::MotionCatcher*>(obj);
                if (catcher != nullptr && !catcher->IsDisabled() && catcher->IsMouseEnabled() &&
                    Inside(catcher, p))
                    return false;
            }
            return true;
        };
        // Across the overlap, a little inside its edges, nearest its centre first.
        std::vector<std::pair<float, Tide::FPoint>> candidates;
        for (int i = -4; i <= 4; ++i)
            for (int j = -4; j <= 4; ++j) {
                const float u = float(i) / 5.0f, v = float(j) / 5.0f;
                candidates.push_back(
                    {u * u + v * v, Tide::FPoint{(left + right) / 2 + u * (right - left) / 2,
                                                 (top + bottom) / 2 + v * (bottom - top) / 2}});
            }
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& candidate : candidates)
            if (free(candidate.second)) {
                point = candidate.second;
                return true;
            }
        return false;
    }
    // Opens the close-up through `opener` and clicks its picture over each of the room's `areas`,
    // which lie under it and answer: the close-up takes every click, no other one opens and no way
    // is taken. Left by its button, it gives the room's areas back.
    void ExpectCloseUpTakesItsClicks(const char* opener, const char* closeUp,
                                     const std::vector<std::string>& areas) {
        for (const std::string& area : areas)
            ASSERT_TRUE(Answers(area)) << area << " answers in the room";
        ASSERT_NO_FATAL_FAILURE(Open(opener, closeUp));
        Tide::SceneManager* manager = m_game->app().GetSceneManager();
        const std::string pending = manager->GetPendingSceneId();
        for (const std::string& area : areas) {
            SCOPED_TRACE(area);
            Tide::FPoint point{};
            ASSERT_TRUE(PicturePointOver(m_scene->FindCatcher(area), point)) << "the close-up lies over it";
            const std::wstring said = MessageKey();
            int x = 0, y = 0;
            ASSERT_TRUE(m_player->SceneToWindow(point.x, point.y, false, x, y));
            m_player->ClickAtWindow(x, y);
            ASSERT_EQ(manager->GetPendingSceneId(), pending) << "no way out is taken from the close-up";
            ASSERT_TRUE(m_player->WaitTicks(30));
            ASSERT_EQ(m_scene->GetCloseUps().size(), 1u) << "no other close-up opens over it";
            ASSERT_EQ(m_scene->GetCurrentCloseUpName(), closeUp);
            EXPECT_TRUE(MessageKey() == said || MessageKey().empty())
                << "the area under it says " << testsupport::narrow(MessageKey());
        }
        ASSERT_TRUE(m_player->Click("close-up exit")) << m_player->LastError();
        ASSERT_NO_FATAL_FAILURE(WaitClosed());
        for (const std::string& area : areas)
            EXPECT_TRUE(Answers(area)) << area << " answers again once the close-up has closed";
    }
};

TEST_F(Chapter1SecondHalfFaults, TheEmbankmentsWindowTheOvensFireAndTheResidenceDoorsCloseUps) {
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
    ASSERT_NO_FATAL_FAILURE(ContinueAt(FaultsFishermanRoom::kSceneId,
                                       {L"CH1-VIOLET-DOOR-PART", L"CH1-GAZETA"},
                                       [] { Tide::SetProfileInt(Tide::ItemCountKey(L"CH1-GAZETA"), 2); }));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_OVEN_CU", FaultsFishermanRoom::kOvenCloseUp));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-GAZETA"));
    ASSERT_TRUE(m_player->Click("shelf:CU_OVEN_CATCHER_CLICK")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the fire takes hold with the input held";
    // The fire's stages act on the oven only while it is the open close-up: the player cannot
    // leave it, nor open another, until the fire has taken hold.
    ASSERT_TRUE(m_player->Click("close-up exit")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(20));
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), FaultsFishermanRoom::kOvenCloseUp);
    EXPECT_TRUE(Shows("shelf:SMOKE")) << "the smoke comes first";
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), FaultsFishermanRoom::kOvenCloseUp);
    EXPECT_TRUE(Shows("shelf:BIG_FIRE"));
    EXPECT_FALSE(Shows("shelf:SMOKE"));
    EXPECT_FALSE(Shows("shelf:SMALL_FIRE"));
    EXPECT_TRUE(Shows("CH1-FishermanRoom_patch-for-flame_f"));
    ASSERT_TRUE(m_player->Click("close-up exit")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitClosed());

    // ---- The residence entrance: the door's close-up over the ring and the car ----
    // The door's close-up opens in its catcher's layer, under the room's other click areas.
    ASSERT_NO_FATAL_FAILURE(ContinueAt(CH1_EntranceVasco::kSceneId, {}, [] {
        Tide::SetProfileBool(std::wstring(L"CH1-EntranceVasco_") + CH1_EntranceVasco::kBoomerangUsedKey,
                             true);
    }));
    ASSERT_NO_FATAL_FAILURE(ExpectCloseUpTakesItsClicks("CATCHER_DOOR_CU", CH1_EntranceVasco::kDoorCloseUp,
                                                        {"CATCHER_RING_CU", "CATCHER_CAR_CU"}));
    EXPECT_TRUE(Answers("CATCHER_DOOR_CU"));

    // ---- The residence hall: the dungeon door's close-up over the hall's close-ups and ways ----
    // Its catcher too lies under the others; which of them answer depends on the saved steps.
    auto hallFlag = [](const wchar_t* key) {
        Tide::SetProfileBool(std::wstring(L"CH1-VascoResidence_") + key, true);
    };
    ASSERT_NO_FATAL_FAILURE(
        ContinueAt(CH1_VascoResidence::kSceneId, {}, [&] { hallFlag(CH1_VascoResidence::kCutSceneEndKey); }));
    ASSERT_NO_FATAL_FAILURE(ExpectCloseUpTakesItsClicks(
        "CATCHER_DungeonDoorCU", CH1_VascoResidence::kDungeonCloseUp,
        {"CATCHER_AquapolisCU", "CATCHER_GobelenCU", "CATCHER_CrystalCU", "CATCHER_CrystalMG"}));
    EXPECT_FALSE(Answers("CATCHER_VascoRoom")) << "the door to Vasco's room stays shut";
    // The lock's game won on an earlier visit: the door to Vasco's room is open.
    ASSERT_NO_FATAL_FAILURE(ContinueAt(CH1_VascoResidence::kSceneId, {}, [&] {
        hallFlag(L"CH1-VascoResidence-CrystalMG_log_GAME_WIN");
        Tide::SetProfileInt(L"CH1-VascoResidence-CrystalMG_GAME_STATE", 1);
    }));
    ASSERT_NO_FATAL_FAILURE(ExpectCloseUpTakesItsClicks(
        "CATCHER_DungeonDoorCU", CH1_VascoResidence::kDungeonCloseUp, {"CATCHER_VascoRoom"}));
    EXPECT_FALSE(Answers("CATCHER_CrystalMG")) << "the won game's way stays shut";
    // Chapter 3: the falcon sits before that door.
    ASSERT_NO_FATAL_FAILURE(
        ContinueAt(CH1_VascoResidence::kSceneId, {}, [] { Tide::SetProfileBool(L"IS_CHAPTER_3", true); }));
    ASSERT_NO_FATAL_FAILURE(ExpectCloseUpTakesItsClicks(
        "CATCHER_DungeonDoorCU", CH1_VascoResidence::kDungeonCloseUp, {"CATCHER_EAGLE"}));
    EXPECT_FALSE(Answers("CATCHER_VascoRoom")) << "the falcon still guards the door";
}

} // namespace
