#include "framework/SoundEffectTable.h"

#include "framework/AppServices.h"
#include "framework/MusicManager.h"
#include "framework/SoundManager.h"
#include "platform/FileSystem.h"
#include "platform/SoundMixer.h"
#include "tests/support/FakeSound.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/ScopedCurrentDir.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Tide;
using testsupport::FakeSound;

namespace {

// A program folder with the two managers on stand-in sounds, installed as the application's.
class SoundEffectTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SoundMixer::instance().setDeviceMode(false, true);
        // The factory must be in place before a manager loads a sound, because playMusic casts the
        // manager's sound to FakeSound without checking.
        MusicSoundBase::SetSoundFactory(&FakeSound::create);
        MusicSoundBase::AppHooks hooks;
        // Read through the fixture at each call, so a test can change musicVolume after SetUp. The
        // hook captures this and must be removed before the fixture is gone, which TearDown does.
        hooks.getMusicVolume = [this] { return musicVolume; };
        MusicSoundBase::SetAppHooks(hooks);
        // A load succeeds just for these paths. One has no extension, one ends in .ogg and one in
        // .wav, so different steps of the file name search get used.
        FakeSound::existing() = {"Res/Sounds/Sfx/step_grass.ogg", "Res/Sounds/Sfx/misc/note_add.wav",
                                 "Res/Sounds/Sfx/door", "music.ogg"};
        sounds = std::make_unique<SoundManager>();
        music = std::make_unique<MusicManager>();
        AppServices::SetSoundManager(sounds.get());
        AppServices::SetMusicManager(music.get());
        MovieReplayActive = false;
        // Comes after the managers are installed, since clearing the table also gives back the
        // sample ids it holds in the sound manager.
        ClearSoundTable();
    }
    void TearDown() override {
        // Runs while the sound manager is still installed and alive, as the table's sample ids are
        // given back to it.
        ClearSoundTable();
        MovieReplayActive = false;
        AppServices::SetSoundManager(nullptr);
        AppServices::SetMusicManager(nullptr);
        // The managers go before the factory and hooks they work with are taken away.
        sounds.reset();
        music.reset();
        MusicSoundBase::SetSoundFactory(nullptr);
        MusicSoundBase::SetAppHooks({});
        KSound::shutdownSystem();
    }

    void loadTable(const std::string& text) {
        dir.write("res/resdb/sounds.ini", text);
        // Tests may load several tables in a row, so what the file system layer remembers is
        // dropped between the write and the load.
        platform::FileSystem::clearCache();
        LoadSoundTable();
    }
    // Names are looked up exactly as the table stores them, in upper case. An unknown name fails
    // the test but still yields a default entry, so the caller's next checks have a valid object
    // to read.
    const SoundEffectEntry& entry(const std::string& name) {
        const SoundEffectTable& table = GetSoundEffectTable();
        auto found = table.find(name);
        EXPECT_NE(found, table.end()) << name;
        static const SoundEffectEntry none;
        return found == table.end() ? none : found->second;
    }
    // The stand-in sound that a table sound loaded (its first file name that exists).
    FakeSound* loaded(const std::string& path) {
        for (auto it = FakeSound::all().rbegin(); it != FakeSound::all().rend(); ++it)
            if ((*it)->loaded && !(*it)->tried.empty() && (*it)->tried.back() == path) return *it;
        return nullptr;
    }
    // Music track 4 playing as the current stream at the music volume.
    FakeSound* playMusic() {
        EXPECT_TRUE(music->LoadStream(4, L"music.ogg"));
        music->PlayStream(4, true, 0);
        // Sets the level the ducking tests start from; they expect the track to return to
        // musicVolume.
        music->SetStreamVolume(4, musicVolume);
        return static_cast<FakeSound*>(music->GetSoundInstance(4));
    }

    testsupport::TempDir dir;
    // Declared after dir because it uses its path. Members are destroyed in reverse, so the old
    // current folder is back before the temporary one is removed.
    testsupport::ScopedCurrentDir cwd{dir.path()};
    testsupport::RecordingMessageBoxSink boxes;
    std::unique_ptr<SoundManager> sounds;
    std::unique_ptr<MusicManager> music;
    int musicVolume = 85;
};

} // namespace

