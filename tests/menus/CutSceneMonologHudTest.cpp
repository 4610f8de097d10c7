// The typed monologue in a location with the player HUD: the menu, map, journal and hint buttons
// slide away while it runs and come back at the end of its last line, or when it is skipped, and a
// monologue that keeps the HUD leaves them in place.
#include "menus/CutSceneMonolog.h"

#include "hud/GameMenuBtn.h"
#include "hud/HintPanelBtn.h"
#include "hud/PlayerHud.h"
#include "scenes/KeySceneBase.h"
#include "tests/support/HudPictures.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/RecordingMessageBoxSink.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class CutSceneMonologHudTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = std::make_unique<Tide::KeySceneBase>(nullptr, "SCENE_NONE", true);
        scene->Resize(0, 0, 1024, 768);
        scene->FlushPendingObjects();
        menu = dynamic_cast<Tide::GameMenuBtn*>(scene->GetHud().menuButton);
        hint = dynamic_cast<Tide::HintPanelBtn*>(scene->GetHintButton());
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(hint, nullptr);
        menuY = menu->GetY();
        hintY = hint->GetY();
    }
    void Tick(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            scene->Update();
            scene->UpdateF(1.0f);
        }
    }
    Tide::CutSceneMonolog* Open(bool hideHud) {
        auto* monolog = new Tide::CutSceneMonolog(scene.get(), 2, 1, {{L" ", 1.0f, -1.0f, true, -1.0f}},
                                                  nullptr, true, true, hideHud, false);
        ref = monolog->GetRef();
        return monolog;
    }

    testsupport::ProfileSandbox box;
    testsupport::RecordingMessageBoxSink boxes;
    testsupport::HudPictures pictures;
    Tide::PlayerHud hud;
    std::unique_ptr<Tide::KeySceneBase> scene;
    Tide::GameMenuBtn* menu = nullptr;
    Tide::HintPanelBtn* hint = nullptr;
    float menuY = 0.0f, hintY = 0.0f;
    Tide::CutSceneMonolog::Ref ref;
};

TEST_F(CutSceneMonologHudTest, TheButtonsSlideAwayAndBackAfterTheLastLine) {
    Open(true);
    Tick(60);
    EXPECT_GT(menu->GetY(), menuY + 10.0f);
    EXPECT_GT(hint->GetY(), hintY + 10.0f);
    // The line lasts a second; the buttons are back before the overlay has gone.
    Tick(100);
    EXPECT_FLOAT_EQ(menu->GetY(), menuY);
    EXPECT_FLOAT_EQ(hint->GetY(), hintY);
    Tick(100);
    EXPECT_FALSE(ref);
}

TEST_F(CutSceneMonologHudTest, SkippingBringsTheButtonsBackOnce) {
    Tide::CutSceneMonolog* monolog = Open(true);
    Tick(60);
    monolog->Skip();
    monolog->Skip();
    Tick(60);
    EXPECT_FLOAT_EQ(menu->GetY(), menuY);
    EXPECT_FLOAT_EQ(hint->GetY(), hintY);
    EXPECT_FALSE(ref);
}

TEST_F(CutSceneMonologHudTest, AMonologueThatKeepsTheHudLeavesTheButtons) {
    Open(false);
    Tick(60);
    EXPECT_FLOAT_EQ(menu->GetY(), menuY);
    EXPECT_FLOAT_EQ(hint->GetY(), hintY);
    Tick(200);
    EXPECT_FALSE(ref);
}

} // namespace
