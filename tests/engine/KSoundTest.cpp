/*
 * Plays samples and streams through the software mixer and compares the 16-bit stereo output with
 * values worked out from the source PCM and the volume and pan tables. Tests that need sound pull
 * blocks by hand; stream tests also run KSound::serviceStreams() after each pull, because a stream
 * only holds a limited stretch of decoded data. Ogg streams are checked against a full decode of
 * the same bytes, and fed streams against a counter whose sample values are frame numbers. The
 * sound system, its suspended state and the global volumes are shared by the whole process, so the
 * fixture shuts the system down around each test.
 */
#include "engine/KSound.h"
#include "engine/KSysLock.h"
#include "platform/SoundMixer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SoundFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <future>
#include <thread>
#include <vector>

using testsupport::TempDir;

namespace {

// The process's mixer without a device: the tests pull every block themselves and run the sound
// thread's pass between pulls, so what they hear never depends on timing.
class KSoundTest : public ::testing::Test {
protected:
    // The shutdown comes first so that nothing an earlier test left in the process-wide system
    // survives. The first KSound a test creates then opens the device again under the mode set
    // here.
    void SetUp() override {
        KSound::shutdownSystem();
        platform::SoundMixer::instance().setDeviceMode(false, true);
    }
    void TearDown() override { KSound::shutdownSystem(); }

    // The result is interleaved: frame i has its left value at index 2 * i and its right value at
    // 2 * i + 1. Only the mixer advances here; no stream is refilled, so long streams need
    // pullStream or the real sound thread.
    std::vector<int16_t> pull(int frames) {
        std::vector<int16_t> out(size_t(frames) * 2);
        platform::SoundMixer::instance().mix(out.data(), frames);
        return out;
    }
    // Pulls 20 ms blocks, each followed by the thread's refill pass.
    std::vector<int16_t> pullStream(int blocks, int frames = 882) {
        std::vector<int16_t> all;
        for (int b = 0; b < blocks; ++b) {
            auto out = pull(frames);
            all.insert(all.end(), out.begin(), out.end());
            // Refilling after the pull replaces data that has just been played before the next
            // block asks for it. A state change made between two calls therefore takes effect
            // exactly at a block boundary.
            KSound::serviceStreams();
        }
        return all;
    }
    std::string file(const std::string& name, const std::string& bytes) {
        m_dir.write(name, bytes);
        return m_dir.file(name);
    }

    TempDir m_dir;
};

// What the mixer makes of a sample at an attenuation (hundredths of a decibel).
int32_t gained(int sample, int attenuation) {
    // The floor means silence, not a very small gain. The formula would give 0.655, rounded to a
    // gain of 1, and the right shift would then turn every negative sample into -1 instead of 0.
    if (attenuation <= -10000) return 0;
    // The gain is 16.16 fixed point. For -12 it is 65536 * 10^-0.006 = 64637, so a sample of 10000
    // becomes 10000 * 64637 >> 16 = 9862.
    const int64_t gain = std::lround(65536.0 * std::pow(10.0, attenuation / 2000.0));
    return int32_t((int64_t(sample) * gain) >> 16);
}

// Decodes the whole file in one go to give the reference for stream tests. Their lengths are taken
// from this result rather than from the number of frames that was encoded. The bytes are copied
// out so the reference doesn't depend on pcm, which ends with this function.
std::vector<int16_t> decodedOgg(const std::string& bytes) {
    KSound::DecodedPcm pcm;
    EXPECT_TRUE(KSound::decodeOgg(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), pcm));
    std::vector<int16_t> out(pcm.size / 2);
    std::memcpy(out.data(), pcm.bytes, pcm.size);
    return out;
}

} // namespace

TEST(KSoundTables, VolumeAndPanEntries) {
    // Levels outside the table take the nearest end: -5 reads like 0, and 150 like 100. Levels 99
    // and 100 share the entry -12, so full volume is slightly below unity, which is why -12
    // appears in expectations throughout these tests.
    const std::pair<int, int> volumes[] = {{0, -10000}, {1, -5523}, {50, -831},  {99, -12},
                                           {100, -12},  {150, -12}, {-5, -10000}};
    for (auto [level, entry] : volumes)
        EXPECT_EQ(KSound::volumeTableEntry(level), entry) << level;
    // The table is odd around zero: the sign gives the side and the size gives the attenuation.
    // Values beyond 100 either way stay at 10000, so 250 reads like 100.
    const std::pair<int, int> pans[] = {
        {0, 0},       {-1, -21},  {1, 21},        {-50, -1505}, {50, 1505},   {-98, -8496},  {98, 8496},
        {-99, -9253}, {99, 9253}, {-100, -10000}, {100, 10000}, {250, 10000}, {-250, -10000}};
    for (auto [pan, entry] : pans)
        EXPECT_EQ(KSound::panTableEntry(pan), entry) << pan;
}

