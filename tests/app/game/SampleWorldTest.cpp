// The game on the sample tree, in process: the main menu leads into the stored scene, the scene is
// built from its sample folder, and a player walks from scene to scene by clicking the teleports.
#include "app/AppScreenState.h"
#include "app/core/CommonHelpers.h"
#include "app/core/GameNames.h"
#include "app/core/NamedValueStore.h"
#include "framework/AppServices.h"
#include "framework/Graphics.h"
#include "framework/ResourceManager.h"
#include "menus/MainMenuScene.h"
#include "platform/FileSystem.h"
#include "scenes/HoGameScene.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/SCENE_DEFAULT.h"
#include "scenes/SceneManager.h"
#include "tests/support/GameTestApp.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedCurrentDir.h"
#include "tests/support/TempDir.h"
#include "tools/SampleDataWriter.h"

#include <gtest/gtest.h>

#include <string>

using testsupport::GameTestApp;
using testsupport::ScopedCurrentDir;
using testsupport::TempDir;
using testsupport::TempHome;

namespace {

class SampleWorld : public ::testing::Test {
protected:
    // The sample tree is written once for every test of the suite.
    static void SetUpTestSuite() {
        s_tree = new TempDir();
        sampledata::SampleDataWriter writer;
        s_written = writer.write(s_tree->path());
        s_error = new std::string(writer.errorText());
    }
    static void TearDownTestSuite() {
        delete s_tree;
        delete s_error;
    }
    void SetUp() override {
        // The application-data and documents folders of this test's home, and the letter case of
        // this tree's paths, found afresh.
        Tide::ResetFolderCaches();
        platform::FileSystem::clearCache();
        ASSERT_TRUE(s_written) << *s_error;
        // What the application's start-up would share with the scenes.
        Tide::AppServices::SetResourceManager(m_app.GetResourceManager());
    }
    void TearDown() override {
        Tide::AppServices::SetResourceManager(nullptr);
        // The home and the tree go with the test: later tests must not find their folders or the
        // letter case of their paths remembered.
        Tide::ResetFolderCaches();
        platform::FileSystem::clearCache();
    }

    Tide::HoGameScene* CurrentScene() {
        Tide::SceneManager* manager = m_app.GetSceneManager();
        return manager != nullptr ? dynamic_cast<Tide::HoGameScene*>(manager->GetCurrentScene()) : nullptr;
    }
    // The main menu, then its one choice.
    void ContinueFromTheMainMenu() {
        m_app.SetNextScreen(Tide::kScreenMainMenu, false);
        m_app.ChangeScreen(nullptr);
        ASSERT_NE(m_app.GetMainMenu(), nullptr);
        m_app.GetMainMenu()->OnMouseDown(20, 20, 0, 1);
        m_app.RunFrames(3);
    }
    // A left click at the middle of a named world object, as the widget manager hands it on.
    void ClickObject(Tide::HoGameScene& scene, const std::string& name) {
        ClickAt(scene, scene.FindObject(name));
    }
    void ClickAt(Tide::HoGameScene& scene, Tide::BaseGameObj* obj) {
        ASSERT_NE(obj, nullptr);
        // Hits are tested against the rectangles of the last drawn frame.
        Tide::Graphics g;
        scene.Draw(g);
        const Tide::FPoint at = scene.SceneToScreen(obj->GetX(), obj->GetY(), obj->IsGui());
        scene.MouseMove(int(at.x), int(at.y));
        scene.OnMouseDown(int(at.x), int(at.y), 0, 1);
        scene.OnMouseUp(int(at.x), int(at.y), 0, 1);
    }

    static TempDir* s_tree;
    static bool s_written;
    static std::string* s_error;

    TempHome m_home;
    // The scenes' lines go to a log of the test's own.
    testsupport::LogCapture m_log;
    ScopedCurrentDir m_current{s_tree->path()};
    GameTestApp m_app;
};
TempDir* SampleWorld::s_tree = nullptr;
bool SampleWorld::s_written = false;
std::string* SampleWorld::s_error = nullptr;

TEST_F(SampleWorld, TheMainMenusChoiceLeadsIntoTheFirstIslandBuiltFromItsFolder) {
    Tide::SetProfileString(Tide::kCurrentSceneKey, L"");
    ContinueFromTheMainMenu();
    EXPECT_EQ(m_app.GetMainMenu(), nullptr);
    Tide::HoGameScene* scene = CurrentScene();
    ASSERT_NE(scene, nullptr);
    // No class of its own yet: the default scene stands in, named after the island.
    EXPECT_NE(dynamic_cast<Tide::SCENE_DEFAULT*>(scene), nullptr);
    EXPECT_EQ(scene->GetLocationName(), Tide::kFirstSceneId);
    EXPECT_NE(scene->FindObject("palm"), nullptr);
    EXPECT_NE(m_app.GetResourceManager()->GetImageRes(L"IMAGE_SAMPLE_CH1-SmallIsland_palm"), nullptr);
    auto* toShore = dynamic_cast<Tide::MotionCatcherTeleport*>(scene->FindObject("to_shore"));
    ASSERT_NE(toShore, nullptr);
    EXPECT_EQ(toShore->GetTargetScene(), L"CH1-Shore");
}

TEST_F(SampleWorld, APlayerWalksToTheShoreAndBackByClickingTheSigns) {
    Tide::SetProfileString(Tide::kCurrentSceneKey, L"CH1-SmallIsland");
    ContinueFromTheMainMenu();
    Tide::HoGameScene* island = CurrentScene();
    ASSERT_NE(island, nullptr);
    // The entry fade takes no clicks for its 0.35 s.
    m_app.RunFrames(50);
    ClickObject(*island, "to_shore");
    m_app.RunFrames(60);
    Tide::HoGameScene* shore = CurrentScene();
    ASSERT_NE(shore, nullptr);
    EXPECT_EQ(shore->GetLocationName(), "CH1-Shore");
    EXPECT_EQ(Tide::GetProfileString(Tide::kCurrentSceneKey, L""), L"CH1-Shore");
    EXPECT_EQ(m_app.Screens<Tide::QuenScene>().size(), 1u);
    // The island gave its pictures back when it closed.
    EXPECT_EQ(m_app.GetResourceManager()->GetImageRes(L"IMAGE_SAMPLE_CH1-SmallIsland_palm"), nullptr);
    EXPECT_NE(m_app.GetResourceManager()->GetImageRes(L"IMAGE_SAMPLE_CH1-Shore_boat"), nullptr);

    m_app.RunFrames(50);
    ClickObject(*shore, "to_island");
    m_app.RunFrames(60);
    ASSERT_NE(CurrentScene(), nullptr);
    EXPECT_EQ(CurrentScene()->GetLocationName(), "CH1-SmallIsland");
}

TEST_F(SampleWorld, TheBottomEdgeOfADefaultSceneLeadsToTheDefaultScene) {
    Tide::SetProfileString(Tide::kCurrentSceneKey, L"CH1-Shore");
    ContinueFromTheMainMenu();
    Tide::HoGameScene* shore = CurrentScene();
    ASSERT_NE(shore, nullptr);
    m_app.RunFrames(50);
    ClickAt(*shore, shore->GetBackCatcher());
    EXPECT_EQ(m_app.GetSceneManager()->GetPendingSceneId(), "SCENE_DEFAULT");
    m_app.RunFrames(60);
    ASSERT_NE(CurrentScene(), nullptr);
    EXPECT_EQ(CurrentScene()->GetLocationName(), "SCENE_DEFAULT");
    EXPECT_NE(CurrentScene()->FindObject("to_chapter1"), nullptr);
}

} // namespace
