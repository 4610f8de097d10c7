// The walk between two scenes in the game itself: the game starts on a tree of three scene folders
// written by the test, enters the scene its profile keeps, and a real click on a teleport, taken by
// the window, the application's queue, the widgets and the scene, leaves the scene at the 34th tick
// and has the game's screen switch open the target, whose id the profile keeps.
#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "platform/FileSystem.h"
#include "scenes/QuenScene.h"
#include "scenes/SCENE_DEFAULT.h"
#include "scenes/SceneFileWriter.h"
#include "scenes/SceneManager.h"
#include "scenes/SceneNodeRecord.h"
#include "scenes/XmlScene.h"
#include "tests/support/BitmapFontFixture.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/TempDir.h"
#include "tests/support/SceneNodes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using testsupport::ScriptedPlayer;
using testsupport::ScriptedVelkorGame;

namespace {

Tide::SceneNodeRecord Node(const std::string& type, const std::string& name, float x, float y, int layer) {
    return testsupport::placedNode(type, name, x, y, 200, 140, layer);
}

Tide::SceneNodeRecord Teleport(const std::string& name, const std::string& target) {
    Tide::SceneNodeRecord node = Node("CatcherTeleport", name, 900, 400, 0);
    node.targetSceneId = target;
    return node;
}

std::string SceneNameOf(Tide::QuenScene* scene) {
    auto* fileScene = dynamic_cast<Tide::XmlScene*>(scene);
    return fileScene != nullptr ? fileScene->GetSceneName() : "(no scene file)";
}

class SceneWalkInTheGame : public ::testing::Test {
protected:
    void SetUp() override {
        Write("SCENE_DEFAULT", {Node("Sprite", "welcome", 640, 200, 10)});
        Write("A", m_nodesOfA);
        Write("B", {Node("Sprite", "rock", 400, 300, 10), Teleport("to_nowhere", "Nowhere")});
        // The default font every scene needs, in the first group the game loads at start-up.
        testsupport::writeBitmapFont(m_tree, "defaultfont");
        m_tree.write("res/resdb/resources.xml",
                     "<?xml version=\"1.0\"?>\n<ResourceManifest>\n  <Resources id=\"map\">\n"
                     "    <SetDefaults path=\"" +
                         m_tree.path() +
                         "\"/>\n"
                         "    <Font id=\"FONT_DEFAULT\" path=\"defaultfont.xml\"/>\n"
                         "  </Resources>\n</ResourceManifest>\n");
        // The tree holds three scene files and a font, not the HUD's pictures, the scenes' resource
        // groups nor a string table: the boxes that name what it lacks are expected here (the
        // suites on the sample tree expect none).
        ASSERT_NO_FATAL_FAILURE(StartGame());
    }
    // Starts the game on the tree, as a new process does (the tree lacks what `lacking` names).
    void StartGame() {
        m_game.reset();
        m_game = std::make_unique<ScriptedVelkorGame>(m_tree.path(), "scene-walk", "", m_lacking);
        ASSERT_TRUE(m_game->ok()) << m_game->error();
    }
    void TearDown() override { m_game.reset(); }

    void Write(const std::string& id, const std::vector<Tide::SceneNodeRecord>& nodes) {
        m_tree.write("Res/Scenes/" + id + "/scene_base.btl", Tide::SceneFileWriter::SceneFileBytes(nodes));
    }
    // Enters the game world at the scene the profile keeps, as the loading screen does.
    Tide::QuenScene* EnterStoredScene(const std::wstring& id) {
        Tide::SetProfileString(Tide::kCurrentSceneKey, id);
        m_game->app().EnterCurrentScene(nullptr);
        return m_game->WaitForScene(nullptr);
    }
    std::unique_ptr<ScriptedPlayer> PlayerFor(Tide::QuenScene& scene) {
        auto* fileScene = dynamic_cast<Tide::XmlScene*>(&scene);
        return std::make_unique<ScriptedPlayer>(m_game->app(), scene, [fileScene](const std::string& n) {
            return fileScene != nullptr ? fileScene->FindObject(n) : nullptr;
        });
    }

