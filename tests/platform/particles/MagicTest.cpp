/*
 * Tests the particle library through its C-style calls: reading effect texts, simulating emitters,
 * packing their textures into atlases and converting text. Handles lead from a file to an emitter,
 * then Update advances it in steps of 10 ms and the prepared lists give the quads to draw. Atlas
 * work is not done directly but queued as changes, which a caller fetches one by one. Many tests
 * run two emitters side by side and compare their quads byte for byte, so the random rolls must
 * follow from seed and steps alone. The library keeps global state, which the fixture clears after
 * each test.
 */
#include <gtest/gtest.h>

#include "platform/particles/Magic.h"
#include "tests/support/TempDir.h"

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// A fountain with spread in every value, so that two runs agree only if every roll agrees.
const std::string kFountain = "ptc 1\n"
                              "emitter fountain\n"
                              "  position 100 200\n  seed 42\n  rate 300\n  life 700 300\n  speed 90 40\n"
                              "  direction -90 30\n  size 10 4\n  grow 2\n  rotation 0 180\n  spin 40 80\n"
                              "  gravity 0 60\n  shape circle 6\n  blend additive\n"
                              "  color 0 255 0 0\n  color 1 0 0 255\n  alpha 0 255\n  alpha 1 0\n"
                              "  texture drop.png 16 16\n  texture drop2.png 8 8\n  animate random\n"
                              "end\n"
                              "emitter puff\n  seed 3\n  loop 0\n  duration 100\n  rate 100\n  life 200 0\n"
                              "  texture drop.png 16 16\nend\n";

struct Snapshot {
    std::vector<MAGIC_PARTICLE_VERTEXES> quads;
};

class MagicTest : public ::testing::Test {
protected:
    // Files, emitters and atlases live in the library, not in the fixture, so they have to be
    // removed here or the next test would find them.
    void TearDown() override { Magic_DestroyAll(); }

    HM_FILE Open(const std::string& text = kFountain) {
        return Magic_OpenFileInMemory(text.data(), int(text.size()), "test.ptc");
    }
    HM_EMITTER Load(const char* name = "fountain") {
        // Opens the text anew on each call, so two loaded emitters share no file handle and both
        // begin with the seed written in the text.
        const HM_FILE file = Open();
        EXPECT_NE(file, 0) << Magic_GetLastError();
        const HM_EMITTER e = Magic_LoadEmitter(file, name);
        EXPECT_NE(e, 0) << Magic_GetLastError();
        return e;
    }
    // Everything drawn of the emitter, after placing its frames.
    static std::vector<MAGIC_PARTICLE_VERTEXES> Quads(HM_EMITTER e) {
        // Frames are placed first because the quads carry texture coordinates, which depend on
        // where a frame lies in its atlas.
        Magic_CreateAtlasesForEmitters(2048, 2048, 1, &e, 1, 0.1f);
        std::vector<MAGIC_PARTICLE_VERTEXES> out;
        const int lists = Magic_PrepareRenderedLists(e);
        for (int i = 0; i < lists; ++i) {
            MAGIC_RENDERED_LIST list;
            EXPECT_EQ(Magic_GetRenderedList(e, i, &list), MAGIC_SUCCESS);
            // Copies the vertices out of the library, so results of two emitters, or of one
            // emitter at two moments, can be held together.
            out.insert(out.end(), list.particles, list.particles + list.count);
        }
        return out;
    }
    static void ExpectSame(const std::vector<MAGIC_PARTICLE_VERTEXES>& a,
                           const std::vector<MAGIC_PARTICLE_VERTEXES>& b) {
        ASSERT_EQ(a.size(), b.size());
        // Two empty lists would match without proving anything. A failing ASSERT leaves just this
        // helper; the test that called it goes on.
        ASSERT_FALSE(a.empty());
        for (size_t i = 0; i < a.size(); ++i)
            ASSERT_EQ(std::memcmp(&a[i], &b[i], sizeof a[i]), 0) << "particle " << i;
    }
};

// ---- Files and emitters ----

