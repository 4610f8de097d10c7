/*
 * Drives SoundManager through a recording fake and checks what reaches the sound and when. The
 * fixture registers the fake's factory before it builds the manager, since the manager asks that
 * factory for its sounds; both are process-wide settings and are undone after the test. A typical
 * test loads a slot by id, advances time by calling Update(), flips the fake's playing flag to
 * imitate a sample that ended, and reads back plays and volumes. Warnings are checked through
 * captured log lines. The last test uses the engine's own sound and checks mixed output.
 */
#include "framework/SoundManager.h"
#include "platform/SoundMixer.h"
#include "tests/support/FakeSound.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SoundFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

using testsupport::FakeSound;
using Tide::SoundManager;

namespace {

// Gives a test a new manager with empty slots. The factory, the hooks and the fake's list of
// existing files are static, so they are set again before each test.
class SoundManagerTest : public ::testing::Test {
protected:
    // The factory has to be in place before the manager is constructed, because the base already
    // creates one sound of its own; that is why counts of FakeSound::all() in these tests include
    // one extra.
    void SetUp() override {
        platform::SoundMixer::instance().setDeviceMode(false, true);
        Tide::MusicSoundBase::SetSoundFactory(&FakeSound::create);
        Tide::MusicSoundBase::SetAppHooks({});
        // Decides which loads can succeed. "sfx/door" is listed with both extensions but not bare,
        // so the order of the attempts becomes visible.
        FakeSound::existing() = {"a.wav", "b.wav", "c.wav", "sfx/door.ogg", "sfx/door.wav"};
        manager = std::make_unique<SoundManager>();
    }
    // The manager goes first, while the factory and the sound system it was built on are still
    // there.
    void TearDown() override {
        manager.reset();
        Tide::MusicSoundBase::SetSoundFactory(nullptr);
        KSound::shutdownSystem();
    }

    // Loads `path` into `id` and answers the slot's fake sound.
    FakeSound* load(int id, const char* path, int volume = 100) {
        // Widens the path byte by byte, which is enough for the ASCII names used here.
        EXPECT_TRUE(manager->LoadSample(id, std::wstring(path, path + std::strlen(path)), volume));
        // A successful load appends its fake to the list, so the last entry belongs to this slot.
        // Don't use the pointer after the slot is released: the sound leaves the list then.
        return FakeSound::all().back();
    }
    void updates(int count) {
        for (int i = 0; i < count; ++i)
            manager->Update();
    }

    std::unique_ptr<SoundManager> manager;
};

} // namespace

TEST_F(SoundManagerTest, LoadTriesThePathThenOggThenWav) {
    FakeSound* door = load(5, "sfx/door", 70);
    // The search ends at the first name that exists, so "sfx/door.wav" is not tried although it is
    // listed.
    EXPECT_EQ(door->tried, (std::vector<std::string>{"sfx/door", "sfx/door.ogg"}));
    EXPECT_EQ(manager->GetInitialSampleVolume(5), 70);
    EXPECT_EQ(manager->GetCurrentSampleVolume(5), 70);

    EXPECT_FALSE(manager->LoadSample(6, L"sfx/none", 50));
    EXPECT_EQ(FakeSound::all().size(), 2u); // the base's sound and the door; the failed one is gone
    // The failed load must leave slot 6 empty, which shows as the missing-instance warning and not
    // as an invalid id.
    testsupport::LogCapture log;
    EXPECT_FALSE(manager->IsSamplePlaying(6));
    EXPECT_TRUE(log.contains(
        "Tide::SoundManager::IsSamplePlaying: WARNING : No sound instance for specified sample ID."));

    EXPECT_TRUE(manager->LoadSample(7, L"a.wav", 250));
    EXPECT_EQ(manager->GetInitialSampleVolume(7), 100); // clamped
}