    const std::vector<Tide::SceneNodeRecord> m_nodesOfA = {
        Node("Sprite", "sky", 640, 120, 30),
        Node("TextObj", "caption", 640, 60, 5),
        Node("CatcherClick", "bell", 400, 300, 2),
        Teleport("gate", "B"),
    };
    const std::vector<std::string> m_lacking = {"not found!!!", "not exists", "Resource file not found",
                                                "no string!!!"};
    testsupport::TempDir m_tree;
    std::unique_ptr<ScriptedVelkorGame> m_game;
};

TEST_F(SceneWalkInTheGame, AClickOnATeleportLeavesAtTheDelaysTickAndTheScreenSwitchOpensTheTarget) {
    Tide::QuenScene* a = EnterStoredScene(L"A");
    ASSERT_NE(a, nullptr);
    Tide::SceneManager* manager = m_game->app().GetSceneManager();
    for (const char* id : {"SCENE_DEFAULT", "A", "B"})
        EXPECT_TRUE(manager->HasScene(id)) << id;
    EXPECT_NE(dynamic_cast<Tide::SCENE_DEFAULT*>(a), nullptr);
    EXPECT_EQ(SceneNameOf(a), "A");
    auto* fileScene = dynamic_cast<Tide::XmlScene*>(a);
    ASSERT_NE(fileScene, nullptr);
    for (const Tide::SceneNodeRecord& node : m_nodesOfA)
        EXPECT_NE(fileScene->FindObject(node.objectName), nullptr) << node.objectName;

    auto player = PlayerFor(*a);
    ASSERT_TRUE(player->WaitForEntry()) << player->LastError();
    ASSERT_TRUE(m_game->WaitForScreenFades());
    int x = 0, y = 0;
    ASSERT_TRUE(player->FindPoint("gate", x, y)) << player->LastError();
    // The press's frame is the first tick of the walk's delay, the release's the second.
    player->ClickAtWindow(x, y);
    int lastTickWithA = 2, firstTickWithB = 0;
    for (int tick = 3; tick <= 80 && firstTickWithB == 0; ++tick) {
        m_game->Frames(1);
        if (manager->GetCurrentScene() == a && !a->IsClosing())
            lastTickWithA = tick;
        else if (manager->GetCurrentScene() != a)
            firstTickWithB = tick;
    }
    EXPECT_EQ(lastTickWithA, 33);
    EXPECT_EQ(firstTickWithB, 34) << "A closes at the 34th tick and its teardown makes B";
    Tide::QuenScene* b = manager->GetCurrentScene();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(SceneNameOf(b), "B");
    EXPECT_EQ(manager->GetCurrentSceneId(), "B");
    EXPECT_EQ(Tide::GetProfileString(L"CURENT_SCENE", L""), L"B");
}

TEST_F(SceneWalkInTheGame, ATeleportToAnUnregisteredIdOpensTheDefaultSceneAndStoresTheId) {
    Tide::QuenScene* b = EnterStoredScene(L"B");
    ASSERT_NE(b, nullptr);
    auto player = PlayerFor(*b);
    ASSERT_TRUE(player->WaitForEntry()) << player->LastError();
    ASSERT_TRUE(m_game->WaitForScreenFades());
    ASSERT_TRUE(player->Click("to_nowhere")) << player->LastError();
    Tide::QuenScene* next = m_game->WaitForScene(b, 120);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(dynamic_cast<Tide::SCENE_DEFAULT*>(next), nullptr);
    EXPECT_EQ(SceneNameOf(next), "SCENE_DEFAULT");
    EXPECT_EQ(m_game->app().GetSceneManager()->GetCurrentSceneId(), "Nowhere");
    EXPECT_EQ(Tide::GetProfileString(L"CURENT_SCENE", L""), L"Nowhere");
}

// A scene kept from a game that was quit is not the scene the next game shows, even where that scene
// was made in its memory (the allocator may give it the same address): waiting for a scene other than
// the old one finds the new one at once. The new game's own scene, while it stays, is no other scene.
TEST_F(SceneWalkInTheGame, AScenePlayedBeforeARestartIsNotTheOneTheNextGameMadeInItsMemory) {
    const testsupport::SceneMark before = EnterStoredScene(L"A");
    ASSERT_NE(before.scene, nullptr);
    m_game->Quit();
    ASSERT_NO_FATAL_FAILURE(StartGame());
    Tide::QuenScene* again = EnterStoredScene(L"A");
    ASSERT_NE(again, nullptr);
    // The old scene's mark, as it would read had the new scene been given its address.
    const testsupport::SceneMark oldInTheSameMemory(again, before.serial);
    EXPECT_EQ(m_game->WaitForScene(oldInTheSameMemory, 5), again);
    EXPECT_FALSE(m_game->IsCurrent(oldInTheSameMemory));
    EXPECT_TRUE(m_game->IsCurrent(again));
    EXPECT_EQ(m_game->WaitForScene(again, 5), nullptr) << "the scene on screen is no other scene";
}

} // namespace