TEST_F(MagicTest, FindsTheEmittersOfTheRootFolderInFileOrder) {
    const HM_FILE file = Open();
    ASSERT_NE(file, 0);
    EXPECT_EQ(Magic_SetCurrentFolder(file, ""), MAGIC_SUCCESS);
    MAGIC_FIND_DATA find;
    // The mask asks for folders and emitters together; find.type then tells which kind was met.
    // FindNext goes on from the state kept in find.
    const char* first = Magic_FindFirst(file, &find, MAGIC_FOLDER | MAGIC_EMITTER);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first, "fountain");
    EXPECT_EQ(find.type, MAGIC_EMITTER);
    EXPECT_STREQ(Magic_FindNext(file, &find), "puff");
    EXPECT_EQ(Magic_FindNext(file, &find), nullptr);
    // Folders only: the root holds none.
    EXPECT_EQ(Magic_FindFirst(file, &find, MAGIC_FOLDER), nullptr);
    // Going up from the root is accepted, while an unknown folder name is an error.
    EXPECT_EQ(Magic_SetCurrentFolder(file, ".."), MAGIC_SUCCESS);
    EXPECT_EQ(Magic_SetCurrentFolder(file, "smoke"), MAGIC_ERROR);
}

TEST_F(MagicTest, OpensAFileFromDiskAndNamesItInErrors) {
    testsupport::TempDir dir;
    dir.write("good.ptc", kFountain);
    dir.write("bad.ptc", "ptc 1\nrate 5\n");
    const HM_FILE good = Magic_OpenFile(dir.file("good.ptc").c_str());
    EXPECT_NE(good, 0) << Magic_GetLastError();
    // A call that succeeds leaves an empty error text, so an old message cannot be mistaken for a
    // new one.
    EXPECT_STREQ(Magic_GetLastError(), "");
    EXPECT_EQ(Magic_OpenFile(dir.file("bad.ptc").c_str()), 0);
    EXPECT_EQ(std::string(Magic_GetLastError()),
              dir.file("bad.ptc") + ": line 2: \"rate\" outside an emitter");
    EXPECT_EQ(Magic_OpenFile(dir.file("missing.ptc").c_str()), 0);
    EXPECT_EQ(std::string(Magic_GetLastError()), dir.file("missing.ptc") + ": cannot be opened");
    // A folder can exist at the path and still must be refused as a file.
    EXPECT_EQ(Magic_OpenFile(dir.path().c_str()), 0);
}

TEST_F(MagicTest, LoadsEmittersByNameAndNotOthers) {
    const HM_FILE file = Open();
    const HM_EMITTER e = Magic_LoadEmitter(file, "puff");
    ASSERT_NE(e, 0);
    EXPECT_STREQ(Magic_GetEmitterName(e), "puff");
    EXPECT_EQ(Magic_LoadEmitter(file, "smoke"), 0);
    // For a file opened from memory the message uses the name given at opening.
    EXPECT_STREQ(Magic_GetLastError(), "test.ptc: no emitter \"smoke\"");
    // Emitters outlive their file.
    Magic_CloseAllFiles();
    EXPECT_TRUE(Magic_Update(e, 50));
    EXPECT_GT(Magic_GetParticleCount(e), 0);
    EXPECT_EQ(Magic_UnloadEmitter(e), MAGIC_SUCCESS);
    EXPECT_FALSE(Magic_IsEmitter(e));
}

TEST_F(MagicTest, EveryCallRefusesAHandleThatIsNoEmitter) {
    // Zero is what a failed load returns, -3 is out of range and 999 was not handed out. Calls
    // that report a status answer MAGIC_ERROR; those returning a truth value, a count or a handle
    // answer false or 0.
    for (const HM_EMITTER e : {0, -3, 999}) {
        SCOPED_TRACE(e);
        MAGIC_POSITION p;
        MAGIC_RENDERED_LIST list;
        EXPECT_EQ(Magic_SetLoopMode(e, 1), MAGIC_ERROR);
        EXPECT_EQ(Magic_SetEmitterPosition(e, &p), MAGIC_ERROR);
        EXPECT_EQ(Magic_GetEmitterPosition(e, &p), MAGIC_ERROR);
        EXPECT_EQ(Magic_SetScale(e, 2), MAGIC_ERROR);
        EXPECT_EQ(Magic_SetInterval1(e, 100), MAGIC_ERROR);
        EXPECT_FALSE(Magic_IsInterval1(e));
        EXPECT_EQ(Magic_EmitterToInterval1(e, 1, nullptr), MAGIC_ERROR);
        EXPECT_EQ(Magic_Stop(e), MAGIC_ERROR);
        EXPECT_FALSE(Magic_Update(e, 10));
        EXPECT_EQ(Magic_PrepareRenderedLists(e), 0);
        EXPECT_EQ(Magic_GetRenderedList(e, 0, &list), MAGIC_ERROR);
        EXPECT_EQ(Magic_UnloadEmitter(e), MAGIC_ERROR);
        EXPECT_EQ(Magic_DuplicateEmitter(e), 0);
    }
}

