// The game's screens drawn by each renderer on the sample tree and read back through the game's own
// screenshot service: the main menu and the small island (chapter 1's first location) come out of
// the Direct3D 9 and Direct3D 8 back ends as they come out of OpenGL, pixel for pixel within a few
// steps of colour; and without the renderer setting the game starts on OpenGL.
#include "app/AppScreenState.h"
#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "engine/KFactories.h"
#include "engine/KImage.h"
#include "engine/KWindow.h"
#include "engine/d3d/KWindowD3D.h"
#include "engine/d3d/KWindowD3D9.h"
#include "engine/gl/KWindowGL.h"
#include "platform/FileSystem.h"
#include "platform/WinRand.h"
#include "tests/support/LocationPlay.h"
#include "tests/support/RendererSetting.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct RendererFrame {
    KImage image;
    bool ok = false;
};

struct RendererRun {
    RendererFrame menu;
    RendererFrame island;
    int rendererType = -2;
    bool direct3D9 = false;
    bool direct3D8 = false;
    bool openGL = false;
};

// Colour steps a pixel may differ by between two renderers (texel rounding of 16-bit formats and
// filtering at the edges of scaled pictures).
constexpr int kRendererChannelTolerance = 12;
// Pixels that may differ by more: on the island one in a thousand, the outermost pixels of its
// flag, whose model asks for a wrapping texture that OpenGL's rectangle textures can only clamp; on
// the main menu, which has no model, a few edge pixels. A word missing, or anything drawn in the
// wrong place, colour or order, is far beyond either.
constexpr size_t kRendererIslandOutliers = 786;
constexpr size_t kRendererMenuOutliers = 32;

// The second every run starts at, and the seed of the C library's own generator: the menu's rocking
// buttons, bars and rings pick their ends and their times at random, so every renderer must draw the
// same picks to be compared.
constexpr int64_t kRendererStartSecond = 1234567890;
constexpr unsigned kRendererLibrarySeed = 4242;

class RendererFrames : public testsupport::LocationPlay {
protected:
    void TearDown() override {
        LocationPlay::TearDown();
        platform::WinRand::setTimeSource({});
    }

    void Shoot(const std::string& file, RendererFrame& frame) {
        std::vector<unsigned char> bytes;
        frame.ok = m_game->app().GetWindow()->saveBackBuffer(file.c_str(), K_IMAGE_PNG, 0, 0) &&
                   platform::FileSystem::readFile(file, bytes) &&
                   KImage::decode(K_IMAGE_PNG, bytes.data(), bytes.size(), &frame.image) &&
                   frame.image.getWidth() == 1024 && frame.image.getHeight() == 768;
    }

    // Starts the game with the setting, shows the main menu and then enters the island; each screen
    // is shot once its fades are over.
    void Play(const std::string& setting, RendererRun& out) {
        testsupport::RendererSetting renderer(setting);
        platform::WinRand::setTimeSource([] { return kRendererStartSecond; });
        std::srand(kRendererLibrarySeed);
        const std::string tag = "renderer-" + (setting.empty() ? std::string("default") : setting);
        ASSERT_NO_FATAL_FAILURE(StartGame(tag));
        out.rendererType = getRendererType();
        KWindow* window = m_game->app().GetWindow();
        out.direct3D9 = dynamic_cast<KWindowD3D9*>(window) != nullptr;
        out.direct3D8 = dynamic_cast<KWindowD3D*>(window) != nullptr;
        out.openGL = dynamic_cast<KWindowGL*>(window) != nullptr;

        ASSERT_TRUE(Tide::CreateUser(L"Ann"));
        m_game->app().SetNeedsUserName(false);
        m_game->app().SetNextScreen(Tide::kScreenMainMenu, false);
        m_game->app().ChangeScreen(nullptr);
        ASSERT_NE(m_game->app().GetMainMenu(), nullptr);
        m_game->Frames(100);
        ASSERT_TRUE(m_game->WaitForScreenFades());
        m_game->Frames(2);
        Shoot(m_dir.file(tag + "-menu.png"), out.menu);

        Tide::SetProfileString(Tide::kCurrentSceneKey, L"CH1-SmallIsland");
        ASSERT_NO_FATAL_FAILURE(EnterSaved());
        ASSERT_TRUE(m_game->WaitForScreenFades());
        m_game->Frames(2);
        Shoot(m_dir.file(tag + "-island.png"), out.island);
        m_player.reset();
        m_scene = nullptr;
        m_game->Quit();
        m_game.reset();
    }