TEST_F(SoundEffectTableTest, LinesGiveNamesVolumesPansAndMusicDucks) {
    struct Row {
        const char* name;
        float volume, pan, musicPercent, musicTime;
        int id;
    };
    // Covers blank lines, which take no id, leading tabs, parameters in either letter case and any
    // order, and a last line without a line end. Letters inside a name are not parameters: the M
    // of Misc sets no music percent.
    loadTable("step_grass V70 P30 M50 T2.5\r\n"
              "\r\n"
              "   \t \r\n"
              "Misc/Note_Add\r\n"
              "\tloud  t0.5 x v90.5 p100 m20\n"
              "left P0 V0\n"
              // The first occurrence of a letter counts, even when no number follows it.
              "odd V P M- Tx Vx20 P+70\n"
              "door");
    // Pan is (P - 50) * 2, so P30 gives -40, P0 gives -100 and P100 gives 100. Without a number,
    // volume is 100, pan is 0 and both music values are -1. A written zero is kept, as LEFT shows
    // with its volume.
    const Row rows[] = {
        {"STEP_GRASS", 70, -40, 50, 2.5f, 0}, {"MISC/NOTE_ADD", 100, 0, -1, -1, 1},
        {"LOUD", 90.5f, 100, 20, 0.5f, 2},    {"LEFT", 0, -100, -1, -1, 3},
        {"ODD", 100, 0, -1, -1, 4},           {"DOOR", 100, 0, -1, -1, 5},
    };
    EXPECT_EQ(GetSoundEffectTable().size(), std::size(rows));
    for (const Row& row : rows) {
        const SoundEffectEntry& e = entry(row.name);
        EXPECT_FLOAT_EQ(e.volume, row.volume) << row.name;
        EXPECT_FLOAT_EQ(e.pan, row.pan) << row.name;
        EXPECT_FLOAT_EQ(e.musicPercent, row.musicPercent) << row.name;
        EXPECT_FLOAT_EQ(e.musicTime, row.musicTime) << row.name;
        EXPECT_EQ(e.sampleId, row.id) << row.name;
        EXPECT_FALSE(e.loaded) << row.name;
    }
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(SoundEffectTableTest, ADuplicateNameKeepsTheValuesAndIdOfItsLastLine) {
    loadTable("click V10\nother\nCLICK V20 P0\n");
    EXPECT_EQ(GetSoundEffectTable().size(), 2u);
    EXPECT_FLOAT_EQ(entry("CLICK").volume, 20);
    EXPECT_FLOAT_EQ(entry("CLICK").pan, -100);
    // Ids count lines, not entries: the three lines get 0, 1 and 2, and the last one replaces
    // CLICK's id 0. The table then has two entries, and id 0 belongs to neither.
    EXPECT_EQ(entry("CLICK").sampleId, 2);
}

TEST_F(SoundEffectTableTest, NumbersThatAreNoFiniteValuesFallBackToTheDefault) {
    // 1E40 is too large for a float and counts as no finite value. Exponents and hexadecimal
    // floats are accepted: 2e1 is 20, and 0x1p5 is 1 x 2^5 = 32, which becomes a pan of -36.
    loadTable("a VINF PNAN M1E40 T-INF\nb V2e1 P0x1p5\n");
    EXPECT_FLOAT_EQ(entry("A").volume, 100);
    EXPECT_FLOAT_EQ(entry("A").pan, 0);
    EXPECT_FLOAT_EQ(entry("A").musicPercent, -1);
    EXPECT_FLOAT_EQ(entry("A").musicTime, -1);
    EXPECT_FLOAT_EQ(entry("B").volume, 20);
    EXPECT_FLOAT_EQ(entry("B").pan, (32 - 50) * 2);
}

TEST_F(SoundEffectTableTest, ALineLongerThan511CharactersIsReadAsSeveral) {
    // The first piece is "long" and 507 blanks. The remaining 93 blanks and "v20 p0" are then read
    // as a line of their own, which takes id 1 and moves NEXT to id 2.
    loadTable("long" + std::string(600, ' ') + "v20 p0\nnext\n");
    // The first 511 characters make LONG; the rest of the line starts with blanks and makes V20.
    EXPECT_FLOAT_EQ(entry("LONG").volume, 100);
    EXPECT_FLOAT_EQ(entry("V20").pan, -100);
    EXPECT_EQ(entry("V20").sampleId, 1);
    EXPECT_EQ(entry("NEXT").sampleId, 2);
}

TEST_F(SoundEffectTableTest, LinesBeyondTheSampleRangeAreReportedAndKept) {
    std::string text;
    for (int i = 0; i < 1025; ++i)
        text += "s" + std::to_string(i) + "\n";
    loadTable(text);
    EXPECT_EQ(GetSoundEffectTable().size(), 1025u);
    // The 1025 lines get ids 0 to 1024. Two boxes fit a limit of 1023 lines with one report for
    // each line over it; the entries are stored all the same.
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].caption, "error");
    EXPECT_EQ(boxes.boxes[0].text, "too many sounds in sounds.ini file(max 1023)");
    EXPECT_EQ(entry("S1023").sampleId, 1023);
    EXPECT_EQ(entry("S1024").sampleId, 1024);

    // Beyond the manager's range the sound never loads.
    FakeSound::existing().insert("Res/Sounds/Sfx/s1024");
    // The file was just made to exist, so a failed load can come only from the id.
    testsupport::LogCapture log;
    PlaySound("s1024");
    EXPECT_FALSE(entry("S1024").loaded);
    EXPECT_TRUE(log.contains("Tide::SoundManager::LoadSample: WARNING : Invalid sample ID."));
}