TEST_F(MagicTest, RefusesValuesThatCannotBe) {
    const HM_EMITTER e = Load();
    // Loop modes 0 and 1 are used elsewhere in these tests; 3 lies outside the accepted values.
    EXPECT_EQ(Magic_SetLoopMode(e, 3), MAGIC_ERROR);
    EXPECT_EQ(Magic_SetScale(e, -1), MAGIC_ERROR);
    EXPECT_EQ(Magic_SetInterval1(e, -5), MAGIC_ERROR);
    // A pre-run is simulated in steps of 10 ms, so 1e12 ms would mean 1e11 steps; such a length is
    // refused when it is set.
    EXPECT_EQ(Magic_SetInterval1(e, 1e12), MAGIC_ERROR);
    EXPECT_EQ(Magic_EmitterToInterval1(e, 0, nullptr), MAGIC_ERROR);
    // One coordinate that is not finite is enough to refuse the whole position.
    const MAGIC_POSITION far{std::numeric_limits<float>::infinity(), 0, 0};
    EXPECT_EQ(Magic_SetEmitterPosition(e, &far), MAGIC_ERROR);
}

// ---- Simulation ----

TEST_F(MagicTest, TheSameSeedAndStepsGiveTheSameParticles) {
    const HM_EMITTER a = Load();
    const HM_EMITTER b = Load();
    // 7 ms is no full step and waits for the 13 that follow, together two steps. The updates of a
    // and b alternate, so they agree only if each emitter rolls from a sequence of its own.
    for (const double ms : {10.0, 30.0, 7.0, 13.0, 250.0, 90.0}) {
        Magic_Update(a, ms);
        Magic_Update(b, ms);
    }
    ExpectSame(Quads(a), Quads(b));
}

TEST_F(MagicTest, AnotherSeedGivesOtherParticles) {
    const HM_EMITTER a = Load();
    const HM_EMITTER b = Load();
    Magic_SetRandomSeed(b, 43);
    // Restarting makes b begin its run from the new seed, so that even its first particle differs
    // from a's.
    Magic_Restart(b);
    Magic_Update(a, 300);
    Magic_Update(b, 300);
    const auto qa = Quads(a), qb = Quads(b);
    // The seed changes the looks of particles, not their number: 300 ms at 300 a second are 90 in
    // both.
    ASSERT_EQ(qa.size(), qb.size());
    EXPECT_NE(std::memcmp(qa.data(), qb.data(), qa.size() * sizeof qa[0]), 0);
}

TEST_F(MagicTest, APreRunIsTheSameAsThatManyUpdatesOfTenMilliseconds) {
    const HM_EMITTER jumped = Load();
    const HM_EMITTER stepped = Load();
    const HM_EMITTER once = Load();
    ASSERT_FALSE(Magic_IsInterval1(jumped));
    ASSERT_EQ(Magic_SetInterval1(jumped, 1500), MAGIC_SUCCESS);
    ASSERT_TRUE(Magic_IsInterval1(jumped));
    Magic_Update(jumped, 40); // thrown away by the pre-run's fresh start
    ASSERT_EQ(Magic_EmitterToInterval1(jumped, 1.0f, nullptr), MAGIC_SUCCESS);
    for (int i = 0; i < 150; ++i)
        Magic_Update(stepped, 10);
    // One long update has to be cut into the same 150 steps of 10 ms as the loop above, or the
    // rolls would come in another order.
    Magic_Update(once, 1500);
    // The cycle of 1000 ms has begun again.
    EXPECT_DOUBLE_EQ(Magic_GetPosition(jumped), 500);
    EXPECT_DOUBLE_EQ(Magic_GetPosition(stepped), 500);
    ExpectSame(Quads(jumped), Quads(stepped));
    ExpectSame(Quads(once), Quads(stepped));
}

