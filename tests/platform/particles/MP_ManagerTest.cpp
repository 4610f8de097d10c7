/*
 * Drives the particle manager and its emitters with a device and atlases that write their calls
 * into a log, so that drawing can be checked as a list of words. An effect text is opened from
 * memory, emitters are loaded from it by name, and RefreshAtlas turns the textures they need into
 * atlas calls. Tests then set a state, pass elapsed milliseconds to Update and compare particle
 * counts, positions or the log. The manager is one shared instance, so each test has to end with
 * Destroy, which the fixture does in TearDown.
 */
#include <gtest/gtest.h>

#include "platform/particles/MP_Atlas.h"
#include "platform/particles/MP_Copy.h"
#include "platform/particles/MP_Device.h"
#include "platform/particles/MP_Emitter.h"
#include "platform/particles/MP_Manager.h"
#include "platform/particles/MP_Platform.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// The numbers are picked for counting: spark emits 200 a second, one per 5 ms, and each particle
// lives exactly 300 ms because the spread is 0. Both emitters name spark.png, which lets a test
// see whether the texture is shared.
const std::string kEffects =
    "ptc 1\n"
    "emitter spark\n  position 30 40\n  rate 200\n  life 300 0\n  speed 20 0\n"
    "  blend additive\n  texture spark.png 8 8\nend\n"
    "emitter glow\n  rate 100\n  life 300 0\n  texture spark.png 8 8\n  texture ring.png 16 16\nend\n";

// Every call the wrapper classes make of an atlas, one line each.
class RecordingAtlas : public MP_Atlas {
public:
    RecordingAtlas(int w, int h, const char* file, std::vector<std::string>& log)
        : MP_Atlas(w, h, file), m_log(log) {
        // The size goes into the log but the file does not; textures show up later through
        // LoadTexture.
        m_log.push_back("new " + std::to_string(w) + "x" + std::to_string(h));
    }
    ~RecordingAtlas() override { m_log.push_back("delete"); }
    void Destroy() override { m_log.push_back("destroy"); }
    void LoadTexture(const MAGIC_CHANGE_ATLAS* c) override {
        m_log.push_back(std::string("load ") + c->file);
    }
    void BeginDraw() override { m_log.push_back("begin"); }
    void EndDraw() override { m_log.push_back("end"); }
    void SetBlending(bool additive) override { m_log.push_back(additive ? "additive" : "alpha"); }
    void Draw(const MAGIC_PARTICLE_VERTEXES*, void* context) override {
        // Compares addresses, so a context that was dropped or replaced on its way from Render
        // shows up as a different log line.
        m_log.push_back(context == &contextTag ? "particle" : "particle without context");
    }
    static int contextTag;

private:
    std::vector<std::string>& m_log;
};
// The value is not read anywhere; the variable just lends its address as a context no other object
// can have.
int RecordingAtlas::contextTag = 0;

class RecordingDevice : public MP_Device {
public:
    explicit RecordingDevice(std::vector<std::string>& log) : m_log(log) {}
    bool IsLost() override { return lost; }
    MP_Atlas* NewAtlas(int w, int h, const char* file) override {
        // The caller takes over the atlas. The tests expect Destroy first and then the destructor,
        // logged as "destroy" and "delete".
        return new RecordingAtlas(w, h, file, m_log);
    }
    bool lost = false;

private:
    std::vector<std::string>& m_log;
};

// Answers with fixed or empty values: the tests hand elapsed time to Update themselves and open
// their effects from memory. The folder "particles/" does not appear in the logged texture names,
// as atlases get the name written in the effect.
class TestPlatform : public MP_Platform {
public:
    unsigned long GetTick() override { return 0; }
    const std::string& GetPathToPTC() override { return m_folder; }
    const std::string& GetPathToTexture() override { return m_folder; }
    const char* GetPathToTemp() override { return nullptr; }
    std::string Utf16ToUtf8(const std::u16string&) override { return {}; }
    std::u16string Utf8ToUtf16(const std::string&) override { return {}; }
    bool RemoveFile(const char*) override { return false; }

private:
    std::string m_folder = "particles/";
};

