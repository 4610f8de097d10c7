// The houses of chapter 1 on the sample tree, played with real mouse events in the started game: the
// hint button points where the houses' scenes place their nodes, and a click there does what the
// hint promises. In Dolores's house the first hint opens the valise, whose yellow stone is taken
// while the valise is still locked and whose brush stays under the lid; in the fisherman's room the
// first hint leads into the search, and the niche's door holds the shark back; from the antagonist's
// room the sparkles fly to the billiard table's way, which leads into the billiards, where the hint
// is the rhombus the ball goes on.
#include "app/core/GameNames.h"
#include "app/core/NamedValueStore.h"
#include "hints/HintObj.h"
#include "hints/HintRecords.h"
#include "hints/HintSystem.h"
#include "hud/HintPanelBtn.h"
#include "hud/HintParticleEffectMyPartEffect.h"
#include "hud/InventoryPanel.h"
#include "hud/InventoryPanelCongratulationWindow.h"
#include "hud/InventoryPanelItemInInventory.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/HoGameScene.h"
#include "scenes/KeySceneBase.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using testsupport::ScriptedPlayer;
using testsupport::ScriptedVelkorGame;
using Tide::HintPanelBtn;

namespace {

class SampleHousesTest : public testsupport::SampleTreeTest {
protected:
    void SetUp() override { ASSERT_TRUE(TreeWritten()); }
    void TearDown() override {
        m_player.reset();
        m_game.reset();
    }

    // Starts the game with `items` in the inventory and a full hint button, lets `prepare` write the
    // player's state, and enters `location`.
    template <class Prepare>
    void Enter(const wchar_t* location, const std::vector<std::wstring>& items, Prepare prepare) {
        m_game = std::make_unique<ScriptedVelkorGame>(TreePath(), "sample-houses", m_home.path());
        ASSERT_TRUE(m_game->ok()) << m_game->error();
        Tide::SetProfileInt(L"INVENTORY_ITEMS_COUNT", int(items.size()));
        for (size_t i = 0; i < items.size(); ++i) {
            Tide::SetProfileString(L"INVENTORY_POS_" + std::to_wstring(i), items[i]);
            Tide::SetProfileInt(L"INVENTORY_ITEM_COUNTQQ_" + items[i], 1);
        }
        Tide::SetProfileInt(L"HINT_PANEL_BTN_STATE", HintPanelBtn::kReady);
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
    void Enter(const wchar_t* location) {
        Enter(location, {}, [] {});
    }

    // Takes over the scene now on screen: its panel, its hint button ("skull") and a player.
    void Attach(Tide::QuenScene* scene) {
        m_player.reset();
        m_scene = dynamic_cast<Tide::KeySceneBase*>(scene);
        ASSERT_NE(m_scene, nullptr) << "a location or mini-game";
        m_panel = dynamic_cast<Tide::InventoryPanel*>(m_scene->GetInventoryPanel());
        ASSERT_NE(m_panel, nullptr);
        m_button = dynamic_cast<HintPanelBtn*>(m_scene->GetHintButton());
        ASSERT_NE(m_button, nullptr);
        m_player = std::make_unique<ScriptedPlayer>(
            m_game->app(), *m_scene, [this](const std::string& name) -> Tide::BaseGameObj* {
                if (name == "skull") return m_button;
                return testsupport::findInKeyScene(*m_scene, *m_panel, name);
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

    testsupport::TempDir m_home;
    std::unique_ptr<ScriptedVelkorGame> m_game;
    std::unique_ptr<ScriptedPlayer> m_player;
    Tide::KeySceneBase* m_scene = nullptr;
    Tide::InventoryPanel* m_panel = nullptr;
    HintPanelBtn* m_button = nullptr;
};

} // namespace

TEST_F(SampleHousesTest, TheValisesHintOpensItAndItsStoneIsTakenWhileTheLidHoldsTheBrushBack) {
    Enter(L"CH1-DoloresHouse");
    ASSERT_TRUE(m_player->Click("skull")) << m_player->LastError();
    // Taking the yellow stone is the first thing to do here; it lies in the valise's close-up.
    ASSERT_EQ(Hints().GetCurrentHintId(), 58);
    ClickTheHint();
    ASSERT_TRUE(m_player->WaitUntil([&] { return OpenCloseUp() == "CH1-DoloresHouse-ValiseCU"; }, 150,
                                    "the valise's close-up opens"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(60));

    // Under the locked lid the brush cannot be reached: the lid takes the click.
    ASSERT_TRUE(m_player->Click("shelf:inv_CH1-BANK-PAINT_o")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(100));
    EXPECT_FALSE(m_panel->HasItem(L"CH1-BANK-PAINT"));
    Tide::BaseGameObj* brush = m_scene->GetCurrentCloseUp()->FindObject("inv_CH1-BANK-PAINT_o");
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush->GetColor().a, 255) << "the brush still lies in the valise";

    // The stone beside the valise is taken although the valise is still locked.
    ASSERT_TRUE(m_player->Click("shelf:inv_CH1-YELLOW-STONE_o")) << m_player->LastError();
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return m_panel->IsIdle() && m_panel->HasItem(L"CH1-YELLOW-STONE"); }, 600,
                            "the stone flies into the inventory"))
        << m_player->LastError();
    EXPECT_FALSE(m_panel->HasItem(L"CH1-BANK-PAINT"));
}

TEST_F(SampleHousesTest, TheFishermansFirstHintLeadsIntoTheSearch) {
    Enter(L"CH1-FishermanRoom");
    // Nothing is held: the search of the room, which needs nothing, is the first hint.
    ASSERT_TRUE(m_player->Click("skull")) << m_player->LastError();
    ASSERT_EQ(Hints().GetCurrentHintId(), 70);
    Tide::QuenScene* room = m_scene;
    ClickTheHint();
    Tide::QuenScene* search = m_game->WaitForScene(room);
    ASSERT_NE(search, nullptr) << "the hint's point leads on";
    EXPECT_EQ(dynamic_cast<Tide::HoGameScene*>(search)->GetLocationName(), "CH1-FishermanRoomHO");
}

TEST_F(SampleHousesTest, TheNichesDoorHoldsTheSharkBack) {
    Enter(L"CH1-FishermanRoom");
    ASSERT_TRUE(m_player->Click("CATCHER_NICHE_CU")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return OpenCloseUp() == "CH1-FishermanRoom-NicheCU"; }, 150,
                                    "the niche's close-up opens"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(60));
    ASSERT_TRUE(m_player->Click("shelf:inv_CH1-SHARK-FIGURINE_o")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(100));
    EXPECT_FALSE(m_panel->HasItem(L"CH1-SHARK-FIGURINE"));
    // The figurine still lies behind the door, whole.
    Tide::BaseGameObj* shark = m_scene->GetCurrentCloseUp()->FindObject("inv_CH1-SHARK-FIGURINE_o");
    ASSERT_NE(shark, nullptr);
    EXPECT_EQ(shark->GetColor().a, 255);
}

