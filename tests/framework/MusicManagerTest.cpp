/*
 * Tests a manager that plays music streams by numeric id and changes their volume step by step,
 * one step for each Update. Fakes stand in for the sounds, so the tests call Update a counted
 * number of times and then read the volumes, starts and stops the fake recorded. The sound factory
 * and the application hooks are static state shared by all tests: the fixture sets them before it
 * creates the manager and clears them after destroying it. The last test leaves the fixture out
 * and plays a real Ogg stream.
 */
#include "framework/MusicManager.h"
#include "platform/SoundMixer.h"
#include "tests/support/FakeSound.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SoundFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using testsupport::FakeSound;
using Tide::MusicManager;

namespace {

class MusicManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SoundMixer::instance().setDeviceMode(false, true);
        Tide::MusicSoundBase::SetSoundFactory(&FakeSound::create);
        Tide::MusicSoundBase::AppHooks hooks;
        hooks.isWindowActive = [] { return true; };
        // The hook reads the member at each call, so a test can switch `inactive` in the middle.
        // With the window hook fixed to true, this one alone decides.
        hooks.isAppInactive = [this] { return inactive; };
        hooks.playMusic = [this](int id) { ended.push_back(id); };
        Tide::MusicSoundBase::SetAppHooks(hooks);
        // The paths the fake accepts; another one, such as music/none.ogg, fails to load. Assigned
        // anew for each test.
        FakeSound::existing() = {"music/a.ogg", "music/b.ogg", "voice.ogg"};
        manager = std::make_unique<MusicManager>();
    }
    void TearDown() override {
        // The manager goes first, while the factory and hooks its sounds were made with are still
        // in place.
        manager.reset();
        Tide::MusicSoundBase::SetSoundFactory(nullptr);
        // The hooks capture this fixture and would otherwise point to a destroyed object once the
        // test is over.
        Tide::MusicSoundBase::SetAppHooks({});
        KSound::shutdownSystem();
    }

    // The manager keeps ownership, so the pointer ends with ReleaseStream or the manager. The cast
    // holds because the factory set in SetUp creates FakeSound objects.
    FakeSound* load(int id, const wchar_t* path = L"music/a.ogg") {
        EXPECT_TRUE(manager->LoadStream(id, path));
        return static_cast<FakeSound*>(manager->GetSoundInstance(id));
    }
    void updates(int count) {
        for (int i = 0; i < count; ++i)
            manager->Update();
    }

    std::unique_ptr<MusicManager> manager;
    bool inactive = false;
    // Ids of the streams reported as ended, in order of the calls.
    std::vector<int> ended;
};

} // namespace

TEST_F(MusicManagerTest, LoadedStreamsStartAt85) {
    FakeSound* stream = load(4);
    EXPECT_EQ(manager->GetCurrentStreamVolume(4), 85);
    EXPECT_EQ(stream->tried, std::vector<std::string>{"music/a.ogg"});
    EXPECT_FALSE(manager->LoadStream(5, L"music/none.ogg"));
    EXPECT_EQ(manager->GetSoundInstance(5), nullptr);
    // With false a path that is already loaded gives back its id; with true it is loaded again
    // under a free id, and those are handed out from 255 downwards.
    EXPECT_EQ(manager->AutoLoadStream(L"music/a.ogg", false), 4);
    EXPECT_EQ(manager->AutoLoadStream(L"music/a.ogg", true), 255);
    EXPECT_EQ(manager->AutoLoadStream(L"music/none.ogg", false), -1);
}

TEST_F(MusicManagerTest, FadeInReachesTheVolumeOnThe43rdUpdate) {
    FakeSound* stream = load(4);
    // The last argument is the fade speed in volume steps for each Update. After 42 updates the
    // level is 84; the 43rd would give 86 and is held at the stream's volume of 85.
    manager->PlayStream(4, true, 2);
    EXPECT_EQ(stream->volume(), 0);
    EXPECT_TRUE(stream->looping);
    EXPECT_EQ(manager->GetCurrentStream(), 4);
    updates(42);
    EXPECT_EQ(stream->volume(), 84);
    EXPECT_EQ(manager->GetCurrentStreamVolume(4), 84); // the fade level while fading
    manager->Update();
    EXPECT_EQ(stream->volume(), 85);
    // Clears the record so that a volume set by a leftover fade would be noticed.
    stream->volumes.clear();
    updates(3); // the entry is gone
    EXPECT_TRUE(stream->volumes.empty());
    EXPECT_EQ(manager->GetCurrentStreamVolume(4), 85);
}

