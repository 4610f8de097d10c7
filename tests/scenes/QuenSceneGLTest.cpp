/*
 * Draws a scene through OpenGL and reads single pixels back to check stacking, sorting within a
 * layer, the mapping of the view and the black clear. Add queues coloured rectangles, Frame places
 * and draws them, and At returns a pixel as a hex string. The fixture starts every test with a 128
 * x 128 view shown one to one, so design points and pixels agree until a test changes the view.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "engine/KFactories.h"
#include "engine/KResource.h"
#include "framework/AppServices.h"
#include "framework/BaseGameObj.h"
#include "framework/Graphics.h"
#include "scenes/QuenScene.h"
#include "tests/support/GlPictures.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/ScissorWindow.h"
#include "tests/support/RecordingBackEnd.h"
#include "tests/support/RecordingMessageBoxSink.h"

#include <cstdio>
#include <string>
#include <vector>

using testsupport::GlTestContext;
using testsupport::hexPixel;
using testsupport::rgba;
using testsupport::ScissorWindow;
using Tide::AppServices;
using Tide::Color;
using Tide::Graphics;

namespace {

constexpr int kSize = 128;

// Fills its box, mapped through the scene's world or GUI view, in its colour.
class SolidObj : public Tide::BaseGameObj {
public:
    using BaseGameObj::BaseGameObj;
    // Position is the centre of the box, so both corners are half a size away from it. They are
    // mapped separately, which makes the drawn size follow the scale of the view.
    void Draw(Graphics& g) override {
        const Tide::FPoint a =
            mScene->SceneToScreen(GetX() - GetWidth() / 2, GetY() - GetHeight() / 2, IsGui());
        const Tide::FPoint b =
            mScene->SceneToScreen(GetX() + GetWidth() / 2, GetY() + GetHeight() / 2, IsGui());
        g.SetColor(GetColor());
        // Adding 0.5 before the cast rounds to the nearest pixel. In the wide view below, a box
        // from 0 to 10 maps to 12.8 to 20.8 and is drawn from pixel 13, 8 pixels wide.
        g.FillRect(int(a.x + 0.5f), int(a.y + 0.5f), int(b.x - a.x + 0.5f), int(b.y - a.y + 0.5f));
    }
};

class QuenSceneGLTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { KResource::createFileSystemArchive(); }
    void SetUp() override {
        TIDE_REQUIRE_GL(m_gl);
        testsupport::useGlPictures(kSize, kSize, &m_window);
        // Something that is not black, so that the scene's own clear shows.
        m_gl.clear(1, 1, 1, 1);
        // A 128 x 128 widget showing a 128 x 128 design area one to one.
        m_scene.SetSize(kSize, kSize);
        m_scene.SetViewSize(kSize, kSize);
        m_scene.SetGuiViewSize(kSize, kSize);
        // Half of 128 in each direction, which puts design point (0, 0) in the corner of the
        // picture.
        m_scene.SetCameraCentre(64, 64);
        m_scene.SetGuiCameraCentre(64, 64);
    }
    void TearDown() override {
        for (Tide::BaseGameObj* obj : m_gui)
            m_scene.DeleteObject(obj);
        m_scene.FlushPendingObjects();
        // Scissoring, services, render target and picture makers are not members of the fixture
        // and would carry over into the next test, so they are put back here.
        glDisable(GL_SCISSOR_TEST);
        AppServices::Reset();
        Graphics::SetCurrentRenderTarget(nullptr);
        setPictureMakers(nullptr, nullptr);
    }
    // `x` and `y` are the centre of the rectangle. The object shows only after the next Frame,
    // which places what was queued.
    SolidObj* Add(int level, int layer, float x, float y, float w, float h, Color c) {
        auto* o = new SolidObj(&m_scene);
        o->Place(layer, x, y, w, h);
        o->SetColor(c.r, c.g, c.b, c.a);
        m_scene.AddToRender(o, level);
        if (level != 0) m_gui.push_back(o);
        return o;
    }
    void Frame() {
        // Has to come before the drawing: queued objects are not in the scene's lists until they
        // are flushed.
        m_scene.FlushPendingObjects();
        Graphics g;
        m_scene.Draw(g);
        // Waits until GL has carried out the drawing, before a test reads pixels.
        glFinish();
    }
    std::string At(int x, int y) { return hexPixel(m_gl.pixel(x, y)); }

    // Declared first and so destroyed last: the GL context outlives the scene and its objects.
    GlTestContext m_gl{kSize, kSize};
    ScissorWindow m_window{kSize};
    testsupport::RecordingMessageBoxSink m_boxes;
    Tide::QuenScene m_scene{nullptr};
    std::vector<Tide::BaseGameObj*> m_gui;
};

const uint32_t kBlack = rgba(0, 0, 0, 255), kRed = rgba(255, 0, 0, 255), kGreen = rgba(0, 255, 0, 255),
               kBlue = rgba(0, 0, 255, 255), kYellow = rgba(255, 255, 0, 255), kCyan = rgba(0, 255, 255, 255),
               kMagenta = rgba(255, 0, 255, 255);

TEST_F(QuenSceneGLTest, LowerLayersAndLaterObjectsLieOnTopThenTheHudThenTheGuiLevels) {
    Add(0, 5, 30, 30, 40, 40, Color{255, 0, 0, 255});     // red, layer 5
    Add(0, 0, 40, 40, 20, 20, Color{0, 255, 0, 255});     // green, layer 0, queued after
    Add(0, 5, 20, 20, 10, 10, Color{0, 0, 255, 255});     // blue, layer 5, over the red
    Add(1, 0, 100, 100, 30, 30, Color{255, 255, 0, 255}); // yellow, GUI level 1
    Add(4, 0, 100, 100, 50, 50, Color{0, 255, 255, 255}); // cyan, HUD level
    Add(2, 0, 100, 30, 20, 20, Color{255, 0, 255, 255});  // magenta, GUI level 2
    // Only levels up to the current one are drawn, which keeps the magenta square of level 2 out
    // of the first frame. The HUD level shows regardless.
    m_scene.SetGuiLevel(1);
    Frame();
    struct Probe {
        int x, y;
        uint32_t expected;
    };
    // Red covers 10 to 50 both ways, blue 15 to 25 and green 30 to 50, so (15, 30) is red alone
    // while (45, 32) is red under green. Yellow covers 85 to 115 inside the cyan 75 to 125, so
    // (80, 100) is cyan alone.
    for (const Probe& p : std::vector<Probe>{{15, 30, kRed},
                                             {20, 20, kBlue},
                                             {40, 40, kGreen},
                                             {45, 32, kGreen},
                                             {100, 100, kYellow},
                                             {80, 100, kCyan},
                                             {100, 30, kBlack},
                                             {5, 120, kBlack}})
        EXPECT_EQ(At(p.x, p.y), hexPixel(p.expected)) << "at " << p.x << "," << p.y;
    // Raising the GUI level shows level 2 as well.
    m_scene.SetGuiLevel(2);
    Frame();
    EXPECT_EQ(At(100, 30), hexPixel(kMagenta));
}

TEST_F(QuenSceneGLTest, ASortedLayerDrawsTheLowerObjectOnTop) {
    m_scene.SetLayerSortMode(3, Tide::QuenScene::kSortDepth);
    Add(0, 3, 60, 70, 40, 40, Color{255, 0, 0, 255}); // lower on screen: in front
    Add(0, 3, 60, 50, 40, 40, Color{0, 0, 255, 255}); // queued later but higher up
    Frame();
    // Red spans y 50 to 90 and blue 30 to 70, so y = 60 lies in both. By order of queueing blue
    // would win; the depth sort puts red in front.
    EXPECT_EQ(At(60, 60), hexPixel(kRed));
    // Switching the sort off keeps the order it has produced. A return to the order of queueing
    // would show blue here.
    m_scene.SetLayerSortMode(3, Tide::QuenScene::kSortNone);
    Frame();
    EXPECT_EQ(At(60, 60), hexPixel(kRed));
}

TEST_F(QuenSceneGLTest, AWideViewCentredOnTheDesignAreaShowsItsMarginsAndTheCursorIsNotDrawnWithoutOne) {
    // A 160 x 128 view centred at (64, 64): design x = 0 lands at screen x = 16 x 0.8.
    m_scene.SetViewSize(160, 128);
    // The view spans x from -16 to 144 at a scale of 128 / 160 = 0.8. The box from 0 to 10 lands
    // at 12.8 to 20.8, so pixel 17 is red while 2 and 24 are not.
    Add(0, 0, 5, 64, 10, 128, Color{255, 0, 0, 255});
    m_scene.m_customCursor = true;
    Frame();
    EXPECT_EQ(At(2, 64), hexPixel(kBlack));
    EXPECT_EQ(At(17, 64), hexPixel(kRed));
    EXPECT_EQ(At(24, 64), hexPixel(kBlack));
    // Centred on itself, design x = 0 is the left edge.
    m_scene.SetCameraCentre(80, 64);
    Frame();
    EXPECT_EQ(At(2, 64), hexPixel(kRed));
}

TEST_F(QuenSceneGLTest, TheBlackClearCanBeSwitchedOff) {
    // With the flag set the scene leaves the target as it is, so the white from SetUp shows
    // through. The second frame clears it.
    m_scene.mHasAlpha = true;
    Frame();
    EXPECT_EQ(At(64, 64), hexPixel(rgba(255, 255, 255, 255)));
    m_scene.mHasAlpha = false;
    Frame();
    EXPECT_EQ(At(64, 64), hexPixel(kBlack));
}

} // namespace