class MP_ManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before any emitter is loaded, so that the manager already has its platform and
        // atlas settings when textures are placed.
        manager.Initialization(&platform, 1.0f, 0.1f);
        file = Magic_OpenFileInMemory(kEffects.data(), int(kEffects.size()), "effects.ptc");
        ASSERT_NE(file, 0) << Magic_GetLastError();
    }
    // Runs while log and device still exist, so atlases deleted here can write their last lines.
    void TearDown() override { manager.Destroy(); }

    // Loads an emitter and places its textures at once. Log lines from this placing remain, which
    // is why tests about drawing clear the log before they render.
    MP_Emitter* LoadAndPlace(const char* name) {
        MP_Emitter* e = manager.LoadEmitter(file, name);
        manager.RefreshAtlas();
        return e;
    }

    // Declared before device, which holds a reference to it; members die in reverse order, so the
    // log outlives the device.
    std::vector<std::string> log;
    RecordingDevice device{log};
    TestPlatform platform;
    MP_Manager& manager = MP_Manager::GetInstance();
    HM_FILE file = 0;
};

TEST_F(MP_ManagerTest, InitialisationTurnsCleverAtlasesOnAt2048) {
    EXPECT_TRUE(manager.IsInitialized());
    EXPECT_EQ(manager.GetPlatform(), &platform);
    EXPECT_TRUE(manager.IsCleverAtlasMode());
    EXPECT_TRUE(Magic_IsCleverModeForAtlas());
    EXPECT_EQ(manager.GetAtlasWidth(), 2048);
    EXPECT_EQ(manager.GetAtlasHeight(), 2048);
    manager.Destroy();
    EXPECT_FALSE(manager.IsInitialized());
    EXPECT_EQ(manager.GetPlatform(), nullptr);
}

TEST_F(MP_ManagerTest, LoadsEmittersItOwnsAndDeletesThemById) {
    MP_Emitter* spark = manager.LoadEmitter(file, "spark");
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(manager.LoadEmitter(file, "smoke"), nullptr);
    EXPECT_EQ(manager.GetEmitterCount(), 1u);
    // The id is kept in a variable because spark points to a deleted object after DeleteEmitter.
    const HM_EMITTER id = spark->GetEmitter();
    EXPECT_EQ(manager.GetEmitter(id), spark);
    EXPECT_STREQ(spark->GetEmitterName(), "spark");
    manager.DeleteEmitter(id);
    EXPECT_EQ(manager.GetEmitter(id), nullptr);
    EXPECT_FALSE(Magic_IsEmitter(id));
    manager.DeleteEmitter(id); // unknown now: nothing
    EXPECT_EQ(manager.GetEmitterCount(), 0u);
}

TEST_F(MP_ManagerTest, AtlasesAreMadeThroughTheDeviceAndTexturesLoadedOnceForAllEmitters) {
    MP_Emitter* spark = LoadAndPlace("spark");
    MP_Emitter* glow = LoadAndPlace("glow");
    // Two emitters name three textures between them, yet there are two loads: glow finds spark.png
    // already placed and adds just ring.png to the same atlas.
    EXPECT_EQ(log, (std::vector<std::string>{"new 2048x2048", "load spark.png", "load ring.png"}));
    EXPECT_EQ(manager.GetAtlasCount(), 1u);
    log.clear();
    manager.DeleteEmitter(spark->GetEmitter());
    manager.RefreshAtlas();
    EXPECT_TRUE(log.empty()); // the glow still uses the atlas
    manager.DeleteEmitter(glow->GetEmitter());
    // Deleting an emitter does not touch the atlas by itself; the next refresh sees that nobody
    // uses it and removes it.
    manager.RefreshAtlas();
    EXPECT_EQ(log, (std::vector<std::string>{"destroy", "delete"}));
    EXPECT_EQ(manager.GetAtlasCount(), 0u);
}

TEST_F(MP_ManagerTest, ClosingFilesPlacesNewEmittersFirst) {
    manager.LoadEmitter(file, "spark");
    // There is no RefreshAtlas call before this, so the atlas counted below can only come from
    // CloseFiles.
    manager.CloseFiles();
    EXPECT_EQ(manager.GetAtlasCount(), 1u);
    EXPECT_EQ(Magic_LoadEmitter(file, "spark"), 0); // the file is closed
}