    testsupport::TempDir m_dir;
};

int RendererChannel(uint32_t pixel, int shift) {
    return int((pixel >> shift) & 0xFF);
}

// Fails when more than `allowedOutliers` pixels differ by more than the tolerance.
void ExpectSameFrame(const RendererFrame& opengl, const RendererFrame& other, size_t allowedOutliers,
                     const char* what) {
    ASSERT_TRUE(opengl.ok && other.ok) << what;
    const uint32_t* a = opengl.image.getPixels();
    const uint32_t* b = other.image.getPixels();
    const size_t count = size_t(opengl.image.getWidth()) * size_t(opengl.image.getHeight());
    size_t outliers = 0;
    int worst = 0;
    for (size_t i = 0; i < count; ++i) {
        int difference = 0;
        for (int shift : {0, 8, 16})
            difference = std::max(difference, std::abs(RendererChannel(a[i], shift) - RendererChannel(b[i], shift)));
        worst = std::max(worst, difference);
        if (difference > kRendererChannelTolerance) ++outliers;
    }
    EXPECT_LE(outliers, allowedOutliers)
        << what << ": " << outliers << " of " << count << " pixels differ by more than "
        << kRendererChannelTolerance << " (the worst by " << worst << ")";
}

// A frame that is not one colour: the screen was really drawn.
void ExpectDrawn(const RendererFrame& frame, const char* what) {
    ASSERT_TRUE(frame.ok) << what;
    const uint32_t* pixels = frame.image.getPixels();
    const size_t count = size_t(frame.image.getWidth()) * size_t(frame.image.getHeight());
    size_t differing = 0;
    for (size_t i = 0; i < count; ++i)
        if ((pixels[i] & 0xFFFFFF) != (pixels[0] & 0xFFFFFF)) ++differing;
    EXPECT_GT(differing, count / 4) << what << " shows a picture";
}

} // namespace

TEST_F(RendererFrames, TheMenuAndTheIslandLookTheSameOnEveryRenderer) {
    ASSERT_TRUE(TreeWritten());
    RendererRun opengl, d3d9, d3d8;
    ASSERT_NO_FATAL_FAILURE(Play("", opengl));
    ASSERT_NO_FATAL_FAILURE(Play("d3d9", d3d9));
    ASSERT_NO_FATAL_FAILURE(Play("d3d8", d3d8));

    // Without the setting the game stays on OpenGL; with it, the named back end draws.
    EXPECT_TRUE(opengl.openGL);
    EXPECT_EQ(opengl.rendererType, K_RENDERER_OPENGL);
    EXPECT_TRUE(d3d9.direct3D9);
    EXPECT_EQ(d3d9.rendererType, K_RENDERER_D3D9);
    EXPECT_TRUE(d3d8.direct3D8);
    EXPECT_EQ(d3d8.rendererType, K_RENDERER_D3D8);

    ExpectDrawn(opengl.menu, "OpenGL's main menu");
    ExpectDrawn(opengl.island, "OpenGL's island");
    ExpectSameFrame(opengl.menu, d3d9.menu, kRendererMenuOutliers, "Direct3D 9's main menu");
    ExpectSameFrame(opengl.island, d3d9.island, kRendererIslandOutliers, "Direct3D 9's island");
    ExpectSameFrame(opengl.menu, d3d8.menu, kRendererMenuOutliers, "Direct3D 8's main menu");
    ExpectSameFrame(opengl.island, d3d8.island, kRendererIslandOutliers, "Direct3D 8's island");
}
