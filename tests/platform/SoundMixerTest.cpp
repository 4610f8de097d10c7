#include "platform/SoundMixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

using platform::PcmFormat;
using platform::SoundBuffer;
using platform::SoundMixer;

namespace {

std::vector<int16_t> pull(SoundMixer& mixer, int frames) {
    std::vector<int16_t> out(size_t(frames) * 2);
    mixer.mix(out.data(), frames);
    return out;
}

// A 16-bit buffer whose frame i holds (i, -i) (stereo) or i (mono).
std::unique_ptr<SoundBuffer> ramp(SoundMixer& mixer, int frames, int channels, int rate = 44100) {
    auto buffer = mixer.createBuffer(PcmFormat{channels, rate, 16}, size_t(frames * channels * 2));
    std::vector<int16_t> data;
    for (int i = 0; i < frames; ++i) {
        data.push_back(int16_t(i));
        if (channels == 2) data.push_back(int16_t(-i));
    }
    buffer->write(0, data.data(), data.size() * 2);
    return buffer;
}

int16_t scaled(int value, double db) {
    return int16_t(std::lround(value * std::pow(10.0, db / 20.0)));
}

} // namespace

TEST(SoundMixer, RefusesFormatsItCannotPlay) {
    SoundMixer mixer;
    struct Case {
        PcmFormat format;
        size_t bytes;
        bool ok;
    } cases[] = {
        {{2, 44100, 16}, 4, true},   {{1, 8000, 8}, 1, true},   {{3, 44100, 16}, 12, false},
        {{2, 44100, 24}, 12, false}, {{2, 0, 16}, 4, false},    {{2, 44100, 16}, 3, false},
        {{1, 22050, 16}, 0, false},  {{2, 44100, 16}, 6, true}, // a trailing partial frame is never played
    };
    for (const Case& c : cases)
        EXPECT_EQ(mixer.createBuffer(c.format, c.bytes) != nullptr, c.ok)
            << c.format.channels << "ch " << c.format.bitsPerSample << "bit " << c.bytes << " bytes";
}

TEST(SoundMixer, PlaysAtUnityGainAndStopsAtTheEnd) {
    SoundMixer mixer;
    auto buffer = ramp(mixer, 100, 2);
    EXPECT_EQ(buffer->status(), 0u);
    buffer->play(false);
    EXPECT_EQ(buffer->status(), SoundBuffer::kStatusPlaying | SoundBuffer::kStatusSoftware);
    auto out = pull(mixer, 150);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(out[2 * i], i);
        ASSERT_EQ(out[2 * i + 1], -i);
    }
    for (int i = 100; i < 150; ++i)
        ASSERT_EQ(out[2 * i], 0) << i;
    EXPECT_EQ(buffer->status(), 0u);
    EXPECT_EQ(buffer->playCursor(), 0u);
}

TEST(SoundMixer, LoopingWrapsWithoutAGapAndCursorFollows) {
    SoundMixer mixer;
    auto buffer = ramp(mixer, 10, 1);
    buffer->play(true);
    EXPECT_TRUE(buffer->status() & SoundBuffer::kStatusLooping);
    auto out = pull(mixer, 25);
    for (int i = 0; i < 25; ++i)
        ASSERT_EQ(out[2 * i], i % 10) << i;
    EXPECT_EQ(buffer->playCursor(), 5u * 2);
    EXPECT_TRUE(buffer->setPlayCursor(8 * 2 + 1)); // rounded down to a frame
    EXPECT_EQ(buffer->playCursor(), 16u);
    EXPECT_FALSE(buffer->setPlayCursor(20));
}

TEST(SoundMixer, VolumeAndPanAttenuateInHundredthsOfADecibel) {
    struct Case {
        int volume, pan;
        double leftDb, rightDb;
    } cases[] = {
        {0, 0, 0, 0},          {-600, 0, -6, -6},        {-831, 0, -8.31, -8.31}, {0, 1505, -15.05, 0},
        {0, -1505, 0, -15.05}, {-12, 300, -3.12, -0.12}, {-10000, 0, -200, -200}, {0, 10000, -200, 0},
    };
    for (const Case& c : cases) {
        SoundMixer mixer;
        auto buffer = mixer.createBuffer(PcmFormat{2, 44100, 16}, 400);
        std::vector<int16_t> level(200, 20000);
        buffer->write(0, level.data(), 400);
        buffer->setVolume(c.volume);
        buffer->setPan(c.pan);
        buffer->play(false);
        auto out = pull(mixer, 1);
        const int16_t left = c.leftDb <= -100 ? 0 : scaled(20000, c.leftDb);
        const int16_t right = c.rightDb <= -100 ? 0 : scaled(20000, c.rightDb);
        EXPECT_NEAR(out[0], left, 1) << c.volume << "/" << c.pan;
        EXPECT_NEAR(out[1], right, 1) << c.volume << "/" << c.pan;
    }
}