TEST_F(KSoundTest, WavPlaysAtTheLevelOfTheVolumeTable) {
    const std::string path =
        file("level.wav", testsupport::pcmWav(testsupport::constant(4410, 10000, 10000), 2, 44100));
    struct Case {
        // The sound's own volume and the global sample volume are interchangeable: 50 with 100 and
        // 100 with 50 both give -831. Zero in either one silences the sample, whatever the other
        // holds.
        int volume, globalSample, attenuation;
    } cases[] = {{100, 100, -12},  {50, 100, -831}, {1, 100, -5523},
                 {0, 100, -10000}, {100, 50, -831}, {80, 0, -10000}};
    for (const Case& c : cases) {
        // The second argument is the one that governs samples; the first is for streams and stays
        // at 100 here. It is set before the sound is loaded, so the level must be right from the
        // first frame.
        KSound::setGlobalVolumes(100, c.globalSample);
        KSound sound;
        ASSERT_TRUE(sound.loadSample(path.c_str(), c.volume));
        sound.playSample();
        EXPECT_TRUE(sound.isPlaying());
        auto out = pull(100);
        // Indexes 100 and 101 are the left and right values of frame 50. The file holds the
        // constant 10000, so any frame inside it would show the same level.
        EXPECT_EQ(out[100], gained(10000, c.attenuation)) << c.volume << " at " << c.globalSample;
        EXPECT_EQ(out[101], gained(10000, c.attenuation)) << c.volume << " at " << c.globalSample;
        sound.stopSample();
    }
}

TEST_F(KSoundTest, PanMovesTheLevelAsTheTableSays) {
    const std::string path =
        file("pan.wav", testsupport::pcmWav(testsupport::constant(4410, 10000, 10000), 2, 44100));
    // Pan only takes away from the far side and never boosts the near one. The attenuations add
    // up: pan 50 leaves the right at -12 and puts the left at -12 - 1505 = -1517. At 100 the left
    // side reaches the silent floor.
    struct Case {
        int pan, left, right;
    } cases[] = {{0, -12, -12},       {50, -12 - 1505, -12}, {-50, -12, -12 - 1505},
                 {-1, -12, -12 - 21}, {100, -10000, -12},    {-100, -12, -10000}};
    for (const Case& c : cases) {
        KSound sound;
        ASSERT_TRUE(sound.loadSample(path.c_str(), 100));
        sound.setPan(c.pan);
        sound.playSample();
        auto out = pull(10);
        EXPECT_EQ(out[0], gained(10000, c.left)) << c.pan;
        EXPECT_EQ(out[1], gained(10000, c.right)) << c.pan;
        sound.stopSample();
    }
}

TEST_F(KSoundTest, SampleEndsOnItsOwnAndPlaysFromItsStartAgain) {
    auto samples = testsupport::sine(300, 1, 44100, 700, 12000);
    // The upper-case extension is deliberate input: choosing the decoder must not depend on letter
    // case.
    const std::string path = file("short.WAV", testsupport::pcmWav(samples, 1, 44100));
    KSound sound;
    ASSERT_TRUE(sound.loadSample(path.c_str(), 100));
    sound.playSample();
    pull(200);
    sound.playSample(); // restarts the one copy from its beginning
    auto out = pull(400);
    EXPECT_EQ(out[0], gained(samples[0], -12));
    // Frame 250 can only be heard if the second play went back to the start. Had the sample
    // carried on from frame 200, it would have run out 100 frames into this pull.
    EXPECT_EQ(out[2 * 250], gained(samples[250], -12));
    // Frame 350 lies beyond the 300 frames of the sample, so a one-shot sample must leave silence
    // there rather than wrap round.
    EXPECT_EQ(out[2 * 350], 0);
    EXPECT_FALSE(sound.isPlaying());
}