TEST_F(SoundEffectTableTest, AMissingFileGivesAnEmptyTableAndSilence) {
    LoadSoundTable();
    EXPECT_TRUE(GetSoundEffectTable().empty());
    EXPECT_FALSE(PreloadNextSound());
    const size_t before = FakeSound::all().size();
    PlaySound("step_grass");
    EXPECT_EQ(FakeSound::all().size(), before);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(SoundEffectTableTest, TheFileIsFoundWhateverTheLetterCaseOfItsPath) {
    // Written directly because loadTable always uses the lower-case path.
    dir.write("Res/ResDB/Sounds.INI", "door V40\n");
    platform::FileSystem::clearCache();
    LoadSoundTable();
    EXPECT_FLOAT_EQ(entry("DOOR").volume, 40);
}

TEST_F(SoundEffectTableTest, NothingIsReadWhileAReplayRuns) {
    loadTable("first\n");
    MovieReplayActive = true;
    loadTable("second\n");
    MovieReplayActive = false;
    // The load leaves the old table whole during a replay; it does not empty it first.
    EXPECT_EQ(GetSoundEffectTable().count("FIRST"), 1u);
    EXPECT_EQ(GetSoundEffectTable().count("SECOND"), 0u);
}

TEST_F(SoundEffectTableTest, PlayLoadsOnFirstUseWithVolumeAndPanInAnyCase) {
    loadTable("step_grass V70.9 P30\nmissing_file\n");
    PlaySound("Step_Grass");
    FakeSound* step = loaded("Res/Sounds/Sfx/step_grass.ogg");
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->tried,
              (std::vector<std::string>{"Res/Sounds/Sfx/step_grass", "Res/Sounds/Sfx/step_grass.ogg"}));
    EXPECT_TRUE(entry("STEP_GRASS").loaded);
    EXPECT_EQ(step->plays, 1);
    EXPECT_EQ(step->pan, -40);
    // 70.9 is cut to the whole number 70, not rounded, while the entry itself holds a float.
    EXPECT_EQ(step->volume(), 70);
    EXPECT_EQ(sounds->GetInitialSampleVolume(0), 70);

    const size_t fakes = FakeSound::all().size();
    PlaySound("STEP_GRASS");
    EXPECT_EQ(FakeSound::all().size(), fakes); // not loaded again
    EXPECT_EQ(step->plays, 2);

    // A name not in the table and a sound whose file is missing play nothing and say nothing.
    PlaySound("no_such_sound");
    PlaySound("missing_file");
    EXPECT_FALSE(entry("MISSING_FILE").loaded);
    EXPECT_EQ(FakeSound::all().size(), fakes);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(SoundEffectTableTest, TheMusicDucksAndComesBackAfterItsTime) {
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "LoopSound" : "PlaySound");
        // Each pass starts from a fresh table, and the releases at the end of the pass free the
        // sample and the track, so the second pass loads both anew.
        ClearSoundTable();
        loadTable("door M50 T2\n");
        FakeSound* track = playMusic();
        if (loop)
            LoopSound("door", 0);
        else
            PlaySound("door");
        EXPECT_EQ(music->GetCurrentStreamVolume(4), 42); // 85 x 50 / 100, whole numbers
        EXPECT_EQ(track->volume(), 42);
        for (int i = 0; i < 199; ++i)
            music->Update();
        // T2 lasts 200 updates, 100 to the second: after 199 the music is still low, and the 200th
        // brings it back.
        EXPECT_EQ(music->GetCurrentStreamVolume(4), 42);
        music->Update();
        EXPECT_EQ(music->GetCurrentStreamVolume(4), 85);
        EXPECT_EQ(loaded("Res/Sounds/Sfx/door")->plays, 1);
        sounds->ReleaseSamples();
        music->ReleaseStream(4);
    }
}

