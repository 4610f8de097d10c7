// The core loop of the game played on the sample tree, in process, with real mouse events: the
// sample workshop has a key lying about, a locked box that wants it and a shelf close-up with a gear.
// A player takes the key (it passes through the item-received window into the first cell), walks
// away and back (the key stays in the panel, the taken key stays gone from the scene), opens and
// closes the close-up, tries the wrong item on the lock (it goes back to its cell) and the key (the
// lock opens). The game is quit and started again between two steps: what the panel holds comes
// back from the profile.
#include "app/AppScreenState.h"
#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "framework/WidgetManager.h"
#include "hud/InventoryPanel.h"
#include "hud/InventoryPanelCongratulationWindow.h"
#include "hud/InventoryPanelItemInInventory.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/KeySceneBase.h"
#include "scenes/MotionCatcher.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/SceneManager.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using testsupport::ScriptedPlayer;
using testsupport::ScriptedVelkorGame;
using testsupport::TempDir;

namespace {

constexpr const char* kWorkshop = "SAMPLE-Workshop";

class CoreLoop : public testsupport::SampleTreeTest {
protected:
    // The sample tree is written once for the suite; each test has a player home of its own.
    void SetUp() override {
        ASSERT_TRUE(TreeWritten());
        Start();
    }
    void TearDown() override {
        m_player.reset();
        m_game.reset();
    }

    // Starts the game on the tree and the test's home and continues the player's game (as the main
    // menu's play does) into the stored scene: the workshop on a first start, else where the player left.
    void Start() {
        m_player.reset();
        m_scene = nullptr;
        const bool firstStart = !m_started;
        m_started = true;
        m_game = std::make_unique<ScriptedVelkorGame>(TreePath(), "core-loop", m_home.path());
        ASSERT_TRUE(m_game->ok()) << m_game->error();
        if (firstStart) {
            // A player is made on the first start, as the game asks for one; later starts load it.
            ASSERT_TRUE(Tide::CreateUser(L"Tester"));
            Tide::SetProfileString(Tide::kCurrentSceneKey, L"SAMPLE-Workshop");
        }
        m_game->app().SetNextScreen(Tide::kScreenContinue, false);
        m_game->app().ChangeScreen(nullptr);
        ASSERT_TRUE(Arrive()) << "continuing led to no location";
    }
    // Quits the game as a player does and starts it again on the same home.
    void Restart() {
        m_player.reset();
        m_game->Quit();
        m_game.reset();
        Start();
    }
    // Waits for the switch to a new scene and its entry; the scripted player then plays it.
    bool Arrive() {
        Tide::QuenScene* scene = m_game->WaitForScene(m_scene);
        m_scene = dynamic_cast<Tide::KeySceneBase*>(scene);
        if (m_scene == nullptr) return false;
        m_panel = dynamic_cast<Tide::InventoryPanel*>(m_scene->GetInventoryPanel());
        if (m_panel == nullptr) return false;
        m_player = std::make_unique<ScriptedPlayer>(m_game->app(), *m_scene, [this](const std::string& n) {
            return testsupport::findInKeyScene(*m_scene, *m_panel, n);
        });
        return m_player->WaitForEntry() && m_game->WaitForScreenFades();
    }

    // Clicks a pick-up and then the item window once it takes clicks; the item then flies into the
    // panel.
    void TakeItem(const std::string& object, const std::wstring& id) {
        SCOPED_TRACE("taking " + object);
        ASSERT_TRUE(m_player->Click(object)) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitUntil(
            [&] { return m_panel->GetWindow() != nullptr && m_panel->GetWindow()->IsReady(); }, 100,
            "the item window shows the item and takes clicks"))
            << m_player->LastError();
        ASSERT_TRUE(m_player->Click("window")) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitUntil(
            [&] { return m_panel->GetWindow() == nullptr && m_panel->IsIdle() && m_panel->HasItem(id); }, 300,
            "the item lands in the panel"))
            << m_player->LastError();
    }
    // Opens the panel by moving to its strip and takes the item in hand.
    void HoldItem(const std::wstring& id) {
        ASSERT_TRUE(m_player->MoveTo("panel")) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->IsOpen(); }, 80, "the panel opens"))
            << m_player->LastError();
        const std::string cell = "cell:" + std::string(id.begin(), id.end());
        ASSERT_TRUE(m_player->Click(cell)) << m_player->LastError();
        ASSERT_EQ(m_panel->GetHandItem(), id);
    }
    // Moves the pointer up into the scene, away from the panel, which then slides shut.
    void LetThePanelClose() {
        m_player->MoveToWindow(512, 250);
        ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->IsClosed(); }, 100, "the panel closes"))
            << m_player->LastError();
    }
    bool ObjectShown(const std::string& name) {
        Tide::BaseGameObj* obj = m_scene->FindObject(name);
        return obj != nullptr && obj->GetColor().a > 0 && obj->IsMouseEnabled();
    }

    TempDir m_home;
    bool m_started = false;
    std::unique_ptr<ScriptedVelkorGame> m_game;
    std::unique_ptr<ScriptedPlayer> m_player;
    Tide::KeySceneBase* m_scene = nullptr;
    Tide::InventoryPanel* m_panel = nullptr;
};

} // namespace