// One row per state: what setting it does to the particles at once, and whether the next update
// adds new ones.
struct StateCase {
    const char* name;
    int state;
    int particlesAfterSet; // -1: as many as before
    bool emitsAfterwards;
};

void PrintTo(const StateCase& c, std::ostream* os) {
    *os << c.name;
}

class MP_EmitterState : public MP_ManagerTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(MP_EmitterState, SetsTheLibrarysState) {
    MP_Emitter* e = LoadAndPlace("spark");
    e->SetState(MP_Emitter::kPlaying);
    e->Update(100);
    const int before = Magic_GetParticleCount(e->GetEmitter());
    // 100 ms at 200 a second gives 20, and none has reached its 300 ms yet.
    ASSERT_EQ(before, 20);
    e->SetState(GetParam().state);
    EXPECT_EQ(e->GetState(), GetParam().state);
    const int expected = GetParam().particlesAfterSet < 0 ? before : GetParam().particlesAfterSet;
    EXPECT_EQ(Magic_GetParticleCount(e->GetEmitter()), expected);
    // 10 ms are worth two new particles when playing, so 20 become 22. Interrupted, the count
    // cannot rise, and stopped it remains 0.
    e->Update(10);
    // A stopped emitter is not advanced; an interrupted one only loses particles.
    const int after = Magic_GetParticleCount(e->GetEmitter());
    if (GetParam().emitsAfterwards)
        EXPECT_GT(after, expected);
    else
        EXPECT_LE(after, expected);
}

INSTANTIATE_TEST_SUITE_P(States, MP_EmitterState,
                         ::testing::Values(StateCase{"Stopped", MP_Emitter::kStopped, 0, false},
                                           StateCase{"Playing", MP_Emitter::kPlaying, -1, true},
                                           StateCase{"Interrupted", MP_Emitter::kInterrupted, -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MP_ManagerTest, AnInterruptedEmitterStopsWhenItsLastParticleDiesAndPlaysAgainOnRequest) {
    MP_Emitter* e = LoadAndPlace("spark");
    e->SetState(MP_Emitter::kPlaying);
    e->Update(100);
    e->SetState(MP_Emitter::kInterrupted);
    // Now at 390 ms. The youngest particles were born around 100 ms and die around 400, so some
    // are still alive and the state must hold; the next 10 ms take the last of them and turn the
    // state to stopped.
    e->Update(290);
    EXPECT_EQ(e->GetState(), MP_Emitter::kInterrupted);
    e->Update(10);
    EXPECT_EQ(e->GetState(), MP_Emitter::kStopped);
    EXPECT_EQ(Magic_GetParticleCount(e->GetEmitter()), 0);
    e->SetState(MP_Emitter::kPlaying);
    e->Update(10);
    EXPECT_EQ(Magic_GetParticleCount(e->GetEmitter()), 2);
}

TEST_F(MP_ManagerTest, ANewEmitterIsStoppedAndDrawsNothing) {
    MP_Emitter* e = LoadAndPlace("spark");
    EXPECT_EQ(e->GetState(), MP_Emitter::kStopped);
    // Time passes for a stopped emitter without giving it particles, so Render has nothing to hand
    // to the atlas.
    e->Update(100);
    log.clear();
    e->Render(&RecordingAtlas::contextTag);
    EXPECT_TRUE(log.empty());
}

TEST_F(MP_ManagerTest, RenderHandsEachListToItsAtlasParticleByParticle) {
    MP_Emitter* e = LoadAndPlace("spark");
    e->SetState(MP_Emitter::kPlaying);
    // 20 ms at 200 a second make four particles, hence four "particle" lines. They share one blend
    // mode and one atlas, so begin, blending and end occur once.
    e->Update(20);
    log.clear();
    e->Render(&RecordingAtlas::contextTag);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "additive", "particle", "particle", "particle",
                                             "particle", "end"}));
}