TEST_F(MusicManagerTest, FadeOutStopsTheStreamOnReachingSilence) {
    FakeSound* stream = load(6);
    manager->SetStreamVolume(6, 50);
    manager->PlayStream(6, true, 0);
    // From 50 in steps of 5: nine updates lead to 5, where the stream still counts as playing, and
    // the tenth reaches 0 and stops it.
    manager->FadeOutStream(6, 5);
    updates(9);
    EXPECT_EQ(stream->volume(), 5);
    EXPECT_TRUE(manager->IsStreamPlaying(6));
    EXPECT_EQ(stream->stops, 0);
    manager->Update();
    EXPECT_EQ(stream->volume(), 0);
    EXPECT_FALSE(stream->playing);
    EXPECT_FALSE(manager->IsStreamPlaying(6));
    updates(2);
    EXPECT_TRUE(ended.empty()); // a fade-out is no natural end
}

TEST_F(MusicManagerTest, FadeOutOfStreamZeroIsNotCountedAsPlaying) {
    FakeSound* ambient = load(0);
    manager->PlayStream(0, true, 0);
    // No Update follows, so this fade-out is still pending when the stream is asked about. Stream
    // 6 above counted as playing during its fade.
    manager->FadeOutStream(0, 1);
    ambient->paused = true; // whatever the sound says decides for stream 0
    EXPECT_FALSE(manager->IsStreamPlaying(0));
}

TEST_F(MusicManagerTest, PlayingStreamIsNotRestartedButFadesAgainFromItsLevel) {
    FakeSound* stream = load(4);
    manager->PlayStream(4, true, 0);
    EXPECT_EQ(stream->plays, 1);
    // A stream that is already playing is not started again, only its fade begins. From 0 in steps
    // of 10, eight updates give 80 and the ninth is held at 85.
    manager->PlayStream(4, true, 10);
    EXPECT_EQ(stream->plays, 1);
    EXPECT_EQ(stream->volume(), 0); // the stored fade level of a stream that never faded
    updates(9);
    EXPECT_EQ(stream->volume(), 85);
}

TEST_F(MusicManagerTest, EndedStreamCallsTheApplicationOnlyWhileActive) {
    FakeSound* voice = load(1, L"voice.ogg");
    FakeSound* music = load(5);
    manager->PlayStream(1, false, 0);
    manager->PlayStream(5, false, 0);
    EXPECT_FALSE(voice->looping);
    inactive = true;
    // Plays the part of a sound that ran out by itself, without a StopStream call.
    voice->playing = false;
    updates(3);
    EXPECT_TRUE(ended.empty());
    inactive = false;
    // The end was held back while inactive, not lost: the first active Update reports it, and the
    // next one does not repeat it.
    manager->Update();
    EXPECT_EQ(ended, std::vector<int>{1});
    manager->Update();
    EXPECT_EQ(ended, std::vector<int>{1}); // started was cleared
    // Stopping on request is not an end either, so id 5 never reaches the hook.
    manager->StopStream(5);
    manager->Update();
    EXPECT_EQ(ended, std::vector<int>{1});
    (void)music;
}

