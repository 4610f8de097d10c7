/*
 * Plays real effect files and reads the drawn pixels back from OpenGL, to check where and in which
 * colour particles appear. A test makes its effect with Play, which also runs one tick so that the
 * particle is born, then calls Draw and samples pixels with At. The fixture writes the files into
 * a temporary current directory, because effects open them by relative path. Manager, image cache
 * and picture makers are shared beyond one test, so TearDown has to reset them.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "engine/KFactories.h"
#include "engine/KImage.h"
#include "engine/KResource.h"
#include "framework/AppServices.h"
#include "framework/Graphics.h"
#include "platform/particles/MP_Manager.h"
#include "scenes/CreateParticleBatch.h"
#include "scenes/DreamImageManager.h"
#include "scenes/MP_Device_WRAP.h"
#include "scenes/MP_Platform_QUEN.h"
#include "scenes/MagicParticleEffect.h"
#include "tests/support/GlPictures.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/ScissorWindow.h"
#include "tests/support/ScopedCurrentDir.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestObjScene.h"
#include "tests/support/PngBytes.h"

#include <string>

using testsupport::GlTestContext;
using testsupport::hexPixel;
using testsupport::rgba;

namespace {

constexpr int kEffectSize = 128;

// A 2 x 2 opaque white PNG picture.
std::string WhitePicture() {
    KImage image;
    image.allocatePixels(2, 2);
    for (int i = 0; i < 4; ++i)
        image.getPixels()[i] = KImage::makePixel(255, 255, 255);
    return testsupport::pngBytes(image);
}

// One square particle of 20 pixels that stays where it is born, in the colour of the file.
std::string GlEffect(const char* color, const char* blend) {
    // At 100 particles a second the single 10 ms tick in Play bears one particle; `max 1` and the
    // life of 60000 ms keep it at exactly one. Size 20 around position 30 gives the square from 20
    // to 40.
    return std::string(
               "ptc 1\nemitter dot\n  position 30 30\n  rate 100\n  max 1\n  life 60000 0\n  speed 0 0\n") +
           "  size 20 0\n  color 0 " + color + "\n  blend " + blend + "\n  texture white.png 4 4\nend\n";
}

class MagicParticleEffectGLTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { KResource::createFileSystemArchive(); }
    void SetUp() override {
        TIDE_REQUIRE_GL(m_gl);
        // Needs the context from the line above, since pictures made from here on are OpenGL ones.
        testsupport::useGlPictures(kEffectSize, kEffectSize, &m_window);
        Tide::CreateParticleBatch();
        m_dir.write("res/particles/textures/white.png", WhitePicture());
        m_dir.write("res/particles/red.ptc", GlEffect("255 0 0", "alpha"));
        m_dir.write("res/particles/green.ptc", GlEffect("0 255 0", "additive"));
        m_manager.Initialization(&m_platform, 1.0f, 0.1f);
        m_gl.clear(0, 0, 0, 1);
    }
    void TearDown() override {
        // Effects go first, while the manager that holds their emitters still stands. All of this
        // runs before the fixture's members are destroyed, so the OpenGL context still exists when
        // pictures are released.
        for (Tide::BaseGameObj* o : m_scene.owned)
            delete o;
        m_scene.owned.clear();
        m_manager.Destroy();
        Tide::DreamImageManager::Clear();
        Tide::ReleaseParticleBatch();
        glDisable(GL_SCISSOR_TEST);
        Tide::AppServices::Reset();
        Tide::Graphics::SetCurrentRenderTarget(nullptr);
        setPictureMakers(nullptr, nullptr);
    }
    Tide::MagicParticleEffect* Play(const wchar_t* name) {
        auto* e = m_scene.Make<Tide::MagicParticleEffect>(name);
        // Without this tick there would be no particle yet, and the picture would stay black.
        e->UpdateActions(1.0f);
        return e;
    }
    void Draw(Tide::MagicParticleEffect* e) {
        Tide::Graphics g;
        e->Draw(g);
        // Waits until the drawing is complete, before a test reads pixels.
        glFinish();
    }
    std::string At(int x, int y) { return hexPixel(m_gl.pixel(x, y)); }

    GlTestContext m_gl{kEffectSize, kEffectSize};
    testsupport::ScissorWindow m_window{kEffectSize};
    testsupport::RecordingMessageBoxSink m_boxes;
    testsupport::TempDir m_dir;
    // Declared after `m_dir` because it needs its path; destruction runs in reverse, so it ends
    // before the folder does.
    testsupport::ScopedCurrentDir m_current{m_dir.path()};
    MP_Platform_QUEN m_platform;
    MP_Device_WRAP m_device{nullptr};
    MP_Manager& m_manager = MP_Manager::GetInstance();
    testsupport::TestObjScene m_scene;
};

const uint32_t kEffectBlack = rgba(0, 0, 0, 255), kEffectRed = rgba(255, 0, 0, 255);

TEST_F(MagicParticleEffectGLTest, DrawsItsParticleWhereTheEmitterIsInTheParticleColour) {
    Tide::MagicParticleEffect* e = Play(L"red");
    Draw(e);
    // The particle covers 20..40 in both directions.
    for (const auto& [x, y] : {std::pair{30, 30}, {21, 21}, {38, 38}})
        EXPECT_EQ(At(x, y), hexPixel(kEffectRed)) << x << "," << y;
    // Two pixels outside the square on the left (18) and below (42), and one point far away.
    for (const auto& [x, y] : {std::pair{18, 30}, {30, 42}, {100, 100}})
        EXPECT_EQ(At(x, y), hexPixel(kEffectBlack)) << x << "," << y;
    EXPECT_TRUE(m_boxes.boxes.empty());
}

TEST_F(MagicParticleEffectGLTest, TheParticlesFollowTheEffectOnScreenAndTheWorldZoom) {
    Tide::MagicParticleEffect* e = Play(L"red");
    // Moving the effect leaves its particle where it is in the scene ...
    e->SetPosition(60, 60);
    m_scene.worldView.scaleX = m_scene.worldView.scaleY = 2.0f;
    Draw(e);
    // ... and the world zoom doubles everything: the effect at 60 is drawn at 120, the particle's
    // corners 40 and 20 scene pixels before it, so the square spans 40 .. 80 on screen.
    EXPECT_EQ(At(42, 42), hexPixel(kEffectRed));
    EXPECT_EQ(At(78, 78), hexPixel(kEffectRed));
    EXPECT_EQ(At(38, 60), hexPixel(kEffectBlack));
    EXPECT_EQ(At(82, 60), hexPixel(kEffectBlack));
}

TEST_F(MagicParticleEffectGLTest, AdditiveParticlesAddTheirColour) {
    Draw(Play(L"red"));
    Draw(Play(L"green"));
    // Nothing is cleared between the two draws. Red (255, 0, 0) plus green (0, 255, 0) gives
    // yellow; ordinary blending would leave plain green.
    EXPECT_EQ(At(30, 30), hexPixel(rgba(255, 255, 0, 255)));
}

TEST_F(MagicParticleEffectGLTest, AnEffectStoppedAtOnceDrawsNothing) {
    Tide::MagicParticleEffect* e = Play(L"red");
    // The particle was already born in Play, so a black pixel proves that it was removed and not
    // merely never emitted.
    e->Stop(true);
    Draw(e);
    EXPECT_EQ(At(30, 30), hexPixel(kEffectBlack));
}

TEST_F(MagicParticleEffectGLTest, AnInvisibleEffectDrawsNothing) {
    Tide::MagicParticleEffect* e = Play(L"red");
    e->SetVisible(false);
    Draw(e);
    EXPECT_EQ(At(30, 30), hexPixel(kEffectBlack));
}

} // namespace