TEST_F(MP_ManagerTest, MoveLeavesTheParticlesAndEndsInPositionModeOne) {
    MP_Emitter* e = LoadAndPlace("spark");
    e->SetState(MP_Emitter::kPlaying);
    e->Update(50);
    const HM_EMITTER id = e->GetEmitter();
    Magic_PrepareRenderedLists(id);
    MAGIC_RENDERED_LIST list;
    Magic_GetRenderedList(id, 0, &list);
    // Copied as a plain number, because list is filled again after the move.
    const float firstX = list.particles[0].vertex[0].x;
    MAGIC_POSITION to;
    e->GetPosition(to);
    EXPECT_FLOAT_EQ(to.x, 30);
    EXPECT_FLOAT_EQ(to.y, 40);
    to.x = 500;
    to.z = 7;
    // The particles stay behind as they do with position mode off, yet the mode is on afterwards,
    // so a later plain change of position takes them along.
    e->Move(to);
    EXPECT_TRUE(Magic_GetEmitterPositionMode(id));
    MAGIC_POSITION now;
    e->GetPosition(now);
    EXPECT_FLOAT_EQ(now.x, 500);
    EXPECT_FLOAT_EQ(now.z, 7);
    Magic_PrepareRenderedLists(id);
    Magic_GetRenderedList(id, 0, &list);
    EXPECT_FLOAT_EQ(list.particles[0].vertex[0].x, firstX);
}

TEST_F(MP_ManagerTest, ACopyPutsAnEmitterBackAsItWas) {
    MP_Emitter* e = LoadAndPlace("spark");
    e->SetState(MP_Emitter::kPlaying);
    e->Update(70);
    // Taken at 70 ms. The run goes on to 100 ms, is drawn, runs 200 ms further, is put back to 70
    // and brought to 100 again, where both drawings must match.
    const MP_Copy copy(*e);
    ASSERT_TRUE(copy.IsValid());
    auto draw = [&] {
        Magic_PrepareRenderedLists(e->GetEmitter());
        MAGIC_RENDERED_LIST list;
        Magic_GetRenderedList(e->GetEmitter(), 0, &list);
        // Returns its own copy of the vertices, so the first drawing can still be compared after
        // the emitter has moved on and been prepared again.
        return std::vector<MAGIC_PARTICLE_VERTEXES>(list.particles, list.particles + list.count);
    };
    e->Update(30);
    const auto later = draw();
    e->Update(200);
    ASSERT_TRUE(copy.Restore(*e));
    e->Update(30);
    const auto again = draw();
    ASSERT_EQ(later.size(), again.size());
    // Compares bytes, not rounded values: a restored emitter has to continue with the same random
    // rolls and the same fractions.
    EXPECT_EQ(std::memcmp(later.data(), again.data(), later.size() * sizeof later[0]), 0);
    // Not into an emitter of another description.
    MP_Emitter* glow = LoadAndPlace("glow");
    EXPECT_FALSE(copy.Restore(*glow));
}

TEST_F(MP_ManagerTest, ALostDeviceGetsItsAtlasesMadeAgainAtTheNextBeginStep) {
    LoadAndPlace("glow");
    // A begin step with a working device comes first, so that the log cleared next holds just what
    // the loss causes.
    device.BeginScene();
    log.clear();
    device.lost = true;
    device.BeginScene();
    EXPECT_EQ(log, (std::vector<std::string>{"destroy", "delete", "new 2048x2048", "load spark.png",
                                             "load ring.png"}));
}

TEST(MP_ManagerWithoutDevice, MakesPlainAtlasesThatDrawNothing) {
    // A plain test without the fixture, so no recording device is alive. It also skips
    // Initialization: loading, placing and drawing have to work without it.
    ASSERT_EQ(MP_Device::GetCurrent(), nullptr);
    MP_Manager& manager = MP_Manager::GetInstance();
    const HM_FILE file = Magic_OpenFileInMemory(kEffects.data(), int(kEffects.size()), "effects.ptc");
    MP_Emitter* e = manager.LoadEmitter(file, "spark");
    ASSERT_NE(e, nullptr);
    manager.RefreshAtlas();
    EXPECT_EQ(manager.GetAtlasCount(), 1u);
    e->SetState(MP_Emitter::kPlaying);
    e->Update(10);
    // The plain atlas must accept the particles of a playing emitter, even with a null context.
    e->Render(nullptr);
    manager.Destroy();
    EXPECT_EQ(manager.GetEmitterCount(), 0u);
}

} // namespace
