/*
 * Checks the particle effect without a window: file paths, playing and stopping, time jumps, atlas
 * textures, the image cache and the nodes of scene files. The fixture writes small effect files
 * into a temporary current directory and starts the shared particle manager; TearDown deletes the
 * effects before it resets manager and cache. Tests drive an effect with Tick, which advances
 * clock, actions and timers, then count particles or copy their quads out of the Magic library.
 * The files emit 100 particles a second, one per tick, so expected counts follow from tick
 * numbers.
 */
#include <gtest/gtest.h>

#include "engine/KImage.h"
#include "engine/KResource.h"
#include "framework/AppServices.h"
#include "framework/Graphics.h"
#include "framework/TideImage.h"
#include "platform/particles/MP_Emitter.h"
#include "platform/particles/MP_Manager.h"
#include "platform/particles/Magic.h"
#include "scenes/DreamImageManager.h"
#include "scenes/MP_Atlas_WRAP.h"
#include "scenes/MP_Device_WRAP.h"
#include "scenes/MP_Platform_QUEN.h"
#include "scenes/MagicParticleEffect.h"
#include "scenes/MagicParticleEffectNode.h"
#include "scenes/MagicParticleEffect_ext.h"
#include "scenes/SceneNodeRecord.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingBackEnd.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/ScopedCurrentDir.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestObjScene.h"
#include "tests/support/PngBytes.h"

#include <cstring>
#include <string>
#include <vector>

using Tide::DreamImageManager;
using Tide::MagicParticleEffect;
using Tide::MagicParticleEffect_ext;

namespace {

// A 2 x 2 PNG picture: red, green on top; blue, white below.
std::string EffectPicture() {
    KImage image;
    image.allocatePixels(2, 2);
    // Pixels are stored row by row: 0 and 1 are the top row, 2 and 3 the bottom row. The atlas
    // test depends on this layout.
    uint32_t* p = image.getPixels();
    p[0] = KImage::makePixel(255, 0, 0);
    p[1] = KImage::makePixel(0, 255, 0);
    p[2] = KImage::makePixel(0, 0, 255);
    p[3] = KImage::makePixel(255, 255, 255);
    return testsupport::pngBytes(image);
}

// `extra` goes in front of the texture line, so it must be whole lines, each with its own line
// break, that belong inside the emitter block. The fixed seed makes two effects from one file
// produce identical particles, which the time jump test needs.
std::string Effect(const std::string& name, const std::string& texture, const std::string& extra = "") {
    return "ptc 1\nemitter " + name + "\n  position 200 150\n  seed 5\n  rate 100\n  life 500 0\n" +
           "  speed 30 10\n  direction 0 180\n  size 10 0\n" + extra + "  texture " + texture + " 4 4\nend\n";
}

class MagicParticleEffectTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { KResource::createFileSystemArchive(); }
    void SetUp() override {
        m_dir.write("res/particles/textures/spark.png", EffectPicture());
        m_dir.write("res/particles/fire.ptc", Effect("fire", "spark.png"));
        m_dir.write("res/particles/smoke/big.ptc", Effect("big", "spark.png"));
        // One cycle of 300 ms without looping.
        m_dir.write("res/particles/looped.ptc", Effect("looped", "spark.png", "  loop 0\n  duration 300\n"));
        // The file itself is valid, but its texture does not exist.
        m_dir.write("res/particles/lost.ptc", Effect("lost", "missing.png"));
        // Can be read but defines no emitter, unlike the next file, which fails to parse because
        // its emitter is never closed.
        m_dir.write("res/particles/empty.ptc", "ptc 1\n# not made yet\n");
        m_dir.write("res/particles/broken.ptc", "ptc 1\nemitter a\n");
        m_manager.Initialization(&m_platform, 1.0f, 0.1f);
    }
    void TearDown() override {
        // Deletes the effects already marked for removal, so that the loop meets just those still
        // alive.
        m_scene.Flush();
        for (Tide::BaseGameObj* o : m_scene.owned)
            delete o;
        m_scene.owned.clear();
        // Comes after the effects are deleted. Manager and image cache are shared by the whole
        // program, and anything left in them would change the counts in the next test.
        m_manager.Destroy();
        DreamImageManager::Clear();
    }