TEST_F(MagicTest, PartsOfAStepWaitForTheNextUpdate) {
    const HM_EMITTER e = Load();
    // 9.5 ms is less than one step, so nothing happens yet. Both halves are exact in binary and
    // add up to exactly 10.
    Magic_Update(e, 9.5);
    EXPECT_EQ(Magic_GetParticleCount(e), 0);
    EXPECT_DOUBLE_EQ(Magic_GetPosition(e), 0);
    Magic_Update(e, 0.5);
    EXPECT_DOUBLE_EQ(Magic_GetPosition(e), 10);
    EXPECT_EQ(Magic_GetParticleCount(e), 3); // 300 a second
}

TEST_F(MagicTest, ASingleCycleEndsWhenItsLastParticleDies) {
    const HM_EMITTER e = Load("puff");
    // The cycle lasts 100 ms at 100 a second, which makes ten particles, one per step.
    EXPECT_TRUE(Magic_Update(e, 100));
    EXPECT_EQ(Magic_GetParticleCount(e), 10);
    // No new ones; each lives 200 ms.
    EXPECT_TRUE(Magic_Update(e, 100));
    EXPECT_EQ(Magic_GetParticleCount(e), 10);
    // At 250 ms the five born from 10 to 50 ms have passed their 200 ms. At 300 ms the last one,
    // born at 100, is gone and Update reports the end with false.
    EXPECT_TRUE(Magic_Update(e, 50));
    EXPECT_EQ(Magic_GetParticleCount(e), 5);
    EXPECT_FALSE(Magic_Update(e, 50));
    EXPECT_EQ(Magic_GetParticleCount(e), 0);
    // Stop also takes back the finished cycle, so the next update runs again and returns true.
    Magic_Stop(e);
    EXPECT_TRUE(Magic_Update(e, 10));
}

TEST_F(MagicTest, AnInterruptedEmitterLetsItsParticlesFinish) {
    const HM_EMITTER e = Load();
    Magic_Update(e, 200);
    const int living = Magic_GetParticleCount(e);
    ASSERT_GT(living, 0);
    // From here on no particle is born, so the count can only fall; Update returns true as long as
    // one is alive.
    Magic_SetInterrupt(e, true);
    EXPECT_TRUE(Magic_Update(e, 10));
    EXPECT_LE(Magic_GetParticleCount(e), living);
    EXPECT_GT(Magic_GetParticleCount(e), 0);
    EXPECT_FALSE(Magic_Update(e, 1000)); // life is at most 1000 ms
    EXPECT_EQ(Magic_GetParticleCount(e), 0);
}

TEST_F(MagicTest, StopRemovesEveryParticleAndStartsAgainFromTheSeed) {
    const HM_EMITTER a = Load();
    const HM_EMITTER fresh = Load();
    Magic_Update(a, 500);
    Magic_Stop(a);
    EXPECT_EQ(Magic_GetParticleCount(a), 0);
    EXPECT_DOUBLE_EQ(Magic_GetPosition(a), 0);
    Magic_Update(a, 120);
    Magic_Update(fresh, 120);
    // The match with a fresh emitter shows that the random sequence and the left-over time are
    // reset too, not just the particle list.
    ExpectSame(Quads(a), Quads(fresh));
}

TEST_F(MagicTest, PositionModeDecidesWhetherParticlesFollowTheEmitter) {
    for (const bool follow : {true, false}) {
        SCOPED_TRACE(follow);
        const HM_EMITTER e = Load();
        Magic_Update(e, 100);
        const auto before = Quads(e);
        Magic_SetEmitterPositionMode(e, follow);
        const MAGIC_POSITION to{150, 260, 0};
        // A move from (100, 200) to (150, 260), so particles that follow shift by 50 and 60. No
        // update lies between the two drawings, which leaves the move as the sole cause of a
        // difference.
        Magic_SetEmitterPosition(e, &to);
        const auto after = Quads(e);
        ASSERT_EQ(before.size(), after.size());
        EXPECT_NEAR(after[0].vertex[0].x - before[0].vertex[0].x, follow ? 50.0f : 0.0f, 1e-3);
        EXPECT_NEAR(after[0].vertex[0].y - before[0].vertex[0].y, follow ? 60.0f : 0.0f, 1e-3);
        MAGIC_POSITION p;
        Magic_GetEmitterPosition(e, &p);
        EXPECT_FLOAT_EQ(p.x, 150);
        Magic_UnloadEmitter(e);
    }
}

