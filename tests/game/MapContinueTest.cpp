// The map and the game a player continues, on the sample tree with real mouse events: the map is a
// window over the location it was opened from, so a game quit with the map open continues in that
// location; a save that names the map's pseudo-scene as its current scene (the tree's "map" folder
// holds only the map's nodes) continues in the last location entered, with no box, and is healed.
#include "app/AppScreenState.h"
#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "core/UserAccounts.h"
#include "hud/LoadMapObjects.h"
#include "hud/MapScene.h"
#include "menus/MainMenuScene.h"
#include "menus/MainMenuSceneTextBtn.h"
#include "scenes/KeySceneBase.h"
#include "scenes/SceneManager.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using testsupport::ScriptedPlayer;
using testsupport::ScriptedVelkorGame;

namespace {

constexpr const char* kHouseShip = "CH1-HouseShip";

class MapContinue : public testsupport::SampleTreeTest {
protected:
    void SetUp() override { ASSERT_TRUE(TreeWritten()); }
    void TearDown() override {
        m_player.reset();
        m_game.reset();
    }

    // Starts the game on the tree with the test's home and its player (MakePlayer). A message box
    // fails the test (the game's guarded sink).
    void Start() {
        m_player.reset();
        m_game.reset();
        m_game = std::make_unique<ScriptedVelkorGame>(TreePath(), "map-continue", m_home.path());
        ASSERT_TRUE(m_game->ok()) << m_game->error();
        ASSERT_NE(Tide::Profile::GetInstance()->GetUserId(), -1);
    }
    // A player in the test's home who has played before (Play continues without asking for the
    // difficulty), saved as a game that ends saves it.
    void MakePlayer() {
        m_game = std::make_unique<ScriptedVelkorGame>(TreePath(), "map-continue", m_home.path());
        ASSERT_TRUE(m_game->ok()) << m_game->error();
        ASSERT_TRUE(Tide::CreateUser(L"Player"));
        Tide::SetProfileInt(L"IS_FIRST_PLAY_CLICK", 1);
        m_game->Quit();
    }

    // The main menu, and its Play clicked by the player; the scene it leads into.
    Tide::KeySceneBase* ContinueFromTheMainMenu() {
        Tide::VelkorApp& app = m_game->app();
        app.SetNextScreen(Tide::kScreenMainMenu, false);
        app.ChangeScreen(nullptr);
        for (int i = 0; i < 300 && app.GetMainMenu() == nullptr; ++i)
            m_game->Frames(1);
        Tide::MainMenuScene* menu = app.GetMainMenu();
        if (menu == nullptr || !m_game->WaitForScreenFades()) {
            ADD_FAILURE() << "no main menu to continue from";
            return nullptr;
        }
        {
            ScriptedPlayer player(app, *menu, [menu](const std::string& name) -> Tide::BaseGameObj* {
                return name == "play" ? menu->GetPlayButton() : nullptr;
            });
            if (!player.WaitTicks(30) || !player.Click("play")) {
                ADD_FAILURE() << player.LastError();
                return nullptr;
            }
        }
        Tide::QuenScene* scene = m_game->WaitForScene(nullptr, 600);
        if (scene == nullptr) ADD_FAILURE() << "Play led into no scene";
        return dynamic_cast<Tide::KeySceneBase*>(scene);
    }

    static std::string SavedScene() {
        return testsupport::narrow(Tide::GetProfileString(Tide::kCurrentSceneKey, L""));
    }

    testsupport::TempDir m_home;
    std::unique_ptr<ScriptedVelkorGame> m_game;
    std::unique_ptr<ScriptedPlayer> m_player;
};

TEST_F(MapContinue, AGameQuitWithTheMapOpenContinuesInTheLocationItWasOpenedFrom) {
    ASSERT_NO_FATAL_FAILURE(MakePlayer());
    ASSERT_NO_FATAL_FAILURE(Start());
    Tide::SetProfileInt(L"IS_MAP_BTN_INIT", 1);
    Tide::SetProfileString(Tide::kCurrentSceneKey, testsupport::wide(kHouseShip));
    m_game->app().EnterCurrentScene(nullptr);
    auto* scene = dynamic_cast<Tide::KeySceneBase*>(m_game->WaitForScene(nullptr));
    ASSERT_NE(scene, nullptr);
    m_player = std::make_unique<ScriptedPlayer>(
        m_game->app(), *scene, [scene](const std::string& name) -> Tide::BaseGameObj* {
            return name == "compass" ? scene->GetHud().mapButton : nullptr;
        });
    ASSERT_TRUE(m_player->WaitForEntry()) << m_player->LastError();
    ASSERT_TRUE(m_game->WaitForScreenFades());
    ASSERT_TRUE(m_player->Click("compass")) << m_player->LastError();
    const auto mapOpen = [scene] {
        for (Tide::BaseGameObj* obj : scene->GetGuiLevelObjects(Tide::MapScene::kGuiLevel))
            if (dynamic_cast<Tide::MapScene*>(obj) != nullptr && !obj->IsRemoved()) return true;
        return false;
    };
    ASSERT_TRUE(m_player->WaitUntil(mapOpen, 20, "the map opens")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(50));
    // The map is no scene of its own: the save names the location under it, before and after the
    // quit's save.
    EXPECT_EQ(SavedScene(), kHouseShip);
    m_player.reset();
    m_game->Quit();

    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(SavedScene(), kHouseShip);
    Tide::KeySceneBase* continued = ContinueFromTheMainMenu();
    ASSERT_NE(continued, nullptr) << "Play led into no location";
    EXPECT_EQ(continued->GetLocationName(), kHouseShip);
    EXPECT_TRUE(m_game->DataGaps().empty());
}

TEST_F(MapContinue, ASaveNamingTheMapContinuesInTheLastLocationEnteredAndIsHealed) {
    struct Case {
        const char* name;
        // The last location the save entered; null when it names none.
        const char* lastLocation;
        const char* continuedIn;
    };
    const Case cases[] = {
        {"the location the map was opened from", kHouseShip, kHouseShip},
        {"no location entered yet", nullptr, Tide::kFirstSceneId},
    };
    ASSERT_NO_FATAL_FAILURE(MakePlayer());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Start());
        Tide::SetProfileString(Tide::kCurrentSceneKey, testsupport::wide(Tide::kMapSceneId));
        if (c.lastLocation != nullptr)
            Tide::SetProfileString(L"CURRENT_KEY_SCENE_LOCATION_NAME", testsupport::wide(c.lastLocation));
        else
            Tide::SetProfileString(L"CURRENT_KEY_SCENE_LOCATION_NAME", L"");
        // Without the healing the map's folder is entered as a scene and its missing resource group
        // raises "ResourceManager Error", which fails the test here.
        Tide::KeySceneBase* continued = ContinueFromTheMainMenu();
        ASSERT_NE(continued, nullptr) << "Play led into no location";
        EXPECT_EQ(continued->GetLocationName(), c.continuedIn);
        EXPECT_EQ(m_game->app().GetSceneManager()->GetCurrentSceneId(), c.continuedIn);
        EXPECT_EQ(SavedScene(), c.continuedIn);
        EXPECT_TRUE(m_game->DataGaps().empty());
        m_game->Quit();
    }
}

} // namespace
