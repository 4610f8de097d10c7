#include <GL/gl.h>
#include <gtest/gtest.h>

#include "engine/KFactories.h"
#include "engine/KResource.h"
#include "engine/gl/KBatchGL.h"
#include "engine/gl/KGraphicGL.h"
#include "framework/AppServices.h"
#include "framework/BaseGameObj.h"
#include "framework/Graphics.h"
#include "platform/FileSystem.h"
#include "scenes/SceneFileWriter.h"
#include "scenes/XmlScene.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/ScissorWindow.h"
#include "tests/support/RecordingBackEnd.h"
#include "tests/support/RecordingGameApp.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/ScopedCurrentDir.h"
#include "tests/support/TempDir.h"
#include "tests/support/SceneNodes.h"

#include <cstdio>
#include <string>

using testsupport::GlTestContext;
using testsupport::rgba;
using testsupport::ScissorWindow;
using Tide::AppServices;
using Tide::Graphics;
using Tide::SceneNodeRecord;

namespace {

std::string Hex(uint32_t p) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", p);
    return text;
}

// Fills the screen rectangle the framework computed for it, in its colour.
class ViewSolidObj : public Tide::BaseGameObj {
public:
    using BaseGameObj::BaseGameObj;
    void Draw(Graphics& g) override {
        const Tide::FRect& r = GetScreenRect();
        g.SetColor(GetColor());
        g.FillRect(int(r.x + 0.5f), int(r.y + 0.5f), int(r.width + 0.5f), int(r.height + 0.5f));
    }
};

// Builds its "Solid" nodes as solid boxes in the node's colour.
class SolidScene : public Tide::XmlScene {
public:
    using XmlScene::XmlScene;
    Tide::BaseGameObj* CreateObject(const std::string&, const SceneNodeRecord& node) override {
        auto* obj = new ViewSolidObj(this);
        obj->Place(node.layer, node.x, node.y, node.width, node.height);
        obj->SetColor(node.colorR, node.colorG, node.colorB, node.colorA);
        return obj;
    }
};

SceneNodeRecord Solid(const char* name, float x, float y, float w, float h, int layer, int r, int g, int b) {
    SceneNodeRecord node = testsupport::placedNode("Solid", name, x, y, w, h, layer);
    node.colorR = r;
    node.colorG = g;
    node.colorB = b;
    return node;
}

} // namespace

// A scene file with a full-screen backdrop at (640, 384), 1280 x 768, and a marker square on the
// top-left corner of the 1024 x 768 design area (x 128 .. 192, y 0 .. 64), drawn into a window of
// each aspect (one eighth of 1360 x 768 and of 1024 x 768): the backdrop covers every pixel of both,
// and the design area starts at the left edge of the narrow window and 128 x scale into the wide one.
TEST(XmlSceneViewGL, FullScreenBackdropCoversBothAspectsAndTheDesignAreaIsCentred) {
    struct Case {
        bool wide;
        int width, height;
        int markerLeft, markerRight; // the marker's first column and the first column after it
    };
    const Case cases[] = {
        {true, 170, 96, 17, 26}, // 128 x 170 / 1280 = 17, 64 x 170 / 1280 = 8.5 wide, rounded to 9
        {false, 128, 96, 0, 8},  // 0 .. 64 x 128 / 1024 = 8
    };
    KResource::createFileSystemArchive();
    testsupport::TempDir tree;
    testsupport::ScopedCurrentDir cwd(tree.path());
    tree.write("Res/Scenes/Hall/scene_base.btl",
               Tide::SceneFileWriter::SceneFileBytes({Solid("back", 640, 384, 1280, 768, 31, 255, 0, 0),
                                                      Solid("marker", 160, 32, 64, 64, 0, 0, 255, 0)}));
    platform::FileSystem::clearCache();
    testsupport::RecordingMessageBoxSink boxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wide ? "wide" : "narrow");
        GlTestContext gl(c.width, c.height);
        TIDE_REQUIRE_GL(gl);
        setPictureMakers([]() -> KGraphic* { return new KGraphicGL; },
                         []() -> KBatch* { return new KBatchGL; });
        ScissorWindow window(c.height);
        AppServices::SetSize(c.width, c.height);
        AppServices::SetWindow(&window);
        gl.clear(0, 0, 0, 1);
        {
            testsupport::RecordingGameApp game;
            game.wideScreen = c.wide;
            SolidScene scene(nullptr);
            scene.Resize(0, 0, c.width, c.height);
            scene.LoadScene("Hall");
            scene.FlushPendingObjects();
            Graphics g;
            scene.Draw(g);
        }
        const uint32_t red = rgba(255, 0, 0, 255), green = rgba(0, 255, 0, 255);
        const std::vector<uint32_t> frame = gl.readFrame();
        int uncovered = 0;
        for (uint32_t p : frame)
            if (p != red && p != green) ++uncovered;
        EXPECT_EQ(uncovered, 0) << "pixels the backdrop leaves black";
        // The marker: inside its edges green, just outside them red.
        EXPECT_EQ(Hex(gl.pixel(c.markerLeft, 4)), Hex(green));
        EXPECT_EQ(Hex(gl.pixel(c.markerRight - 1, 4)), Hex(green));
        if (c.markerLeft > 0) {
            EXPECT_EQ(Hex(gl.pixel(c.markerLeft - 1, 4)), Hex(red));
        }
        EXPECT_EQ(Hex(gl.pixel(c.markerRight, 4)), Hex(red));
        EXPECT_EQ(Hex(gl.pixel(c.width / 2, c.height / 2)), Hex(red));
        glDisable(GL_SCISSOR_TEST);
        AppServices::Reset();
        Graphics::SetCurrentRenderTarget(nullptr);
        setPictureMakers(nullptr, nullptr);
    }
    EXPECT_TRUE(boxes.boxes.empty());
}