TEST_F(SoundManagerTest, AutoLoadHandsOutIdsFromTheTopAndNeverZero) {
    EXPECT_EQ(manager->AutoLoadSample(L"a.wav", 100), 1023);
    EXPECT_EQ(manager->AutoLoadSample(L"b.wav", 100), 1022);
    EXPECT_EQ(manager->AutoLoadSample(L"a.wav", 100), 1023); // the same path is not loaded again
    // A failed load takes no id: the next free one is still 1021.
    EXPECT_EQ(manager->AutoLoadSample(L"missing", 100), -1);
    EXPECT_EQ(manager->GetFreeSampleId(), 1021);
    // Fills what is left below the two automatic ids. Now slot 0 alone is empty, and since
    // automatic loading doesn't hand it out, GetFreeSampleId answers 0 to mean none and
    // AutoLoadSample turns that into -1.
    for (int id = 1; id <= 1021; ++id)
        load(id, "c.wav");
    EXPECT_EQ(manager->AutoLoadSample(L"sfx/door", 100), -1);
    EXPECT_EQ(manager->GetFreeSampleId(), 0);
    // Emptying a slot in the middle makes it the highest free id, so it is the next one handed
    // out.
    manager->ReleaseSample(1022);
    EXPECT_EQ(manager->AutoLoadSample(L"sfx/door", 100), 1022);
}

TEST_F(SoundManagerTest, EveryIdIsRangeCheckedWithTheWarningLine) {
    // Gives the chained calls one valid partner, so the warning must come from the other id.
    load(3, "a.wav");
    // Pairs the method name expected in the warning with a call that takes the id under test. The
    // delayed calls are listed as "Update" because their id is checked when the action falls due,
    // and a delay of 0 falls due on the next Update().
    const std::vector<std::pair<const char*, std::function<void(int)>>> operations = {
        {"LoadSample", [&](int id) { manager->LoadSample(id, L"a.wav", 100); }},
        {"ReleaseSample", [&](int id) { manager->ReleaseSample(id); }},
        {"PlaySample", [&](int id) { manager->PlaySample(id); }},
        {"PlaySample", [&](int id) { manager->PlaySample(id, 5); }},
        {"SetSamplePanning", [&](int id) { manager->SetSamplePanning(id, 10); }},
        {"SetSamplePitch", [&](int id) { manager->SetSamplePitch(id, 10); }},
        {"SetSampleVolume", [&](int id) { manager->SetSampleVolume(id, 10); }},
        {"IncSampleVolume", [&](int id) { manager->IncSampleVolume(id, 10); }},
        {"GetInitialSampleVolume", [&](int id) { EXPECT_EQ(manager->GetInitialSampleVolume(id), 0); }},
        {"GetCurrentSampleVolume", [&](int id) { EXPECT_EQ(manager->GetCurrentSampleVolume(id), 0); }},
        {"PlaySamplesChained", [&](int id) { manager->PlaySamplesChained(id, 3, 1); }},
        {"PlaySamplesChained", [&](int id) { manager->PlaySamplesChained(3, id, 1); }},
        {"StopSample", [&](int id) { manager->StopSample(id); }},
        {"PauseSample", [&](int id) { manager->PauseSample(id, true); }},
        {"IsSamplePlaying", [&](int id) { EXPECT_FALSE(manager->IsSamplePlaying(id)); }},
        {"LoopSample", [&](int id) { manager->LoopSample(id, 0); }},
        {"Update", [&](int id) { manager->PlaySampleDelayed(id, 0), manager->Update(); }},
        {"Update", [&](int id) { manager->SetSampleVolumeDelayed(id, 0, 5), manager->Update(); }},
    };
    for (const auto& [name, call] : operations) {
        // The valid range is 0 to 1023, so -1 and 1024 are its nearest neighbours outside; 5000
        // lies far beyond. A new capture per call keeps an earlier warning from satisfying a later
        // check.
        for (int id : {-1, 1024, 5000}) {
            testsupport::LogCapture log;
            call(id);
            EXPECT_TRUE(
                log.contains(std::string("Tide::SoundManager::") + name + ": WARNING : Invalid sample ID."))
                << name << " " << id;
        }
    }
    // An empty slot is named as such by the operations that need a sound.
    const char* empty[] = {"PlaySample", "SetSampleVolume", "StopSample", "LoopSample", "IsSamplePlaying"};
    // Reuses the table by name with slot 9, which nothing has loaded. A name listed twice, such as
    // PlaySample, runs both its calls under one capture.
    for (const char* name : empty) {
        testsupport::LogCapture log;
        for (const auto& [op, call] : operations)
            if (std::string(op) == name) call(9);
        EXPECT_TRUE(log.contains(std::string("Tide::SoundManager::") + name +
                                 ": WARNING : No sound instance for specified sample ID."))
            << name;
    }
}

