#include "engine/KList.h"
#include "engine/KResource.h"
#include "engine/KSound.h"
#include "engine/KVideo.h"
#include "platform/SoundMixer.h"
#include "tests/support/FakeClock.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestMovieWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using testsupport::FakeClock;
using testsupport::LogCapture;
using testsupport::MovieLayout;
using testsupport::MovieRgb;
using testsupport::TempDir;

namespace {

// The codec is lossy; flat colours come back within a few steps, a wrong chroma sample is off by
// far more than this.
constexpr int kTolerance = 14;

MovieRgb rgbOf(uint32_t word) {
    unsigned char bytes[4];
    std::memcpy(bytes, &word, 4);
    return {bytes[0], bytes[1], bytes[2]};
}

bool near(const MovieRgb& a, const MovieRgb& b) {
    return std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance &&
           std::abs(a.b - b.b) <= kTolerance;
}

std::string describe(const MovieRgb& c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// One frame as the movie showed it.
struct Shown {
    long frame = -1;
    int64_t clockMs = 0; // the fake clock when it appeared
    std::vector<uint32_t> pixels;
};

class KVideoTest : public ::testing::Test {
protected:
    void SetUp() override {
        KResource::createFileSystemArchive();
        KSound::shutdownSystem();
        platform::SoundMixer::instance().setDeviceMode(false, true);
    }
    void TearDown() override { KSound::shutdownSystem(); }

    std::string movie(const std::string& name, const MovieLayout& layout) {
        const std::string path = m_dir.file(name);
        EXPECT_TRUE(testsupport::writeTestMovie(path, layout)) << name;
        return path;
    }
    std::string file(const std::string& name, const std::string& bytes) {
        m_dir.write(name, bytes);
        return m_dir.file(name);
    }

    // Runs updates, moving the fake clock `stepMs` each time (and, with `mixSound`, pulling the
    // same span of sound through the mixer and running the sound thread's pass), until the movie
    // ends, `until` answers true or 20 seconds of real time have gone. Every newly shown frame is
    // recorded. The fake clock runs far faster than the real one, so it waits for the first frame
    // on show: until then the decode thread's start-up would make every frame late.
    std::vector<Shown> play(KVideo& video, FakeClock& clock, int64_t stepMs, bool mixSound = false,
                            const std::function<bool(const std::vector<Shown>&)>& until = {}) {
        std::vector<Shown> shown;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        int64_t now = platform::Clock::milliseconds();
        while (!video.isEnded() && std::chrono::steady_clock::now() < deadline) {
            video.update();
            const long frame = video.getFrame();
            if (video.getFramePixels() && (shown.empty() || shown.back().frame != frame)) {
                const uint32_t* p = video.getFramePixels();
                shown.push_back(
                    {frame, now,
                     std::vector<uint32_t>(p, p + size_t(video.getFrameWidth()) * video.getFrameHeight())});
            }
            if (until && until(shown)) break;
            if (video.getFrame() < 0 && video.hasVideo()) continue;
            if (mixSound) {
                std::vector<int16_t> out(size_t(44100 * stepMs / 1000) * 2);
                platform::SoundMixer::instance().mix(out.data(), int(out.size() / 2));
                KSound::serviceStreams();
            }
            clock.advance(stepMs);
            now += stepMs;
        }
        return shown;
    }

    // Every pixel of every shown frame against the layout's colours.
    void expectFrames(const std::vector<Shown>& shown, const MovieLayout& layout, const std::string& label) {
        const int w = layout.pictureWidth > 0 ? layout.pictureWidth : layout.frameWidth;
        const int h = layout.pictureHeight > 0 ? layout.pictureHeight : layout.frameHeight;
        for (const Shown& s : shown) {
            ASSERT_EQ(s.pixels.size(), size_t(w) * h) << label;
            int wrong = 0;
            for (int y = 0; y < h && wrong < 3; ++y) {
                for (int x = 0; x < w && wrong < 3; ++x) {
                    const MovieRgb want = layout.pixel ? layout.pixel(int(s.frame), x, y)
                                                       : testsupport::frameColour(int(s.frame));
                    const MovieRgb got = rgbOf(s.pixels[size_t(y) * w + x]);
                    if (!near(got, want)) {
                        ++wrong;
                        ADD_FAILURE() << label << ": frame " << s.frame << " pixel (" << x << "," << y
                                      << ") is " << describe(got) << ", want " << describe(want);
                    }
                }
            }
        }
    }

    static std::vector<long> frameNumbers(const std::vector<Shown>& shown) {
        std::vector<long> out;
        for (const Shown& s : shown)
            out.push_back(s.frame);
        return out;
    }

    TempDir m_dir;
};

std::vector<long> range(long n) {
    std::vector<long> out;
    for (long i = 0; i < n; ++i)
        out.push_back(i);
    return out;
}

} // namespace

TEST(KVideoExtension, OnlyOgvAndOggInAnyCase) {
    const std::pair<const char*, int> cases[] = {
        {"movie.ogv", 0},   {"MOVIE.OGV", 0}, {"a/b.Ogg", 0},        {"x.ogv.ogg", 0},
        {"movie.avi", -1},  {"movie", -1},    {"movie.ogv.txt", -1}, {"dir.ogv/file", -1},
        {"movie.ogvx", -1}, {".ogv", 0},      {"movie.og", -1},      {"", -1},
    };
    for (auto [path, want] : cases)
        EXPECT_EQ(KVideo::checkExtension(path), want) << path;
    EXPECT_EQ(KVideo::checkExtension(nullptr), -1);
}

TEST_F(KVideoTest, OtherExtensionsAreRefusedAndCapitalsOpen) {
    MovieLayout layout;
    const std::string path = movie("clip.ogv", layout);
    const std::string bytes = TempDir::read(path);
    KVideo video;
    EXPECT_FALSE(video.openVideo(file("clip.avi", bytes).c_str()));
    EXPECT_FALSE(video.isOpened());
    EXPECT_TRUE(video.openVideo(file("CLIP.OGV", bytes).c_str()));
    EXPECT_TRUE(video.isOpened());
    EXPECT_TRUE(video.hasVideo());
    EXPECT_FALSE(video.hasAudio());
    EXPECT_FALSE(video.openVideo(m_dir.file("missing.ogv").c_str()));
    EXPECT_FALSE(video.isOpened());
}

// A movie without sound runs on the system clock: each frame appears once its time has come, not
// before and not a frame late, in order, with its own colours, and the movie then ends.
TEST_F(KVideoTest, VideoOnlyMoviePlaysInOrderOnTheSystemClock) {
    struct Case {
        int chroma;
        bool preload;
    };
    for (Case c : {Case{420, false}, Case{420, true}, Case{422, false}, Case{444, true}}) {
        const std::string label = std::to_string(c.chroma) + (c.preload ? " preloaded" : "");
        MovieLayout layout;
        layout.chroma = c.chroma;
        layout.frames = 5;
        FakeClock clock(1000);
        KVideo video;
        ASSERT_TRUE(video.openVideo(movie("plain" + std::to_string(c.chroma) + ".ogv", layout).c_str(),
                                    nullptr, c.preload, false))
            << label;
        const std::vector<Shown> shown = play(video, clock, 5);
        EXPECT_TRUE(video.isEnded()) << label;
        EXPECT_EQ(frameNumbers(shown), range(5)) << label;
        for (const Shown& s : shown) {
            const int64_t due = 1000 + s.frame * 100;
            EXPECT_GE(s.clockMs, due) << label << " frame " << s.frame;
            EXPECT_LT(s.clockMs, due + 100) << label << " frame " << s.frame;
        }
        expectFrames(shown, layout, label);
        EXPECT_EQ(video.getDroppedFrameCount(), 0) << label;
        EXPECT_NEAR(video.getDuration(), 0.5, 1e-9) << label;
    }
}

// Chroma is read at the resolution the stream declares: a picture whose colour changes every
// column (4:4:4) or every row (4:2:2) comes back pixel for pixel.
TEST_F(KVideoTest, ChromaFollowsTheStreamsPixelFormat) {
    const MovieRgb red{210, 40, 40}, blue{40, 40, 210}, green{40, 200, 60}, grey{128, 128, 128};
    struct Case {
        int chroma;
        std::function<MovieRgb(int, int, int)> pixel;
    };
    const Case cases[] = {
        // 4:4:4: every column its own colour.
        {444, [=](int, int x, int) { return (x & 1) ? red : blue; }},
        // 4:2:2: full vertical chroma, so the colour may change every row (pairs of columns).
        {422, [=](int, int x, int y) { return ((y + (x >> 1)) & 1) ? green : red; }},
        // 4:2:0: one chroma sample per 2 × 2 block.
        {420, [=](int, int x, int y) { return (((x >> 1) + (y >> 1)) & 1) ? blue : grey; }},
    };
    for (const Case& c : cases) {
        MovieLayout layout;
        layout.chroma = c.chroma;
        layout.frames = 2;
        layout.pixel = c.pixel;
        FakeClock clock;
        KVideo video;
        ASSERT_TRUE(video.openVideo(movie("chroma" + std::to_string(c.chroma) + ".ogv", layout).c_str()));
        const std::vector<Shown> shown = play(video, clock, 10);
        EXPECT_EQ(frameNumbers(shown), range(2)) << c.chroma;
        expectFrames(shown, layout, "chroma " + std::to_string(c.chroma));
    }
}

// A picture smaller than the coded frame is taken from its offset; the border never shows.
TEST_F(KVideoTest, PictureRegionIsReadFromItsOffset) {
    LogCapture log;
    MovieLayout layout;
    layout.frameWidth = 48;
    layout.frameHeight = 32;
    layout.pictureWidth = 40;
    layout.pictureHeight = 22;
    layout.pictureX = 4;
    layout.pictureY = 6;
    layout.frames = 3;
    FakeClock clock;
    KVideo video;
    const std::string path = movie("offset.ogv", layout);
    ASSERT_TRUE(video.openVideo(path.c_str()));
    EXPECT_EQ(video.getFrameWidth(), 40);
    EXPECT_EQ(video.getFrameHeight(), 22);
    EXPECT_TRUE(log.contains("KVideo: " + path + ": frame content is 40x22 with offset (4,6)."));
    const std::vector<Shown> shown = play(video, clock, 10);
    EXPECT_EQ(frameNumbers(shown), range(3));
    expectFrames(shown, layout, "offset");
}

// Damaged files are refused with the reason in the log, and leave the movie closed.
TEST_F(KVideoTest, BrokenFilesAreRefusedWithALogLine) {
    MovieLayout layout;
    const std::string good = testsupport::makeTestMovie(layout);
    ASSERT_FALSE(good.empty());
    // The setup header is the third Theora packet; damage it where it begins (its type byte).
    std::string badSetup = good;
    const size_t setup = badSetup.find("\x82theora");
    ASSERT_NE(setup, std::string::npos);
    badSetup[setup + 1] = 'X';
    const std::string truncated = good.substr(0, 120);
    struct Case {
        const char* name;
        std::string bytes;
        const char* line; // after "KVideo: <path>: "
    };
    const Case cases[] = {
        {"empty.ogv", "", "end of file while searching for codec headers, ERROR"},
        {"text.ogv", std::string(5000, 'x'), "end of file while searching for codec headers, ERROR"},
        {"cut.ogv", truncated, "end of file while searching for codec headers, ERROR"},
        {"setup.ogv", badSetup, "error parsing Theora stream headers; corrupt stream?"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        KVideo video;
        const std::string path = file(c.name, c.bytes);
        EXPECT_FALSE(video.openVideo(path.c_str())) << c.name;
        EXPECT_FALSE(video.isOpened()) << c.name;
        EXPECT_TRUE(log.contains("KVideo: " + path + ": " + c.line)) << c.name;
        video.update(); // harmless on a closed movie
        EXPECT_FALSE(video.isEnded()) << c.name;
    }
}

// Rewinding in the middle shows the first frame again and plays the whole movie once more. Done
// many times over, with and without sound, it must leave every slot usable (the movie still
// reaches its end) and, under the sanitizers, race with nothing.
TEST_F(KVideoTest, RewindMidPlayStartsAgainFromTheFirstFrame) {
    for (bool sound : {false, true}) {
        const std::string label = sound ? "with sound" : "video only";
        MovieLayout layout;
        layout.frames = 6;
        layout.withSound = sound;
        FakeClock clock;
        KVideo video;
        ASSERT_TRUE(video.openVideo(movie(sound ? "rw-sound.ogv" : "rw.ogv", layout).c_str())) << label;
        for (int round = 0; round < 12; ++round) {
            const long stopAt = 1 + round % 4;
            std::vector<Shown> shown = play(video, clock, 10, sound, [&](const std::vector<Shown>& s) {
                return !s.empty() && s.back().frame >= stopAt;
            });
            ASSERT_FALSE(shown.empty()) << label << " round " << round;
            EXPECT_EQ(shown.back().frame, stopAt) << label << " round " << round;
            video.rewind();
            EXPECT_FALSE(video.isEnded());
            EXPECT_EQ(video.getFrame(), -1) << label;
        }
        const std::vector<Shown> shown = play(video, clock, 10, sound);
        EXPECT_TRUE(video.isEnded()) << label;
        EXPECT_EQ(frameNumbers(shown), range(6)) << label;
        expectFrames(shown, layout, label);
        // After the end, a rewind plays it all again.
        video.rewind();
        EXPECT_FALSE(video.isEnded()) << label;
        EXPECT_EQ(frameNumbers(play(video, clock, 10, sound)), range(6)) << label;
        EXPECT_TRUE(video.isEnded()) << label;
    }
}

// Paused for two seconds, the movie goes on with the frame that was due when it was paused.
TEST_F(KVideoTest, PauseFreezesTheClock) {
    MovieLayout layout;
    layout.frames = 5;
    FakeClock clock;
    KVideo video;
    ASSERT_TRUE(video.openVideo(movie("pause.ogv", layout).c_str()));
    std::vector<Shown> shown = play(video, clock, 5, false, [](const std::vector<Shown>& s) {
        return !s.empty() && s.back().frame == 1;
    });
    ASSERT_EQ(frameNumbers(shown), range(2));
    video.pause();
    EXPECT_TRUE(video.isPaused());
    const double frozen = video.getTime();
    for (int i = 0; i < 200; ++i) {
        clock.advance(10);
        video.update();
    }
    EXPECT_EQ(video.getFrame(), 1);
    EXPECT_DOUBLE_EQ(video.getTime(), frozen);
    video.resume();
    EXPECT_FALSE(video.isPaused());
    const int64_t resumedAt = platform::Clock::milliseconds();
    shown = play(video, clock, 5);
    EXPECT_EQ(frameNumbers(shown), (std::vector<long>{1, 2, 3, 4}));
    ASSERT_EQ(shown.size(), 4u);
    // Frame 2 was due 100 ms after frame 1; the two paused seconds do not count.
    const double wait = (0.2 - frozen) * 1000.0;
    EXPECT_GE(double(shown[1].clockMs - resumedAt), wait - 1);
    EXPECT_LE(double(shown[1].clockMs - resumedAt), wait + 6);
    EXPECT_EQ(video.getDroppedFrameCount(), 0);
}

// A clock that runs ahead of the decoder makes it drop frames instead of showing them late.
TEST_F(KVideoTest, LateFramesAreDroppedNotShown) {
    MovieLayout layout;
    layout.frames = 40;
    FakeClock clock;
    KVideo video;
    ASSERT_TRUE(video.openVideo(movie("long.ogv", layout).c_str()));
    // Let the decoder fill its eight slots, then run the clock 300 ms per update.
    std::vector<Shown> shown =
        play(video, clock, 0, false, [](const std::vector<Shown>& s) { return !s.empty(); });
    for (int i = 0; i < 200 && video.getDuration() < 0.8; ++i)
        video.update();
    shown = play(video, clock, 300);
    EXPECT_TRUE(video.isEnded());
    EXPECT_GT(video.getDroppedFrameCount(), 0);
    EXPECT_LT(shown.size(), size_t(39));
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_GT(shown[i].frame, shown[i - 1].frame);
}

// A looping movie starts again after its last frame and never ends.
TEST_F(KVideoTest, LoopingMovieStartsAgain) {
    MovieLayout layout;
    layout.frames = 3;
    FakeClock clock;
    KVideo video;
    ASSERT_TRUE(video.openVideo(movie("loop.ogv", layout).c_str()));
    video.setLoop(true);
    const std::vector<Shown> shown =
        play(video, clock, 5, false, [](const std::vector<Shown>& s) { return s.size() >= 8; });
    EXPECT_FALSE(video.isEnded());
    EXPECT_EQ(frameNumbers(shown), (std::vector<long>{0, 1, 2, 0, 1, 2, 0, 1}));
    expectFrames(shown, layout, "loop");
}

// A movie with sound owns its sound stream from open to close, and the sound's position drives
// its clock: it plays to the end with every frame in order.
TEST_F(KVideoTest, MovieWithSoundOwnsItsStreamAndPlaysToTheEnd) {
    for (int channels : {1, 2}) {
        MovieLayout layout;
        layout.frames = 6;
        layout.withSound = true;
        layout.channels = channels;
        FakeClock clock;
        const int soundsBefore = KList<KSound>::instance().count();
        {
            KVideo video;
            ASSERT_TRUE(video.openVideo(movie("sound" + std::to_string(channels) + ".ogv", layout).c_str()));
            EXPECT_TRUE(video.hasAudio());
            EXPECT_TRUE(video.hasVideo());
            ASSERT_EQ(KList<KSound>::instance().count(), soundsBefore + 1);
            KSound* sound = KList<KSound>::instance().tail();
            EXPECT_TRUE(sound->isLoaded());
            EXPECT_TRUE(sound->isStream());
            const std::vector<Shown> shown = play(video, clock, 10, true);
            EXPECT_TRUE(video.isEnded()) << channels;
            EXPECT_EQ(frameNumbers(shown), range(6)) << channels;
            expectFrames(shown, layout, "sound " + std::to_string(channels));
            video.closeVideo();
            EXPECT_EQ(KList<KSound>::instance().count(), soundsBefore);
            // Opening again after a close makes a fresh stream.
            ASSERT_TRUE(video.openVideo(m_dir.file("sound" + std::to_string(channels) + ".ogv").c_str()));
            EXPECT_EQ(KList<KSound>::instance().count(), soundsBefore + 1);
        }
        EXPECT_EQ(KList<KSound>::instance().count(), soundsBefore);
    }
}

// Without a sound device the movie still plays, silently, on the system clock.
TEST_F(KVideoTest, MovieWithSoundPlaysSilentlyWithoutAnOutput) {
    KSound::shutdownSystem();
    platform::SoundMixer::instance().setDeviceMode(false, false);
    LogCapture log;
    MovieLayout layout;
    layout.frames = 4;
    layout.withSound = true;
    FakeClock clock;
    KVideo video;
    const std::string path = movie("mute.ogv", layout);
    ASSERT_TRUE(video.openVideo(path.c_str()));
    EXPECT_TRUE(log.contains("KVideo: " + path + ": no sound output, playing without sound, WARNING"));
    const std::vector<Shown> shown = play(video, clock, 5);
    EXPECT_TRUE(video.isEnded());
    EXPECT_EQ(frameNumbers(shown), range(4));
}

// A sound-only file has no picture; it ends once its sound has been handed out.
TEST_F(KVideoTest, SoundOnlyFileEndsWhenItsSoundIsPlayed) {
    LogCapture log;
    MovieLayout layout;
    layout.withVideo = false;
    layout.withSound = true;
    layout.soundSeconds = 0.3;
    const std::string bytes = testsupport::makeTestMovie(layout);
    ASSERT_FALSE(bytes.empty());
    const std::string path = file("voice.ogg", bytes);
    FakeClock clock;
    KVideo video;
    ASSERT_TRUE(video.openVideo(path.c_str()));
    EXPECT_TRUE(log.contains("KVideo: " + path + ": no video stream found, WARNING"));
    EXPECT_FALSE(video.hasVideo());
    const std::vector<Shown> shown = play(video, clock, 10, true);
    EXPECT_TRUE(video.isEnded());
    EXPECT_TRUE(shown.empty());
}

// An attached alpha movie's luminance becomes the alpha of the frames on show; their colour stays
// the colour movie's. Grey levels 16 and 235 are the ends of the video range.
TEST_F(KVideoTest, AlphaMovieLuminanceBecomesTheAlpha) {
    const int greys[] = {16, 235, 125, 70};
    MovieLayout colour;
    colour.frames = 4;
    MovieLayout mask;
    mask.frames = 4;
    mask.pixel = [&](int frame, int, int) { return MovieRgb{greys[frame], greys[frame], greys[frame]}; };
    FakeClock clock;
    KVideo alpha;
    ASSERT_TRUE(alpha.openVideo(movie("mask.ogv", mask).c_str()));
    // Give the alpha movie's decode thread time to fill its slots before it is attached.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    KVideo video;
    ASSERT_TRUE(video.openVideo(movie("colour.ogv", colour).c_str(), &alpha));
    const std::vector<Shown> shown = play(video, clock, 5);
    EXPECT_TRUE(video.isEnded());
    ASSERT_EQ(frameNumbers(shown), range(4));
    expectFrames(shown, colour, "alpha");
    for (const Shown& s : shown) {
        const int want = std::clamp(int((greys[s.frame] - 16) / 219.0 * 255.0), 0, 255);
        for (size_t i = 0; i < s.pixels.size(); i += 37) {
            unsigned char bytes[4];
            std::memcpy(bytes, &s.pixels[i], 4);
            EXPECT_NEAR(bytes[3], want, kTolerance) << "frame " << s.frame << " pixel " << i;
        }
    }
}

// The scan reads every page once: the duration and frame count are known before playing, and
// playback still starts at the first frame.
TEST_F(KVideoTest, ScanFindsDurationAndFrameCount) {
    MovieLayout layout;
    layout.frames = 7;
    layout.withSound = true;
    const std::string path = movie("scan.ogv", layout);
    for (bool preload : {false, true}) {
        KVideo video;
        ASSERT_TRUE(video.openVideo(path.c_str(), nullptr, preload, false));
        EXPECT_EQ(video.getScannedDuration(), -1.0);
        ASSERT_TRUE(video.openVideo(path.c_str(), nullptr, preload, true));
        EXPECT_NEAR(video.getScannedDuration(), 0.7, 1e-9) << preload;
        EXPECT_EQ(video.getScannedFrameCount(), 7) << preload;
        FakeClock clock;
        EXPECT_EQ(frameNumbers(play(video, clock, 10, true)), range(7)) << preload;
    }
}

// The sound thread fills the movie's stream under the sound lock and then takes the movie lock;
// the main thread's update, pause, resume and rewind never hold the movie lock while calling into
// the sound. Run both at once for a while: a wrong order would deadlock here (or be reported by
// ThreadSanitizer), and the movie must still play to its end afterwards.
TEST_F(KVideoTest, SoundThreadAndMainThreadShareTheMovieSafely) {
    MovieLayout layout;
    layout.frames = 8;
    layout.withSound = true;
    KVideo video;
    ASSERT_TRUE(video.openVideo(movie("busy.ogv", layout).c_str()));
    std::atomic<bool> stop{false};
    std::thread soundThread([&] {
        std::vector<int16_t> out(441 * 2);
        while (!stop) {
            platform::SoundMixer::instance().mix(out.data(), 441);
            KSound::serviceStreams();
        }
    });
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(800);
    for (int i = 0; std::chrono::steady_clock::now() < end; ++i) {
        video.update();
        switch (i % 23) {
        case 5:
            video.pause();
            break;
        case 7:
            video.resume();
            break;
        case 19:
            video.rewind();
            break;
        default:
            break;
        }
    }
    video.resume();
    stop = true;
    soundThread.join();
    video.rewind();
    FakeClock clock;
    EXPECT_EQ(frameNumbers(play(video, clock, 10, true)), range(8));
    EXPECT_TRUE(video.isEnded());
}
