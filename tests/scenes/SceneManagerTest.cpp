#include "scenes/SceneManager.h"

#include "app/AppScreenState.h"
#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "framework/AppServices.h"
#include "framework/ResourceManager.h"
#include "scenes/CreateParticleBatch.h"
#include "scenes/HoGameScene.h"
#include "scenes/QuenScene.h"
#include "scenes/ShadowSceneWidget.h"
#include "scenes/StopVoice.h"
#include "scenes/VertexAnimationManager.h"
#include "tests/support/GameTestApp.h"
#include "tests/support/RecordingBackEnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::DrawLog;
using testsupport::FakeSound;
using testsupport::GameTestApp;
using testsupport::GameTree;

namespace {

// A game folder with the scene folders `ids` under "Res/Scenes/".
void SceneFolders(const GameTree& tree, const std::vector<std::string>& ids) {
    for (const std::string& id : ids)
        tree.write("Res/Scenes/" + id + "/scene_base.btl", std::string(4, '\0'));
}

// The game's own scenes on screen; the menu screens are scenes too and are not counted.
std::vector<Tide::QuenScene*> ScenesOnScreen(const GameTestApp& app) {
    std::vector<Tide::QuenScene*> scenes;
    for (Tide::QuenScene* scene : app.Screens<Tide::QuenScene>())
        if (dynamic_cast<Tide::HoGameScene*>(scene) != nullptr) scenes.push_back(scene);
    return scenes;
}

TEST(SceneManager, ASwitchClosesTheSceneAndTheGamesScreenSwitchOpensTheNext) {
    GameTree tree;
    SceneFolders(tree, {"SCENE_DEFAULT", "A", "B"});
    GameTestApp app;
    Tide::SetProfileString(Tide::kCurrentSceneKey, L"A");
    app.EnterCurrentScene(nullptr);
    app.RunFrames(1);
    Tide::SceneManager* manager = app.GetSceneManager();
    ASSERT_NE(manager, nullptr);
    Tide::QuenScene* first = manager->GetCurrentScene();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(manager->GetCurrentSceneId(), "A");
    EXPECT_EQ(app.GetWidgetManager()->mFocusWidget, static_cast<Tide::Widget*>(first));
    EXPECT_EQ(ScenesOnScreen(app), std::vector<Tide::QuenScene*>{first});

    Tide::ChangeScene("B", 0.05f);
    app.RunFrames(4);
    EXPECT_EQ(manager->GetCurrentScene(), first);
    EXPECT_FALSE(first->IsClosing());
    // The fifth tick closes the old scene; its own tick hands it to the screen switch.
    app.RunFrames(2);
    Tide::QuenScene* second = manager->GetCurrentScene();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(manager->GetCurrentSceneId(), "B");
    EXPECT_EQ(ScenesOnScreen(app), std::vector<Tide::QuenScene*>{second});
    EXPECT_EQ(app.GetWidgetManager()->mFocusWidget, static_cast<Tide::Widget*>(second));
    EXPECT_EQ(Tide::GetProfileString(Tide::kCurrentSceneKey, L""), L"B");
    EXPECT_EQ(manager->GetCountdown(), -1);
}

TEST(SceneManager, AnUnregisteredIdShowsTheDefaultSceneAndIsStored) {
    GameTree tree;
    SceneFolders(tree, {"SCENE_DEFAULT", "A"});
    GameTestApp app;
    Tide::SetProfileString(Tide::kCurrentSceneKey, L"A");
    app.EnterCurrentScene(nullptr);
    app.RunFrames(1);
    Tide::ChangeScene("CH9-Nowhere", 0.0f);
    app.RunFrames(2);
    Tide::SceneManager* manager = app.GetSceneManager();
    ASSERT_NE(manager->GetCurrentScene(), nullptr);
    EXPECT_EQ(ScenesOnScreen(app).size(), 1u);
    EXPECT_EQ(manager->GetCurrentSceneId(), "CH9-Nowhere");
    EXPECT_EQ(Tide::GetProfileString(Tide::kCurrentSceneKey, L""), L"CH9-Nowhere");
}

TEST(SceneManager, WithoutAnySceneTheGameGoesBackToTheMainMenu) {
    GameTree tree;
    GameTestApp app;
    Tide::SetProfileString(Tide::kCurrentSceneKey, L"A");
    app.EnterCurrentScene(nullptr);
    app.RunFrames(3);
    EXPECT_TRUE(ScenesOnScreen(app).empty());
    EXPECT_NE(app.GetMainMenu(), nullptr);
    EXPECT_EQ(app.GetSceneManager()->GetCurrentScene(), nullptr);
}

TEST(SceneManager, LeavingForAnotherScreenHandsTheSceneToAFadeAtLevelThree) {
    GameTree tree;
    SceneFolders(tree, {"A"});
    GameTestApp app;
    Tide::SetProfileString(Tide::kCurrentSceneKey, L"A");
    app.EnterCurrentScene(nullptr);
    app.RunFrames(1);
    Tide::SceneManager* manager = app.GetSceneManager();
    Tide::QuenScene* scene = manager->GetCurrentScene();
    ASSERT_NE(scene, nullptr);
    const size_t fades = app.Screens<Tide::ShadowSceneWidget>().size();

    Tide::LeaveToScreen(Tide::kScreenCredits);
    EXPECT_EQ(manager->GetCurrentScene(), nullptr);
    EXPECT_EQ(scene->GetGuiLevel(), 3);
    EXPECT_EQ(app.GetScreenState(), Tide::kScreenCredits);
    EXPECT_TRUE(app.GetFadeInNextScreen());
    const auto overlays = app.Screens<Tide::ShadowSceneWidget>();
    ASSERT_EQ(overlays.size(), fades + 1);
    EXPECT_EQ(overlays.back()->GetMode(), Tide::ShadowSceneWidget::kFadeOut);

    // Once more: no current scene, nothing happens.
    Tide::LeaveToScreen(Tide::kScreenMainMenu);
    EXPECT_EQ(app.GetScreenState(), Tide::kScreenCredits);
    EXPECT_EQ(app.Screens<Tide::ShadowSceneWidget>().size(), fades + 1);

    // The fade's end closes the scene, whose teardown opens the credits.
    app.RunFrames(90);
    EXPECT_TRUE(ScenesOnScreen(app).empty());
    // The one screen left is the credits, built like every menu screen on a scene of its own.
    EXPECT_EQ(app.Screens<Tide::QuenScene>().size(), 1u);
    EXPECT_EQ(app.GetScreenState(), Tide::kScreenCredits);
}

// A scene's timed event may ask for the next scene while the player has already left for the main
// menu: neither that change nor one counting down when the leave began may put a game scene beside
// the menu. Once the menu is there, the next game entry works as ever.
TEST(SceneManager, NoSceneChangeIsCarriedOutWhileTheSceneLeavesForAnotherScreen) {
    GameTree tree;
    SceneFolders(tree, {"A", "B"});
    GameTestApp app;
    Tide::SetProfileString(Tide::kCurrentSceneKey, L"A");
    app.EnterCurrentScene(nullptr);
    app.RunFrames(1);
    Tide::SceneManager* manager = app.GetSceneManager();
    ASSERT_NE(manager->GetCurrentScene(), nullptr);

    struct Case {
        const char* name;
        bool askedBeforeTheLeave;
    };
    for (const Case c :
         {Case{"asked during the fade", false}, Case{"counting down when the leave began", true}}) {
        SCOPED_TRACE(c.name);
        if (c.askedBeforeTheLeave) Tide::ChangeScene("B", 0.2f);
        Tide::LeaveToScreen(Tide::kScreenMainMenu);
        app.RunFrames(5);
        if (!c.askedBeforeTheLeave) Tide::ChangeScene("B", 0.0f);
        app.RunFrames(90);
        EXPECT_TRUE(ScenesOnScreen(app).empty()) << "a game scene stands beside the menu";
        ASSERT_NE(app.GetMainMenu(), nullptr);
        EXPECT_EQ(manager->GetCurrentScene(), nullptr);
        EXPECT_EQ(manager->GetCountdown(), -1);

        // Played on from the menu: the stored scene opens, alone.
        app.SetNextScreen(Tide::kScreenContinue, false);
        app.ChangeScreen(app.MainMenuScreen());
        app.RunFrames(2);
        ASSERT_EQ(ScenesOnScreen(app).size(), 1u);
        EXPECT_EQ(manager->GetCurrentScene(), ScenesOnScreen(app).front());
    }
}

// A negative delay is no delay: the old scene does not stay black for ever.
TEST(SceneManager, ANegativeDelaySwitchesAtTheNextTick) {
    GameTree tree;
    SceneFolders(tree, {"A", "B"});
    GameTestApp app;
    Tide::SetProfileString(Tide::kCurrentSceneKey, L"A");
    app.EnterCurrentScene(nullptr);
    app.RunFrames(1);
    Tide::SceneManager* manager = app.GetSceneManager();
    Tide::QuenScene* first = manager->GetCurrentScene();
    ASSERT_NE(first, nullptr);
    Tide::ChangeScene("B", -0.5f);
    app.RunFrames(3);
    ASSERT_NE(manager->GetCurrentScene(), nullptr);
    EXPECT_NE(manager->GetCurrentScene(), first);
    EXPECT_EQ(manager->GetCurrentSceneId(), "B");
    EXPECT_EQ(ScenesOnScreen(app).size(), 1u);
}

TEST(SceneManager, TheScreenSwitchReleasesTheResourcesOfTheSceneItCloses) {
    GameTree tree;
    SceneFolders(tree, {"A"});
    tree.write("Res/Scenes/A/resources.xml",
               "<ResourceManifest><Resources id=\"A\"><SetDefaults idprefix=\"IMAGE_\"/>"
               "<Image id=\"A_ROCK\" path=\"rock.png\"/></Resources></ResourceManifest>");
    GameTestApp app;
    Tide::AppServices::SetResourceManager(app.GetResourceManager());
    app.EnterCurrentScene(nullptr);
    Tide::SceneManager* manager = app.GetSceneManager();
    Tide::QuenScene* scene = manager->CreateScene("A");
    ASSERT_NE(scene, nullptr);
    app.GetWidgetManager()->AddWidget(scene);
    EXPECT_NE(app.GetResourceManager()->GetImageRes(L"IMAGE_A_ROCK"), nullptr);
    app.SetNextScreen(Tide::kScreenCredits, false);
    app.ChangeScreen(scene);
    EXPECT_EQ(app.GetResourceManager()->GetImageRes(L"IMAGE_A_ROCK"), nullptr);
    EXPECT_TRUE(ScenesOnScreen(app).empty());
    app.DeleteQueuedWidgets();
    Tide::AppServices::SetResourceManager(nullptr);
}

TEST(SceneManager, ASceneThatClosedByItselfIsForgottenBeforeTheNextRequest) {
    GameTree tree;
    SceneFolders(tree, {"A", "B"});
    GameTestApp app;
    Tide::SetProfileString(Tide::kCurrentSceneKey, L"A");
    app.EnterCurrentScene(nullptr);
    app.RunFrames(1);
    Tide::SceneManager* manager = app.GetSceneManager();
    Tide::QuenScene* scene = manager->GetCurrentScene();
    ASSERT_NE(scene, nullptr);
    // Not through the manager: the scene closes for the credits and is deleted after the frame.
    app.SetNextScreen(Tide::kScreenCredits, false);
    scene->m_closing = true;
    app.RunFrames(2);
    EXPECT_TRUE(ScenesOnScreen(app).empty());
    EXPECT_EQ(manager->GetCurrentScene(), nullptr);
    // A request now leaves no deleted scene and creates the next one at its tick.
    app.SetNextScreen(Tide::kScreenGame, false);
    Tide::ChangeScene("B", 0.0f);
    app.RunFrames(1);
    ASSERT_NE(manager->GetCurrentScene(), nullptr);
    EXPECT_EQ(manager->GetCurrentSceneId(), "B");
}

TEST(SceneManager, SceneFoldersAreListedUnderResScenes) {
    GameTree tree;
    tree.write("Res/Scenes/CH1-Beach/scene_base.btl", "x");
    tree.write("Res/Scenes/CH1-Aerie/scene_base.btl", "x");
    tree.write("Res/Scenes/readme.txt", "not a scene");
    EXPECT_EQ(Tide::GetSceneFolderPaths(),
              (std::vector<std::wstring>{L"Res/Scenes/CH1-Aerie", L"Res/Scenes/CH1-Beach"}));
}

TEST(VertexAnimationManager, EverySubFolderBecomesAGroup) {
    GameTree tree;
    tree.write("res/vertexanimation/waves/a.xml", "<x/>");
    tree.write("res/vertexanimation/birds/b.xml", "<x/>");
    tree.write("res/vertexanimation/loose.vao", "x");
    Tide::VertexAnimationManager manager;
    manager.AddCompileFolder(L"Res/Scenes/CH1-Beach/VAO");
    manager.ScanAll();
    EXPECT_EQ(manager.GetGroups(), (std::vector<std::wstring>{L"BIRDS", L"WAVES"}));
    // The compile pass from sources is switched off: the scan forgets its folders.
    EXPECT_TRUE(manager.GetCompileFolders().empty());
}

TEST(StopVoice, StopsOnlyTheVoiceStream) {
    GameTree tree;
    GameTestApp app;
    FakeSound* voice = app.StartStream(1, 50);
    FakeSound* music = app.StartStream(4, 50);
    Tide::StopVoice();
    EXPECT_FALSE(voice->playing);
    EXPECT_TRUE(music->playing);
    Tide::StopVoice(); // nothing playing: nothing to do
    EXPECT_EQ(voice->stops, 1);
}

TEST(CreateParticleBatch, MakesOneBatchOf5000Quads) {
    testsupport::RecordingBackEnd backEnd;
    Tide::CreateParticleBatch();
    ASSERT_NE(Tide::GetParticleBatch(), nullptr);
    Tide::CreateParticleBatch();
    EXPECT_EQ(DrawLog::only("allocateQuads"),
              (std::vector<std::string>{"B1.allocateQuads(5000)", "B2.allocateQuads(5000)"}));
    Tide::ReleaseParticleBatch();
    EXPECT_EQ(Tide::GetParticleBatch(), nullptr);
}

} // namespace