TEST_F(MagicTest, ScaleMultipliesTheSizeOfParticles) {
    const std::string text = "ptc 1\nemitter s\nrate 100\nspeed 0 0\nsize 10 0\ntexture a.png 8 8\nend\n";
    const HM_EMITTER e = Magic_LoadEmitter(Open(text), "s");
    Magic_SetScale(e, 2.5f);
    // 10 ms at 100 a second yield exactly one particle.
    Magic_Update(e, 10);
    const auto q = Quads(e);
    ASSERT_EQ(q.size(), 1u);
    // Corners 0 and 1 span the width, 0 and 3 the height. Without rotation the sides lie along the
    // axes, so 10 times 2.5 can be read off directly.
    EXPECT_FLOAT_EQ(q[0].vertex[1].x - q[0].vertex[0].x, 25.0f);
    EXPECT_FLOAT_EQ(q[0].vertex[3].y - q[0].vertex[0].y, 25.0f);
}

TEST_F(MagicTest, RenderedParticlesCarryTheirLifeColourAndTheirFrame) {
    const std::string text = "ptc 1\nemitter s\nposition 40 50\nrate 100\nlife 1000 0\nspeed 0 0\nsize 8 0\n"
                             "blend additive\ncolor 0 255 0 0\ncolor 1 0 0 255\nalpha 0 255\nalpha 1 55\n"
                             "texture a.png 8 8\nend\n";
    const HM_EMITTER e = Magic_LoadEmitter(Open(text), "s");
    Magic_Update(e, 10);
    // Placed by hand in a small atlas, which keeps the expected coordinates simple; Quads would
    // ask for 2048 x 2048.
    Magic_CreateAtlasesForEmitters(64, 64, 1, &e, 1, 0.1f);
    // Without this the next 500 ms would add 50 particles, and the list would no longer hold the
    // single one looked at.
    Magic_SetInterrupt(e, true);
    Magic_Update(e, 500); // the one particle is half way through its life
    ASSERT_EQ(Magic_PrepareRenderedLists(e), 1);
    MAGIC_RENDERED_LIST list;
    ASSERT_EQ(Magic_GetRenderedList(e, 0, &list), MAGIC_SUCCESS);
    EXPECT_EQ(list.blending, MAGIC_BLENDING_ADD);
    ASSERT_EQ(list.count, 1);
    const MAGIC_PARTICLE_VERTEXES& q = list.particles[0];
    EXPECT_EQ(q.color, 0x9B800080u); // alpha 155, red 128, green 0, blue 128
    // Centred on the emitter, 8 pixels wide, the frame at (1, 1) of the 64 x 64 atlas.
    EXPECT_FLOAT_EQ(q.vertex[0].x, 36);
    // The emitter stands at y 50 and the particle is 8 high, so it reaches from 46 to 54.
    EXPECT_FLOAT_EQ(q.vertex[2].y, 54);
    EXPECT_FLOAT_EQ(q.vertex[0].u, 1.0f / 64);
    // The frame begins at pixel 1 and is 8 high, so its lower edge is at 9 of 64.
    EXPECT_FLOAT_EQ(q.vertex[2].v, 9.0f / 64);
}

TEST_F(MagicTest, LifeAnimatedFramesFollowEachOtherOverTheLife) {
    const std::string text = "ptc 1\nemitter s\nrate 100\nmax 1\nlife 1000 0\nspeed 0 0\n"
                             "texture a.png 8 8\ntexture b.png 8 8\nanimate life\nend\n";
    const HM_EMITTER e = Magic_LoadEmitter(Open(text), "s");
    // The particle is born in this step with age 0; "max 1" keeps the rate of 100 a second from
    // adding more.
    Magic_Update(e, 10);
    const float first = Quads(e).at(0).vertex[0].u;
    // Two frames share a life of 1000 ms, 500 each. At age 490 the first still shows; the next 10
    // ms reach 500 and bring the second.
    Magic_Update(e, 490);
    EXPECT_FLOAT_EQ(Quads(e).at(0).vertex[0].u, first);
    Magic_Update(e, 10);
    EXPECT_GT(Quads(e).at(0).vertex[0].u, first); // the second frame lies to the right of the first
}

