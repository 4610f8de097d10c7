#include "engine/KFactories.h"
#include "engine/KGraphic.h"
#include "engine/KResource.h"
#include "engine/KVideo.h"
#include "engine/KWindow.h"
#include "tests/support/FakeClock.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestMovieWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>
#include <string>

using testsupport::FakeClock;
using testsupport::GlTestContext;
using testsupport::MovieLayout;
using testsupport::MovieRgb;
using testsupport::TempDir;

namespace {

constexpr int kTolerance = 14;

bool nearMovieColour(uint32_t pixel, const MovieRgb& want) {
    return std::abs(testsupport::red(pixel) - want.r) <= kTolerance &&
           std::abs(testsupport::green(pixel) - want.g) <= kTolerance &&
           std::abs(testsupport::blue(pixel) - want.b) <= kTolerance;
}

class KVideoGlTest : public ::testing::Test {
protected:
    void SetUp() override {
        TIDE_REQUIRE_GL(m_gl);
        KResource::createFileSystemArchive();
        // The movie makes its picture for the renderer the window factory chose.
        delete createKWindow(K_RENDERER_OPENGL);
    }

    // Draws the movie's picture at (8, 8) on a cleared frame and compares a grid of its pixels
    // with `want`; answers the number of pixels that differ.
    int drawnMismatches(KVideo& video, const MovieRgb& want) {
        m_gl.clear(0, 0, 0, 0);
        KGraphic* picture = video.getKGraphic();
        if (!picture) return -1;
        picture->blitRect(0, 0, float(video.getFrameWidth()), float(video.getFrameHeight()), 8, 8);
        const auto frame = m_gl.readFrame();
        int wrong = 0;
        for (int y = 0; y < video.getFrameHeight(); y += 3)
            for (int x = 0; x < video.getFrameWidth(); x += 3)
                wrong += nearMovieColour(frame[size_t(8 + y) * m_gl.width() + 8 + x], want) ? 0 : 1;
        return wrong;
    }

    GlTestContext m_gl{128, 128};
    TempDir m_dir;
};

} // namespace

// Each frame shown lands in the movie's picture, which draws in the frame's colours.
TEST_F(KVideoGlTest, FramesOnShowDrawThroughThePicture) {
    MovieLayout layout;
    layout.frames = 4;
    const std::string path = m_dir.file("gl.ogv");
    ASSERT_TRUE(testsupport::writeTestMovie(path, layout));
    FakeClock clock;
    KVideo video;
    ASSERT_TRUE(video.openVideo(path.c_str()));
    ASSERT_NE(video.getKGraphic(), nullptr);
    long last = -1;
    std::vector<long> checked;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!video.isEnded() && std::chrono::steady_clock::now() < deadline) {
        video.update();
        const long frame = video.getFrame();
        if (frame != last) {
            last = frame;
            checked.push_back(frame);
            EXPECT_EQ(drawnMismatches(video, testsupport::frameColour(int(frame))), 0) << "frame " << frame;
        }
        if (frame >= 0) clock.advance(5);
    }
    EXPECT_EQ(checked, (std::vector<long>{0, 1, 2, 3}));
}

// The picture keeps the pixels it was made from for a reload; the movie's slots are reused by
// later frames, so a reload must still give the frame on show.
TEST_F(KVideoGlTest, ReloadedPictureStillShowsTheFrameOnShow) {
    MovieLayout layout;
    layout.frames = 12;
    // Colours repeat after eight frames; the later frames get other ones so that a slot reused
    // by frame 9 cannot pass for frame 1.
    layout.pixel = [](int frame, int, int) {
        return testsupport::frameColour(frame < 8 ? frame : frame + 3);
    };
    const std::string path = m_dir.file("reload.ogv");
    ASSERT_TRUE(testsupport::writeTestMovie(path, layout));
    FakeClock clock;
    KVideo video;
    ASSERT_TRUE(video.openVideo(path.c_str()));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (video.getFrame() < 1 && std::chrono::steady_clock::now() < deadline) {
        video.update();
        if (video.getFrame() >= 0) clock.advance(5);
    }
    ASSERT_EQ(video.getFrame(), 1);
    // Let the decoder refill the slots with later frames, without showing any.
    video.pause();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    video.getKGraphic()->reloadFromArray();
    EXPECT_EQ(drawnMismatches(video, testsupport::frameColour(1)), 0);
}