TEST_F(SampleHousesTest, FromTheAntagonistsRoomTheHintShowsTheWayToTheBilliardsWhereTheBallGoesOnTheRhombus) {
    // Only the ball is left to put on the billiard table, and the ball is held; the billiards is
    // played on the room's visit of chapter 3.
    Enter(L"CH1-VascoRoom", {L"CH3-BILLIARD-BALL"}, [] {
        AllDoneBut({134});
        Tide::SetProfileBool(L"IS_CHAPTER_3", true);
    });
    ASSERT_TRUE(m_player->Click("skull")) << m_player->LastError();
    ASSERT_EQ(Hints().GetCurrentHintId(), 134);
    // The way to the billiards, and the charge is kept.
    EXPECT_FLOAT_EQ(HintTarget().x, 258.82f);
    EXPECT_FLOAT_EQ(HintTarget().y, 419.0f);
    ASSERT_TRUE(m_player->WaitTicks(150));
    EXPECT_EQ(m_button->GetState(), HintPanelBtn::kReady);

    Tide::QuenScene* room = m_scene;
    ClickTheHint();
    Tide::QuenScene* billiards = m_game->WaitForScene(room);
    ASSERT_NE(billiards, nullptr) << "the way leads on";
    Attach(billiards);
    EXPECT_EQ(m_scene->GetLocationName(), "CH1-VaskoRoomMGBilliards");

    // Here the hint is the rhombus in the middle of the table, and it spends the charge.
    ASSERT_TRUE(m_player->Click("skull")) << m_player->LastError();
    EXPECT_EQ(Hints().GetCurrentHintId(), 134);
    Tide::BaseGameObj* rhombus = m_scene->FindObject("CH1-VaskoRoomMGBilliards_romb_f");
    ASSERT_NE(rhombus, nullptr);
    EXPECT_FLOAT_EQ(HintTarget().x, rhombus->GetX());
    EXPECT_FLOAT_EQ(HintTarget().y, rhombus->GetY());
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_button->GetState() == HintPanelBtn::kCharging; }, 150,
                                    "the skull charges again"))
        << m_player->LastError();
}