TEST_F(KSoundTest, LoadsRefuseWhatTheyCannotPlay) {
    const std::string wav = testsupport::pcmWav(testsupport::constant(10, 1, 1), 2, 44100);
    const std::string ogg = testsupport::encodeOgg(testsupport::sine(4410, 1, 44100, 440, 8000), 1, 44100);
    ASSERT_FALSE(ogg.empty());
    // The two flags are independent because the two loads choose their decoder differently. Ogg
    // data named ogg.wav fails as a sample, since .wav selects the WAV decoder, yet opens as a
    // stream. Real WAV data under an .mp3 name or without an extension is refused by both.
    struct Case {
        const char* name;
        std::string bytes;
        bool sample, stream;
    } cases[] = {
        {"a.wav", wav, true, false},
        {"a.ogg", ogg, true, true},
        {"upper.OGG", ogg, true, true},
        // Samples go by the extension; streams are always read as Ogg Vorbis.
        {"a.mp3", wav, false, false},
        {"noext", wav, false, false},
        {"wav.ogg", wav, false, false},
        {"ogg.wav", ogg, false, true},
        {"empty.wav", "", false, false},
        {"cut.ogg", ogg.substr(0, 60), false, false},
    };
    for (const Case& c : cases) {
        const std::string path = file(c.name, c.bytes);
        KSound sound;
        EXPECT_EQ(sound.loadSample(path.c_str(), 100), c.sample) << c.name;
        // This has to be checked before loadStream runs, because the same object is used for both
        // loads and the second call may change what it holds.
        EXPECT_EQ(sound.isLoaded(), c.sample) << c.name;
        EXPECT_EQ(sound.loadStream(path.c_str()), c.stream) << c.name;
        EXPECT_EQ(sound.isStream(), c.stream) << c.name;
    }
    KSound sound;
    EXPECT_FALSE(sound.loadSample(m_dir.file("missing.wav").c_str(), 100));
    EXPECT_FALSE(sound.loadStream(m_dir.file("missing.ogg").c_str()));
}

TEST(KSoundWav, ChunkWalk) {
    using namespace testsupport;
    // The arguments of wavFormat are format tag, channels, sample rate and bits per sample. With
    // 16-bit mono, the four data bytes make two frames, so a complete decode reports 4 bytes.
    const std::string fmt = wavChunk("fmt ", wavFormat(1, 1, 22050, 16));
    const std::string data = wavChunk("data", "\x01\x02\x03\x04");
    // An extra size passed to wavChunk or wavFile is the declared size, which may differ from the
    // bytes present. Passing 4 + fmt.size() to wavFile covers the WAVE word and the format chunk
    // only, so the data chunk lies outside and the result is valid but empty. A data chunk
    // declaring 4000 bytes while holding 2 is an error instead. A file that isn't RIFF/WAVE or has
    // no format chunk is refused without a message.
    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
        size_t pcmBytes;
        const char* log;
    } cases[] = {
        {"format then data", wavFile(fmt + data), true, 4, nullptr},
        {"data before format", wavFile(data + fmt), true, 4, nullptr},
        {"odd chunk with its pad byte first", wavFile(wavChunk("LIST", "abc") + fmt + data), true, 4,
         nullptr},
        {"format only", wavFile(fmt), true, 0, nullptr},
        {"no format chunk", wavFile(data), false, 0, nullptr},
        {"not RIFF", "RIFX" + wavFile(fmt + data).substr(4), false, 0, nullptr},
        {"not WAVE", wavFile(fmt + data).replace(8, 4, "AVI "), false, 0, nullptr},
        {"too short", "RIFF", false, 0, nullptr},
        {"odd data cut to whole frames", wavFile(fmt + wavChunk("data", "\x01\x02\x03")), true, 2, nullptr},
        {"declared size ends the walk", wavFile(fmt + data, 4 + int64_t(fmt.size())), true, 0, nullptr},
        {"a second data chunk after both is not read", wavFile(fmt + data + data), true, 4, nullptr},
        {"compressed data is refused", wavFile(wavChunk("fmt ", wavFormat(2, 1, 22050, 4)) + data), false, 0,
         "Sound: WAV format tag 2 is not PCM, ERROR"},
        {"float data is refused", wavFile(wavChunk("fmt ", wavFormat(3, 1, 22050, 32)) + data), false, 0,
         "Sound: WAV format tag 3 is not PCM, ERROR"},
        {"data longer than the file", wavFile(fmt + wavChunk("data", "\x01\x02", 4000)), false, 0,
         "Sound: WAV chunk 'data' runs past the end of the file, ERROR"},
        {"format longer than the file", wavFile(wavChunk("fmt ", wavFormat(1, 1, 22050, 16), 90)), false, 0,
         "Sound: WAV chunk 'fmt ' runs past the end of the file, ERROR"},
        {"format chunk too short", wavFile(wavChunk("fmt ", wavFormat(1, 1, 22050, 16).substr(0, 12)) + data),
         false, 0, "Sound: WAV format chunk too short (12 bytes), ERROR"},
        {"three channels", wavFile(wavChunk("fmt ", wavFormat(1, 3, 22050, 16)) + data), false, 0,
         "Sound: WAV with 3 channels, 16 bits at 22050 Hz is not supported, ERROR"},
        {"eight-bit mono", wavFile(wavChunk("fmt ", wavFormat(1, 1, 8000, 8)) + data), true, 4, nullptr},
    };
    for (const Case& c : cases) {
        // Each case has its own capture, made before the decode, so a message from one case can't
        // satisfy or spoil the check of the next.
        testsupport::LogCapture log;
        KSound::DecodedPcm pcm;
        EXPECT_EQ(
            KSound::decodeWav(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size(), pcm),
            c.ok)
            << c.what;
        if (c.ok) {
            EXPECT_EQ(pcm.size, c.pcmBytes) << c.what;
        }
        if (c.log) {
            EXPECT_TRUE(log.contains(c.log)) << c.what;
        } else {
            // Cases without an expected message must also be silent. This covers both the accepted
            // files and the refusals that are not reported.
            EXPECT_TRUE(log.linesStartingWith("Sound: WAV").empty()) << c.what;
        }
    }
}