TEST_F(SoundEffectTableTest, OnlyAPositivePercentAndTimeDuckTheMusic) {
    // Each line fails one condition: a has no time and b no percent, which leaves them at -1,
    // while c and d have a zero.
    loadTable("a M50\nb T2\nc M0 T2\nd M50 T0\n");
    playMusic();
    for (const char* name : {"a", "b", "c", "d"}) {
        PlaySound(name);
        EXPECT_EQ(music->GetCurrentStreamVolume(4), 85) << name;
    }
}

TEST_F(SoundEffectTableTest, ADuckShorterThanOneUpdateStillEnds) {
    musicVolume = 60;
    // At 100 updates a second, 0.004 seconds is 0.4 of an update. The duck still holds until the
    // next update and ends there. 60 x 25.9 / 100 is 15.54, cut to 15.
    loadTable("blip M25.9 T0.004\n");
    playMusic();
    PlaySound("blip");
    EXPECT_EQ(music->GetCurrentStreamVolume(4), 15);
    music->Update();
    EXPECT_EQ(music->GetCurrentStreamVolume(4), 60);
}

TEST_F(SoundEffectTableTest, LoopSoundLoopsWithItsFadeIn) {
    loadTable("step_grass V80\n");
    // The second argument is the volume gained per update: 80 / 5 takes the 16 updates below.
    LoopSound("STEP_GRASS", 5);
    FakeSound* step = loaded("Res/Sounds/Sfx/step_grass.ogg");
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->volume(), 0); // fades in from silence
    for (int i = 0; i < 16; ++i)
        sounds->Update();
    EXPECT_EQ(step->volume(), 80);
    sounds->Update(); // the fade ends
    // Imitates a sample that has run to its end, which the next update of the manager must notice.
    step->playing = false;
    sounds->Update();
    EXPECT_TRUE(step->playing); // restarted by the loop
    // A step of 80 takes the whole volume away in one update.
    FadeOutLoopingSound("step_grass", 80);
    sounds->Update();
    EXPECT_EQ(step->volume(), 0);
}

TEST_F(SoundEffectTableTest, WhileAReplayRunsSoundsAreSilentAndCountAsPlaying) {
    loadTable("step_grass\ndoor\n");
    PlaySound("door");
    FakeSound* door = loaded("Res/Sounds/Sfx/door");
    ASSERT_NE(door, nullptr);
    EXPECT_FALSE(IsSoundPlaying("step_grass"));
    EXPECT_FALSE(IsSoundPlaying("nothing_like_it"));

    // The door was started before the mark is set, so the calls below have a playing sound they
    // could wrongly change. Under the mark any name counts as playing, even one outside the table.
    MovieReplayActive = true;
    EXPECT_TRUE(IsSoundPlaying("step_grass"));
    EXPECT_TRUE(IsSoundPlaying("nothing_like_it"));
    PlaySound("step_grass");
    LoopSound("step_grass", 0);
    EXPECT_EQ(loaded("Res/Sounds/Sfx/step_grass.ogg"), nullptr);
    EXPECT_FALSE(StopSound("door"));
    StopAllSoundsExcept(nullptr);
    PauseSound("door", true);
    EXPECT_TRUE(door->playing);
    EXPECT_FALSE(door->paused);
}