TEST_F(MagicTest, TurningTheEmitterTurnsItsParticlesAboutItInDirectionModeOne) {
    const std::string text = "ptc 1\nemitter s\nposition 100 100\nrate 100\nmax 1\nlife 5000 0\nspeed 50 0\n"
                             "direction 0 0\nsize 2 0\ntexture a.png 8 8\nend\n";
    for (const bool turn : {true, false}) {
        SCOPED_TRACE(turn);
        const HM_EMITTER e = Magic_LoadEmitter(Open(text), "s");
        Magic_SetEmitterDirectionMode(e, turn);
        // The first 10 ms create the particle, the other 1000 move it at 50 pixels a second.
        Magic_Update(e, 1010); // 50 pixels to the right of the emitter
        // A quarter turn about (100, 100) takes the offset (50, 0) to (0, 50), so the particle
        // ends at (100, 150). With the mode off it stays at (150, 100).
        Magic_SetEmitterDirection(e, 90);
        const auto q = Quads(e).at(0);
        // The middle of two opposite corners is the centre, however the quad itself is turned.
        const float cx = (q.vertex[0].x + q.vertex[2].x) / 2, cy = (q.vertex[0].y + q.vertex[2].y) / 2;
        EXPECT_NEAR(cx, turn ? 100.0f : 150.0f, 1e-3);
        EXPECT_NEAR(cy, turn ? 150.0f : 100.0f, 1e-3);
        Magic_UnloadEmitter(e);
    }
}

// ---- Atlases ----

std::vector<MAGIC_CHANGE_ATLAS> Changes(std::vector<std::string>* files = nullptr) {
    std::vector<MAGIC_CHANGE_ATLAS> out;
    MAGIC_CHANGE_ATLAS c;
    // Each call takes the next change off the queue until none is left, so a second run right
    // after it finds nothing. That is how tests show that a step queued no work.
    while (Magic_GetAtlasChange(&c)) {
        out.push_back(c);
        // The name is copied into a string at once, while c still describes this change; a change
        // without a file gives an empty name to keep both lists in step.
        if (files != nullptr) files->push_back(c.file != nullptr ? c.file : "");
    }
    return out;
}

TEST_F(MagicTest, EmittersNamingTheSameTextureShareOneFrame) {
    const HM_EMITTER fountain = Load("fountain");
    const HM_EMITTER puff = Load("puff");
    ASSERT_EQ(Magic_CreateAtlasesForEmitters(2048, 2048, 1, &fountain, 1, 0.1f), MAGIC_SUCCESS);
    std::vector<std::string> files;
    const auto first = Changes(&files);
    // One atlas is created and the fountain's two textures are loaded into it.
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].type, MAGIC_CHANGE_ATLAS_CREATE);
    EXPECT_EQ(first[0].width, 2048);
    EXPECT_EQ(first[1].type, MAGIC_CHANGE_ATLAS_LOAD);
    EXPECT_EQ(files[1], "drop.png");
    EXPECT_EQ(files[2], "drop2.png");
    // The second frame does not overlap the first.
    EXPECT_GE(first[2].x, first[1].x + first[1].frameWidth);
    // The puff needs just drop.png in the same size, which is already placed, so nothing is
    // queued.
    Magic_CreateAtlasesForEmitters(2048, 2048, 1, &puff, 1, 0.1f);
    EXPECT_TRUE(Changes().empty());
    // One user left: the atlas stays; none: it goes.
    Magic_UnloadEmitter(fountain);
    // An empty list of emitters adds nothing but still lets the library drop atlases without
    // users.
    Magic_CreateAtlasesForEmitters(2048, 2048, 0, nullptr, 1, 0.1f);
    EXPECT_TRUE(Changes().empty());
    Magic_UnloadEmitter(puff);
    Magic_CreateAtlasesForEmitters(2048, 2048, 0, nullptr, 1, 0.1f);
    const auto last = Changes();
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].type, MAGIC_CHANGE_ATLAS_DELETE);
    EXPECT_EQ(last[0].index, first[0].index);
}

TEST_F(MagicTest, WithoutCleverModeEveryEmitterGetsItsOwnFrames) {
    // Both puffs name the same texture. With sharing there would be one create and one load;
    // without it each puff loads its own frame.
    Magic_SetCleverModeForAtlas(false);
    const HM_EMITTER list[2] = {Load("puff"), Load("puff")};
    Magic_CreateAtlasesForEmitters(2048, 2048, 2, list, 1, 0.1f);
    const auto changes = Changes();
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[1].type, MAGIC_CHANGE_ATLAS_LOAD);
    EXPECT_EQ(changes[2].type, MAGIC_CHANGE_ATLAS_LOAD);
}