    // The scene keeps the effect in its `owned` list and TearDown deletes it, so a test must not
    // delete it itself.
    template <class T = MagicParticleEffect> T* Make(const std::wstring& name) {
        return m_scene.Make<T>(name);
    }

    // One fixed tick of the scene: 10 ms of the game clock, actions, then timers.
    void Tick(Tide::BaseGameObj* o, int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            // The time is computed from the tick count and not summed up in steps of 0.01, so
            // rounding errors do not pile up: tick 200 is exactly 2.0. The count belongs to the
            // fixture, so ticking two effects in turn moves one common clock.
            m_scene.gameClock = float(++m_ticks) / 100.0f;
            o->UpdateActions(1.0f);
            o->Update(m_scene.gameClock);
        }
    }

    // Copies the vertices of every particle, list by list, so that snapshots from different
    // moments or effects can be compared. The effect must have an emitter, as the pointer is not
    // checked.
    static std::vector<MAGIC_PARTICLE_VERTEXES> Quads(const MagicParticleEffect* e) {
        std::vector<MAGIC_PARTICLE_VERTEXES> out;
        const HM_EMITTER id = e->GetEmitter()->GetEmitter();
        // Builds the lists and returns their number; the loop below can only fetch lists prepared
        // here.
        const int lists = Magic_PrepareRenderedLists(id);
        for (int i = 0; i < lists; ++i) {
            MAGIC_RENDERED_LIST list;
            Magic_GetRenderedList(id, i, &list);
            out.insert(out.end(), list.particles, list.particles + list.count);
        }
        return out;
    }
    // Needs an effect with an emitter, like Quads.
    static int Particles(const MagicParticleEffect* e) {
        return Magic_GetParticleCount(e->GetEmitter()->GetEmitter());
    }

    // Pictures that decode their files without a window.
    testsupport::RecordingBackEnd m_backEnd;
    testsupport::TempDir m_dir;
    // Follows `m_dir`, whose path it takes, and is destroyed before it.
    testsupport::ScopedCurrentDir m_current{m_dir.path()};
    testsupport::RecordingMessageBoxSink m_boxes;
    MP_Platform_QUEN m_platform;
    MP_Device_WRAP m_device{nullptr};
    // The one manager of the process, not a fresh one per test, hence the pair of Initialization
    // and Destroy around each test.
    MP_Manager& m_manager = MP_Manager::GetInstance();
    testsupport::TestObjScene m_scene;
    int m_ticks = 0;
};

// ---- Effect files ----

struct PathCase {
    const char* name;
    std::wstring effect;
    std::string path;
};

void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name;
}

class MagicParticleEffectPath : public ::testing::TestWithParam<PathCase> {};

// EffectPath needs no effect object and opens no file, so this suite does without the particle
// fixture.
TEST_P(MagicParticleEffectPath, IsBuiltFromTheDataFolderAndTheName) {
    EXPECT_EQ(MagicParticleEffect::EffectPath("res/particles/", GetParam().effect), GetParam().path);
}

