// Movie objects: playing, restarting and stopping a tiny movie, the end notice, looping, the
// delayed stop on the object clock, and drawing the frame into the object's rectangle. The movie
// clock is a fake one the test moves; the object clock is the test scene's.
#include "scenes/MovieObj.h"

#include "engine/KResource.h"
#include "framework/Graphics.h"
#include "framework/TideMovie.h"
#include "platform/FileSystem.h"
#include "scenes/HoGameScene.h"
#include "scenes/MovieObjListener.h"
#include "tests/support/FakeClock.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingBackEnd.h"
#include "tests/support/RecordingGameApp.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/RecordingScene.h"
#include "tests/support/ScopedCurrentDir.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestMovieWriter.h"
#include "tests/support/TestObjScene.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

using namespace Tide;
using testsupport::DrawLog;
using testsupport::TestObjScene;
using MovieStrings = std::vector<std::string>;

namespace {

// Notes the end hook and the listener in the order they are called.
class NotingMovie : public MovieObj {
public:
    NotingMovie(ObjScene* scene, MovieStrings* calls) : MovieObj(scene), m_calls(calls) {}
    // Doesn't call the base hook. The entry goes into the same vector as the listener's, so a test
    // can check which of the two was called first.
    void OnMovieEnded() override { m_calls->push_back("OnMovieEnded"); }
    // Noted first and then passed on, so the movie really pauses and the entry stands even before
    // the base class has done its part.
    void Pause() override {
        m_calls->push_back("Pause");
        MovieObj::Pause();
    }
    void Resume() override {
        m_calls->push_back("Resume");
        MovieObj::Resume();
    }

private:
    // Borrowed from the fixture, as is the listener's pointer; the vector has to be alive whenever
    // the movie is drawn, paused or resumed.
    MovieStrings* m_calls;
};

class NotingListener : public MovieObjListener {
public:
    explicit NotingListener(MovieStrings* calls) : m_calls(calls) {}
    void OnMovieFinished(MovieObj* movie) override {
        m_calls->push_back("OnMovieFinished");
        last = movie;
    }
    // The movie named in the latest notice, null until one has come.
    MovieObj* last = nullptr;

private:
    MovieStrings* m_calls;
};

// Two clocks are kept apart here: Draw lets the movie advance and notice its end, while Run moves
// the object's timers and actions without drawing. A test of a delayed stop or a fade therefore
// needs Run, and a test of the movie's end needs Draw.
class MovieObjTest : public ::testing::Test {
protected:
    void SetUp() override {
        KResource::createFileSystemArchive();
        testsupport::MovieLayout layout;
        layout.frames = 4;
        // A fatal failure in SetUp keeps the test body from running, so the tests can count on
        // both clips being there. Both use the same four-frame layout and differ in their path
        // alone.
        ASSERT_TRUE(testsupport::writeTestMovie(dir.file("clip.ogv"), layout));
        ASSERT_TRUE(testsupport::writeTestMovie(dir.file("other.ogv"), layout));
    }
    std::wstring Path(const std::string& name) const { return testsupport::wide(dir.file(name)); }
    // The scene's draw step for the object.
    void Draw(BaseGameObj* obj) { obj->DrawStep(FRect{0.0f, 0.0f, 1024.0f, 768.0f}, g); }
    // Steps of 10 ms on the game clock: timers and actions.
    void Run(BaseGameObj* obj, int ticks) {
        for (int i = 0; i < ticks; ++i) {
            // Adding 0.01f over and over isn't exact in floating point, so the tests stop a few
            // ticks short of a limit and then go a few past it, never exactly on it.
            scene.gameClock += 0.01f;
            obj->Update(scene.gameClock);
            obj->UpdateActions(1.0f);
        }
    }
    // Draws, moving the movie clock `stepMs` a draw, until `done` answers true or 20 s of real time
    // have gone (the movie is decoded on a thread of its own).
    template <class Done> bool DrawUntil(MovieObj* movie, int stepMs, Done done) {
        // Measured on the real clock because the fake one stands still when `stepMs` is 0, and the
        // decoding thread needs real time whatever the fake clock says.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            Draw(movie);
            // Asked after the draw and before the clock moves, so on success the movie clock still
            // shows the time of the frame just drawn.
            if (done()) return true;
            clock.advance(stepMs);
        }
        // Running out of time gives false, which the callers' ASSERT_TRUE turns into a failed test
        // instead of an endless loop.
        return false;
    }

