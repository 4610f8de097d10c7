#include "scenes/SceneManager.h"

#include "app/core/GameNames.h"
#include "app/core/NamedValueStore.h"
#include "scenes/CreateParticleBatch.h"
#include "scenes/StopVoice.h"
#include "scenes/VertexAnimationManager.h"
#include "tests/support/GameTestApp.h"
#include "tests/support/RecordingBackEnd.h"

#include <gtest/gtest.h>

using testsupport::DrawLog;
using testsupport::FakeSound;
using testsupport::GameTestApp;
using testsupport::GameTree;

namespace {

TEST(SceneManager, PendingSceneIsCreatedAfterItsDelayAndStoredInTheProfile) {
    GameTree tree;
    GameTestApp app;
    auto* manager = new Tide::SceneManager();
    app.GetWidgetManager()->AddWidget(manager);
    manager->RequestSceneChange("CH1-Beach", 0.05f);
    app.RunFrames(5);
    EXPECT_EQ(manager->GetCurrentScene(), nullptr);
    app.RunFrames(1);
    ASSERT_NE(manager->GetCurrentScene(), nullptr);
    EXPECT_EQ(manager->GetCurrentSceneId(), "CH1-Beach");
    EXPECT_EQ(Tide::GetProfileString(Tide::kCurrentSceneKey, L""), L"CH1-Beach");
    EXPECT_EQ(app.GetWidgetManager()->mFocusWidget, manager->GetCurrentScene());

    // The next scene takes the place of the first.
    manager->RequestSceneChange("CH1-Cave", 0.0f);
    app.RunFrames(1);
    EXPECT_EQ(manager->GetCurrentSceneId(), "CH1-Cave");
    int scenes = 0;
    for (Tide::Widget* w : app.GetWidgetManager()->Children())
        if (w != manager) ++scenes;
    EXPECT_EQ(scenes, 1);
}

TEST(SceneManager, WithoutARequestTheFirstIslandIsCreated) {
    GameTree tree;
    GameTestApp app;
    auto* manager = new Tide::SceneManager();
    app.GetWidgetManager()->AddWidget(manager);
    manager->CreatePendingScene();
    EXPECT_EQ(manager->GetCurrentSceneId(), "CH1-SmallIsland");
    EXPECT_EQ(Tide::GetProfileString(Tide::kCurrentSceneKey, L""), L"CH1-SmallIsland");
}

// Registrations in order, then what the registry answers for each id asked.
TEST(SceneManager, RegistryKeepsKindsAndParentsOfRegisteredScenes) {
    struct Registration {
        const char* id;
        int kind;
        const char* parent;
    };
    const Registration registrations[] = {
        {"CH1-DamMG", Tide::SceneManager::kMiniGame, "CH1-Dam"},
        {"CH1-SmallIsland-HO", Tide::SceneManager::kHiddenObjectScene, ""},
        {"CH1-Dam", Tide::SceneManager::kLocation, ""},
        // Registered again with the same values: nothing changes.
        {"CH1-DamMG", Tide::SceneManager::kMiniGame, "CH1-Dam"},
        // Again without a parent: the parent given before stays.
        {"CE-TempleRuinsMG", Tide::SceneManager::kMiniGame, "CE-TempleRuins"},
        {"CE-TempleRuinsMG", Tide::SceneManager::kMiniGame, ""},
    };
    struct Answer {
        const char* id;
        int kind;
        const wchar_t* parent;
    };
    const Answer answers[] = {
        {"CH1-DamMG", Tide::SceneManager::kMiniGame, L"CH1-Dam"},
        {"CH1-SmallIsland-HO", Tide::SceneManager::kHiddenObjectScene, L"CH1-SmallIsland-HO"},
        {"CH1-Dam", Tide::SceneManager::kLocation, L"CH1-Dam"},
        {"CE-TempleRuinsMG", Tide::SceneManager::kMiniGame, L"CE-TempleRuins"},
        // Never registered: a location that is its own parent.
        {"CH2-RazorMG", Tide::SceneManager::kLocation, L"CH2-RazorMG"},
        // Ids are compared exactly.
        {"ch1-dammg", Tide::SceneManager::kLocation, L"ch1-dammg"},
    };
    Tide::SceneManager manager;
    EXPECT_TRUE(manager.GetRegisteredSceneIds().empty());
    for (const Registration& r : registrations)
        manager.RegisterScene(r.id, r.kind, r.parent);
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.id);
        EXPECT_EQ(manager.GetSceneKind(a.id), a.kind);
        EXPECT_EQ(manager.GetSceneParent(a.id), a.parent);
    }
    EXPECT_EQ(manager.GetRegisteredSceneIds(),
              (std::vector<std::string>{"CE-TempleRuinsMG", "CH1-Dam", "CH1-DamMG", "CH1-SmallIsland-HO"}));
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
    EXPECT_EQ(manager.GetGroups(), (std::vector<std::wstring>{L"birds", L"waves"}));
    EXPECT_EQ(manager.GetCompileFolders(), (std::vector<std::wstring>{L"Res/Scenes/CH1-Beach/VAO"}));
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
