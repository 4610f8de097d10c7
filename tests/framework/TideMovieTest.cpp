#include "core/CommonHelpers.h"
#include "engine/KList.h"
#include "engine/KResource.h"
#include "engine/KVideo.h"
#include "framework/TideMovie.h"
#include "tests/support/FakeClock.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingBackEnd.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestMovieWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using testsupport::FakeClock;
using testsupport::LogCapture;
using testsupport::MovieLayout;
using testsupport::MovieRgb;
using testsupport::RecordingBackEnd;
using testsupport::RecordingGraphic;
using testsupport::TempDir;
using Tide::StringToWString;
using Tide::TideMovie;

namespace {

// The codec is lossy; flat colours come back within a few steps.
constexpr int kTolerance = 14;

int channel(uint32_t word, int index) {
    unsigned char bytes[4];
    std::memcpy(bytes, &word, 4);
    return bytes[index];
}

bool near(uint32_t word, const MovieRgb& want) {
    return std::abs(channel(word, 0) - want.r) <= kTolerance &&
           std::abs(channel(word, 1) - want.g) <= kTolerance &&
           std::abs(channel(word, 2) - want.b) <= kTolerance;
}

// What the movie's picture held each time it changed.
struct Shown {
    std::vector<uint32_t> pixels;
};

class TideMovieTest : public ::testing::Test {
protected:
    void SetUp() override { KResource::createFileSystemArchive(); }

    std::string movie(const std::string& name, const MovieLayout& layout) {
        const std::string path = m_dir.file(name);
        EXPECT_TRUE(testsupport::writeTestMovie(path, layout)) << name;
        return path;
    }

    // Updates the movie until it ends (or 20 s of real time), moving the fake clock 5 ms a step
    // once a frame is on show, and records every distinct picture content.
    std::vector<Shown> play(TideMovie& movie, size_t stopAfter = 1000) {
        std::vector<Shown> shown;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!movie.IsEnded() && std::chrono::steady_clock::now() < deadline && shown.size() < stopAfter) {
            movie.Update();
            auto* picture = static_cast<RecordingGraphic*>(movie.GetPicture());
            if (!picture) continue;
            if (shown.empty() || shown.back().pixels != picture->pixels())
                shown.push_back({picture->pixels()});
            m_clock.advance(5);
        }
        return shown;
    }

    RecordingBackEnd m_backEnd;
    FakeClock m_clock{1000};
    TempDir m_dir;
};

} // namespace

// Each frame of the movie appears in the image's picture in turn, in its own colours, and the
// movie then reports its end; the picture keeps the last frame.
TEST_F(TideMovieTest, ShowsSuccessiveFramesThenEnds) {
    MovieLayout layout;
    layout.frames = 4;
    TideMovie image;
    EXPECT_EQ(image.GetPicture(), nullptr);
    ASSERT_TRUE(image.OpenFile(movie("clip.ogv", layout), false, std::string(), false));
    const std::vector<Shown> shown = play(image);
    EXPECT_TRUE(image.IsEnded());
    ASSERT_EQ(shown.size(), 4u);
    for (size_t f = 0; f < shown.size(); ++f) {
        ASSERT_EQ(shown[f].pixels.size(), 32u * 32u);
        EXPECT_TRUE(near(shown[f].pixels[0], testsupport::frameColour(int(f)))) << "frame " << f;
        EXPECT_TRUE(near(shown[f].pixels[32 * 32 - 1], testsupport::frameColour(int(f)))) << "frame " << f;
    }
    EXPECT_EQ(image.GetWidth(), 32);
    EXPECT_EQ(image.GetHeight(), 32);

    // After the end, updates leave the last frame on show and the end flag set.
    for (int i = 0; i < 20; ++i) {
        m_clock.advance(100);
        image.Update();
    }
    EXPECT_TRUE(image.IsEnded());
    auto* picture = static_cast<RecordingGraphic*>(image.GetPicture());
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(near(picture->pixels()[0], testsupport::frameColour(3)));
}

// Rewind clears the end flag and plays the movie again from its first frame.
TEST_F(TideMovieTest, RewindPlaysAgainFromTheStart) {
    MovieLayout layout;
    layout.frames = 3;
    TideMovie image;
    ASSERT_TRUE(image.OpenFile(movie("again.ogv", layout), true, std::string(), true));
    ASSERT_EQ(play(image).size(), 3u);
    ASSERT_TRUE(image.IsEnded());
    image.Rewind();
    EXPECT_FALSE(image.IsEnded());
    const std::vector<Shown> again = play(image);
    EXPECT_TRUE(image.IsEnded());
    ASSERT_EQ(again.size(), 3u);
    EXPECT_TRUE(near(again[0].pixels[0], testsupport::frameColour(0)));
    EXPECT_TRUE(near(again[2].pixels[0], testsupport::frameColour(2)));
}

// SetEnded stops the movie where it is: updates no longer move it on, even when later frames are due.
TEST_F(TideMovieTest, SetEndedHoldsTheFrameOnShow) {
    MovieLayout layout;
    layout.frames = 6;
    TideMovie image;
    ASSERT_TRUE(image.OpenFile(movie("held.ogv", layout), false, std::string(), false));
    const std::vector<Shown> first = play(image, 1);
    ASSERT_EQ(first.size(), 1u);
    image.SetEnded();
    EXPECT_TRUE(image.IsEnded());
    for (int i = 0; i < 10; ++i) {
        m_clock.advance(100);
        image.Update();
    }
    auto* picture = static_cast<RecordingGraphic*>(image.GetPicture());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pixels(), first[0].pixels);
}