TEST_F(MagicTest, AFullAtlasIsFollowedByANewOne) {
    const std::string text =
        "ptc 1\nemitter a\ntexture a.png 30 30\nend\nemitter b\ntexture b.png 30 30\nend\n";
    const HM_FILE file = Open(text);
    const HM_EMITTER list[2] = {Magic_LoadEmitter(file, "a"), Magic_LoadEmitter(file, "b")};
    // Two frames 30 wide do not fit into 40, neither side by side nor one above the other. The
    // queue is therefore create, load, create, load, and the last load must go to the second
    // atlas.
    Magic_CreateAtlasesForEmitters(40, 40, 2, list, 1, 0.1f);
    const auto changes = Changes();
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes[2].type, MAGIC_CHANGE_ATLAS_CREATE);
    EXPECT_NE(changes[2].index, changes[0].index);
    EXPECT_EQ(changes[3].index, changes[2].index);
}

TEST_F(MagicTest, ReloadingAtlasesQueuesEveryAtlasAndFrameAgain) {
    const HM_EMITTER e = Load();
    Magic_CreateAtlasesForEmitters(2048, 2048, 1, &e, 1, 0.1f);
    // Empties the queue, so that what is read after the reload comes from the reload alone.
    const auto first = Changes();
    Magic_ReloadAtlases();
    const auto again = Changes();
    ASSERT_EQ(again.size(), first.size());
    for (size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].type, first[i].type);
        // Frames keep their places, so texture coordinates worked out earlier still point at the
        // right pixels.
        EXPECT_EQ(again[i].x, first[i].x);
    }
}

// ---- Text ----

struct TextCase {
    const char* name;
    // Held without the closing zero, so that it can be compared with the units read back.
    std::vector<unsigned short> utf16;
    std::string utf8;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class MagicText : public ::testing::TestWithParam<TextCase> {};

TEST_P(MagicText, ConvertsBothWays) {
    std::vector<unsigned short> units = GetParam().utf16;
    // The conversion takes no length and reads up to a zero unit.
    units.push_back(0);
    EXPECT_EQ(std::string(Magic_UTF16to8(units.data())), GetParam().utf8);
    const unsigned short* back =
        Magic_UTF8to16(reinterpret_cast<const unsigned char*>(GetParam().utf8.c_str()));
    std::vector<unsigned short> got;
    // The result has no length either; its end is the first zero unit, so "Empty" gives no units
    // at all.
    for (; *back != 0; ++back)
        got.push_back(*back);
    EXPECT_EQ(got, GetParam().utf16);
}

// The pair stands for U+1F600: less 0x10000 it is 0xF600, whose upper ten bits 0x3D give 0xD83D
// and whose lower ten bits 0x200 give 0xDE00.
INSTANTIATE_TEST_SUITE_P(Texts, MagicText,
                         ::testing::Values(TextCase{"Empty", {}, ""},
                                           TextCase{"Ascii", {'f', 'i', 'r', 'e'}, "fire"},
                                           TextCase{"TwoBytes", {0xE9}, "\xC3\xA9"},
                                           TextCase{"ThreeBytes", {0x20AC}, "\xE2\x82\xAC"},
                                           TextCase{"SurrogatePair", {0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MagicTextFaults, BrokenInputBecomesReplacementCharacters) {
    const unsigned short lone[] = {'a', 0xD800, 'b', 0};
    // The half pair becomes U+FFFD, and the 'b' after it must not be swallowed. The literal is
    // split because "\xBDb" would be read as one longer hex escape.
    EXPECT_EQ(std::string(Magic_UTF16to8(lone)), "a\xEF\xBF\xBD"
                                                 "b");
    // A stray continuation byte, a cut sequence, an overlong form and an encoded surrogate.
    const unsigned char bad[] = {0x80, 'x', 0xE2, 0x82, 'y', 0xC0, 0x80, 0xED, 0xA0, 0x80, 0};
    // Each broken sequence gives one replacement, not one per byte: 0x80, E2 82, C0 80 and ED A0
    // 80 make four, with 'x' and 'y' kept between them.
    const unsigned short* units = Magic_UTF8to16(bad);
    std::vector<unsigned short> got;
    for (; *units != 0; ++units)
        got.push_back(*units);
    EXPECT_EQ(got, (std::vector<unsigned short>{0xFFFD, 'x', 0xFFFD, 'y', 0xFFFD, 0xFFFD}));
    // A null pointer is taken as empty text.
    EXPECT_STREQ(Magic_UTF16to8(nullptr), "");
}

} // namespace
