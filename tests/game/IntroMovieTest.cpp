// The studio logo movie of a started game on the sample tree, through the movie screen: it plays
// letterboxed with its skip corner at the top, a click elsewhere does nothing, a click in the
// corner (or Escape) skips it, and the game goes on to the loading screen and, with a click there
// once its bar is full, the main menu.
#include "framework/WidgetManager.h"
#include "menus/LoadingScene.h"
#include "menus/MainMenuScene.h"
#include "scenes/MovieWidget.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using testsupport::ScriptedVelkorGame;

namespace {

class IntroMovie : public testsupport::SampleTreeTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(TreeWritten());
        m_game = std::make_unique<ScriptedVelkorGame>(TreePath(), "intro");
        ASSERT_TRUE(m_game->ok()) << m_game->error();
    }

    template <typename T> std::vector<T*> Screens() const {
        std::vector<T*> found;
        for (Tide::Widget* w : m_game->app().GetWidgetManager()->Children())
            if (auto* t = dynamic_cast<T*>(w)) found.push_back(t);
        return found;
    }
    // Starts the intro as the splash logos do and runs the fade to black before it.
    Tide::MovieWidget* StartIntro() {
        m_game->app().StartIntro();
        for (int i = 0; i < 200 && Screens<Tide::MovieWidget>().empty(); ++i)
            m_game->Frames(1);
        return Screens<Tide::MovieWidget>().empty() ? nullptr : Screens<Tide::MovieWidget>().front();
    }
    // One frame; once the loading screen's bar is full, a left click in the middle of the window
    // leads on to the main menu.
    void Frame() {
        for (Tide::LoadingScene* loading : Screens<Tide::LoadingScene>())
            if (loading->IsReady() && !loading->IsLeaving()) m_game->ClickAtWindow(512, 384);
        m_game->Frames(1);
    }
    // Runs frames until the main menu is up; false when it never came.
    bool WaitForMainMenu() {
        for (int i = 0; i < 900 && Screens<Tide::MainMenuScene>().empty(); ++i)
            Frame();
        return !Screens<Tide::MainMenuScene>().empty();
    }

    std::unique_ptr<ScriptedVelkorGame> m_game;
};

TEST_F(IntroMovie, AClickInTheSkipCornerSkipsTheStudioLogoAndTheGameGoesOn) {
    testsupport::RecordingMessageBoxSink boxes;
    Tide::MovieWidget* movie = StartIntro();
    ASSERT_NE(movie, nullptr);
    EXPECT_TRUE(m_game->app().IsIntroPlaying());
    EXPECT_TRUE(movie->mSkipCornerAtTop);
    EXPECT_EQ(movie->mWidth, m_game->app().GetWidth());
    m_game->Frames(20);

    // The middle of the picture is not the corner.
    m_game->ClickAtWindow(512, 384);
    m_game->Frames(5);
    EXPECT_FALSE(movie->IsCloseStarted());
    EXPECT_TRUE(m_game->app().IsIntroPlaying());

    m_game->ClickAtWindow(m_game->app().GetWidth() - 20, 20);
    EXPECT_TRUE(movie->IsCloseStarted());
    ASSERT_TRUE(WaitForMainMenu());
    EXPECT_FALSE(m_game->app().IsIntroPlaying());
    EXPECT_TRUE(Screens<Tide::MovieWidget>().empty());
    // The screen found its cursor, fonts and texts in the sample tree.
    for (const auto& box : boxes.boxes)
        ADD_FAILURE() << box.caption << ": " << box.text;
}

TEST_F(IntroMovie, EscapeSkipsTheStudioLogo) {
    Tide::MovieWidget* movie = StartIntro();
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(m_game->app().GetWidgetManager()->mFocusWidget, movie);
    testsupport::ScriptedPlayer player(m_game->app(), *movie, [](const std::string&) { return nullptr; });
    player.Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(movie->IsCloseStarted());
    ASSERT_TRUE(WaitForMainMenu());
    EXPECT_FALSE(m_game->app().IsIntroPlaying());
}

TEST_F(IntroMovie, TheStudioLogoEndsByItselfAndTheMainMenuFollows) {
    // The sample logo lasts two seconds of the movie's own clock; the frames run on the test's.
    ASSERT_NE(StartIntro(), nullptr);
    for (int i = 0; i < 3000 && Screens<Tide::MainMenuScene>().empty(); ++i) {
        Frame();
        SDL_Delay(1);
    }
    EXPECT_FALSE(Screens<Tide::MainMenuScene>().empty());
    EXPECT_TRUE(Screens<Tide::MovieWidget>().empty());
}

} // namespace