TEST_F(SoundEffectTableTest, StopSoundSaysWhetherTheSoundWasPlaying) {
    loadTable("door\n");
    PlaySound("door");
    EXPECT_TRUE(IsSoundPlaying("DOOR"));
    EXPECT_TRUE(StopSound("Door"));
    EXPECT_FALSE(IsSoundPlaying("door"));
    EXPECT_FALSE(StopSound("door"));
    EXPECT_FALSE(StopSound("not_in_table"));
}

TEST_F(SoundEffectTableTest, StopAllSoundsExceptKeepsTheNamedOnes) {
    loadTable("door\nstep_grass\nmisc/note_add\n");
    for (const char* name : {"door", "step_grass", "misc/note_add"})
        PlaySound(name);
    // Loaded straight into the manager under an id the table does not use, to tell the two forms
    // of the call apart: with a set of names this sample plays on, with a null pointer it stops
    // too.
    ASSERT_TRUE(sounds->LoadSample(900, L"music.ogg", 100));
    sounds->PlaySample(900);
    // The names to keep are given in upper case, as the table stores them.
    const std::set<std::string> keep = {"MISC/NOTE_ADD"};
    StopAllSoundsExcept(&keep);
    EXPECT_FALSE(IsSoundPlaying("door"));
    EXPECT_FALSE(IsSoundPlaying("step_grass"));
    EXPECT_TRUE(IsSoundPlaying("misc/note_add"));
    EXPECT_TRUE(sounds->IsSamplePlaying(900)); // not a table sound

    StopAllSoundsExcept(nullptr);
    EXPECT_FALSE(IsSoundPlaying("misc/note_add"));
    EXPECT_FALSE(sounds->IsSamplePlaying(900));
}

TEST_F(SoundEffectTableTest, StoppingSoundsThatWereNeverLoadedLogsNothing) {
    // A scene change stops every sound of the table but the kept ones; those never played, or
    // released since, have no sample to stop, and asking the manager would log each of them.
    loadTable("door\nstep_grass\nmisc/note_add\nwave\n");
    PlaySound("door");
    PlaySound("wave");
    StopSound("wave");
    ReleaseFinishedSounds();
    ASSERT_FALSE(entry("WAVE").loaded);
    // Capture starts after the setup, so the check at the end sees just the lines logged by the
    // stop and query calls.
    testsupport::LogCapture log;
    const std::set<std::string> keep = {"MISC/NOTE_ADD"};
    StopAllSoundsExcept(&keep);
    EXPECT_FALSE(IsSoundPlaying("door")) << "the loaded one is stopped";
    EXPECT_FALSE(StopSound("step_grass"));
    EXPECT_FALSE(StopSound("wave"));
    EXPECT_EQ(log.lines(), std::vector<std::string>{});
}

TEST_F(SoundEffectTableTest, ReleaseFinishedSoundsFreesOnlyTheSilentOnes) {
    loadTable("door\nstep_grass\n");
    PlaySound("door");
    PlaySound("step_grass");
    StopSound("door");
    ReleaseFinishedSounds();
    EXPECT_FALSE(entry("DOOR").loaded);
    EXPECT_TRUE(entry("STEP_GRASS").loaded);
    EXPECT_EQ(loaded("Res/Sounds/Sfx/door"), nullptr);
    PlaySound("door"); // loaded again on demand
    EXPECT_TRUE(entry("DOOR").loaded);
    EXPECT_TRUE(IsSoundPlaying("door"));
}

