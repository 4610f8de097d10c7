#include "tests/support/VascoRoomSteps.h"

#include "app/core/GameNames.h"
#include "app/core/NamedValueStore.h"
#include "content/chapter1/Chapter1_VascoRoom.h"
#include "hud/InventoryPanel.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"
#include "scenes/SceneManager.h"
#include "tests/support/TextHelpers.h"

using Tide::Chapter1_VascoRoom;

namespace testsupport {

int VascoRoomSteps::VascoRoomMonologId() const {
    return OpenMonolog() != nullptr ? OpenMonolog()->GetId() : -1;
}

void VascoRoomSteps::VascoRoomFarewell(const std::wstring& held) {
    ASSERT_NE(Here<Chapter1_VascoRoom>(), nullptr) << "the room's own class plays it";
    EXPECT_FALSE(Answers("CATCHER_CLOSEUP_DRAWINGS")) << "his desk waits for chapter 3";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_VascoRoom::kHintVasco, "CATCHER_VASCO_CU"));
    if (!held.empty()) {
        ASSERT_NO_FATAL_FAILURE(Hold(held));
    }
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_VASCO_CU", Chapter1_VascoRoom::kVascoCloseUp));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    if (!held.empty()) {
        EXPECT_TRUE(m_panel->HasItem(held)) << "the held item went back to the panel";
    }
    EXPECT_EQ(VascoRoomMonologId(), Chapter1_VascoRoom::kSpeechMonolog);

    // The speech skipped: his close-up closes and the farewell begins.
    ASSERT_TRUE(m_player->WaitTicks(60));
    ASSERT_TRUE(m_player->Click("story")) << m_player->LastError();
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return VascoRoomMonologId() == Chapter1_VascoRoom::kFarewellMonolog; }, 600,
                            "the farewell begins"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(40));
    EXPECT_EQ(m_scene->GetCurrentCloseUp(), nullptr);
    EXPECT_FALSE(DoneSaved(Chapter1_VascoRoom::kHintVasco)) << "nothing is saved before the end";
    EXPECT_FALSE(Saved(Chapter1_VascoRoom::kCutSceneEndKey));

    // The farewell skipped (or over with its movie): the chapter ends. The player lets go at once,
    // for the room is gone 0.35 s after the last line.
    const Tide::QuenScene* room = m_scene;
    if (OpenMonolog() != nullptr) {
        EXPECT_TRUE(m_player->Click("story")) << m_player->LastError();
    }
    m_player.reset();
    m_scene = nullptr;
    m_panel = nullptr;
    m_button = nullptr;
    ASSERT_NE(m_game->WaitForScene(room), nullptr) << "the next chapter comes";
    EXPECT_EQ(m_game->app().GetSceneManager()->GetCurrentSceneId(), Chapter1_VascoRoom::kNextChapterScene);

    // What the end wrote: his action done, the farewell seen, and the chapter 2 shore as the place
    // a continued game starts from; the inventory goes on as it was.
    EXPECT_TRUE(DoneSaved(Chapter1_VascoRoom::kHintVasco));
    EXPECT_TRUE(
        Tide::GetProfileBool(std::wstring(L"CH1-VascoRoom_") + Chapter1_VascoRoom::kCutSceneEndKey, false));
    EXPECT_EQ(Tide::GetProfileString(Tide::kCurrentSceneKey, L""),
              wide(Chapter1_VascoRoom::kNextChapterScene));
    if (!held.empty()) {
        EXPECT_TRUE(SavedHolds(held));
    }
}

} // namespace testsupport