// Pitch changes how long a sample plays: 2205 frames at 22050 Hz are heard for 4410 output
// frames at their own rate.
TEST_F(KSoundTest, PitchSetsTheFrequencyRelativeTo44100) {
    const std::string path =
        file("p.wav", testsupport::pcmWav(testsupport::constant(2205, 5000, 5000), 2, 22050));
    // Pitch 0 keeps the file's own rate. Any other pitch starts from 44100 Hz and ignores the
    // file's rate, so pitch 1 gives 44658 Hz, not a little over 22050. At that rate the 2205
    // frames last 2205 * 44100 / 44658, about 2177 output frames; at pitch -100 they last about
    // 962777.
    struct Case {
        int pitch, hz;
    } cases[] = {{0, 22050}, {1, 44658}, {100, 99999}, {-1, 43661}, {-50, 22100}, {-100, 101}};
    for (const Case& c : cases) {
        KSound sound;
        ASSERT_TRUE(sound.loadSample(path.c_str(), 100));
        sound.setPitch(c.pitch);
        sound.playSample();
        int heard = 0;
        while (sound.isPlaying()) {
            pull(64);
            heard += 64;
        }
        const double expected = 2205.0 * 44100 / c.hz;
        // The playing state is looked at only once per 64-frame pull, so the count can overshoot
        // the true end by up to one block.
        EXPECT_NEAR(heard, expected, 64) << c.pitch;
    }
}

TEST_F(KSoundTest, SuspendStopsPlainSamplesForGood) {
    const std::string path =
        file("s.wav", testsupport::pcmWav(testsupport::constant(4410, 9000, 9000), 2, 44100));
    KSound sound;
    ASSERT_TRUE(sound.loadSample(path.c_str(), 100));
    sound.playSample();
    pull(10);
    KSound::suspendAll();
    EXPECT_FALSE(sound.isPlaying());
    sound.playSample(); // ignored while suspended
    EXPECT_EQ(pull(10)[0], 0);
    KSound::resumeAll();
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_EQ(pull(10)[0], 0);
    // If this left a paused state behind, the next play would be ignored, as it is for a paused
    // stream. The play below must therefore succeed.
    sound.pause(true); // a plain sample is stopped, not paused
    sound.playSample();
    EXPECT_TRUE(sound.isPlaying());
}

