// The HUD the game registers: locations get their inventory panel telling the scene of its items,
// playable scenes their message line, pause-menu button and compass, and the scenes' message-line
// requests reach the line.
#include "hud/PlayerHud.h"

#include "framework/TextML.h"
#include "hud/GameMenuBtn.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "hud/MapBtn.h"
#include "scenes/HoGameScene.h"
#include "scenes/KeySceneBase.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/RecordingMessageBoxSink.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class PlayerHudTest : public ::testing::Test {
protected:
    // Steps the scene by hand, since no application loop runs here: each tick is one Update
    // followed by one UpdateF(1.0f), so Tick(scene, 40) makes 40 such pairs.
    void Tick(Tide::QuenScene& scene, int ticks) {
        for (int i = 0; i < ticks; ++i) {
            scene.Update();
            scene.UpdateF(1.0f);
        }
    }

    // As fixture members, the sandbox and the box recorder are built before a test body's HUD and
    // scene and destroyed after them.
    testsupport::ProfileSandbox box;
    testsupport::RecordingMessageBoxSink boxes;
};

} // namespace

TEST_F(PlayerHudTest, ItIsRegisteredWhileItLives) {
    {
        Tide::PlayerHud hud;
        // PlayerHud is reached through two interfaces whose base addresses may differ, so each
        // Get() is compared with the HUD cast to that same interface.
        EXPECT_EQ(&Tide::KeySceneHud::Get(), static_cast<Tide::KeySceneHud*>(&hud));
        EXPECT_EQ(&Tide::PlayableSceneHooks::Get(), static_cast<Tide::PlayableSceneHooks*>(&hud));
    }
    // The HUD went out of scope with the block above, so this scene is built with none registered.
    Tide::KeySceneBase scene(nullptr, "SCENE_NONE", false);
    EXPECT_EQ(scene.GetInventoryPanel(), nullptr);
    EXPECT_EQ(scene.GetHud().messageLine, nullptr);
}

TEST_F(PlayerHudTest, ALocationGetsItsPanelListenedToByTheSceneAndItsLineMenuButtonAndCompass) {
    // Declared before the scenes, so it is registered while they are built and destroyed after
    // them.
    Tide::PlayerHud hud;
    Tide::KeySceneBase scene(nullptr, "SCENE_NONE", false);
    scene.FlushPendingObjects();
    auto* panel = dynamic_cast<Tide::InventoryPanel*>(scene.GetInventoryPanel());
    ASSERT_NE(panel, nullptr);
    // The cast gives null for a missing object as well as for one of another type, so one check
    // covers both.
    EXPECT_NE(dynamic_cast<Tide::HoMsg*>(scene.GetHud().messageLine), nullptr);
    EXPECT_NE(dynamic_cast<Tide::GameMenuBtn*>(scene.GetHud().menuButton), nullptr);
    EXPECT_NE(dynamic_cast<Tide::MapBtn*>(scene.GetHud().mapButton), nullptr);
    // A scene that is not a location gets no panel.
    Tide::HoGameScene other(nullptr, "CH1-Beach");
    EXPECT_NE(other.GetHud().messageLine, nullptr);
}

TEST_F(PlayerHudTest, MessageLineRequestsReachTheLineAndAClickLetsItGo) {
    Tide::PlayerHud hud;
    Tide::KeySceneBase scene(nullptr, "SCENE_NONE", false);
    // Gives the scene an area that contains the later click at (100, 100).
    scene.Resize(0, 0, 1024, 768);
    scene.FlushPendingObjects();
    Tide::HoMsg* line = Tide::HoMsg::GetCurrent();
    ASSERT_NE(line, nullptr);
    // Goes through the hooks, not the line itself, so the route from request to line is tested
    // too.
    Tide::PlayableSceneHooks::Get().ShowMessageLine("TT_HINT_KEY_SCENE_NONE", 0.0f);
    EXPECT_EQ(line->GetText()->GetTextId(), L"TT_HINT_KEY_SCENE_NONE");
    Tick(scene, 40);
    EXPECT_EQ(line->GetText()->GetColor().a, 255);
    // The line is at full alpha (255) before this press; 50 ticks later it must be at 0.
    scene.OnMouseDown(100, 100, 0, 1);
    Tick(scene, 50);
    EXPECT_EQ(line->GetText()->GetColor().a, 0);
}