TEST_F(SoundManagerTest, DelayedPlayAndVolumeComeOnTheUpdateAfterTheirDelay) {
    // A delay of n acts on update n + 1. With 2, two updates leave the sound at 0 plays and volume
    // 60, and the third starts it and sets 20. Reloading slot 4 gives each round a new fake whose
    // counters start at zero.
    for (int delay : {0, 1, 2, 5}) {
        FakeSound* sound = load(4, "a.wav", 60);
        manager->PlaySampleDelayed(4, delay);
        manager->SetSampleVolumeDelayed(4, delay, 20);
        updates(delay);
        EXPECT_EQ(sound->plays, 0) << delay;
        EXPECT_EQ(sound->volume(), 60) << delay;
        manager->Update();
        EXPECT_EQ(sound->plays, 1) << delay;
        EXPECT_EQ(sound->volume(), 20) << delay;
        EXPECT_EQ(manager->GetCurrentSampleVolume(4), 60) << delay; // the slot's volume stays
        // Further updates must not repeat the action: a delayed play is used up once it has run.
        updates(3);
        EXPECT_EQ(sound->plays, 1) << delay;
    }
}

TEST_F(SoundManagerTest, MinimumIntervalCountsUpdatesSinceTheLastStart) {
    FakeSound* sound = load(2, "a.wav");
    manager->PlaySample(2, 5); // never started: plays
    EXPECT_EQ(sound->plays, 1);
    manager->PlaySample(2, 5);
    // The interval must be exceeded, not just reached: after 5 updates a minimum of 5 still
    // refuses, after 6 it allows. The refused calls don't restart the count, otherwise the single
    // extra update below would not be enough.
    updates(5);
    manager->PlaySample(2, 5);
    EXPECT_EQ(sound->plays, 1);
    manager->Update();
    manager->PlaySample(2, 5);
    EXPECT_EQ(sound->plays, 2);
}

TEST_F(SoundManagerTest, LoopFadesInToItsVolumeAndKeepsRestarting) {
    FakeSound* sound = load(8, "a.wav");
    manager->SetSampleVolume(8, 80);
    // The second argument is the volume step per update. The loop starts at once, but at volume 0,
    // and climbs by 5: 75 after 15 updates, 80 after 16.
    manager->LoopSample(8, 5);
    EXPECT_EQ(sound->volume(), 0);
    EXPECT_EQ(sound->plays, 1);
    updates(15);
    EXPECT_EQ(sound->volume(), 75);
    manager->Update();
    EXPECT_EQ(sound->volume(), 80); // 16th update
    // Emptied so that the next check sees the writes of one update alone. Reaching 80 exactly does
    // not end the fade; the step beyond it does.
    sound->volumes.clear();
    manager->Update(); // 85 is cut back to 80 and the fade ends
    EXPECT_EQ(sound->volumes, std::vector<int>{80});
    sound->volumes.clear();
    // Imitates a sample that ran out three times. Each Update() finds it stopped and starts it
    // again, giving 2, 3 and 4 plays.
    for (int i = 0; i < 3; ++i) {
        sound->playing = false; // the sample ended
        manager->Update();
        EXPECT_EQ(sound->plays, 2 + i);
    }
    // With the fade over, a restart leaves the volume alone.
    EXPECT_TRUE(sound->volumes.empty());
    manager->LoopSample(8, 5); // already looping: nothing
    EXPECT_EQ(sound->plays, 4);
}