// The first backslash becomes a slash and the character after it is dropped, whatever it is. Two
// backslashes thus give "smoke/big", while a single one eats the "b" and gives "smoke/ig". In the
// last case the literal is split in front of the "e", because the compiler would read it as a
// further digit of the hex escape.
INSTANTIATE_TEST_SUITE_P(Names, MagicParticleEffectPath,
                         ::testing::Values(PathCase{"Plain", L"fire", "res/particles/fire.ptc"},
                                           PathCase{"DoubledBackslashNamesASubFolder", L"smoke\\\\big",
                                                    "res/particles/smoke/big.ptc"},
                                           PathCase{"SingleBackslashLosesTheNextCharacter", L"smoke\\big",
                                                    "res/particles/smoke/ig.ptc"},
                                           PathCase{"OnlyTheFirstBackslash", L"a\\\\b\\\\c",
                                                    "res/particles/a/b\\\\c.ptc"},
                                           PathCase{"NonAsciiAsUtf8", L"f\u00e9e",
                                                    "res/particles/f\xC3\xA9"
                                                    "e.ptc"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct OpenCase {
    const char* name;
    std::wstring effect;
    std::string path;
    // The position written in the effect file, which the effect must take over as its own.
    float x, y;
};

void PrintTo(const OpenCase& c, std::ostream* os) {
    *os << c.name;
}

class MagicParticleEffectOpen : public MagicParticleEffectTest,
                                public ::testing::WithParamInterface<OpenCase> {};

TEST_P(MagicParticleEffectOpen, PlaysTheFirstEmitterOfTheFileFromWhereTheFilePutsIt) {
    MagicParticleEffect* e = Make(GetParam().effect);
    EXPECT_EQ(e->GetFilePath(), GetParam().path);
    ASSERT_TRUE(e->HasEmitter());
    EXPECT_EQ(e->GetState(), MP_Emitter::kPlaying);
    EXPECT_FLOAT_EQ(e->GetX(), GetParam().x);
    EXPECT_FLOAT_EQ(e->GetY(), GetParam().y);
    MAGIC_POSITION p;
    e->GetEmitter()->GetPosition(p);
    EXPECT_FLOAT_EQ(p.x, GetParam().x);
    // On by default after loading; UseWorldCoordinates is what switches it off.
    EXPECT_TRUE(Magic_GetEmitterPositionMode(e->GetEmitter()->GetEmitter()));
    Tick(e, 5);
    // Five ticks are 50 ms, and 100 particles a second make 5. None has died, since each lives 500
    // ms.
    EXPECT_EQ(Particles(e), 5);
    EXPECT_TRUE(m_boxes.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, MagicParticleEffectOpen,
                         ::testing::Values(OpenCase{"Fire", L"fire", "res/particles/fire.ptc", 200, 150},
                                           OpenCase{"SubFolder", L"smoke\\\\big",
                                                    "res/particles/smoke/big.ptc", 200, 150}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- An effect without emitter ----

struct NoEmitterCase {
    const char* name;
    std::wstring effect;
    // The complete line, including the reason. It is compared as a list of one, so a repeated
    // message fails the test as well.
    std::string logLine;
};

void PrintTo(const NoEmitterCase& c, std::ostream* os) {
    *os << c.name;
}

class MagicParticleEffectNoEmitter : public MagicParticleEffectTest,
                                     public ::testing::WithParamInterface<NoEmitterCase> {};

TEST_P(MagicParticleEffectNoEmitter, LivesOnDrawingNothingAndLogsOnce) {
    // Has to start before the effect is made, so that lines logged during construction are caught.
    testsupport::LogCapture log;
    auto* e = Make<MagicParticleEffect_ext>(GetParam().effect);
    EXPECT_FALSE(e->HasEmitter());
    EXPECT_EQ(e->GetState(), MP_Emitter::kStopped);
    // Every operation is safe and does nothing to an emitter.
    e->SetPosition(10, 20);
    e->SetPositionXY(30, 40);
    e->SetScale(2);
    e->SetLoopMode(1);
    e->UseWorldCoordinates();
    e->SetTimeJump(1.5f);
    e->Start();
    // Due at 0.02 s, inside the five ticks (0.05 s) that follow, so the timer also runs out on an
    // effect without emitter.
    e->StopAfter(0.02f);
    Tick(e, 5);
    e->Stop(false);
    e->Stop(true);
    EXPECT_EQ(e->GetState(), MP_Emitter::kStopped);
    // The object keeps its position by itself: the 30 from SetPositionXY replaced the 10 set
    // before, though there is no emitter to move.
    EXPECT_FLOAT_EQ(e->GetX(), 30);
    EXPECT_EQ(m_manager.GetEmitterCount(), 0u);
    EXPECT_EQ(log.linesStartingWith("MagicParticleEffect"), std::vector<std::string>{GetParam().logLine});
}

// The three ways to end up without an emitter: a readable file that holds none, no file at all,
// and a file that breaks off. In the last one the parser's own message, with its line number, is
// carried into the log line.
INSTANTIATE_TEST_SUITE_P(
    Files, MagicParticleEffectNoEmitter,
    ::testing::Values(
        NoEmitterCase{
            "FileWithoutEmitter", L"empty",
            "MagicParticleEffect: res/particles/empty.ptc holds no emitter; the effect draws nothing"},
        NoEmitterCase{
            "MissingFile", L"nowhere",
            "MagicParticleEffect: res/particles/nowhere.ptc: cannot be opened; the effect draws nothing"},
        NoEmitterCase{
            "BrokenFile", L"broken",
            "MagicParticleEffect: res/particles/broken.ptc: line 2: emitter \"a\" (line 2) has no \"end\"; "
            "the effect draws nothing"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Playing and stopping ----

TEST_F(MagicParticleEffectTest, StopAfterEndsEmissionAtItsTimeAndTheLivingParticlesFinish) {
    auto* e = Make<MagicParticleEffect_ext>(L"fire");
    e->StopAfter(2.0f);
    // Tick 199 is 1.99 s, one step before the timer is due.
    Tick(e, 199);
    EXPECT_EQ(e->GetState(), MP_Emitter::kPlaying);
    const int living = Particles(e);
    EXPECT_EQ(living, 50); // 100 a second, half a second of life
    Tick(e);
    // The 200th tick reaches 2.00 s. Interrupted means that no new particles are born while the
    // living ones play on.
    EXPECT_EQ(e->GetState(), MP_Emitter::kInterrupted);
    Tick(e, 10);
    // A tenth of a second later the oldest particles have died and nothing has replaced them.
    EXPECT_LT(Particles(e), living);
    EXPECT_GT(Particles(e), 0);
    Tick(e, 40);
    // By now 10 + 40 = 50 ticks, or 500 ms, have passed since emission ended. That is a whole
    // particle life, so the last one is gone and the state moves on to stopped.
    EXPECT_EQ(Particles(e), 0);
    EXPECT_EQ(e->GetState(), MP_Emitter::kStopped);
    // The object stays until its removal timer.
    EXPECT_FALSE(e->IsRemoved());
    // A delay of zero makes the timer due in the next Tick; this id is the one that makes the
    // effect remove itself.
    e->SetTimer(0.0f, MagicParticleEffect::kRemoveTimer);
    Tick(e);
    EXPECT_TRUE(e->IsRemoved());
}

TEST_F(MagicParticleEffectTest, OtherTimersLeaveTheExtendedEffectAlone) {
    auto* e = Make<MagicParticleEffect_ext>(L"fire");
    // Neither id has a meaning for this effect, so firing them must neither stop nor remove it.
    e->SetTimer(0.0f, -998);
    e->SetTimer(0.0f, 5);
    Tick(e, 3);
    EXPECT_EQ(e->GetState(), MP_Emitter::kPlaying);
    EXPECT_FALSE(e->IsRemoved());
}

TEST_F(MagicParticleEffectTest, StopAtOnceRemovesEveryParticleAndStartPlaysAgain) {
    MagicParticleEffect* e = Make(L"fire");
    Tick(e, 20);
    e->Stop(true);
    EXPECT_EQ(e->GetState(), MP_Emitter::kStopped);
    EXPECT_EQ(Particles(e), 0);
    // Further ticks on a stopped effect bear nothing; only Start does that.
    Tick(e, 5);
    EXPECT_EQ(Particles(e), 0);
    e->Start();
    Tick(e, 5);
    // Five and not 25: after an immediate stop, counting begins again from nothing.
    EXPECT_EQ(Particles(e), 5);
}

TEST_F(MagicParticleEffectTest, AnInterruptedEffectPlaysOnWhenStartedAgain) {
    MagicParticleEffect* e = Make(L"fire");
    Tick(e, 20);
    // With false the 20 living particles are kept, and only emission ends.
    e->Stop(false);
    EXPECT_EQ(e->GetState(), MP_Emitter::kInterrupted);
    e->Start();
    EXPECT_EQ(e->GetState(), MP_Emitter::kPlaying);
    Tick(e);
    // The 20 kept particles and one new one. After 210 ms none has reached its life of 500 ms.
    EXPECT_EQ(Particles(e), 21);
}

TEST_F(MagicParticleEffectTest, ASingleCycleEffectStopsByItself) {
    MagicParticleEffect* e = Make(L"looped");
    // 30 ticks for the cycle of 300 ms, then 50 for the last particles to live out their 500 ms.
    Tick(e, 30 + 50);
    EXPECT_EQ(e->GetState(), MP_Emitter::kStopped);
    e->SetLoopMode(1);
    e->Start();
    // One second, longer than the 0.8 s after which the single cycle ended above, so it is looping
    // that keeps the effect playing.
    Tick(e, 100);
    EXPECT_EQ(e->GetState(), MP_Emitter::kPlaying);
}

TEST_F(MagicParticleEffectTest, ATimeJumpOfOneAndAHalfSecondsIs150UpdatesOfTenMilliseconds) {
    MagicParticleEffect* jumped = Make(L"fire");
    MagicParticleEffect* stepped = Make(L"fire");
    jumped->SetTimeJump(1.5f);
    // The argument is in seconds, the library's interval in milliseconds.
    EXPECT_DOUBLE_EQ(Magic_GetInterval1(jumped->GetEmitter()->GetEmitter()), 1500.0);
    Tick(stepped, 150);
    const auto a = Quads(jumped), b = Quads(stepped);
    // 150 particles were born in 1.5 s, but only those of the last 500 ms are alive. The sizes
    // must be equal before the comparison below, which reads that many bytes from both.
    ASSERT_EQ(a.size(), 50u);
    ASSERT_EQ(a.size(), b.size());
    // Bit for bit equal, which works because both effects share the seed of the file and the jump
    // runs in the same steps as ordinary ticks.
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]), 0);
    // No jump at all: nothing is run ahead.
    MagicParticleEffect* none = Make(L"fire");
    none->SetTimeJump(0.0f);
    EXPECT_EQ(Particles(none), 0);
}

TEST_F(MagicParticleEffectTest, MovingTheEffectMovesTheEmitterAndLeavesItsParticles) {
    MagicParticleEffect* e = Make(L"fire");
    Tick(e, 3);
    const auto before = Quads(e);
    e->SetPositionXY(300, 100);
    EXPECT_FLOAT_EQ(e->GetX(), 300);
    MAGIC_POSITION p;
    e->GetEmitter()->GetPosition(p);
    EXPECT_FLOAT_EQ(p.x, 300);
    EXPECT_FLOAT_EQ(p.y, 100);
    const auto after = Quads(e);
    ASSERT_EQ(before.size(), after.size());
    // The emitter has moved while the three particles already born keep their exact vertices.
    EXPECT_EQ(std::memcmp(before.data(), after.data(), before.size() * sizeof before[0]), 0);
}

TEST_F(MagicParticleEffectTest, WorldCoordinatesSwitchBothModesOffAndScaleReachesTheEmitter) {
    MagicParticleEffect* e = Make(L"fire");
    const HM_EMITTER id = e->GetEmitter()->GetEmitter();
    e->UseWorldCoordinates();
    EXPECT_FALSE(Magic_GetEmitterPositionMode(id));
    EXPECT_FALSE(Magic_GetEmitterDirectionMode(id));
    e->SetScale(0.5f);
    EXPECT_FLOAT_EQ(Magic_GetScale(id), 0.5f);
    e->SetLoopMode(0);
    EXPECT_EQ(Magic_GetLoopMode(id), 0);
}

TEST_F(MagicParticleEffectTest, DeletingTheEffectUnloadsItsEmitterAndItsAtlas) {
    MagicParticleEffect* e = Make(L"fire");
    EXPECT_EQ(m_manager.GetEmitterCount(), 1u);
    EXPECT_EQ(m_manager.GetAtlasCount(), 1u);
    // Read now, because the effect and its emitter pointer are gone after the flush.
    const HM_EMITTER id = e->GetEmitter()->GetEmitter();
    // Only marks the effect; the flush deletes it, and with it go the emitter and the atlas that
    // no other effect uses.
    e->Remove();
    m_scene.Flush();
    EXPECT_EQ(m_manager.GetEmitterCount(), 0u);
    EXPECT_FALSE(Magic_IsEmitter(id));
    EXPECT_EQ(m_manager.GetAtlasCount(), 0u);
}

TEST_F(MagicParticleEffectTest, AnEffectOutlivingTheManagersResetLeavesTheNextEffectsEmitterAlone) {
    // Made with plain new, so the scene does not own it and the test can choose the moment of
    // deletion.
    auto* stale = new MagicParticleEffect(&m_scene, L"fire");
    m_manager.Destroy();
    m_manager.Initialization(&m_platform, 1.0f, 0.1f);
    MagicParticleEffect* fresh = Make(L"fire");
    const HM_EMITTER id = fresh->GetEmitter()->GetEmitter();
    // Its emitter went with the first Destroy. The destructor must not unload whatever the
    // restarted manager now holds, even if that has the same id.
    delete stale;
    EXPECT_TRUE(Magic_IsEmitter(id));
    EXPECT_EQ(m_manager.GetEmitter(id), fresh->GetEmitter());
}

// ---- Textures ----

TEST_F(MagicParticleEffectTest, TheTextureIsCopiedIntoItsAtlasFrameScaledByNearestPixels) {
    Make(L"fire");
    ASSERT_EQ(m_manager.GetAtlasCount(), 1u);
    // Atlas numbers begin at 1. The cast gives access to the picture behind the library's
    // interface.
    auto* atlas = dynamic_cast<MP_Atlas_WRAP*>(m_manager.GetAtlas(1));
    ASSERT_NE(atlas, nullptr);
    ASSERT_EQ(atlas->GetImage()->GetWidth(), 2048);
    const uint32_t* bits = atlas->GetImage()->GetBits();
    ASSERT_NE(bits, nullptr);
    // The 2 x 2 picture becomes the 4 x 4 frame at (1, 1): each pixel twice in each direction.
    auto at = [&](int x, int y) { return bits[size_t(y) * 2048 + size_t(x)] & 0xFFFFFFu; };
    EXPECT_EQ(at(1, 1), 0x0000FFu); // red (red in the low byte)
    EXPECT_EQ(at(2, 2), 0x0000FFu);
    // Atlas pixel (x, y) shows source pixel ((x - 1) / 2, (y - 1) / 2), rounded down. So (3, 1)
    // comes from (1, 0), which is green, and (1, 4) from (0, 1), which is blue.
    EXPECT_EQ(at(3, 1), 0x00FF00u); // green
    EXPECT_EQ(at(1, 4), 0xFF0000u); // blue
    EXPECT_EQ(at(4, 4), 0xFFFFFFu); // white
    // Both samples lie in row 0, just above the frame, and are compared unmasked, so the alpha
    // must be zero too.
    EXPECT_EQ(bits[0], 0u);         // transparent around it
    EXPECT_EQ(bits[5], 0u);
    // Loaded, copied and released again.
    EXPECT_EQ(DreamImageManager::GetRefCount("res/particles/textures/spark.png"), 0);
}

TEST_F(MagicParticleEffectTest, TwoEffectsSharingATextureLoadItOnce) {
    // A texture that cannot be loaded (nor the default picture) shows its boxes each time it is
    // loaded; the atlas region stays blank.
    Make(L"lost");
    // One box from the image cache and one from the atlas. The fixture does not write the default
    // picture, so there is nothing to fall back on.
    ASSERT_EQ(m_boxes.boxes.size(), 2u);
    EXPECT_EQ(m_boxes.boxes[0].caption, "DreamImageManager Error");
    EXPECT_EQ(m_boxes.boxes[0].text, "Image: res/particles/textures/missing.png not found!");
    EXPECT_EQ(m_boxes.boxes[1].caption, "ERROR");
    EXPECT_EQ(m_boxes.boxes[1].text, "PARTICLE TEXTURE WAS NOT LOADED := res/particles/textures/missing.png");
    MagicParticleEffect* second = Make(L"lost");
    ASSERT_TRUE(second->HasEmitter());
    // Still two: the second effect found the texture's place in the atlas and did not try to load
    // the file again.
    EXPECT_EQ(m_boxes.boxes.size(), 2u);
    EXPECT_EQ(m_manager.GetAtlasCount(), 1u);
}

TEST_F(MagicParticleEffectTest, TheAtlasScissorClipsTheLastDrawingContextToItsRectangleAndPaintsNothing) {
    Tide::AppServices::SetSize(800, 600);
    MP_Atlas_WRAP atlas(64, 64, nullptr);
    MAGIC_CHANGE_ATLAS rect;
    rect.x = 5;
    rect.y = 6;
    rect.frameWidth = 10;
    rect.frameHeight = 20;
    atlas.SetScissor(&rect); // no drawing context yet: nothing
    {
        Tide::Graphics g;
        g.SetColor(Tide::Color{200, 10, 10, 255});
        // Gives the device the context that the next SetScissor is to clip.
        m_device.SetGraphics(&g);
        testsupport::DrawLog::clear();
        atlas.SetScissor(&rect);
        // A clip of the rectangle's own width and height, not of its far corner, and no black box.
        EXPECT_EQ(g.clipRect, (Tide::Rect{5, 6, 10, 20}));
        EXPECT_TRUE(testsupport::DrawLog::only("drawRect").empty());
        EXPECT_EQ(g.GetColor().r, 200);
        // Must happen before `g` goes out of scope, or the device would keep a pointer to a
        // destroyed context.
        m_device.SetGraphics(nullptr);
    }
    Tide::AppServices::Reset();
}

// ---- The image cache ----

class DreamImageManagerTest : public MagicParticleEffectTest {};

TEST_F(DreamImageManagerTest, APathAskedForTwiceIsLoadedOnceAndKeptUntilTheLastRelease) {
    const std::string path = "res/particles/textures/spark.png";
    Tide::TideImage* first = DreamImageManager::GetImage(nullptr, path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetWidth(), 2);
    // The same pointer again, and one more reference: each GetImage needs its own ReleaseImage.
    EXPECT_EQ(DreamImageManager::GetImage(nullptr, path), first);
    EXPECT_EQ(DreamImageManager::GetRefCount(path), 2);
    EXPECT_TRUE(DreamImageManager::ReleaseImage(path));
    EXPECT_EQ(DreamImageManager::GetRefCount(path), 1);
    // One reference is left, so the image stays cached; the next release drops it.
    EXPECT_EQ(DreamImageManager::GetImageCount(), 1u);
    EXPECT_TRUE(DreamImageManager::ReleaseImage(path));
    EXPECT_EQ(DreamImageManager::GetImageCount(), 0u);
    // False tells that the path is no longer in the cache. Releasing once too often does no more
    // than that.
    EXPECT_FALSE(DreamImageManager::ReleaseImage(path));
    EXPECT_TRUE(m_boxes.boxes.empty());
}

struct CleanCase {
    const char* name;
    std::string path;
    std::string clean;
};

void PrintTo(const CleanCase& c, std::ostream* os) {
    *os << c.name;
}

class DreamImageManagerClean : public ::testing::TestWithParam<CleanCase> {};

TEST_P(DreamImageManagerClean, RemovesTheFirstOfEachLanguagePlaceholder) {
    EXPECT_EQ(DreamImageManager::CleanPath(GetParam().path), GetParam().clean);
}

// One "($lg)" and one "($l)" are cut out, each at its first place, so "Both" loses two
// placeholders while a repeated "($l)" stays in the path.
INSTANTIATE_TEST_SUITE_P(Paths, DreamImageManagerClean,
                         ::testing::Values(CleanCase{"None", "a/b.png", "a/b.png"},
                                           CleanCase{"Group", "a($lg)/b.png", "a/b.png"},
                                           CleanCase{"Language", "a/b($l).png", "a/b.png"},
                                           CleanCase{"Both", "($lg)a/($l)b.png", "a/b.png"},
                                           CleanCase{"OnlyTheFirst", "($l)a($l).png", "a($l).png"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DreamImageManagerTest, PlaceholdersNameTheSameImage) {
    Tide::TideImage* image = DreamImageManager::GetImage(nullptr, "res/particles/textures/spark.png");
    EXPECT_EQ(DreamImageManager::GetImage(nullptr, "res/particles/textures($lg)/spark($l).png"), image);
    // The path is cleaned on release as well, so this lowers the count of the same entry from 2 to
    // 1.
    EXPECT_TRUE(DreamImageManager::ReleaseImage("res/particles/textures($lg)/spark.png"));
    EXPECT_EQ(DreamImageManager::GetRefCount("res/particles/textures/spark.png"), 1);
}

TEST_F(DreamImageManagerTest, AMissingImageShowsABoxAndGivesTheDefaultPicture) {
    // The fallback picture exists in this test alone; the others see how its absence is handled.
    m_dir.write("Res/images/Particles/default_part.png", EffectPicture());
    Tide::TideImage* image = DreamImageManager::GetImage(nullptr, "res/nothing.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), 2);
    ASSERT_EQ(m_boxes.boxes.size(), 1u);
    EXPECT_EQ(m_boxes.boxes[0].caption, "DreamImageManager Error");
    EXPECT_EQ(m_boxes.boxes[0].text, "Image: res/nothing.png not found!");
    // The default picture is stored under the name that was asked for, so it has to be released
    // under that name.
    EXPECT_EQ(DreamImageManager::GetRefCount("res/nothing.png"), 1);
    // Asked for again: the cache answers, without a second box.
    EXPECT_EQ(DreamImageManager::GetImage(nullptr, "res/nothing.png"), image);
    EXPECT_EQ(m_boxes.boxes.size(), 1u);
}

TEST_F(DreamImageManagerTest, WithoutEvenTheDefaultPictureNothingIsCached) {
    EXPECT_EQ(DreamImageManager::GetImage(nullptr, "res/nothing.png"), nullptr);
    // A failed load leaves no entry, and so there is nothing to release.
    EXPECT_EQ(DreamImageManager::GetImageCount(), 0u);
}

// ---- Scene-file nodes ----

struct NodeCase {
    const char* name;
    // This line and the next hold what goes into the node; all fields after them are expected
    // results.
    bool looped, changeDefaultPos, playAlways;
    // A negative scaling stands for none given: the emitter then keeps its scale of 1.
    float scaling, timeJump;
    int state, loopMode;
    // The expected x: 200 from the effect file, or 40 from the node when that asks for its own
    // position.
    float x, scale;
    int particles;
};

void PrintTo(const NodeCase& c, std::ostream* os) {
    *os << c.name;
}

class MagicParticleObjNode : public MagicParticleEffectTest,
                             public ::testing::WithParamInterface<NodeCase> {};

TEST_P(MagicParticleObjNode, BuildsTheEffectAsTheNodeSays) {
    const NodeCase& c = GetParam();
    Tide::SceneNodeRecord node;
    node.nodeType = "MagicParticleObj";
    node.imageId = "fire";
    node.x = 40;
    node.y = 60;
    node.layer = 9;
    node.looped = c.looped;
    node.ownPosition = c.changeDefaultPos;
    node.playAtOnce = c.playAlways;
    node.particleScale = c.scaling;
    node.particleTimeJump = c.timeJump;
    MagicParticleEffect_ext* e = Tide::CreateMagicParticleObj(&m_scene, node);
    // The creator does not enter the effect in the owned list, so the test does it for TearDown to
    // delete it.
    m_scene.owned.push_back(e);
    ASSERT_TRUE(e->HasEmitter());
    const HM_EMITTER id = e->GetEmitter()->GetEmitter();
    EXPECT_EQ(e->GetState(), c.state);
    EXPECT_EQ(Magic_GetLoopMode(id), c.loopMode);
    EXPECT_FLOAT_EQ(e->GetX(), c.x);
    MAGIC_POSITION p;
    e->GetEmitter()->GetPosition(p);
    EXPECT_FLOAT_EQ(p.x, c.x);
    EXPECT_FLOAT_EQ(Magic_GetScale(id), c.scale);
    EXPECT_EQ(Particles(e), c.particles);
    EXPECT_EQ(e->GetLayer(), 9);
    ASSERT_EQ(m_scene.rendered.size(), 1u);
    // The creator has already put the effect on the scene's render list, in the node's layer.
    EXPECT_EQ(m_scene.rendered[0], e);
    EXPECT_EQ(e->mRenderGroup, 0);
}

// In the last case the jump of 0.3 s at 100 particles a second gives 30, all still within their
// half second of life. It also loops although `looped` is false, because playing at once switches
// looping on.
INSTANTIATE_TEST_SUITE_P(Nodes, MagicParticleObjNode,
                         ::testing::Values(NodeCase{"Defaults", false, false, false, -1.0f, 0.0f,
                                                    MP_Emitter::kStopped, 0, 200, 1.0f, 0},
                                           NodeCase{"LoopedAndScaled", true, false, false, 0.5f, 0.0f,
                                                    MP_Emitter::kStopped, 1, 200, 0.5f, 0},
                                           NodeCase{"OwnPosition", false, true, false, -1.0f, 0.0f,
                                                    MP_Emitter::kStopped, 0, 40, 1.0f, 0},
                                           NodeCase{"PlayAlwaysRunsAheadAndLoops", false, false, true, -1.0f,
                                                    0.3f, MP_Emitter::kPlaying, 1, 200, 1.0f, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
