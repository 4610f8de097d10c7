// A movie object really showing its movie: the frame drawn through the OpenGL pictures into its
// rectangle of an offscreen frame, with its alpha, and read back.
#include "scenes/MovieObj.h"

#include "framework/Graphics.h"
#include "framework/TideMovie.h"
#include "tests/support/FakeClock.h"
#include "tests/support/GlPictureTest.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestMovieWriter.h"
#include "tests/support/TestObjScene.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <chrono>

using testsupport::GlTestContext;

namespace {

class MovieObjGL : public testsupport::GlPictureTest {
protected:
    testsupport::TempDir m_dir;
    testsupport::FakeClock m_clock;
    testsupport::TestObjScene m_scene;
};

// A green movie in a 32 x 20 object centred at (40, 30): green inside the rectangle, the black
// background around it, and at alpha 128 half of each.
TEST_F(MovieObjGL, TheFrameFillsTheObjectsRectangleBlendedByItsAlpha) {
    testsupport::MovieLayout layout;
    layout.frames = 30;
    layout.pixel = [](int, int, int) { return testsupport::MovieRgb{40, 200, 60}; };
    ASSERT_TRUE(testsupport::writeTestMovie(m_dir.file("green.ogv"), layout));
    auto* movie = m_scene.Make<Tide::MovieObj>();
    movie->SetPosition(40.0f, 30.0f);
    movie->SetSize(32.0f, 20.0f);
    movie->PlayMovieFile(testsupport::wide(m_dir.file("green.ogv")));
    Tide::Graphics g;
    const Tide::FRect view{0.0f, 0.0f, float(kWidth), float(kHeight)};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (movie->GetMovie()->GetPicture() == nullptr && std::chrono::steady_clock::now() < deadline)
        movie->DrawStep(view, g);
    ASSERT_NE(movie->GetMovie()->GetPicture(), nullptr) << "no frame of the movie came up";

    m_gl.clear(0, 0, 0, 1);
    movie->DrawStep(view, g);
    EXPECT_TRUE(Near(m_gl.pixel(40, 30), 40, 200, 60)) << testsupport::hexPixel(m_gl.pixel(40, 30));
    EXPECT_TRUE(Near(m_gl.pixel(26, 22), 40, 200, 60)) << "top left corner inside";
    EXPECT_TRUE(Near(m_gl.pixel(54, 38), 40, 200, 60)) << "bottom right corner inside";
    EXPECT_TRUE(Near(m_gl.pixel(20, 30), 0, 0, 0)) << "left of the rectangle";
    EXPECT_TRUE(Near(m_gl.pixel(60, 30), 0, 0, 0)) << "right of the rectangle";
    EXPECT_TRUE(Near(m_gl.pixel(40, 16), 0, 0, 0)) << "above the rectangle";
    EXPECT_TRUE(Near(m_gl.pixel(40, 44), 0, 0, 0)) << "below the rectangle";

    m_gl.clear(0, 0, 0, 1);
    movie->SetAlpha(128);
    movie->DrawStep(view, g);
    EXPECT_TRUE(Near(m_gl.pixel(40, 30), 20, 100, 30)) << testsupport::hexPixel(m_gl.pixel(40, 30));

    m_gl.clear(0, 0, 0, 1);
    movie->SetVisible(false);
    movie->SetAlpha(255);
    movie->DrawStep(view, g);
    EXPECT_TRUE(Near(m_gl.pixel(40, 30), 0, 0, 0)) << "an invisible movie object draws nothing";
}

} // namespace
