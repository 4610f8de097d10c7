// The loading screen in the game started on the sample tree: the timed bar, the second manifest and
// the guide read at 0.8 s, and the one click that leads on, played with real mouse events.
#include "menus/LoadingScene.h"

#include "app/AppScreenState.h"
#include "framework/ResourceManager.h"
#include "framework/Sprite.h"
#include "framework/WidgetManager.h"
#include "menus/LoadStrategyGuide.h"
#include "menus/LoadingSceneProgress.h"
#include "menus/LoadingSceneReCover.h"
#include "menus/MainMenuScene.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

#include <memory>

using testsupport::ScriptedPlayer;
using testsupport::ScriptedVelkorGame;
using Tide::LoadingScene;

namespace {

// Puts a loading screen into a started game and follows it tick by tick from the filling bar to
// the main menu. SetUp builds the game, clears the shared guide, adds the screen as the focused
// widget and ties the player to it. The tests then advance time through m_player and read the
// screen's state. Once a click has led on, the screen may be gone, so the last test drops the
// player and steps the game itself.
class LoadingScreen : public testsupport::SampleTreeTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(TreeWritten());
        m_game = std::make_unique<ScriptedVelkorGame>(TreePath(), "loading-screen");
        ASSERT_TRUE(m_game->ok()) << m_game->error();
        // The guide is shared state reached through a reference. Emptying it keeps chapters read
        // by an earlier test from hiding whether this screen reads them.
        Tide::GetStrategyGuide() = Tide::StrategyGuideContent();
        m_screen = new LoadingScene(&App());
        m_screen->Resize(0, 0, App().GetWidth(), App().GetHeight());
        App().GetWidgetManager()->AddWidget(m_screen);
        App().GetWidgetManager()->SetFocus(m_screen);
        m_player = std::make_unique<ScriptedPlayer>(App(), *m_screen, [this](const std::string& name) {
            return name == "catcher" ? static_cast<Tide::BaseGameObj*>(m_screen->GetClickCatcher()) : nullptr;
        });
    }
    void TearDown() override {
        // The player was built on the app and the screen, so it goes before the game that holds
        // them.
        m_player.reset();
        m_game.reset();
    }
    Tide::VelkorApp& App() { return m_game->app(); }
    // Looks for the menu by type among the current widgets, so it can be polled after the loading
    // screen has gone.
    bool MenuShown() {
        for (Tide::Widget* w : App().GetWidgetManager()->Children())
            if (dynamic_cast<Tide::MainMenuScene*>(w) != nullptr) return true;
        return false;
    }

    std::unique_ptr<ScriptedVelkorGame> m_game;
    LoadingScene* m_screen = nullptr;
    std::unique_ptr<ScriptedPlayer> m_player;
};

} // namespace

TEST_F(LoadingScreen, TheBarShowsOnlyWhatLiesLeftOfTheSliderAndAllOfItOnceFull) {
    // kBarX is the middle of the bar, so half the width is taken off to get its left edge.
    const float left = LoadingScene::kBarX - LoadingScene::kBarWidth / 2.0f;
    EXPECT_EQ(m_screen->GetGuiLevel(), 1) << "no click reaches the screen while it fills";
    EXPECT_FALSE(m_screen->GetContinueText()->IsVisible());

    ASSERT_TRUE(m_player->WaitTicks(150));
    const float sliderX = m_screen->GetSlider()->GetX();
    // The slider must be at least 100 from either end, so that the clip is measured on a bar that
    // is clearly part full.
    EXPECT_GT(sliderX, left + 100.0f);
    EXPECT_LT(sliderX, left + LoadingScene::kBarWidth - 100.0f);
    EXPECT_TRUE(m_screen->GetProgress()->IsClipped());
    // The visible width follows the slider: with the slider 300 right of the left edge, a clip
    // width between 288 and 312 passes.
    EXPECT_NEAR(m_screen->GetProgress()->GetClipWidth(), sliderX - left, 12.0f);
    EXPECT_FALSE(m_screen->IsReady());

    ASSERT_TRUE(m_player->WaitUntil([&] { return m_screen->IsReady(); }, 200, "the bar is full"))
        << m_player->LastError();
    // Gives the pictures two more ticks to follow the ready state before their visibility is read.
    m_player->WaitTicks(2);
    EXPECT_FALSE(m_screen->GetSlider()->IsVisible());
    EXPECT_FALSE(m_screen->GetProgress()->IsClipped());
    EXPECT_FALSE(m_screen->GetLoadingText()->IsVisible());
    EXPECT_TRUE(m_screen->GetContinueText()->IsVisible());
    EXPECT_EQ(m_screen->GetGuiLevel(), 0);
}

TEST_F(LoadingScreen, ReadsTheSecondManifestAndTheGuideAfterAMoment) {
    Tide::ResourceManager* resources = App().GetResourceManager();
    ASSERT_NE(resources, nullptr);
    // The picture must be unknown at first, or finding it later would not show that the second
    // manifest was read.
    EXPECT_EQ(resources->GetImageRes(L"IMAGE_LOADING_BACKGROUND"), nullptr);
    ASSERT_TRUE(m_player->WaitTicks(70));
    EXPECT_TRUE(Tide::GetStrategyGuide().chapters.empty());
    // Makes 90 ticks in all. The 0.8 s mark lies between the two looks: at 70 ticks the guide is
    // still empty, at 90 both reads are done.
    ASSERT_TRUE(m_player->WaitTicks(20));
    EXPECT_NE(resources->GetImageRes(L"IMAGE_LOADING_BACKGROUND"), nullptr);
    EXPECT_FALSE(Tide::GetStrategyGuide().chapters.empty());
}

TEST_F(LoadingScreen, OnlyALeftClickAfterTheBarIsFullLeadsToTheMainMenu) {
    // The screen came in without a fade here: clicks reach the window at once.
    ASSERT_TRUE(m_player->WaitTicks(50));
    // The assertion covers only the playing of the click. That the screen ignored it is shown by
    // IsLeaving() on the next line.
    ASSERT_TRUE(m_player->Click("catcher")) << m_player->LastError();
    ASSERT_FALSE(m_screen->IsLeaving()) << "a click while the bar fills does nothing";
    ASSERT_TRUE(m_player->WaitTicks(5));

    ASSERT_TRUE(m_player->WaitUntil([&] { return m_screen->IsReady(); }, 300, "the bar is full"))
        << m_player->LastError();
    // The second argument selects the right button. The bar is full by now, so only the choice of
    // button can make this click fail.
    ASSERT_TRUE(m_player->Click("catcher", 1)) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(5));
    EXPECT_FALSE(m_screen->IsLeaving()) << "a right click does nothing";
    EXPECT_FALSE(MenuShown());

    // The screen closes within the click's frames and the menu takes its place.
    ASSERT_TRUE(m_player->Click("catcher")) << m_player->LastError();
    // The player refers to the screen that is about to go, so it is dropped and the pointer
    // cleared before more frames run.
    m_player.reset();
    m_screen = nullptr;
    // Steps the game directly, one frame at a time, and gives up after 50 so that a missing menu
    // fails the test instead of hanging it.
    for (int i = 0; i < 50 && !MenuShown(); ++i)
        m_game->Frames(1);
    EXPECT_TRUE(MenuShown());
}
