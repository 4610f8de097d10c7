// A player walks between scenes built from their folders: the scene manager registers a small tree,
// opens a scene without a class of its own as the default scene, and a click on a teleport, pushed
// as real mouse events into the started application, leaves the scene and opens the teleport's
// target. Nothing here calls a scene's input callbacks: only what the player sees is checked.
#include "core/NamedValueStore.h"
#include "platform/FileSystem.h"
#include "scenes/QuenScene.h"
#include "scenes/SCENE_DEFAULT.h"
#include "scenes/SceneFileWriter.h"
#include "scenes/SceneManager.h"
#include "scenes/SceneNodeRecord.h"
#include "scenes/XmlScene.h"
#include "tests/support/SceneNodes.h"
#include "tests/support/SceneWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::placedNode;
using testsupport::SceneWorld;

namespace {

Tide::SceneNodeRecord WalkTeleport(const std::string& name, const std::string& target, float x, float y) {
    Tide::SceneNodeRecord node = placedNode("CatcherTeleport", name, x, y, 220, 160, 0);
    node.targetSceneId = target;
    node.walkDirection = 6;
    return node;
}

void WriteWalkScene(const std::string& id, const std::vector<Tide::SceneNodeRecord>& nodes) {
    platform::FileSystem::makeFolder("Res");
    platform::FileSystem::makeFolder("Res/Scenes");
    platform::FileSystem::makeFolder("Res/Scenes/" + id);
    ASSERT_TRUE(Tide::SceneFileWriter::WriteSceneFile("Res/Scenes/" + id + "/scene_base.btl", nodes)) << id;
}

std::string SceneNameOf(Tide::QuenScene* scene) {
    auto* fileScene = dynamic_cast<Tide::XmlScene*>(scene);
    return fileScene != nullptr ? fileScene->GetSceneName() : "(not a scene file's scene)";
}

class SceneWalk : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_world.ok()) << m_world.error();
        // The current folder is the started game's own folder.
        WriteWalkScene("SCENE_DEFAULT", {placedNode("Sprite", "welcome", 640, 200, 300, 80, 10)});
        WriteWalkScene("A", m_nodesOfA);
        WriteWalkScene("B", {placedNode("Sprite", "rock", 400, 300, 120, 90, 10),
                             WalkTeleport("to_nowhere", "Nowhere", 900, 420)});
        m_world.StartManager();
    }

    const std::vector<Tide::SceneNodeRecord> m_nodesOfA = {
        placedNode("Sprite", "sky", 640, 120, 1280, 200, 30),
        placedNode("Sprite", "rock", 300, 500, 160, 120, 10),
        placedNode("TextObj", "caption", 640, 60, 400, 40, 5),
        placedNode("CatcherClick", "bell", 400, 300, 120, 120, 2),
        WalkTeleport("gate", "B", 900, 420),
    };
    SceneWorld m_world{"scene-walk"};
};

TEST_F(SceneWalk, TheTreesFoldersAreRegisteredScenes) {
    Tide::SceneManager& manager = *m_world.manager();
    for (const char* id : {"SCENE_DEFAULT", "A", "B"})
        EXPECT_TRUE(manager.HasScene(id)) << id;
    EXPECT_FALSE(manager.HasScene("Nowhere"));
}

TEST_F(SceneWalk, AClickOnATeleportClosesTheSceneAtTheDelaysTickAndOpensItsTarget) {
    Tide::QuenScene* a = m_world.Enter("A");
    ASSERT_NE(a, nullptr);
    // No class of its own: the default scene stands in, built from A's file with every node.
    EXPECT_NE(dynamic_cast<Tide::SCENE_DEFAULT*>(a), nullptr);
    EXPECT_EQ(SceneNameOf(a), "A");
    auto* fileScene = dynamic_cast<Tide::XmlScene*>(a);
    ASSERT_NE(fileScene, nullptr);
    for (const Tide::SceneNodeRecord& node : m_nodesOfA)
        EXPECT_NE(fileScene->FindObject(node.objectName), nullptr) << node.objectName;

    auto player = m_world.PlayerFor(*a);
    ASSERT_TRUE(player->WaitForEntry()) << player->LastError();
    int x = 0, y = 0;
    ASSERT_TRUE(player->FindPoint("gate", x, y)) << player->LastError();
    const int switchesBefore = m_world.game().switches;

    // The catcher takes the press in the frame that delivers it: that tick is the first of the
    // walk's delay, the release's frame the second. A keeps running, open, until the delay is over;
    // at the 34th tick it closes, tears itself down and hands itself to the screen switch, which
    // makes B.
    player->ClickAtWindow(x, y);
    int lastOpenTick = 2, switchTick = 0;
    Tide::QuenScene* b = nullptr;
    for (int tick = 3; tick <= 80; ++tick) {
        m_world.Frame();
        if (m_world.game().switches > switchesBefore) {
            switchTick = tick;
            b = m_world.Current();
            break;
        }
        if (m_world.Current() == a && !a->IsClosing()) lastOpenTick = tick;
    }
    EXPECT_EQ(lastOpenTick, 33) << "A stays open for the 33 ticks after the click";
    EXPECT_EQ(switchTick, 34) << "A closes and is torn down at the 34th tick";
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(m_world.game().lastClosing, a);
    EXPECT_EQ(SceneNameOf(b), "B");
    EXPECT_EQ(m_world.manager()->GetCurrentSceneId(), "B");
    EXPECT_EQ(Tide::GetProfileString(L"CURENT_SCENE", L""), L"B");
    EXPECT_EQ(m_world.game().switches, switchesBefore + 1);
}

TEST_F(SceneWalk, ATeleportToAnUnregisteredIdOpensTheDefaultSceneAndStoresTheId) {
    Tide::QuenScene* b = m_world.Enter("B");
    ASSERT_NE(b, nullptr);
    auto player = m_world.PlayerFor(*b);
    ASSERT_TRUE(player->WaitForEntry()) << player->LastError();
    ASSERT_TRUE(player->Click("to_nowhere")) << player->LastError();
    Tide::QuenScene* next = m_world.WaitForSwitch(b, 120);
    ASSERT_NE(next, nullptr) << "no scene came after the click";
    EXPECT_NE(dynamic_cast<Tide::SCENE_DEFAULT*>(next), nullptr);
    EXPECT_EQ(SceneNameOf(next), "SCENE_DEFAULT");
    auto* fileScene = dynamic_cast<Tide::XmlScene*>(next);
    ASSERT_NE(fileScene, nullptr);
    EXPECT_NE(fileScene->FindObject("welcome"), nullptr);
    EXPECT_EQ(m_world.manager()->GetCurrentSceneId(), "Nowhere");
    EXPECT_EQ(Tide::GetProfileString(L"CURENT_SCENE", L""), L"Nowhere");
}

TEST_F(SceneWalk, AClickBesideTheTeleportWalksNowhere) {
    Tide::QuenScene* a = m_world.Enter("A");
    ASSERT_NE(a, nullptr);
    auto player = m_world.PlayerFor(*a);
    ASSERT_TRUE(player->WaitForEntry()) << player->LastError();
    ASSERT_TRUE(player->Click("rock")) << player->LastError();
    for (int i = 0; i < 60; ++i)
        m_world.Frame();
    EXPECT_EQ(m_world.Current(), a);
    EXPECT_FALSE(a->IsClosing());
    EXPECT_EQ(m_world.manager()->GetCountdown(), -1);
    EXPECT_EQ(m_world.game().switches, 0);
}

} // namespace