    testsupport::TempDir dir;
    testsupport::RecordingMessageBoxSink boxes;
    testsupport::RecordingBackEnd backEnd;
    testsupport::FakeClock clock;
    TestObjScene scene;
    Graphics g;
    MovieStrings calls;
    // Declared after `calls`, whose address it takes, and so destroyed before it.
    NotingListener listener{&calls};
};

} // namespace

// ---- Playing ----

TEST_F(MovieObjTest, PlayMovieWithoutAFileNameShowsTheErrorBoxAndPlaysNothing) {
    auto* movie = scene.Make<MovieObj>();
    movie->PlayMovie();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "Error");
    EXPECT_EQ(boxes.boxes[0].text,
              "No movie path set, silly. Use PlayMovie(fileName) or SetMovieFileName(fileName) before!");
    EXPECT_EQ(movie->GetMovie(), nullptr);
    // A movie that never started doesn't count as finished.
    EXPECT_FALSE(movie->IsFinished());
    // Made for a scene, it pauses with the application window.
    EXPECT_EQ(scene.pausable, (std::vector<BaseGameObj*>{movie}));
}

TEST_F(MovieObjTest, AMovieWithoutLoopingTellsTheHookThenTheListenerOnceAndOnceMoreAfterAReplay) {
    auto* movie = scene.Make<NotingMovie>(&calls);
    movie->SetListener(&listener);
    movie->SetMovieFileName(Path("clip.ogv"));
    // Setting the name just stores it; the movie is made by PlayMovie.
    EXPECT_EQ(movie->GetMovie(), nullptr);
    movie->PlayMovie();
    ASSERT_NE(movie->GetMovie(), nullptr);
    // Puts the movie at its end by hand, so the test needn't wait for the decoding thread. The
    // next draw is what notices the end.
    movie->GetMovie()->SetEnded();
    for (int i = 0; i < 5; ++i)
        Draw(movie);
    // Five draws at the end give one pair of calls, the hook before the listener.
    EXPECT_EQ(calls, (MovieStrings{"OnMovieEnded", "OnMovieFinished"}));
    EXPECT_EQ(listener.last, movie);
    EXPECT_TRUE(movie->IsFinished());

    // The replay keeps the same TideMovie and takes back both the object's finished state and the
    // movie's ended state. That arms the notice again, so the second end adds exactly one more
    // pair.
    TideMovie* played = movie->GetMovie();
    movie->PlayMovie();
    EXPECT_EQ(movie->GetMovie(), played);
    EXPECT_FALSE(movie->IsFinished());
    EXPECT_FALSE(played->IsEnded());
    played->SetEnded();
    Draw(movie);
    Draw(movie);
    EXPECT_EQ(calls, (MovieStrings{"OnMovieEnded", "OnMovieFinished", "OnMovieEnded", "OnMovieFinished"}));
}