TEST_F(MusicManagerTest, FreeIdsSkipReservedAndZero) {
    manager->ReserveStreamId(255);
    EXPECT_EQ(manager->GetFreeStreamId(), 254);
    manager->UnreserveStreamId(255);
    EXPECT_EQ(manager->GetFreeStreamId(), 255);
    // Fills all ids that can be handed out; 0 is still empty but is not offered. Loading b.ogg
    // matters, because AutoLoadStream for a.ogg would otherwise return a stream that is already
    // loaded and need no free id.
    for (int id = 1; id <= 255; ++id)
        load(id, L"music/b.ogg");
    // 257 means that nothing is free. It lies outside the valid ids, which end at 255.
    EXPECT_EQ(manager->GetFreeStreamId(), 257);
    testsupport::LogCapture log;
    EXPECT_EQ(manager->AutoLoadStream(L"music/a.ogg", false), -1);
    EXPECT_TRUE(log.contains("Tide::MusicManager::AutoLoadStream: WARNING : No valid stream ID left."));
}

// The sound table lowers the current music for a while and has it restored.
TEST_F(MusicManagerTest, DuckedStreamGetsItsVolumeBackOnTheCountedUpdate) {
    FakeSound* music = load(7);
    manager->PlayStream(7, true, 0);
    manager->SetStreamVolume(7, 42);
    // Takes the volume to return to and the number of updates to wait, but no stream id. The 299th
    // update still leaves 42, the 300th sets 85.
    manager->SetRestore(85, 300);
    updates(299);
    EXPECT_EQ(music->volume(), 42);
    manager->Update();
    EXPECT_EQ(music->volume(), 85);
    EXPECT_EQ(manager->GetCurrentStreamVolume(7), 85);
    music->volumes.clear();
    // The restore happens once; a counter that started over would set the volume again within
    // these 400 updates.
    updates(400);
    EXPECT_TRUE(music->volumes.empty());
}

TEST_F(MusicManagerTest, ReleasedStreamTakesItsFadeWithIt) {
    // The returned pointer is not kept, since ReleaseStream below deletes the sound.
    load(4);
    manager->PlayStream(4, true, 1);
    updates(3);
    manager->ReleaseStream(4);
    updates(2); // a fade left behind would reach a deleted sound here
    FakeSound* again = load(4, L"music/b.ogg");
    updates(5);
    // Loading puts the volume of 85 on record in the manager without passing it to the sound, so
    // any entry here would come from the old fade.
    EXPECT_TRUE(again->volumes.empty());
    EXPECT_EQ(manager->GetCurrentStreamVolume(4), 85);
    EXPECT_FALSE(manager->IsStreamPlaying(4));
}

TEST_F(MusicManagerTest, InvalidAndEmptyIdsAreReported) {
    // Every operation that takes an id must name itself in its warning, so the table pairs the
    // logged name with the call. The two queries also check their fallback value, 0 or false.
    const std::vector<std::pair<const char*, std::function<void(int)>>> operations = {
        {"PlayStream", [&](int id) { manager->PlayStream(id, true, 0); }},
        {"SetStreamVolume", [&](int id) { manager->SetStreamVolume(id, 10); }},
        {"IncStreamVolume", [&](int id) { manager->IncStreamVolume(id, 10); }},
        {"GetCurrentStreamVolume", [&](int id) { EXPECT_EQ(manager->GetCurrentStreamVolume(id), 0); }},
        {"StopStream", [&](int id) { manager->StopStream(id); }},
        {"PauseStream", [&](int id) { manager->PauseStream(id, true); }},
        {"SetStreamPitch", [&](int id) { manager->SetStreamPitch(id, 3); }},
        {"IsStreamPlaying", [&](int id) { EXPECT_FALSE(manager->IsStreamPlaying(id)); }},
        {"FadeOutStream", [&](int id) { manager->FadeOutStream(id, 1); }},
    };
    for (const auto& [name, call] : operations) {
        for (int id : {-3, 256, 1000}) {
            // A new capture for each call, so that a warning left by the previous id cannot
            // satisfy the check.
            testsupport::LogCapture log;
            call(id);
            EXPECT_TRUE(
                log.contains(std::string("Tide::MusicManager::") + name + ": WARNING : Invalid stream ID."))
                << name << " " << id;
        }
        testsupport::LogCapture log;
        // Id 12 is in range but nothing is loaded there, which has a warning of its own.
        call(12);
        EXPECT_TRUE(log.contains(std::string("Tide::MusicManager::") + name +
                                 ": WARNING : No sound instance for specified stream ID."))
            << name;
    }
    testsupport::LogCapture log;
    EXPECT_FALSE(manager->LoadStream(256, L"music/a.ogg"));
    EXPECT_EQ(manager->GetSoundInstance(300), nullptr);
    // An empty id in range returns null without a warning, so the list below has one
    // GetSoundInstance line, the one for 300.
    EXPECT_EQ(manager->GetSoundInstance(12), nullptr);
    load(3);
    // A negative speed is refused before the stream starts, which is why the fade-out in the next
    // line finds it not playing. The play with speed 0 is accepted, so the last call gets as far
    // as its own speed check.
    manager->PlayStream(3, true, -1);
    manager->FadeOutStream(3, 1);
    manager->PlayStream(3, true, 0);
    manager->FadeOutStream(3, -1);
    EXPECT_EQ(log.linesStartingWith("Tide::"),
              (std::vector<std::string>{
                  "Tide::MusicManager::LoadStream: WARNING : Invalid stream ID.",
                  "Tide::MusicManager::GetSoundInstance: WARNING : Invalid stream ID.",
                  "Tide::MusicManager::PlayStream: WARNING : Invalid fade speed (must be > 0).",
                  "Tide::MusicManager::FadeOutStream: WARNING : Trying to fade out a not playing stream.",
                  "Tide::MusicManager::FadeOutStream: WARNING : Fade out speed is < 0.",
              }));
}