TEST_F(KSoundTest, WhileSuspendedLoadsFailAndSettingsWait) {
    const std::string path =
        file("s.wav", testsupport::pcmWav(testsupport::constant(4410, 9000, 9000), 2, 44100));
    KSound loaded;
    ASSERT_TRUE(loaded.loadSample(path.c_str(), 100));
    KSound::suspendAll();
    KSound other;
    EXPECT_FALSE(other.loadSample(path.c_str(), 100));
    EXPECT_FALSE(other.loadStream(path.c_str()));
    // The change is dropped, not kept for later. Had it been stored and applied by resumeAll, the
    // sample below would be silent instead of playing at -12.
    KSound::setGlobalVolumes(0, 0); // ignored
    KSound::resumeAll();
    loaded.playSample();
    EXPECT_EQ(pull(1)[0], gained(9000, -12));
}

TEST_F(KSoundTest, WithoutADeviceEveryLoadFailsQuietly) {
    // The mode must change before the first KSound of the test exists, because constructing one is
    // what tries to open the device and logs the failure checked below.
    platform::SoundMixer::instance().setDeviceMode(false, false);
    testsupport::LogCapture log;
    const std::string path =
        file("s.wav", testsupport::pcmWav(testsupport::constant(441, 9000, 9000), 2, 44100));
    KSound sound;
    EXPECT_TRUE(log.contains("Sound: DirectSoundCreate returned 0x88780078, ERROR"));
    EXPECT_FALSE(KSound::isSystemInitialised());
    EXPECT_FALSE(sound.loadSample(path.c_str(), 100));
    EXPECT_FALSE(sound.loadStream(path.c_str()));
    // The format, fill function and size are all acceptable here, so the missing device is the
    // only reason for the stream not to load.
    sound.createStream(
        2, 16, 44100, nullptr, [](void*, void*, int n) { return n; }, nullptr, 4096);
    EXPECT_FALSE(sound.isLoaded());
    // None of these calls has anything to act on. They must return normally, so callers don't need
    // to check for a device before each one.
    sound.playSample();
    sound.playStream(true);
    sound.pause(true);
    sound.setVolume(50);
    sound.setPitch(10);
    KSound::suspendAll();
    KSound::resumeAll();
    EXPECT_FALSE(sound.isPlaying());
    // The next sound tries the device again.
    platform::SoundMixer::instance().setDeviceMode(false, true);
    KSound second;
    EXPECT_TRUE(KSound::isSystemInitialised());
    EXPECT_TRUE(second.loadSample(path.c_str(), 100));
}

TEST_F(KSoundTest, LoopingOggStreamCrossesItsLoopPointWithoutGapOrRepeat) {
    // Lengths that do not fall on a half boundary: the loop point lands inside a half.
    for (int frames : {30000, 52000}) {
        // At 441.7 Hz neither length is a whole number of periods: 30000 frames hold about 300.5.
        // The wave therefore jumps at the loop point, and a gap or a repeated stretch there would
        // show up in the comparison.
        const std::string bytes =
            testsupport::encodeOgg(testsupport::sine(frames, 2, 44100, 441.7, 9000), 2, 44100);
        const std::vector<int16_t> reference = decodedOgg(bytes);
        const size_t length = reference.size() / 2;
        ASSERT_GT(length, 0u);
        const std::string path = file("loop" + std::to_string(frames) + ".ogg", bytes);
        KSound stream;
        ASSERT_TRUE(stream.loadStream(path.c_str()));
        stream.playStream(true);
        // The division drops a partial block, and the extra two make up for it. For 30000 frames,
        // 90000 / 882 gives 102, and 104 blocks hold 91728 frames, enough for three full passes.
        auto out = pullStream(int(length * 3 / 882) + 2);
        for (size_t i = 0; i < length * 3; ++i) {
            // The modulo maps every output frame back to its place in the first pass, so the frame
            // after the last must be frame 0 again.
            const int16_t want = int16_t(gained(reference[2 * (i % length)], -12));
            ASSERT_NEAR(out[2 * i], want, 1) << "frame " << i << " of " << length;
            ASSERT_NEAR(out[2 * i + 1], want, 1) << "frame " << i << " of " << length;
        }
        EXPECT_TRUE(stream.isPlaying());
    }
}

