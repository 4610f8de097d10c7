// The first screens of a run: the fade before the intro, the intro movie, the loading screen and
// the main menu, played through the widget manager frame by frame.
#include "game/VelkorApp.h"

#include "engine/KEvent.h"
#include "engine/KResource.h"
#include "menus/LoadingScene.h"
#include "menus/MainMenuScene.h"
#include "scenes/MovieWidget.h"
#include "scenes/SceneManager.h"
#include "scenes/ShadowSceneWidget.h"
#include "tests/support/GameTestApp.h"
#include "tests/support/TestMovieWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

using testsupport::FakeSound;
using testsupport::GameTestApp;
using testsupport::GameTree;

namespace {

// Notes the movie listener's calls in order.
class FlowApp : public GameTestApp {
public:
    void OnMovieClosing() override {
        events.push_back("closing");
        GameTestApp::OnMovieClosing();
    }
    void OnMovieFinished() override {
        events.push_back("finished");
        GameTestApp::OnMovieFinished();
    }
    std::vector<std::string> events;
};

class VelkorAppFlow : public ::testing::Test {
protected:
    void SetUp() override {
        KResource::createFileSystemArchive();
        testsupport::MovieLayout layout;
        layout.frames = 4;
        tree.write("Res/video/first.ogv", "");
        ASSERT_TRUE(testsupport::writeTestMovie(tree.path() + "/Res/video/first.ogv", layout));
    }

    // Starts the intro and runs the frames of the fade to black: then the movie is on.
    Tide::MovieWidget* RunIntroFade() {
        app.StartIntro();
        EXPECT_EQ(app.Screens<Tide::ShadowSceneWidget>().size(), 1u);
        app.RunFrames(71);
        EXPECT_EQ(app.Screens<Tide::MovieWidget>().size(), 1u);
        return app.Screens<Tide::MovieWidget>().empty() ? nullptr : app.Screens<Tide::MovieWidget>().front();
    }

    // Runs frames of about 10 ms of real time each (the movie plays on the real clock) until the
    // main menu is up or 30 seconds have gone. Once the loading screen's bar is full it is told of
    // the player's click (this application draws nothing, so no click can find the screen's
    // catcher; the click itself is played in the screen-flow test of the started game).
    void RunUntilMainMenu() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (app.Screens<Tide::MainMenuScene>().empty() && std::chrono::steady_clock::now() < deadline) {
            for (Tide::LoadingScene* loading : app.Screens<Tide::LoadingScene>())
                if (loading->IsReady()) loading->OnEvent(Tide::LoadingScene::kLeaveEvent);
            app.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    GameTree tree;
    FlowApp app;
};

TEST_F(VelkorAppFlow, IntroMovieEndsInTheLoadingScreenThenTheMainMenu) {
    Tide::MovieWidget* movie = RunIntroFade();
    ASSERT_NE(movie, nullptr);
    EXPECT_TRUE(app.IsIntroPlaying());
    EXPECT_EQ(app.GetWidgetManager()->mFocusWidget, movie);
    EXPECT_TRUE(movie->mKeepMusicOnClose);
    EXPECT_TRUE(movie->mSkipCornerAtTop);
    ASSERT_NE(app.GetSceneManager(), nullptr);
    EXPECT_TRUE(app.GetWidgetManager()->HasWidget(app.GetSceneManager()));

    // Music requests wait while the intro plays.
    FakeSound* track = app.StartStream(5, 50);
    track->stopStream();
    app.PlayMusic(5);
    EXPECT_FALSE(track->playing);

    RunUntilMainMenu();
    EXPECT_EQ(app.events, (std::vector<std::string>{"closing", "finished"}));
    EXPECT_FALSE(app.IsIntroPlaying());
    EXPECT_TRUE(app.Screens<Tide::MovieWidget>().empty());
    EXPECT_TRUE(app.Screens<Tide::LoadingScene>().empty());
    ASSERT_EQ(app.Screens<Tide::MainMenuScene>().size(), 1u);
    EXPECT_EQ(app.GetMainMenu(), app.Screens<Tide::MainMenuScene>().front());
    EXPECT_EQ(app.GetWidgetManager()->mFocusWidget, app.GetMainMenu());

    // The menu stays.
    app.RunFrames(100);
    EXPECT_EQ(app.Screens<Tide::MainMenuScene>().size(), 1u);
    app.PlayMusic(5);
    EXPECT_TRUE(track->playing);
}

TEST_F(VelkorAppFlow, EscapeSkipsTheIntroOnce) {
    Tide::MovieWidget* movie = RunIntroFade();
    ASSERT_NE(movie, nullptr);
    app.GetWidgetManager()->KeyDown(K_VK_ESCAPE);
    EXPECT_EQ(app.events, (std::vector<std::string>{"closing"}));
    EXPECT_TRUE(movie->IsCloseStarted());
    app.GetWidgetManager()->KeyDown(K_VK_ESCAPE);
    movie->OnMouseDown(5, 5, 0, 1);
    EXPECT_EQ(app.events, (std::vector<std::string>{"closing"}));
    // The closing fade of 600 ms, then the screen closes.
    app.RunFrames(62);
    EXPECT_EQ(app.events, (std::vector<std::string>{"closing", "finished"}));
    RunUntilMainMenu();
    EXPECT_EQ(app.Screens<Tide::MainMenuScene>().size(), 1u);
    EXPECT_TRUE(app.Screens<Tide::MovieWidget>().empty());
}

TEST_F(VelkorAppFlow, MissingIntroMovieDoesNotStopTheGame) {
    std::remove((tree.path() + "/Res/video/first.ogv").c_str());
    ASSERT_NE(RunIntroFade(), nullptr);
    RunUntilMainMenu();
    EXPECT_EQ(app.Screens<Tide::MainMenuScene>().size(), 1u);
}

} // namespace
