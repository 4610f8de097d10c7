/*
 * Draws solid boxes through the scene's objects into an OpenGL frame and reads pixels back to
 * check where each box landed and which one lies on top. Add places an object in the test scene,
 * and DrawScene sorts the scene's rendered list by layer and runs each object's draw step with one
 * shared context. SetUp installs process-wide drawing state that TearDown has to undo before the
 * next test.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "engine/KFactories.h"
#include "engine/KResource.h"
#include "framework/AppServices.h"
#include "framework/BaseGameObj.h"
#include "framework/Graphics.h"
#include "tests/support/GlPictures.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/ScissorWindow.h"
#include "tests/support/RecordingBackEnd.h"
#include "tests/support/TestObjScene.h"

#include <algorithm>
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

// The 64s in SetUp are half of this and the probes are written for 128, so they have to change
// together.
constexpr int kSize = 128;

// A solid object: fills its turned box, corner by corner through the scene's view, in its colour.
class SolidObj : public Tide::BaseGameObj {
public:
    using BaseGameObj::BaseGameObj;
    void Draw(Graphics& g) override {
        // Corners run from -1 to 1 about the centre: the 20 x 10 box at (20, 20) becomes (10, 15)
        // to (30, 25).
        static const Tide::FPoint kCorners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        int points[8];
        for (int i = 0; i < 4; ++i) {
            const Tide::FPoint w = LocalToWorld(kCorners[i].x, kCorners[i].y);
            const Tide::FPoint s = mScene->SceneToScreen(w.x, w.y, IsGui());
            // The cast cuts towards zero, so adding 0.5 rounds to the nearest pixel only for
            // coordinates that are not negative.
            points[2 * i] = static_cast<int>(s.x + 0.5f);
            points[2 * i + 1] = static_cast<int>(s.y + 0.5f);
        }
        g.SetColor(GetColor());
        g.FillPolygon(points, 4);
    }
};

class GameObjSceneGLTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { KResource::createFileSystemArchive(); }
    void SetUp() override {
        TIDE_REQUIRE_GL(m_gl);
        testsupport::useGlPictures(kSize, kSize, &m_window);
        m_gl.clear(0, 0, 0, 1);
        // A 128 x 128 screen showing the scene one to one, scene point (64, 64) at its centre.
        for (Tide::ObjScene::View* v : {&m_scene.worldView, &m_scene.guiView}) {
            v->offsetX = v->offsetY = 64.0f;
            v->cameraX = v->cameraY = 64.0f;
        }
    }
    void TearDown() override {
        glDisable(GL_SCISSOR_TEST);
        AppServices::Reset();
        Graphics::SetCurrentRenderTarget(nullptr);
        setPictureMakers(nullptr, nullptr);
    }
    SolidObj* Add(int layer, float x, float y, float w, float h, float rotation, Color c) {
        SolidObj* o = m_scene.Make<SolidObj>();
        o->Place(layer, x, y, w, h);
        o->SetRotation(rotation);
        o->SetColor(c.r, c.g, c.b, c.a);
        o->AddToRender(0);
        return o;
    }
    // The scene's drawing order: world layers from 31 down to 0, so layer 0 lies on top.
    void DrawScene() {
        // Sorting a copy leaves the scene's own list as it was, and the stable sort keeps objects
        // of one layer in their listed order. Blue (5) comes before yellow (1), which therefore
        // covers it.
        std::vector<Tide::BaseGameObj*> order = m_scene.rendered;
        std::stable_sort(order.begin(), order.end(), [](Tide::BaseGameObj* a, Tide::BaseGameObj* b) {
            return a->GetLayer() > b->GetLayer();
        });
        Graphics g;
        for (Tide::BaseGameObj* o : order)
            o->DrawStep(Tide::FRect{0.0f, 0.0f, float(kSize), float(kSize)}, g);
    }

    // Members are destroyed in reverse order, so the context outlives the window and the scene.
    GlTestContext m_gl{kSize, kSize};
    ScissorWindow m_window{kSize};
    testsupport::TestObjScene m_scene;
};

TEST_F(GameObjSceneGLTest, ObjectsAppearWhereCentreSizeRotationAndLayerPutThem) {
    Add(0, 20.0f, 20.0f, 20.0f, 10.0f, 0.0f, Color{255, 0, 0, 255});    // red 20 x 10 at (20, 20)
    Add(0, 90.0f, 30.0f, 40.0f, 8.0f, 90.0f, Color{0, 255, 0, 255});    // green bar turned upright
    Add(5, 40.0f, 90.0f, 30.0f, 30.0f, 0.0f, Color{0, 0, 255, 255});    // blue, lower layer
    Add(1, 50.0f, 100.0f, 10.0f, 10.0f, 0.0f, Color{255, 255, 0, 255}); // yellow over the blue
    // Its box spans 295 to 305 on both axes, beyond every probe, so its screen rectangle is
    // checked instead.
    SolidObj* culled = Add(0, 300.0f, 300.0f, 10.0f, 10.0f, 0.0f, Color{255, 255, 255, 255});
    DrawScene();
    const uint32_t black = rgba(0, 0, 0, 255), red = rgba(255, 0, 0, 255), green = rgba(0, 255, 0, 255),
                   blue = rgba(0, 0, 255, 255), yellow = rgba(255, 255, 0, 255);
    // The green bar, 40 x 8 before its turn, covers x 86 to 94 and y 10 to 50. Unturned it would
    // cover (80, 30), which has to stay black.
    struct Probe {
        int x, y;
        uint32_t expected;
    } probes[] = {
        {20, 20, red},   {11, 16, red},   {28, 23, red},     {8, 20, black},   {20, 27, black},
        {90, 12, green}, {90, 47, green}, {88, 30, green},   {80, 30, black},  {90, 8, black},
        {30, 80, blue},  {52, 78, blue},  {50, 100, yellow}, {46, 96, yellow}, {40, 110, black},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(hexPixel(m_gl.pixel(p.x, p.y)), hexPixel(p.expected)) << "at " << p.x << "," << p.y;
    EXPECT_GT(culled->GetScreenRect().x, float(kSize));
}

} // namespace