TEST_F(SoundEffectTableTest, PauseAllResumesExactlyTheSoundsThatWerePlaying) {
    loadTable("door\nstep_grass\nmisc/note_add\nunused\n");
    PlaySound("door");
    PlaySound("step_grass");
    PlaySound("misc/note_add");
    PauseSound("step_grass", true); // already paused by its scene
    StopSound("misc/note_add");
    FakeSound* door = loaded("Res/Sounds/Sfx/door");
    FakeSound* step = loaded("Res/Sounds/Sfx/step_grass.ogg");
    FakeSound* note = loaded("Res/Sounds/Sfx/misc/note_add.wav");

    testsupport::LogCapture log;
    // Remembers which sounds are playing at this moment. That is the door alone, since step_grass
    // is paused and misc/note_add is stopped.
    PauseAllSounds(true);
    EXPECT_TRUE(door->paused);
    // The replay marks itself after pausing and resumes before clearing the mark.
    MovieReplayActive = true;
    PlaySound("misc/note_add");
    EXPECT_FALSE(note->playing);
    // Takes effect under the replay mark, unlike PauseSound, which does nothing then. Were it to
    // obey the mark, the door would stay paused.
    PauseAllSounds(false);
    MovieReplayActive = false;
    EXPECT_FALSE(door->paused);
    EXPECT_TRUE(door->playing);
    EXPECT_TRUE(step->paused); // it was not playing at the pause
    EXPECT_FALSE(note->paused);
    // The sound never loaded was not asked about: the manager would have logged its empty slot.
    EXPECT_EQ(log.linesStartingWith("Tide::SoundManager"), std::vector<std::string>{});

    // The names stay until the next pause: a second resume resumes the same sounds again.
    PauseSound("door", true);
    PauseAllSounds(false);
    EXPECT_FALSE(door->paused);
}

TEST_F(SoundEffectTableTest, PreloadGoesThroughTheTableInNameOrder) {
    loadTable("step_grass\nzzz_missing\ndoor\n");
    // Each call handles one entry and returns true if there was one left, whether or not it
    // loaded. The order is by name, DOOR, STEP_GRASS, ZZZ_MISSING, and not by line.
    ASSERT_TRUE(PreloadNextSound());
    EXPECT_TRUE(entry("DOOR").loaded);
    EXPECT_FALSE(entry("STEP_GRASS").loaded);
    ASSERT_TRUE(PreloadNextSound());
    EXPECT_TRUE(entry("STEP_GRASS").loaded);
    EXPECT_TRUE(boxes.boxes.empty());
    ASSERT_TRUE(PreloadNextSound()); // a failed load still counts
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "Error");
    EXPECT_EQ(boxes.boxes[0].text, "Can't load ZZZ_MISSING");
    EXPECT_FALSE(PreloadNextSound());
    EXPECT_FALSE(PreloadNextSound());

    // Preloading runs even while a replay is marked, and loads a loaded sound again.
    MovieReplayActive = true;
    loadTable("ignored\n"); // not read: the cursor starts over on the table as it is
    FakeSound* before = loaded("Res/Sounds/Sfx/door");
    ASSERT_NE(before, nullptr);
    before->tried.push_back("the first load");
    ASSERT_TRUE(PreloadNextSound());
    EXPECT_NE(loaded("Res/Sounds/Sfx/door"), nullptr);
}

TEST_F(SoundEffectTableTest, AutomaticSampleSlotsSkipTheTablesIds) {
    std::string text;
    for (int i = 0; i < 1022; ++i)
        text += "s" + std::to_string(i) + "\n";
    loadTable(text + "door\n"); // ids 0..1022; DOOR is 1022
    EXPECT_TRUE(sounds->IsSampleIdReserved(1022));
    // The table holds ids 0 to 1022 of the manager's 1024 slots, which leaves 1023 as the single
    // free one.
    EXPECT_EQ(sounds->GetFreeSampleId(), 1023);
    EXPECT_EQ(sounds->AutoLoadSample(L"music.ogg", 100), 1023);
    // Every other slot belongs to the table, loaded or not.
    EXPECT_EQ(sounds->AutoLoadSample(L"Res/Sounds/Sfx/step_grass.ogg", 100), -1);
    EXPECT_EQ(sounds->GetFreeSampleId(), -1);

    PlaySound("door");
    // The door went into its own slot 1022 and left the automatically loaded sample in 1023 as it
    // was.
    EXPECT_EQ(sounds->GetInitialSampleVolume(1023), 100);
    ASSERT_NE(loaded("Res/Sounds/Sfx/door"), nullptr);
    EXPECT_TRUE(IsSoundPlaying("door"));
    EXPECT_TRUE(sounds->IsSamplePlaying(1022));

    // Forgetting the table gives the slots back.
    ClearSoundTable();
    EXPECT_FALSE(sounds->IsSampleIdReserved(1022));
    EXPECT_FALSE(sounds->IsSampleIdReserved(5));
    // The search takes the highest free slot. 1023 holds the music and 1022 still holds the door's
    // sample, which outlives its table entry, so 1021 is next.
    EXPECT_EQ(sounds->GetFreeSampleId(), 1021);
}
