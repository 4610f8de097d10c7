#pragma once
#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "hints/HintObj.h"
#include "hints/HintRecords.h"
#include "hints/HintSystem.h"
#include "hud/HintPanelBtn.h"
#include "hud/HintParticleEffectMyPartEffect.h"
#include "hud/InventoryPanel.h"
#include "hud/InventoryPanelCongratulationWindow.h"
#include "hud/InventoryPanelItemInInventory.h"
#include "scenes/KeySceneBase.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// A suite that plays the locations of the sample tree in the started game with real mouse events:
// it enters a location with items in the inventory, a full hint button and the player's state that
// the test writes, asks the hint button ("skull") and clicks where its sparkles went. Objects are
// found by the names of findInKeyScene.
class SampleLocationTest : public SampleTreeTest {
protected:
    void SetUp() override { ASSERT_TRUE(TreeWritten()); }
    void TearDown() override {
        m_player.reset();
        m_game.reset();
    }

    // Starts the game (`tag` names its run) with `items` in the inventory and a full hint button,
    // lets `prepare` write the player's state, and enters `location`.
    template <class Prepare>
    void Enter(const std::string& tag, const wchar_t* location, const std::vector<std::wstring>& items,
               Prepare prepare) {
        m_game = std::make_unique<ScriptedVelkorGame>(TreePath(), tag, m_home.path());
        ASSERT_TRUE(m_game->ok()) << m_game->error();
        Tide::SetProfileInt(L"INVENTORY_ITEMS_COUNT", int(items.size()));
        for (size_t i = 0; i < items.size(); ++i) {
            Tide::SetProfileString(L"INVENTORY_POS_" + std::to_wstring(i), items[i]);
            Tide::SetProfileInt(L"INVENTORY_ITEM_COUNTQQ_" + items[i], 1);
        }
        Tide::SetProfileInt(L"HINT_PANEL_BTN_STATE", Tide::HintPanelBtn::kReady);
        Tide::SetProfileFloat(L"HINT_PANEL_BTN_FILL", 360.0f);
        prepare();
        Tide::SetProfileString(Tide::kCurrentSceneKey, location);
        m_game->app().EnterCurrentScene(nullptr);
        Attach(m_game->WaitForScene(nullptr));
        ASSERT_NE(m_scene, nullptr);
        for (const std::wstring& item : items)
            ASSERT_TRUE(
                m_player->WaitUntil([&] { return m_panel->IsIdle() && m_panel->GetCell(item) != nullptr; },
                                    200, "the item lies in its cell"))
                << m_player->LastError();
    }

    // Takes over the scene now on screen: its panel, its hint button ("skull") and a player.
    void Attach(Tide::QuenScene* scene) {
        m_player.reset();
        m_scene = dynamic_cast<Tide::KeySceneBase*>(scene);
        ASSERT_NE(m_scene, nullptr) << "a location or mini-game";
        m_panel = dynamic_cast<Tide::InventoryPanel*>(m_scene->GetInventoryPanel());
        ASSERT_NE(m_panel, nullptr);
        m_button = dynamic_cast<Tide::HintPanelBtn*>(m_scene->GetHintButton());
        ASSERT_NE(m_button, nullptr);
        m_player = std::make_unique<ScriptedPlayer>(m_game->app(), *m_scene,
                                                    [this](const std::string& name) -> Tide::BaseGameObj* {
                                                        if (name == "skull") return m_button;
                                                        return findInKeyScene(*m_scene, *m_panel, name);
                                                    });
        ASSERT_TRUE(m_player->WaitForEntry()) << m_player->LastError();
        ASSERT_TRUE(m_game->WaitForScreenFades());
    }

    Tide::HintSystem& Hints() { return *m_game->app().GetHintSystem(); }
    Tide::FPoint HintTarget() { return m_button->GetHintEffect()->GetTarget(); }
    // Clicks the scene where the hint's sparkles went.
    void ClickTheHint() {
        int x = 0, y = 0;
        ASSERT_TRUE(m_player->SceneToWindow(HintTarget().x, HintTarget().y, false, x, y));
        m_player->ClickAtWindow(x, y);
    }
    std::string OpenCloseUp() { return m_scene->GetCurrentCloseUpName(); }
    // Marks every action of the game done but `open`.
    static void AllDoneBut(const std::vector<int>& open) {
        for (const Tide::HintRecord& row : Tide::AllHintRecords())
            if (std::find(open.begin(), open.end(), row.id) == open.end())
                Tide::SetProfileInt(Tide::HintObj::DoneKey(row.id), 1);
    }

    TempDir m_home;
    std::unique_ptr<ScriptedVelkorGame> m_game;
    std::unique_ptr<ScriptedPlayer> m_player;
    Tide::KeySceneBase* m_scene = nullptr;
    Tide::InventoryPanel* m_panel = nullptr;
    Tide::HintPanelBtn* m_button = nullptr;
};

} // namespace testsupport
