// The intro movie's screen really showing the movie: drawn through the OpenGL pictures into an
// offscreen frame and read back.
#include "scenes/MovieWidget.h"

#include "framework/Graphics.h"
#include "framework/TideMovie.h"
#include "tests/support/GameTestApp.h"
#include "tests/support/GlPictureTest.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/TestMovieWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using testsupport::GameTestApp;
using testsupport::GameTree;
using testsupport::GlTestContext;

namespace {

class MovieWidgetGL : public testsupport::GlPictureTest {
protected:
    void SetUp() override {
        GlPictureTest::SetUp();
        if (IsSkipped()) return;
        m_app.SetSize(kWidth, kHeight);
    }

    GameTree m_tree;
    GameTestApp m_app;
};

// A square movie in a wide window stands in the middle with black bars at its sides, its frames in
// their own colour once the opening fade is over.
TEST_F(MovieWidgetGL, PlaysTheMovieLetterboxedOverTheWholeWindow) {
    testsupport::MovieLayout layout;
    layout.frames = 30;
    layout.pixel = [](int, int, int) { return testsupport::MovieRgb{40, 200, 60}; };
    m_tree.write("Res/video/first.ogv", "");
    ASSERT_TRUE(testsupport::writeTestMovie(m_tree.path() + "/Res/video/first.ogv", layout));

    auto* movie = new Tide::MovieWidget(L"Res/video/first.ogv", -1, {}, nullptr, 600, 600, 1.0f, false);
    EXPECT_EQ(movie->mWidth, kWidth);
    EXPECT_EQ(movie->mHeight, kHeight);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (movie->GetMovie()->GetPicture() == nullptr && std::chrono::steady_clock::now() < deadline) {
        movie->Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_NE(movie->GetMovie()->GetPicture(), nullptr) << "no frame of the movie came up";
    movie->Update();
    EXPECT_EQ(movie->GetVideoRect(), (Tide::Rect{16, 0, 96, 96}));
    for (int i = 0; i < 60; ++i)
        movie->UpdateF(1.0f);

    m_gl.clear(1, 1, 1, 1);
    Tide::Graphics g;
    movie->Draw(g);
    EXPECT_TRUE(Near(m_gl.pixel(kWidth / 2, kHeight / 2), 40, 200, 60));
    EXPECT_TRUE(Near(m_gl.pixel(20, 5), 40, 200, 60));
    EXPECT_TRUE(Near(m_gl.pixel(4, kHeight / 2), 0, 0, 0)) << "the bar beside the movie is black";
    EXPECT_TRUE(Near(m_gl.pixel(kWidth - 4, kHeight / 2), 0, 0, 0));
}

// With the subtitle band on, the band from the subtitle line down is black over the movie.
TEST_F(MovieWidgetGL, TheSubtitleBandCoversTheBottomOfThePicture) {
    testsupport::MovieLayout layout;
    layout.frames = 30;
    layout.pixel = [](int, int, int) { return testsupport::MovieRgb{40, 200, 60}; };
    m_tree.write("Res/video/first.ogv", "");
    ASSERT_TRUE(testsupport::writeTestMovie(m_tree.path() + "/Res/video/first.ogv", layout));

    auto* movie = new Tide::MovieWidget(L"Res/video/first.ogv", -1, {}, nullptr, 600, 600, 1.0f, true);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (movie->GetMovie()->GetPicture() == nullptr && std::chrono::steady_clock::now() < deadline) {
        movie->Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_NE(movie->GetMovie()->GetPicture(), nullptr) << "no frame of the movie came up";
    movie->Update();
    for (int i = 0; i < 60; ++i)
        movie->UpdateF(1.0f);

    m_gl.clear(1, 1, 1, 1);
    Tide::Graphics g;
    movie->Draw(g);
    // The subtitle line starts at 529/600 of the height.
    const int bandTop = int(529.0f / 600.0f * float(kHeight));
    EXPECT_TRUE(Near(m_gl.pixel(kWidth / 2, bandTop - 4), 40, 200, 60));
    EXPECT_TRUE(Near(m_gl.pixel(kWidth / 2, bandTop + 2), 0, 0, 0)) << "the band is black";
    EXPECT_TRUE(Near(m_gl.pixel(kWidth / 2, kHeight - 2), 0, 0, 0));
}

// Once the movie has ended its last frame goes after 0.05 s and the black backdrop stays.
TEST_F(MovieWidgetGL, AfterTheEndOnlyTheBackdropStays) {
    testsupport::MovieLayout layout;
    layout.frames = 3;
    layout.pixel = [](int, int, int) { return testsupport::MovieRgb{40, 200, 60}; };
    m_tree.write("Res/video/first.ogv", "");
    ASSERT_TRUE(testsupport::writeTestMovie(m_tree.path() + "/Res/video/first.ogv", layout));

    auto* movie = new Tide::MovieWidget(L"Res/video/first.ogv", -1, {}, nullptr, 600, 600, 5.0f, false);
    for (int i = 0; i < 60; ++i)
        movie->UpdateF(1.0f);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!movie->GetMovie()->IsEnded() && std::chrono::steady_clock::now() < deadline) {
        movie->Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(movie->GetMovie()->IsEnded());
    ASSERT_NE(movie->GetMovie()->GetPicture(), nullptr);
    for (int i = 0; i < 6; ++i)
        movie->Update();

    m_gl.clear(1, 1, 1, 1);
    Tide::Graphics g;
    movie->Draw(g);
    EXPECT_TRUE(Near(m_gl.pixel(kWidth / 2, kHeight / 2), 0, 0, 0))
        << "the frame is gone, the backdrop stays";
    EXPECT_FALSE(movie->IsCloseStarted()) << "the end wait is not over";
}

} // namespace