TEST_F(KSoundTest, NonLoopingStreamPlaysAllItsDataThenStopsByItself) {
    // The lengths cover a stream shorter than one buffer half (32768 bytes, or 8192 stereo
    // frames), one of a few halves, and one that needs many refills.
    for (int frames : {5000, 30000, 100000}) {
        const std::string bytes =
            testsupport::encodeOgg(testsupport::sine(frames, 2, 44100, 300, 9000), 2, 44100);
        const std::vector<int16_t> reference = decodedOgg(bytes);
        const size_t length = reference.size() / 2;
        const std::string path = file("once.ogg", bytes);
        KSound stream;
        ASSERT_TRUE(stream.loadStream(path.c_str()));
        stream.playStream(false);
        std::vector<int16_t> heard;
        int blocks = 0;
        // The cap of 1000 blocks is 882000 frames, far more than the longest case, so a stream
        // that never stops fails the check below instead of hanging the test.
        while (stream.isPlaying() && blocks < 1000) {
            auto out = pullStream(1);
            heard.insert(heard.end(), out.begin(), out.end());
            ++blocks;
        }
        EXPECT_FALSE(stream.isPlaying()) << frames;
        ASSERT_GE(heard.size(), reference.size()) << frames;
        for (size_t i = 0; i < length; ++i)
            ASSERT_NEAR(heard[2 * i], gained(reference[2 * i], -12), 1) << "frame " << i << " of " << frames;
        // It stops within one half of silence plus one pass after its last byte.
        EXPECT_LE(heard.size() / 2, length + 32768 / 4 + 882) << frames;
        EXPECT_EQ(pull(10)[0], 0);
    }
}

TEST_F(KSoundTest, PausedStreamIgnoresPlayAndResumesWhereItWas) {
    const std::string bytes = testsupport::encodeOgg(testsupport::sine(44100, 2, 44100, 300, 9000), 2, 44100);
    const std::vector<int16_t> reference = decodedOgg(bytes);
    const std::string path = file("p.ogg", bytes);
    KSound stream;
    ASSERT_TRUE(stream.loadStream(path.c_str()));
    stream.playStream(false);
    pullStream(5);
    stream.pause(true);
    EXPECT_FALSE(stream.isPlaying());
    // Output stops at once, and the refill passes run here must not move the stream on, since the
    // resume below expects the next unheard frame.
    EXPECT_EQ(pullStream(2)[0], 0);
    stream.playStream(false); // nothing while paused
    EXPECT_FALSE(stream.isPlaying());
    stream.pause(false);
    EXPECT_TRUE(stream.isPlaying());
    auto out = pullStream(1);
    // Five blocks of 882 frames were heard before the pause, so playback goes on at frame 4410.
    // The two blocks pulled while paused don't count.
    EXPECT_NEAR(out[0], gained(reference[2 * 5 * 882], -12), 1);
    stream.stopStream();
    EXPECT_FALSE(stream.isPlaying());
    stream.playStream(false); // from the beginning after a stop
    out = pullStream(1);
    EXPECT_NEAR(out[2 * 100], gained(reference[2 * 100], -12), 1);
}

// A stream starts from its first sample after any mix of stops and plays, whether or not its
// decoder had read anything since it was opened or last sent back to the beginning.
TEST_F(KSoundTest, StreamStartsFromItsBeginningAfterStopsAndPlays) {
    const std::string bytes = testsupport::encodeOgg(testsupport::sine(44100, 2, 44100, 300, 9000), 2, 44100);
    const std::vector<int16_t> reference = decodedOgg(bytes);
    const std::string path = file("again.ogg", bytes);
    // Steps before the play that is heard: 's' stop, 'p' play, a digit pulls that many blocks.
    const struct {
        const char* name;
        const char* steps;
    } cases[] = {
        {"fresh", ""},
        {"stopped before any play", "s"},
        {"stopped twice before any play", "ss"},
        {"played, not heard, stopped", "ps"},
        {"played, heard, stopped", "p3s"},
        {"played, heard, stopped twice", "p5ss"},
        {"played again while playing", "p4"},
        {"played twice, heard between", "p2p3"},
        {"played to its end", "p9999999"},
        {"played to its end, stopped", "p9999999s"},
    };
    for (const auto& c : cases) {
        KSound stream;
        ASSERT_TRUE(stream.loadStream(path.c_str())) << c.name;
        for (const char* step = c.steps; *step; ++step) {
            if (*step == 's') stream.stopStream();
            else if (*step == 'p') stream.playStream(false);
            else pullStream(*step - '0');
        }
        // A play on a running stream starts it over. In the case "p4" four blocks have been heard
        // by now, and the output must still begin with frame 0, not frame 3528.
        stream.playStream(false);
        ASSERT_TRUE(stream.isPlaying()) << c.name;
        const auto out = pullStream(3);
        for (size_t i = 0; i < 3 * 882; ++i) {
            const int16_t want = int16_t(gained(reference[2 * i], -12));
            ASSERT_NEAR(out[2 * i], want, 1) << c.name << ", frame " << i;
            ASSERT_NEAR(out[2 * i + 1], int16_t(gained(reference[2 * i + 1], -12)), 1) << c.name << ", frame " << i;
        }
    }
}

