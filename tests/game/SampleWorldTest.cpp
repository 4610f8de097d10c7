// The game on the sample tree, in process: the game starts on the tree, continuing the player's game
// leads into the stored scene, the scene is built from its sample folder, and a player walks from
// scene to scene by clicking the teleports. Every click is a real mouse event taken by the game's
// window, its event queue and its widgets.
#include "app/AppScreenState.h"
#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "content/chapter1/CH1_SmallIsland.h"
#include "framework/ResourceManager.h"
#include "framework/WidgetManager.h"
#include "menus/MainMenuScene.h"
#include "scenes/HoGameScene.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/SceneManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using testsupport::ScriptedPlayer;
using testsupport::ScriptedVelkorGame;

namespace {

class SampleWorld : public testsupport::SampleTreeTest {
protected:
    // The sample tree is written once for every test of the suite.
    void SetUp() override {
        ASSERT_TRUE(TreeWritten());
        // The game starts on the tree with a home of its own; its folders and the letter case of
        // the tree's paths are found afresh and forgotten again with it.
        m_game = std::make_unique<ScriptedVelkorGame>(TreePath(), "sample-world");
        ASSERT_TRUE(m_game->ok()) << m_game->error();
    }
    void TearDown() override { m_game.reset(); }

    Tide::VelkorApp& App() { return m_game->app(); }
    Tide::HoGameScene* CurrentScene() { return dynamic_cast<Tide::HoGameScene*>(m_game->CurrentScene()); }
    int ScenesOnScreen() {
        int count = 0;
        for (Tide::Widget* w : App().GetWidgetManager()->Children())
            if (dynamic_cast<Tide::QuenScene*>(w) != nullptr) ++count;
        return count;
    }
    // Continues the player's game as the main menu's play does; waits for the scene it leads to.
    void ContinueFromTheMainMenu() {
        App().SetNextScreen(Tide::kScreenContinue, false);
        App().ChangeScreen(nullptr);
        ASSERT_NE(m_game->WaitForScene(nullptr), nullptr) << "continuing led to no scene";
    }
    // A left click on a named object of the scene ("back" names its back catcher), after the
    // scene's entry fade and the screen's fade from black, by the scripted player.
    void ClickObject(Tide::HoGameScene& scene, const std::string& name) {
        ScriptedPlayer player(App(), scene, [&scene](const std::string& n) -> Tide::BaseGameObj* {
            if (n == "back") return scene.GetBackCatcher();
            return scene.FindObject(n);
        });
        ASSERT_TRUE(player.WaitForEntry()) << player.LastError();
        // The fade from black over the screen takes the mouse until it is over.
        ASSERT_TRUE(m_game->WaitForScreenFades());
        ASSERT_TRUE(player.Click(name)) << player.LastError();
    }

    // The scenes' lines go to a log of the test's own.
    testsupport::LogCapture m_log;
    std::unique_ptr<ScriptedVelkorGame> m_game;
};

TEST_F(SampleWorld, TheMainMenusChoiceLeadsIntoTheFirstIslandBuiltFromItsFolder) {
    Tide::SetProfileString(Tide::kCurrentSceneKey, L"");
    ContinueFromTheMainMenu();
    EXPECT_EQ(App().GetMainMenu(), nullptr);
    Tide::HoGameScene* scene = CurrentScene();
    ASSERT_NE(scene, nullptr);
    // The island's own class plays it, built from the island's folder.
    EXPECT_NE(dynamic_cast<Tide::CH1_SmallIsland*>(scene), nullptr);
    EXPECT_EQ(scene->GetLocationName(), Tide::kFirstSceneId);
    EXPECT_NE(scene->FindObject("palm"), nullptr);
    EXPECT_NE(App().GetResourceManager()->GetImageRes(L"IMAGE_SAMPLE_CH1-SmallIsland_palm"), nullptr);
    auto* toSearch = dynamic_cast<Tide::MotionCatcherTeleport*>(scene->FindObject("CATCHER_HO"));
    ASSERT_NE(toSearch, nullptr);
    EXPECT_EQ(toSearch->GetTargetScene(), L"CH1-SmallIsland-HO");
}

TEST_F(SampleWorld, APlayerWalksFromTheHouseShipToTheDamAndBackByClickingTheWays) {
    Tide::SetProfileString(Tide::kCurrentSceneKey, L"CH1-HouseShip");
    ContinueFromTheMainMenu();
    Tide::HoGameScene* ship = CurrentScene();
    ASSERT_NE(ship, nullptr);
    ClickObject(*ship, "CATCHER_GO_DAM");
    ASSERT_NE(m_game->WaitForScene(ship), nullptr);
    Tide::HoGameScene* dam = CurrentScene();
    ASSERT_NE(dam, nullptr);
    EXPECT_EQ(dam->GetLocationName(), "CH1-Dam");
    EXPECT_EQ(Tide::GetProfileString(Tide::kCurrentSceneKey, L""), L"CH1-Dam");
    EXPECT_EQ(ScenesOnScreen(), 1);
    // The house ship gave its pictures back when it closed.
    EXPECT_EQ(App().GetResourceManager()->GetImageRes(L"IMAGE_SAMPLE_CH1-HouseShip_hull"), nullptr);

    ClickObject(*dam, "back");
    ASSERT_NE(m_game->WaitForScene(dam), nullptr);
    ASSERT_NE(CurrentScene(), nullptr);
    EXPECT_EQ(CurrentScene()->GetLocationName(), "CH1-HouseShip");
    EXPECT_NE(App().GetResourceManager()->GetImageRes(L"IMAGE_SAMPLE_CH1-HouseShip_hull"), nullptr);
}

// A scene without a class of its own and without a back scene (a hub of the sample places): its
// bottom edge leads to the default scene.
TEST_F(SampleWorld, TheBottomEdgeOfADefaultSceneLeadsToTheDefaultScene) {
    Tide::SetProfileString(Tide::kCurrentSceneKey, L"SAMPLE-BonusGames");
    ContinueFromTheMainMenu();
    Tide::HoGameScene* city = CurrentScene();
    ASSERT_NE(city, nullptr);
    ClickObject(*city, "back");
    EXPECT_EQ(App().GetSceneManager()->GetPendingSceneId(), "SCENE_DEFAULT");
    ASSERT_NE(m_game->WaitForScene(city), nullptr);
    ASSERT_NE(CurrentScene(), nullptr);
    EXPECT_EQ(CurrentScene()->GetLocationName(), "SCENE_DEFAULT");
    EXPECT_NE(CurrentScene()->FindObject("to_chapter1"), nullptr);
}

} // namespace