TEST_F(MusicManagerTest, PlayingStreamsVolumeAndFadeOutAllReachOnlyPlayingOnes) {
    FakeSound* a = load(4);
    FakeSound* b = load(5, L"music/b.ogg");
    manager->PlayStream(4, true, 0);
    // Stream 5 is loaded but was never started, so it keeps its 85.
    manager->SetPlayingStreamsVolume(30);
    EXPECT_EQ(a->volume(), 30);
    EXPECT_EQ(manager->GetCurrentStreamVolume(5), 85);
    // 30 + 100 is held at 100. The fade-out in steps of 50 then needs exactly two updates.
    manager->IncStreamVolume(4, 100);
    EXPECT_EQ(a->volume(), 100);
    manager->FadeOutAllStreams(50);
    updates(2);
    EXPECT_FALSE(a->playing);
    EXPECT_EQ(b->volumes.size(), 0u);
    manager->PlayStreamNoLoop(5, 0, 0, true);
    EXPECT_FALSE(b->looping);
}

// With the engine's own sound: a real Ogg stream loads and plays through the manager.
TEST(MusicManagerWithKSound, PlaysARealOggStream) {
    // Uses the engine's own sound, which relies on the fixture above having set the factory back
    // to null.
    platform::SoundMixer::instance().setDeviceMode(false, true);
    testsupport::TempDir dir;
    dir.write("m.ogg", testsupport::encodeOgg(testsupport::sine(20000, 2, 44100, 500, 8000), 2, 44100));
    {
        // The block destroys the manager, and its sound with it, before shutdownSystem runs.
        MusicManager manager;
        const std::string path = dir.file("m.ogg");
        // Widens the path character by character, which is right for ASCII paths.
        ASSERT_TRUE(manager.LoadStream(9, std::wstring(path.begin(), path.end())));
        manager.PlayStream(9, false, 0);
        EXPECT_TRUE(manager.IsStreamPlaying(9));
        std::vector<int16_t> out(2 * 882);
        bool heard = false;
        // The bound keeps a stream that never ends from hanging the test. 60 rounds of 882 frames
        // make 52,920 frames, and a stream played without looping has to finish within them.
        for (int i = 0; i < 60 && manager.IsStreamPlaying(9); ++i) {
            platform::SoundMixer::instance().mix(out.data(), 882);
            for (int16_t s : out)
                heard = heard || s != 0;
            // Called after each mixed block so that the stream can go on and its end can be
            // noticed.
            KSound::serviceStreams();
        }
        EXPECT_TRUE(heard);
        EXPECT_FALSE(manager.IsStreamPlaying(9));
    }
    KSound::shutdownSystem();
}