TEST(SoundMixer, SumsVoicesWithClampingAndReadsEightBitData) {
    SoundMixer mixer;
    auto loud = mixer.createBuffer(PcmFormat{1, 44100, 16}, 2);
    int16_t big = 30000;
    loud->write(0, &big, 2);
    auto duplicate = mixer.duplicateBuffer(*loud); // shares the bytes
    auto eight = mixer.createBuffer(PcmFormat{1, 44100, 8}, 2);
    const uint8_t bytes[2] = {0x00, 0xC0}; // -128 and +64 in 8-bit offset form
    eight->write(0, bytes, 2);
    loud->play(false);
    duplicate->play(false);
    auto out = pull(mixer, 1);
    EXPECT_EQ(out[0], 32767);
    loud->stop();
    duplicate->stop();
    eight->play(false);
    out = pull(mixer, 2);
    EXPECT_EQ(out[0], -32768);
    EXPECT_EQ(out[2], 64 << 8);
}

TEST(SoundMixer, FrequencySetsTheReadingSpeed) {
    struct Case {
        int rate, frequency, framesHeard;
    } cases[] = {{44100, 44100, 100}, {22050, 22050, 200}, {44100, 88200, 50}, {11025, 11025, 400}};
    for (const Case& c : cases) {
        SoundMixer mixer;
        auto buffer = ramp(mixer, 100, 1, c.rate);
        buffer->setFrequency(c.frequency);
        buffer->play(false);
        int heard = 0;
        while (buffer->status() && heard < 1000) {
            pull(mixer, 1);
            ++heard;
        }
        EXPECT_NEAR(heard, c.framesHeard, 1) << c.rate << " at " << c.frequency;
    }
}

TEST(SoundMixer, WritesOutsideTheBufferAreRefused) {
    SoundMixer mixer;
    auto buffer = mixer.createBuffer(PcmFormat{2, 44100, 16}, 16);
    const char data[20] = {};
    EXPECT_TRUE(buffer->write(8, data, 8));
    EXPECT_FALSE(buffer->write(8, data, 9));
    EXPECT_FALSE(buffer->write(17, data, 0));
    EXPECT_FALSE(buffer->clear(12, 8));
}

// The dummy SDL driver pulls blocks on its own thread, as a sound card would.
TEST(SoundMixer, DeviceCallbackPlaysBuffers) {
    SoundMixer mixer;
    ASSERT_TRUE(mixer.openDevice());
    auto buffer = ramp(mixer, 4410, 2);
    buffer->play(false);
    for (int i = 0; i < 200 && buffer->status(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(buffer->status(), 0u);
    mixer.closeDevice();
    EXPECT_FALSE(mixer.isOpen());
}

TEST(SoundMixer, UnavailableDeviceFailsToOpen) {
    SoundMixer mixer;
    mixer.setDeviceMode(false, false);
    EXPECT_FALSE(mixer.openDevice());
    mixer.setDeviceMode(false, true);
    EXPECT_TRUE(mixer.openDevice());
}

namespace {

// A look for the sound device that takes a minute unless released (SDL's look for sound cards on a
// machine without one), and one that finds none at once.
std::atomic<bool> g_releaseLook{false};
std::atomic<int> g_slowLooks{0};
std::atomic<int> g_quickLooks{0};

uint32_t slowLook(SoundMixer&) {
    ++g_slowLooks;
    for (int i = 0; i < 6000 && !g_releaseLook; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return 0;
}

uint32_t quickLook(SoundMixer&) {
    ++g_quickLooks;
    return 0;
}

} // namespace

// A device slow to find: the open gives up after a moment and the game runs silent; a second open
// while the first look is under way starts no other look; the mixer closes without waiting for it.
// Once the look has come back, a later open looks again.
TEST(SoundMixer, ADeviceSlowToFindLeavesTheGameSilentWithoutWaitingForIt) {
    g_releaseLook = false;
    g_slowLooks = 0;
    g_quickLooks = 0;
    SoundMixer::setDeviceOpener(&slowLook);
    {
        // The open waits two seconds for the device; a loaded machine may take a few more to
        // return from that wait, never the half minute a look for sound cards can take.
        using std::chrono::milliseconds;
        const auto kWait = milliseconds(2000), kMargin = milliseconds(3000);
        SoundMixer mixer;
        auto started = std::chrono::steady_clock::now();
        EXPECT_FALSE(mixer.openDevice());
        const auto first = std::chrono::steady_clock::now() - started;
        EXPECT_GE(first, kWait - milliseconds(100)) << "the device was not given its moment";
        EXPECT_LE(first, kWait + kMargin) << "the open waited for the look";
        // A second open while the look is under way returns at once.
        started = std::chrono::steady_clock::now();
        EXPECT_FALSE(mixer.openDevice());
        EXPECT_FALSE(mixer.isOpen());
        mixer.closeDevice();
        EXPECT_LE(std::chrono::steady_clock::now() - started, kMargin) << "the second open or the close waited";
        EXPECT_EQ(1, g_slowLooks.load());
    }
    g_releaseLook = true;
    SoundMixer::setDeviceOpener(&quickLook);
    SoundMixer mixer;
    for (int i = 0; i < 1000 && g_quickLooks == 0; ++i) {
        EXPECT_FALSE(mixer.openDevice());
        if (g_quickLooks == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(1, g_quickLooks.load()) << "no later look";
    SoundMixer::setDeviceOpener(nullptr);
}