// While paused the movie's clock stands: no later frame appears however far the clock moves.
TEST_F(TideMovieTest, PauseHoldsTheClockAndResumeContinues) {
    MovieLayout layout;
    layout.frames = 4;
    TideMovie image;
    ASSERT_TRUE(image.OpenFile(movie("pause.ogv", layout), false, std::string(), false));
    const std::vector<Shown> first = play(image, 1);
    ASSERT_EQ(first.size(), 1u);
    image.Pause();
    for (int i = 0; i < 10; ++i) {
        m_clock.advance(100);
        image.Update();
    }
    EXPECT_FALSE(image.IsEnded());
    EXPECT_EQ(static_cast<RecordingGraphic*>(image.GetPicture())->pixels(), first[0].pixels);
    image.Resume();
    const std::vector<Shown> rest = play(image);
    EXPECT_TRUE(image.IsEnded());
    ASSERT_FALSE(rest.empty());
    EXPECT_TRUE(near(rest.back().pixels[0], testsupport::frameColour(3)));
}

// The alpha movie's luminance becomes the alpha of the frames; the colour stays the colour
// movie's. Grey 16 is fully transparent, grey 235 fully opaque.
TEST_F(TideMovieTest, AlphaMovieGivesTheAlpha) {
    MovieLayout colour;
    colour.frames = 2;
    MovieLayout mask;
    mask.frames = 2;
    mask.pixel = [](int frame, int, int) {
        return frame == 0 ? MovieRgb{16, 16, 16} : MovieRgb{235, 235, 235};
    };
    const int moviesBefore = KList<KVideo>::instance().count();
    TideMovie image;
    ASSERT_TRUE(image.OpenFile(StringToWString(movie("colour.ogv", colour)), false,
                               StringToWString(movie("mask.ogv", mask)), false));
    EXPECT_EQ(KList<KVideo>::instance().count(), moviesBefore + 2);
    const std::vector<Shown> shown = play(image);
    ASSERT_EQ(shown.size(), 2u);
    const int wantAlpha[] = {0, 255};
    for (size_t f = 0; f < 2; ++f) {
        EXPECT_TRUE(near(shown[f].pixels[5], testsupport::frameColour(int(f)))) << "frame " << f;
        EXPECT_NEAR(channel(shown[f].pixels[5], 3), wantAlpha[f], kTolerance) << "frame " << f;
    }
}

// Opening again without an alpha path lets go of the earlier alpha movie; an empty alpha path
// makes no alpha movie at all.
TEST_F(TideMovieTest, EmptyAlphaPathOpensWithoutAlphaMovie) {
    MovieLayout layout;
    const std::string colour = movie("c.ogv", layout);
    const std::string mask = movie("m.ogv", layout);
    const int moviesBefore = KList<KVideo>::instance().count();
    {
        TideMovie image;
        EXPECT_EQ(KList<KVideo>::instance().count(), moviesBefore + 1);
        ASSERT_TRUE(image.OpenFile(colour, false, mask, false));
        EXPECT_EQ(KList<KVideo>::instance().count(), moviesBefore + 2);
        ASSERT_TRUE(image.OpenFile(colour, false, std::string(), false));
        EXPECT_EQ(KList<KVideo>::instance().count(), moviesBefore + 1);
        EXPECT_EQ(image.GetFilePath(), StringToWString(colour));
    }
    EXPECT_EQ(KList<KVideo>::instance().count(), moviesBefore);
}

// A file that cannot be opened: false, the log line, no picture, and the image part unchanged.
TEST_F(TideMovieTest, MissingFileFailsCleanly) {
    LogCapture log;
    TideMovie image;
    const std::string path = m_dir.file("missing.ogv");
    EXPECT_FALSE(image.OpenFile(path, false, std::string(), false));
    EXPECT_TRUE(log.contains("Tide::TideMovie::OpenFile: Error opening Movie File: " + path));
    EXPECT_EQ(image.GetPicture(), nullptr);
    EXPECT_TRUE(image.GetFilePath().empty());
    EXPECT_EQ(image.GetWidth(), 0);
    image.Update();
    image.Rewind();
    image.Pause();
    image.Resume();
    EXPECT_EQ(image.GetPicture(), nullptr);

    // A wide path that does not exist fails the same way.
    EXPECT_FALSE(image.OpenFile(L"nowhere/at/all.ogv", true, L"", true));
    EXPECT_TRUE(log.contains("Tide::TideMovie::OpenFile: Error opening Movie File: nowhere/at/all.ogv"));
}

// A movie has no pixels of its own and always one cell.
TEST_F(TideMovieTest, HasNoBitsAndOneCell) {
    TideMovie image;
    image.SetNumRows(4);
    image.SetNumCols(3);
    EXPECT_EQ(image.GetNumRows(), 1);
    EXPECT_EQ(image.GetNumCols(), 1);
    const uint32_t pixels[4] = {1, 2, 3, 4};
    image.SetBits(pixels, 2, 2);
    image.BitsChanged();
    EXPECT_EQ(image.GetBits(), nullptr);
    EXPECT_EQ(image.GetPicture(), nullptr);
    EXPECT_EQ(image.GetWidth(), 0);
    EXPECT_EQ(image.GetHeight(), 0);
}