TEST_F(MovieObjTest, ALoopingMovieStartsAgainAtItsEndAndTellsNobody) {
    auto* movie = scene.Make<NotingMovie>(&calls);
    movie->SetListener(&listener);
    movie->SetLooped();
    movie->PlayMovieFile(Path("clip.ogv"));
    for (int round = 0; round < 3; ++round) {
        movie->GetMovie()->SetEnded();
        Draw(movie);
        // The draw that meets the end has already restarted the movie, so the ended state is gone
        // when it returns. Three rounds show that looping isn't used up by the first restart.
        EXPECT_FALSE(movie->GetMovie()->IsEnded()) << round;
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(movie->IsLooped());
}

TEST_F(MovieObjTest, PlayingTheSamePathRestartsTheMovieAndAnotherPathOrScanFlagReopensIt) {
    auto* movie = scene.Make<MovieObj>();
    movie->PlayMovieFile(Path("clip.ogv"));
    TideMovie* first = movie->GetMovie();
    ASSERT_NE(first, nullptr);
    first->SetEnded();
    movie->PlayMovieFile(Path("clip.ogv"));
    // Same path and same scan flag: the movie object is kept and rewound, not opened anew.
    EXPECT_EQ(movie->GetMovie(), first);
    EXPECT_FALSE(first->IsEnded());
    EXPECT_EQ(movie->GetFileName(), Path("clip.ogv"));

    movie->PlayMovieFile(Path("other.ogv"));
    ASSERT_NE(movie->GetMovie(), nullptr);
    // The path is compared and not the pointer, since a newly made movie could be given the
    // address of the deleted one.
    EXPECT_EQ(movie->GetMovie()->GetFilePath(), Path("other.ogv"));
    EXPECT_EQ(movie->GetFileName(), Path("other.ogv"));

    movie->PlayMovieFile(Path("other.ogv"), true);
    ASSERT_NE(movie->GetMovie(), nullptr);
    EXPECT_TRUE(movie->GetScanDuration());
    EXPECT_EQ(movie->GetMovie()->GetFilePath(), Path("other.ogv"));

    // A new file name stops the movie at once and opens nothing.
    movie->SetMovieFileName(Path("clip.ogv"));
    EXPECT_EQ(movie->GetMovie(), nullptr);
    EXPECT_EQ(movie->GetFileName(), Path("clip.ogv"));
}

TEST_F(MovieObjTest, AFileThatCannotBeOpenedIsLoggedAndNeverDrawsNorEnds) {
    // In place before the file is opened, so the error line is caught.
    testsupport::LogCapture log;
    auto* movie = scene.Make<MovieObj>();
    movie->SetListener(&listener);
    movie->PlayMovieFile(Path("missing.ogv"));
    // A failed open still leaves a movie object behind, so a non-null GetMovie doesn't mean there
    // is anything to show.
    ASSERT_NE(movie->GetMovie(), nullptr);
    DrawLog::clear();
    // Twenty draws 100 ms apart take the movie clock 2 s on; without an open file that brings
    // neither a picture nor an end notice.
    for (int i = 0; i < 20; ++i) {
        Draw(movie);
        clock.advance(100);
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(DrawLog::only("stretchAlphaRect").empty());
    const MovieStrings lines = log.lines();
    const std::string want =
        "Tide::TideMovie::OpenFile: Error opening Movie File: " + dir.file("missing.ogv");
    EXPECT_NE(std::find(lines.begin(), lines.end(), want), lines.end());
}

// ---- Stopping ----

TEST_F(MovieObjTest, ADelayedStopKeepsTheMovieUntilItsTimerAndAPlayBeforeThenCancelsIt) {
    auto* movie = scene.Make<MovieObj>();
    movie->AddToRender(0);
    movie->PlayMovieFile(Path("clip.ogv"));
    movie->StopMovie(0.5f);
    EXPECT_TRUE(movie->IsStopPending());
    // 48 ticks are 0.48 s, just short of the 0.5 s stop; the 4 below make it 0.52 s, just past it.
    Run(movie, 48);
    ASSERT_NE(movie->GetMovie(), nullptr);
    Run(movie, 4);
    EXPECT_EQ(movie->GetMovie(), nullptr);
    EXPECT_FALSE(movie->IsStopPending());

    // Again, and played again a little before the stop.
    movie->PlayMovie();
    // The stop deleted the movie but kept the file name, so PlayMovie could open it again without
    // an error box.
    TideMovie* playing = movie->GetMovie();
    movie->StopMovie(0.5f);
    // Played again at 0.30 s, then run 100 ticks more to 1.30 s. A stop timer that was still armed
    // would have deleted the movie at 0.5 s.
    Run(movie, 30);
    movie->PlayMovie();
    EXPECT_EQ(movie->GetMovie(), playing);
    EXPECT_FALSE(movie->IsStopPending());
    Run(movie, 100);
    EXPECT_EQ(movie->GetMovie(), playing);
    EXPECT_EQ(movie->PendingTimers(), 0u);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(MovieObjTest, AStopWithoutDelayDeletesTheMovieAtOnce) {
    // Zero and negative delays alike mean now.
    for (float delay : {0.0f, -1.0f, -0.5f}) {
        auto* movie = scene.Make<MovieObj>();
        movie->AddToRender(0);
        movie->PlayMovieFile(Path("clip.ogv"));
        // Armed first, so that the immediate stop has a pending one to cancel as well as a movie
        // to delete.
        movie->StopMovie(0.5f);
        movie->StopMovie(delay);
        EXPECT_EQ(movie->GetMovie(), nullptr) << delay;
        EXPECT_FALSE(movie->IsStopPending()) << delay;
        // No movie: nothing to stop, nothing armed.
        movie->StopMovie(1.0f);
        EXPECT_FALSE(movie->IsStopPending()) << delay;
        Run(movie, 1);
        // Neither the cancelled 0.5 s stop nor the 1 s stop asked for without a movie leaves a
        // timer behind.
        EXPECT_EQ(movie->PendingTimers(), 0u) << delay;
    }
}

// ---- Drawing ----

TEST_F(MovieObjTest, TheFrameIsStretchedIntoTheObjectsRectangleWithItsAlphaAndTheRealEndIsTold) {
    auto* movie = scene.Make<MovieObj>();
    movie->SetListener(&listener);
    movie->SetPosition(100.0f, 50.0f);
    movie->SetSize(64.0f, 32.0f);
    movie->SetAlpha(102);
    movie->PlayMovieFile(Path("clip.ogv"));
    DrawLog::clear();
    // A step of 0 holds the movie clock still while the decoder brings up the first picture.
    ASSERT_TRUE(DrawUntil(movie, 0, [&] { return movie->GetMovie()->GetPicture() != nullptr; }));
    Draw(movie);
    const MovieStrings draws = DrawLog::only("stretchAlphaRect");
    ASSERT_FALSE(draws.empty());
    // The position is the object's centre: 100 ± 32 gives 68 to 132 across and 50 ± 16 gives 34 to
    // 66 down. The alpha is 102 / 255 = 0.4, and the source is the whole 32 x 32 frame. The search
    // starts at the dot, so whatever the log puts before it doesn't matter.
    EXPECT_NE(draws.back().find(".stretchAlphaRect(0,0,32,32,68,34,132,66,0.4,0,0,0,0,0)"), std::string::npos)
        << draws.back();

    // Invisible or at alpha 0 it draws nothing, but the movie goes on to its end.
    movie->SetAlpha(0);
    DrawLog::clear();
    // Here the end is reached by playing, 20 ms a draw, and not by SetEnded. A plain MovieObj
    // notes no hook, so the listener's entry stands alone.
    ASSERT_TRUE(DrawUntil(movie, 20, [&] { return !calls.empty(); }));
    EXPECT_TRUE(DrawLog::only("stretchAlphaRect").empty());
    EXPECT_EQ(calls, (MovieStrings{"OnMovieFinished"}));
}

TEST_F(MovieObjTest, APausedMovieStandsWhileItsClockRunsAndGoesOnWhenResumed) {
    auto* movie = scene.Make<MovieObj>();
    movie->SetListener(&listener);
    movie->PlayMovieFile(Path("clip.ogv"));
    ASSERT_TRUE(DrawUntil(movie, 0, [&] { return movie->GetMovie()->GetPicture() != nullptr; }));
    movie->Pause();
    // 2 s of movie clock pass with a draw at every step, so it is the pause that holds the movie
    // back and not a lack of drawing.
    for (int i = 0; i < 20; ++i) {
        clock.advance(100);
        Draw(movie);
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(movie->GetMovie()->IsEnded());
    movie->Resume();
    ASSERT_TRUE(DrawUntil(movie, 20, [&] { return !calls.empty(); }));
    EXPECT_EQ(calls, (MovieStrings{"OnMovieFinished"}));
}

TEST_F(MovieObjTest, TheSceneOperationFadesInFromZeroAndPlaysTheStoredFile) {
    auto* movie = scene.Make<MovieObj>();
    movie->AddToRender(0);
    movie->SetMovieFileName(Path("clip.ogv"));
    movie->PlayFadingIn(0.5f);
    ASSERT_NE(movie->GetMovie(), nullptr);
    // Alpha is already 0 when PlayFadingIn returns, before a single tick, so the first draw can't
    // flash the movie at full strength.
    EXPECT_EQ(movie->GetColor().a, 0);
    // 52 ticks are 0.52 s, just past the 0.5 s fade, which must end at exactly 255.
    Run(movie, 52);
    EXPECT_EQ(movie->GetColor().a, 255);
}

// ---- Scene-file nodes ----

TEST(MovieObjNodeTest, ANodesMovieComesFromTheLocationsVideoFolderAndPlayAlwaysLoops) {
    testsupport::TempDir tree;
    // The expected paths are relative, so the tree has to be the current directory. Declared after
    // `tree`, this is destroyed before it.
    testsupport::ScopedCurrentDir cwd{tree.path()};
    testsupport::RecordingMessageBoxSink boxes;
    testsupport::RecordingGameApp game;
    KResource::createFileSystemArchive();
    testsupport::MovieLayout layout;
    tree.write("Res/Scenes/CH1-Pier/video/water.ogv", testsupport::makeTestMovie(layout));
    platform::FileSystem::clearCache();
    HoGameScene scene(nullptr, "SCENE_NONE");
    scene.SetLocationName("CH1-Pier");
    struct Case {
        // The first pair goes into the node, the second is what must come of it. Playing follows
        // `playAlways` alone, while looping follows either flag: {false, true} gives a movie that
        // loops but hasn't been started.
        bool playAlways, looped;
        bool playing, loops;
    };
    for (const Case& c : {Case{true, false, true, true}, Case{false, true, false, true},
                          Case{false, false, false, false}, Case{true, true, true, true}}) {
        SceneNodeRecord node;
        node.nodeType = "MovieObj";
        node.imageId = "water";
        node.playAtOnce = c.playAlways;
        node.looped = c.looped;
        node.x = 320.0f;
        node.y = 240.0f;
        node.width = 64.0f;
        node.height = 48.0f;
        node.layer = 3;
        // The test owns the returned object, which is deleted at the end of each round.
        std::unique_ptr<MovieObj> movie(MovieObj::CreateFromNode(&scene, node));
        EXPECT_EQ(movie->GetFileName(), L"Res/Scenes/CH1-Pier/video/water.ogv");
        EXPECT_EQ(movie->GetMovie() != nullptr, c.playing) << c.playAlways << c.looped;
        if (c.playing) {
            EXPECT_EQ(movie->GetMovie()->GetFilePath(), L"Res/Scenes/CH1-Pier/video/water.ogv");
        }
        EXPECT_EQ(movie->IsLooped(), c.loops) << c.playAlways << c.looped;
        // The scene makes itself the listener. The cast turns its address into that of its
        // MovieObjListener part, so that like is compared with like.
        EXPECT_EQ(movie->GetListener(), static_cast<MovieObjListener*>(&scene));
        EXPECT_EQ(movie->GetX(), 320.0f);
        EXPECT_EQ(movie->GetHeight(), 48.0f);
        EXPECT_EQ(movie->GetLayer(), 3);
    }
    // An error box would otherwise go unseen here; its text becomes the failure message.
    for (const auto& box : boxes.boxes)
        ADD_FAILURE() << box.caption << ": " << box.text;
    // The scene owns what it queued once it has placed it.
    scene.FlushPendingObjects();
}

// ---- In a scene ----

TEST_F(MovieObjTest, InASceneTheMovieAdvancesOnlyWhileDrawnAndPausesWithTheWindow) {
    testsupport::RecordingScene world(nullptr);
    world.SetSize(1024, 768);
    // Made with a plain new and handed to the scene by AddToRender; the flush then places it, and
    // from there on the scene deletes it.
    auto* movie = new NotingMovie(&world, &calls);
    movie->SetListener(&listener);
    movie->SetPosition(500.0f, 400.0f);
    movie->SetSize(64.0f, 64.0f);
    movie->AddToRender(0);
    world.FlushPendingObjects();
    movie->PlayMovieFile(Path("clip.ogv"));
    // Already at its end, so a single draw that reached the movie would leave entries in `calls`.
    // That is how the empty list below shows that it wasn't drawn.
    movie->GetMovie()->SetEnded();

    // The world hidden, or the object outside the view: not drawn, so not advanced.
    world.hideWorld = true;
    world.DrawOnce();
    world.hideWorld = false;
    // Far left of the 1024 x 768 scene, so the object is passed over although the world is visible
    // again.
    movie->SetPosition(-5000.0f, 400.0f);
    world.DrawOnce();
    EXPECT_TRUE(calls.empty());
    movie->SetPosition(500.0f, 400.0f);
    world.DrawOnce();
    // One draw back in view is enough to tell the end that was waiting.
    EXPECT_EQ(calls, (MovieStrings{"OnMovieEnded", "OnMovieFinished"}));

    calls.clear();
    world.AppPaused();
    world.AppResumed();
    EXPECT_EQ(calls, (MovieStrings{"Pause", "Resume"}));

    // Deleted with the scene's flush, it is no longer paused with the window.
    calls.clear();
    movie->Remove();
    // The flush does the deleting, so `movie` must not be used after it.
    world.FlushPendingObjects();
    world.AppPaused();
    world.AppResumed();
    EXPECT_TRUE(calls.empty());
}
