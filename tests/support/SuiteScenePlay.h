#pragma once
#include "core/CommonHelpers.h"
#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "hints/HintSystem.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "framework/TextML.h"
#include "scenes/HintButtonBase.h"
#include "scenes/KeySceneBase.h"
#include "scenes/MiniGameSceneBase.h"
#include "scenes/SceneManager.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/PanelStrip.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/AchievementPopUp.h"
#include "tests/support/SuiteGame.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace testsupport {

// A suite that plays mini-games (or other scenes) in its one started game (SuiteGame): it enters a
// scene with a saved state written first, takes it over with a scripted player, applies items from
// the panel to the game's lock area and waits for the game to send the player back. `Scene` is the
// base class the suite's scenes share. A suite adds its own names by overriding Find, falling back
// on this one.
template <class Suite, class Scene = Tide::KeySceneBase> class SuiteScenePlay : public SuiteGame<Suite> {
protected:
    using SuiteGame<Suite>::s_game;

    void TearDown() override { m_player.reset(); }

    // Writes `items` as the saved inventory.
    static void SetItems(const std::vector<std::wstring>& items) {
        for (size_t i = 0; i < items.size(); ++i)
            Tide::SetProfileString(L"INVENTORY_POS_" + std::to_wstring(i), items[i]);
        Tide::SetProfileInt(L"INVENTORY_ITEMS_COUNT", int(items.size()));
    }
    // Enters `id` (from wherever the game is) after `prepare` wrote the saved state, and takes it over;
    // null (with a failure) when it is not played by the class T. With m_closePopUpsOnEntry, a pop-up
    // of an earlier win's achievement that greets the player is clicked away first.
    template <class T> T* Enter(const char* id, const std::function<void()>& prepare = {}) {
        m_player.reset();
        Tide::QuenScene* before = s_game->CurrentScene();
        if (prepare) prepare();
        if (before == nullptr) {
            Tide::SetProfileString(Tide::kCurrentSceneKey, Tide::StringToWString(id));
            s_game->app().EnterCurrentScene(nullptr);
        } else {
            Tide::ChangeScene(id, 0.0f);
        }
        EXPECT_NE(s_game->WaitForScene(before), nullptr);
        auto* scene = dynamic_cast<T*>(s_game->CurrentScene());
        EXPECT_NE(scene, nullptr) << id << " is played by its own class";
        if (scene == nullptr) return nullptr;
        m_scene = scene;
        m_panel = dynamic_cast<Tide::InventoryPanel*>(scene->GetInventoryPanel());
        m_player = std::make_unique<ScriptedPlayer>(s_game->app(), *scene,
                                                    [this](const std::string& n) { return Find(n); });
        EXPECT_TRUE(m_player->WaitForEntry()) << m_player->LastError();
        EXPECT_TRUE(s_game->WaitForScreenFades());
        if (m_closePopUpsOnEntry) {
            EXPECT_TRUE(m_player->WaitTicks(5));
            CloseAchievementPopUps(*m_player, *scene);
        }
        return scene;
    }
    virtual Tide::BaseGameObj* Find(const std::string& name) {
        if (m_scene == nullptr || m_panel == nullptr) return nullptr;
        // A mini-game's reset button and its skip (the puzzle's hint button).
        if constexpr (std::is_base_of_v<Tide::MiniGameSceneBase, Scene>) {
            if (name == "reset") return m_scene->GetResetButton();
            if (name == "skip")
                return m_scene->GetPuzzleHintButton() != nullptr ? m_scene->GetPuzzleHintButton()->GetButtonObject()
                                                                 : nullptr;
        }
        return findInKeyScene(*m_scene, *m_panel, name);
    }
    // Takes `item` from the panel and clicks the lock area ("apply") with it; the hand is empty after.
    void Apply(const std::wstring& item) {
        ASSERT_NO_FATAL_FAILURE(HoldFromPanel(*m_player, *m_panel, item));
        ASSERT_TRUE(m_player->Click("apply")) << m_player->LastError();
        ASSERT_TRUE(
            m_player->WaitUntil([&] { return m_panel->GetHandItem() == L"NOTHING" && m_panel->IsIdle(); },
                                300, "the hand is empty"))
            << m_player->LastError();
    }
    // Waits for the scene on screen to send the player to `back`.
    void WaitBack(const char* back) {
        Tide::QuenScene* from = m_scene;
        m_player.reset();
        m_scene = nullptr;
        ASSERT_NE(s_game->WaitForScene(from, 900), nullptr);
        EXPECT_EQ(s_game->app().GetSceneManager()->GetCurrentSceneId(), back);
    }
    static bool Done(int id) { return s_game->app().GetHintSystem()->IsDone(id); }
    // The text key of the message line, empty when none is shown.
    static std::wstring MessageKey() {
        Tide::HoMsg* line = Tide::HoMsg::GetCurrent();
        return line != nullptr && line->GetText() != nullptr ? line->GetText()->GetTextId() : L"";
    }

    std::unique_ptr<ScriptedPlayer> m_player;
    Scene* m_scene = nullptr;
    Tide::InventoryPanel* m_panel = nullptr;
    bool m_closePopUpsOnEntry = false;
};

} // namespace testsupport