TEST_F(CoreLoop, ATakenItemLandsInTheFirstCellIsSavedAndStaysTakenAcrossScenesAndARestart) {
    ASSERT_TRUE(ObjectShown("inv_T-KEY_o"));
    TakeItem("inv_T-KEY_o", L"T-KEY");
    EXPECT_EQ(m_panel->GetModel().IndexOf(L"T-KEY"), 0);
    EXPECT_EQ(Tide::GetProfileInt(L"INVENTORY_ITEMS_COUNT", -1), 1);
    EXPECT_EQ(Tide::GetProfileString(L"INVENTORY_POS_0", L""), L"T-KEY");
    EXPECT_TRUE(Tide::GetProfileBool(std::wstring(L"SAMPLE-Workshop_Inventory_inv_T-KEY_o"), false));
    EXPECT_FALSE(ObjectShown("inv_T-KEY_o"));

    // Out by the back catcher, to the default scene: the key is in that scene's panel.
    // The panel opened for the key covers the bottom edge: the pointer moves up and it closes.
    LetThePanelClose();
    ASSERT_TRUE(m_player->Click("back")) << m_player->LastError();
    ASSERT_TRUE(Arrive()) << "the back catcher led nowhere";
    EXPECT_EQ(m_game->app().GetSceneManager()->GetCurrentSceneId(), "SCENE_DEFAULT");
    EXPECT_TRUE(m_panel->HasItem(L"T-KEY"));
    EXPECT_EQ(m_panel->GetModel().IndexOf(L"T-KEY"), 0);

    // The game is quit here and started again: it continues in the default scene, the key comes
    // back from the profile, and the workshop keeps its key hidden from the first frame.
    Restart();
    EXPECT_EQ(m_game->app().GetSceneManager()->GetCurrentSceneId(), "SCENE_DEFAULT");
    EXPECT_TRUE(m_panel->HasItem(L"T-KEY"));
    EXPECT_EQ(m_panel->GetModel().IndexOf(L"T-KEY"), 0);
    ASSERT_TRUE(m_player->Click("to_workshop")) << m_player->LastError();
    ASSERT_TRUE(Arrive()) << "the sign led nowhere";
    EXPECT_EQ(m_game->app().GetSceneManager()->GetCurrentSceneId(), kWorkshop);
    EXPECT_FALSE(ObjectShown("inv_T-KEY_o"));
    EXPECT_TRUE(m_panel->HasItem(L"T-KEY"));
}

TEST_F(CoreLoop, AWrongItemGoesBackToItsCellAndTheRightOneOpensTheLock) {
    EXPECT_EQ(m_panel->GetModel().ItemCount(), 0);
    EXPECT_FALSE(Tide::GetProfileBool(std::wstring(L"SAMPLE-Workshop_Inventory_inv_T-KEY_o"), false));
    Tide::BaseGameObj* key = m_scene->FindObject("inv_T-KEY_o");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetColor().a, 255);
    EXPECT_TRUE(key->IsMouseEnabled());
    TakeItem("inv_T-KEY_o", L"T-KEY");

    // The gear lies in the shelf close-up.
    ASSERT_TRUE(m_player->Click("CATCHER_CLOSEUP_SHELF")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUpName() == "shelf"; }, 60,
                                    "the shelf opens"))
        << m_player->LastError();
    ASSERT_NE(m_scene->GetCurrentCloseUp(), nullptr);
    ASSERT_TRUE(m_scene->GetBackCatcher()->IsDisabled()) << "the back catcher waits while a close-up is open";
    ASSERT_TRUE(m_player->WaitTicks(40));
    TakeItem("shelf:inv_T-GEAR_o", L"T-GEAR");
    EXPECT_EQ(m_panel->GetModel().IndexOf(L"T-GEAR"), 1);

    // A click on the dark backdrop closes the close-up; the back catcher works again.
    m_player->ClickAtWindow(20, 20);
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUpName().empty(); }, 60, "the shelf closes"))
        << m_player->LastError();
    EXPECT_EQ(m_scene->GetCurrentCloseUp(), nullptr);
    EXPECT_FALSE(m_scene->GetBackCatcher()->IsDisabled());
    ASSERT_TRUE(m_player->WaitTicks(40));

    // The gear does not open the lock: it goes back into its cell.
    HoldItem(L"T-GEAR");
    ASSERT_TRUE(m_player->Click("CATCHER_LOCK")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->GetHandItem() == L"NOTHING" && m_panel->IsIdle(); },
                                    200, "the gear goes back"))
        << m_player->LastError();
    EXPECT_TRUE(m_panel->HasItem(L"T-GEAR"));
    EXPECT_EQ(m_panel->GetModel().IndexOf(L"T-GEAR"), 1);
    EXPECT_TRUE(ObjectShown("lock"));

    // The key does: it is used up and the box opens.
    HoldItem(L"T-KEY");
    ASSERT_TRUE(m_player->Click("CATCHER_LOCK")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->IsIdle() && !m_panel->HasItem(L"T-KEY"); }, 200,
                                    "the key is used up"))
        << m_player->LastError();
    EXPECT_EQ(m_panel->GetHandItem(), L"NOTHING");
    EXPECT_TRUE(m_panel->HasItem(L"T-GEAR"));
    ASSERT_TRUE(m_player->WaitUntil([&] { return !ObjectShown("lock"); }, 100, "the lock goes"))
        << m_player->LastError();
}
