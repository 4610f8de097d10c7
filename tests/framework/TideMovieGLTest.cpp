/*
 * Plays a three-frame test movie and checks, from pixels read back from OpenGL, that its frames
 * are drawn in order. A fake clock drives the playback while a real-time deadline bounds the loop.
 * The GL context, the archive and the renderer choice are set up before the movie is opened,
 * because its picture depends on them.
 */
#include "engine/KFactories.h"
#include "engine/KGraphic.h"
#include "engine/KResource.h"
#include "engine/KWindow.h"
#include "framework/TideMovie.h"
#include "tests/support/FakeClock.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestMovieWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

using testsupport::FakeClock;
using testsupport::GlTestContext;
using testsupport::MovieLayout;
using testsupport::MovieRgb;
using testsupport::TempDir;
using Tide::TideMovie;

namespace {

constexpr int kTolerance = 14;

bool near(uint32_t pixel, const MovieRgb& want) {
    return std::abs(testsupport::red(pixel) - want.r) <= kTolerance &&
           std::abs(testsupport::green(pixel) - want.g) <= kTolerance &&
           std::abs(testsupport::blue(pixel) - want.b) <= kTolerance;
}

} // namespace

// The movie image's picture draws each frame on show into a real OpenGL frame.
TEST(TideMovieGLTest, EachFrameDrawsThroughTheImagePicture) {
    GlTestContext gl(64, 64);
    TIDE_REQUIRE_GL(gl);
    KResource::createFileSystemArchive();
    // The movie makes its picture for the renderer the window factory chose.
    delete createKWindow(K_RENDERER_OPENGL);
    TempDir dir;
    MovieLayout layout;
    layout.frames = 3;
    const std::string path = dir.file("gl.ogv");
    ASSERT_TRUE(testsupport::writeTestMovie(path, layout));
    FakeClock clock;
    TideMovie image;
    ASSERT_TRUE(image.OpenFile(path, false, std::string(), false));
    std::vector<int> drawn;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!image.IsEnded() && std::chrono::steady_clock::now() < deadline) {
        image.Update();
        KGraphic* picture = image.GetPicture();
        // Until a picture exists the pass ends here, so the fake clock stands still and only real
        // time runs.
        if (!picture) continue;
        gl.clear(0, 0, 0, 0);
        picture->blitRect(0, 0, float(image.GetWidth()), float(image.GetHeight()), 8, 8);
        // The 32 by 32 movie drawn at (8, 8) covers 8 to 39 both ways: (24, 24) is its centre,
        // (48, 48) lies outside.
        const uint32_t centre = gl.pixel(8 + 16, 8 + 16);
        // A frame stays up for several passes, so its number is recorded only when it differs from
        // the last one.
        for (int f = 0; f < 3; ++f)
            if (near(centre, testsupport::frameColour(f)) && (drawn.empty() || drawn.back() != f))
                drawn.push_back(f);
        EXPECT_EQ(gl.pixel(8 + 40, 8 + 40), testsupport::rgba(0, 0, 0, 0)) << "outside the movie";
        clock.advance(5);
    }
    EXPECT_TRUE(image.IsEnded());
    EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2}));
}