TEST_F(SoundManagerTest, FadeOutReachesSilenceThenLeavesTheLoop) {
    FakeSound* sound = load(8, "a.wav");
    manager->SetSampleVolume(8, 80);
    // A step of 0 means no fade, so the loop starts at its full volume.
    manager->LoopSample(8, 0);
    EXPECT_EQ(sound->volume(), 80);
    manager->FadeOutLoopingSample(8, 10);
    // From 80 in steps of 10, seven updates leave 10 and the eighth gives 0. The loop is still
    // registered at that point and leaves on the ninth, when the level would fall below 0.
    updates(7);
    EXPECT_EQ(sound->volume(), 10);
    manager->Update();
    EXPECT_EQ(sound->volume(), 0); // 8th update
    manager->Update();             // 9th: below 0, the loop ends
    sound->playing = false;
    updates(3);
    EXPECT_EQ(sound->plays, 1); // no longer restarted

    testsupport::LogCapture log;
    manager->FadeOutLoopingSample(8, 10);
    // Loops slot 8 again so that the next call can fail on its speed alone. The last call uses the
    // empty slot 9, and the single line it logs shows that the speed is checked before the sound.
    manager->LoopSample(8, 0);
    manager->FadeOutLoopingSample(8, -1);
    manager->LoopSample(9, -2);
    EXPECT_EQ(
        log.linesStartingWith("Tide::"),
        (std::vector<std::string>{
            "Tide::SoundManager::FadeOutLoopingSample: WARNING : Trying to fade out a not looping sample.",
            "Tide::SoundManager::FadeOutLoopingSample: WARNING : Fade out speed is < 0.",
            "Tide::SoundManager::LoopSample: WARNING : Fade out speed is < 0.",
        }));
}

TEST_F(SoundManagerTest, FinishedFadeEndsTheUpdateForLaterLoops) {
    FakeSound* first = load(1, "a.wav");
    FakeSound* second = load(2, "b.wav");
    manager->SetSampleVolume(1, 10);
    // A step of 20 overshoots the volume of 10 immediately, so this fade completes in the first
    // Update(), which then returns before it gets to slot 2.
    manager->LoopSample(1, 20); // finishes on its first update
    manager->LoopSample(2, 0);
    // Slot 2 now needs a restart, which makes the update it is served on visible.
    second->playing = false;
    manager->Update();
    EXPECT_EQ(first->volume(), 10);
    EXPECT_EQ(second->plays, 1); // not served on that update
    manager->Update();
    EXPECT_EQ(second->plays, 2);
}

TEST_F(SoundManagerTest, FadeOutAllSilencesLoopsWithoutFadeLevelAtOnce) {
    FakeSound* sound = load(3, "a.wav", 90);
    // A loop started with step 0 carries no fade level to count down from, so fading out takes it
    // to 0 on the next update instead of in steps.
    manager->LoopSample(3, 0);
    manager->FadeOutAllLoopingSamples();
    manager->Update();
    EXPECT_EQ(sound->volume(), 0);
    // A loop that was still registered would be restarted here and count a second play.
    sound->playing = false;
    updates(2);
    EXPECT_EQ(sound->plays, 1);
}

TEST_F(SoundManagerTest, NestedMuteNeedsAsManyUnmutes) {
    FakeSound* sound = load(3, "a.wav", 70);
    manager->LoopSample(3, 0);
    manager->MuteLoopingSamples(true);
    // Muting is counted: two mutes need two unmutes, and the first of them leaves the sound at 0.
    // The last unmute brings back the slot's volume of 70.
    manager->MuteLoopingSamples(true);
    EXPECT_EQ(sound->volume(), 0);
    manager->MuteLoopingSamples(false);
    EXPECT_EQ(sound->volume(), 0);
    manager->MuteLoopingSamples(false);
    EXPECT_EQ(sound->volume(), 70);
    manager->MuteLoopingSamples(false); // not below 0
    // Had the extra unmute taken the count to -1, this mute would only bring it back to 0 and the
    // sound would stay at 70.
    manager->MuteLoopingSamples(true);
    EXPECT_EQ(sound->volume(), 0);
}

TEST_F(SoundManagerTest, ChainStartsTheSecondAfterTheFirstStopped) {
    struct Case {
        int delay, updatesAfterStop;
    } cases[] = {{1, 1}, {3, 3}, {0, 1}, {-4, 1}}; // 0 or less would never start: it counts as 1
    // The delay counts updates after the first sample stopped. With 3, two updates start nothing
    // and the third starts the second sample; with 0 or -4 the first update does.
    for (const Case& c : cases) {
        FakeSound* first = load(1, "a.wav");
        FakeSound* second = load(2, "b.wav");
        manager->PlaySamplesChained(1, 2, c.delay);
        EXPECT_EQ(first->plays, 1);
        // Four updates exceed the longest delay of 3, so a count that ran during playback would
        // already have started the second sample.
        updates(4); // still playing: nothing counts
        EXPECT_EQ(second->plays, 0);
        first->playing = false;
        updates(c.updatesAfterStop - 1);
        EXPECT_EQ(second->plays, 0) << c.delay;
        manager->Update();
        EXPECT_EQ(second->plays, 1) << c.delay;
        // The chain is used up by its one start.
        updates(5);
        EXPECT_EQ(second->plays, 1) << c.delay;
    }
}