TEST_F(KSoundTest, SuspendPausesStreamsAndResumeGoesOn) {
    const std::string bytes = testsupport::encodeOgg(testsupport::sine(44100, 2, 44100, 300, 9000), 2, 44100);
    const std::vector<int16_t> reference = decodedOgg(bytes);
    const std::string path = file("p.ogg", bytes);
    KSound stream;
    ASSERT_TRUE(stream.loadStream(path.c_str()));
    stream.playStream(true);
    pullStream(3);
    KSound::suspendAll();
    EXPECT_FALSE(stream.isPlaying());
    // If the stop took effect, resumeAll would find nothing to continue and the stream would not
    // be playing below.
    stream.stopStream(); // ignored while suspended
    EXPECT_EQ(pullStream(4)[0], 0);
    KSound::resumeAll();
    EXPECT_TRUE(stream.isPlaying());
    // Three blocks were heard before suspending, so the stream goes on at frame 2646. Unlike plain
    // samples, which suspension ends, streams keep their position.
    EXPECT_NEAR(pullStream(1)[0], gained(reference[2 * 3 * 882], -12), 1);
}

TEST_F(KSoundTest, GlobalStreamVolumeReachesPlayingStreams) {
    const std::string bytes = testsupport::encodeOgg(testsupport::sine(44100, 2, 44100, 300, 9000), 2, 44100);
    const std::vector<int16_t> reference = decodedOgg(bytes);
    const std::string path = file("p.ogg", bytes);
    KSound stream;
    ASSERT_TRUE(stream.loadStream(path.c_str()));
    stream.playStream(true);
    // The first argument governs streams. It is changed after playStream, so it has to reach a
    // stream that is already playing; 50 against the stream's full volume gives the entry -831.
    KSound::setGlobalVolumes(50, 100);
    auto out = pullStream(1);
    EXPECT_NEAR(out[2 * 300], gained(reference[2 * 300], -831), 1);
    stream.setVolume(0);
    EXPECT_EQ(pullStream(1)[2 * 10], 0);
}

namespace {

// A fed stream whose frame n holds n (mod 30000) on both channels, for `total` frames.
struct Feeder {
    // The frame the next fill begins with. Keeping it between calls is what makes a lost, repeated
    // or reordered refill visible as a wrong sample value.
    int next = 0;
    int total = 0;
    int rewinds = 0;
    // When set, it is held for the whole of each fill, which imitates an owner that guards its
    // data with a lock of its own.
    KSysLock* ownerLock = nullptr;
    bool soundLockFreeDuringStart = true;

    static void rewind(void* user) {
        static_cast<Feeder*>(user)->next = 0;
        ++static_cast<Feeder*>(user)->rewinds;
    }
    // Returns the number of bytes written, in whole 4-byte frames. Near the end the count is
    // short, and once next has reached total it is 0; next never passes total, so the count can't
    // go negative.
    static int fill(void* user, void* destination, int bytes) {
        auto* self = static_cast<Feeder*>(user);
        if (self->ownerLock) self->ownerLock->acquire();
        auto* out = static_cast<int16_t*>(destination);
        int frames = std::min(bytes / 4, self->total - self->next);
        for (int i = 0; i < frames; ++i)
            out[2 * i] = out[2 * i + 1] = int16_t((self->next + i) % 30000);
        self->next += frames;
        if (self->ownerLock) self->ownerLock->release();
        return frames * 4;
    }
};

} // namespace