TEST_F(SoundManagerTest, ChainIsDroppedWhenItsFirstSampleIsReleasedOrReloaded) {
    for (bool reload : {false, true}) {
        load(1, "a.wav");
        FakeSound* second = load(2, "b.wav");
        manager->PlaySamplesChained(1, 2, 1);
        // The reloaded sound is marked as stopped, so a chain that survived the reload would take
        // it for the finished first sample and start the second within the three updates.
        if (reload)
            load(1, "c.wav")->playing = false;
        else
            manager->ReleaseSample(1);
        updates(3);
        EXPECT_EQ(second->plays, 0) << reload;
    }
}

TEST_F(SoundManagerTest, ReleaseStopsTheLoopAndClearsTheSlot) {
    FakeSound* sound = load(3, "a.wav", 40);
    manager->LoopSample(3, 0);
    manager->ReleaseSample(3);
    // What remains is the base's own sound.
    EXPECT_EQ(FakeSound::all().size(), 1u);
    EXPECT_EQ(manager->GetFreeSampleId(), 1023);
    updates(2); // the loop went with it
    (void)sound;
    // A remembered path would answer its old id 3 without loading.
    EXPECT_EQ(manager->AutoLoadSample(L"a.wav", 50), 1023); // the path was forgotten
}

TEST_F(SoundManagerTest, SettingsReachTheSample) {
    FakeSound* sound = load(3, "a.wav", 40);
    manager->IncSampleVolume(3, 30);
    EXPECT_EQ(sound->volume(), 70);
    // 70 + 50 is cut to 100, and from there -300 ends at 0, so the volume stays within 0 to 100.
    // Panning is likewise held at -100.
    manager->IncSampleVolume(3, 50);
    EXPECT_EQ(manager->GetCurrentSampleVolume(3), 100);
    manager->IncSampleVolume(3, -300);
    EXPECT_EQ(sound->volume(), 0);
    manager->SetSamplePanning(3, -150);
    EXPECT_EQ(sound->pan, -100);
    manager->SetSamplePitch(3, 12);
    EXPECT_EQ(sound->pitch, 12);
    manager->PlaySample(3);
    // A paused sample counts as not playing, and resuming needs no new PlaySample.
    manager->PauseSample(3, true);
    EXPECT_FALSE(manager->IsSamplePlaying(3));
    manager->PauseSample(3, false);
    EXPECT_TRUE(manager->IsSamplePlaying(3));
    manager->StopAllSamples();
    EXPECT_FALSE(manager->IsSamplePlaying(3));
}

// With the engine's own sound: a sample found under its name with ".wav" plays at its volume.
TEST(SoundManagerWithKSound, PlaysARealSampleFoundByName) {
    // No factory is set here, so the manager falls back to the engine's sound class.
    platform::SoundMixer::instance().setDeviceMode(false, true);
    testsupport::TempDir dir;
    dir.write("sfx/bell.wav", testsupport::pcmWav(testsupport::constant(2000, 10000, 10000), 2, 44100));
    {
        // The inner scope destroys the manager and its sound before the system is shut down below.
        SoundManager manager;
        const std::string base = dir.file("sfx/bell");
        // Slot 0 can be loaded explicitly, although automatic loading doesn't hand it out.
        ASSERT_TRUE(manager.LoadSample(0, std::wstring(base.begin(), base.end()), 50));
        manager.PlaySample(0);
        EXPECT_TRUE(manager.IsSamplePlaying(0));
        // Room for 10 stereo frames of two values each.
        std::vector<int16_t> out(20);
        platform::SoundMixer::instance().mix(out.data(), 10);
        EXPECT_NEAR(out[0], 3841, 1); // volume 50 is -8.31 dB: 10000 becomes 3841
    }
    KSound::shutdownSystem();
}