TEST_F(KSoundTest, FedStreamPlaysWhatItsOwnerGives) {
    Feeder feeder;
    feeder.total = 10000;
    KSound stream;
    // A fill function and a non-zero size are both required. The rejected calls leave the object
    // unloaded but usable, and the third call succeeds on it.
    stream.createStream(2, 16, 44100, &Feeder::rewind, nullptr, &feeder, 4096);
    EXPECT_FALSE(stream.isLoaded()); // no fill function
    stream.createStream(2, 16, 44100, &Feeder::rewind, &Feeder::fill, &feeder, 0);
    EXPECT_FALSE(stream.isLoaded());
    stream.createStream(2, 16, 44100, &Feeder::rewind, &Feeder::fill, &feeder, 4096);
    ASSERT_TRUE(stream.isLoaded());
    stream.setVolume(100);
    stream.playStream(true);
    // Starting rewinds the source once, even though it is still at its beginning.
    EXPECT_EQ(feeder.rewinds, 1);
    // This pulls 13230 frames from a source of 10000, so playback crosses the loop point once.
    // That needs a second rewind, and the values must go from 9999 back to 0.
    auto out = pullStream(30, 441);
    for (int i = 0; i < 30 * 441; ++i)
        ASSERT_EQ(out[2 * i], gained(i % 10000, -12)) << i;
    EXPECT_GE(feeder.rewinds, 2);
}

// The movie player's lock is taken inside the fill function, under the sound lock on the thread:
// starting a stream must therefore call the fill function without the sound lock, or a thread
// holding the owner's lock and waiting for the sound lock would deadlock against it.
TEST_F(KSoundTest, StartingAFedStreamFillsWithoutTheSoundLock) {
    struct Probe {
        static int fill(void*, void* destination, int bytes) {
            auto other = std::async(std::launch::async, [] { KSound::serviceStreams(); });
            // Ready means that the other thread's refill pass got through while this fill was
            // still running, so the starting thread can't have been holding the sound lock. The
            // check needs a second thread, since the lock has to be tried by someone other than
            // the caller.
            bool free = other.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
            std::memset(destination, 0, size_t(bytes));
            return free ? bytes : -1;
        }
    };
    KSound stream;
    // The rewind function may be null; only the fill function is required.
    stream.createStream(2, 16, 44100, nullptr, &Probe::fill, nullptr, 4096);
    stream.playStream(true);
    EXPECT_TRUE(stream.isPlaying());
}

// The real sound thread refills by itself: the pulls here never run the refill pass.
TEST_F(KSoundTest, SoundThreadRefillsPlayingStreams) {
    Feeder feeder;
    feeder.total = 1 << 30;
    // The feeder and this lock are declared before the stream, so they are destroyed after it. The
    // sound thread may call fill, which uses both, for as long as the stream exists.
    KSysLock ownerLock;
    feeder.ownerLock = &ownerLock;
    KSound stream;
    stream.createStream(2, 16, 44100, &Feeder::rewind, &Feeder::fill, &feeder, 4096);
    stream.playStream(false);
    std::vector<int16_t> all;
    for (int b = 0; b < 12; ++b) {
        auto out = pull(441);
        all.insert(all.end(), out.begin(), out.end());
        // Each pull takes 10 ms of sound and the pause is 60 ms, so the thread has ample time to
        // refill. Without it the pulls could outrun the thread, and the exact comparison below
        // would meet stale or missing data.
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
    for (int i = 0; i < 12 * 441; ++i)
        ASSERT_EQ(all[2 * i], gained(i % 30000, -12)) << i;
}

TEST_F(KSoundTest, FreeingAPlayingStreamTakesItOutOfTheThreadsSight) {
    Feeder feeder;
    feeder.total = 1 << 30;
    auto* stream = new KSound;
    stream->createStream(2, 16, 44100, nullptr, &Feeder::fill, &feeder, 4096);
    stream->playStream(true);
    KSound::suspendAll();
    stream->freeSound(); // stopStream does nothing while suspended; the stream must still leave
    EXPECT_FALSE(stream->isLoaded());
    KSound::resumeAll();
    // The first pass comes after the resume and the second after the delete. A stream still
    // registered would be resumed and filled in the first, and reached through a dangling pointer
    // in the second.
    KSound::serviceStreams();
    delete stream;
    KSound::serviceStreams();
    EXPECT_EQ(pull(10)[0], 0);
}
