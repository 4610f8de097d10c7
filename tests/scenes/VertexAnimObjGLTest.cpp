#include <GL/gl.h>
#include <gtest/gtest.h>

#include "engine/KFactories.h"
#include "engine/KModel_ext.h"
#include "engine/KResource.h"
#include "engine/KWindow.h"
#include "engine/gl/KWindowGL.h"
#include "framework/AppServices.h"
#include "framework/Graphics.h"
#include "platform/FileSystem.h"
#include "scenes/QuenScene.h"
#include "scenes/VertexAnimObj.h"
#include "scenes/VertexAnimationManager.h"
#include "tests/support/BmpBuilder.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/ScopedCurrentDir.h"
#include "tests/support/ScriptedGame.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestObjScene.h"
#include "tests/support/VaoWriter.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using testsupport::GlTestContext;
using testsupport::hexPixel;
using testsupport::rgba;
using Tide::VertexAnimObj;

namespace {

constexpr int kVertexSize = 128;

// A quad over the upper half of a 100 x 100 world box (y points up in the mesh): x from -50 to 50,
// y from 0 to 50; frame 1 is the same quad moved right by 50.
testsupport::VaoFile HalfQuad(const std::string& prefix) {
    testsupport::VaoFile file;
    file.prefix = prefix;
    file.width = 100;
    file.height = 100;
    file.texture = "red.bmp";
    testsupport::VaoFile::Face a, b;
    a.vertex[0] = 0, a.vertex[1] = 1, a.vertex[2] = 2;
    b.vertex[0] = 0, b.vertex[1] = 2, b.vertex[2] = 3;
    file.faces = {a, b};
    for (float dx : {0.0f, 50.0f})
        file.frames.push_back({-50 + dx, 0, 0, 50 + dx, 0, 0, 50 + dx, 50, 0, -50 + dx, 50, 0});
    return file;
}

// The OpenGL window of the game with its 3D state, over a test context that no window opened: the
// frame is always the whole context, and a clip rectangle (with its viewport) is set as given.
class ContextWindow : public KWindowGL {
public:
    ContextWindow() : KWindowGL(false) {}
    void setWorldMatrix(const float*) override {}
    void setWorldView(float, float, float, float, bool) override { whole(); }
    void resetWorldView() override { whole(); }
    void setClipRect(bool enable, float x1, float y1, float x2, float y2, bool alsoViewport) override {
        if (!enable) {
            whole();
            return;
        }
        const GLint x = GLint(x1), y = GLint(kVertexSize - y2);
        const GLsizei w = GLsizei(x2 - x1), h = GLsizei(y2 - y1);
        if (alsoViewport) glViewport(x, y, w, h);
        glScissor(x, y, w, h);
        glEnable(GL_SCISSOR_TEST);
        ++clips;
    }
    int clips = 0;

private:
    static void whole() {
        glViewport(0, 0, kVertexSize, kVertexSize);
        glDisable(GL_SCISSOR_TEST);
    }
};

// Vertex-animated objects drawn into a real OpenGL frame through the engine's 3D stage and read
// back: a 40 x 40 object centred on (40, 40) of a 128 x 128 view shown one to one.
class VertexAnimObjGLTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { KResource::createFileSystemArchive(); }
    void SetUp() override {
        TIDE_REQUIRE_GL(m_gl);
        platform::FileSystem::clearCache();
        // The factories make the OpenGL renderer's pictures and batches.
        std::unique_ptr<KWindow> chosen(createKWindow(K_RENDERER_OPENGL));
        ASSERT_NE(chosen, nullptr);
        Tide::AppServices::SetSize(kVertexSize, kVertexSize);
        Tide::AppServices::SetWindow(m_window.get());
        for (Tide::ObjScene::View* view : {&m_scene.worldView, &m_scene.guiView}) {
            view->offsetX = view->offsetY = kVertexSize / 2.0f;
            view->cameraX = view->cameraY = kVertexSize / 2.0f;
        }
        // A whole texture of one colour, so that filtering at the edges brings in no other.
        const auto red =
            testsupport::BmpBuilder(64, 64, 24).rows(std::vector<uint32_t>(64 * 64, 0xFF0000)).build();
        for (const char* folder : {"res/vertexanimation/G/", "res/vertexanimation/E/"})
            m_tree.write(std::string(folder) + "textures/red.bmp", std::string(red.begin(), red.end()));
        m_tree.write("res/vertexanimation/G/half.vao", HalfQuad("VERSION:1.1").bytes());
        m_tree.write("res/vertexanimation/E/empty.vao", HalfQuad("VERSION:2.0").bytes());
        m_manager = std::make_unique<Tide::VertexAnimationManager>();
        m_manager->ScanAll();
    }
    void TearDown() override {
        m_manager.reset();
        Tide::AppServices::Reset();
        Tide::Graphics::SetCurrentRenderTarget(nullptr);
    }

    VertexAnimObj* Obj(const wchar_t* name) {
        VertexAnimObj* obj = m_scene.Make<VertexAnimObj>();
        obj->PlayAnimationByName(name, 0);
        obj->StopAnimation(false);
        obj->SetPosition(40, 40);
        obj->SetSize(40, 40);
        return obj;
    }
    void Draw(VertexAnimObj* obj) {
        m_gl.clear(0, 0, 0, 1);
        Tide::Graphics g;
        obj->Draw(g);
    }
    // "R" where the pixel is red, "." where it is the black background, "?" otherwise.
    std::string At(int x, int y) {
        const uint32_t p = m_gl.pixel(x, y);
        if (p == rgba(255, 0, 0, 255)) return "R";
        if (p == rgba(0, 0, 0, 255)) return ".";
        return "?" + hexPixel(p);
    }

    GlTestContext m_gl{kVertexSize, kVertexSize};
    testsupport::TempDir m_tree;
    testsupport::ScopedCurrentDir m_current{m_tree.path()};
    testsupport::RecordingMessageBoxSink m_boxes;
    std::unique_ptr<ContextWindow> m_window = std::make_unique<ContextWindow>();
    std::unique_ptr<Tide::VertexAnimationManager> m_manager;
    testsupport::TestObjScene m_scene;
};

TEST_F(VertexAnimObjGLTest, TheKeyFrameIsDrawnScaledIntoTheObjectsBoxWithYUp) {
    struct Probe {
        int x, y;
        const char* expected;
    };
    struct Case {
        const char* what;
        void (*setup)(VertexAnimObj&);
        std::vector<Probe> probes;
    };
    const std::vector<Case> cases = {
        {"frame 0: the upper half of the box",
         [](VertexAnimObj&) {},
         {{25, 25, "R"}, {55, 35, "R"}, {40, 45, "."}, {15, 30, "."}, {65, 30, "."}}},
        {"frame 1: moved right by 50 world units, 20 pixels",
         [](VertexAnimObj& o) { o.SetFrame(1.6f); },
         {{45, 30, "R"}, {75, 30, "R"}, {25, 30, "."}, {40, 45, "."}}},
        {"mirrored left to right: drawn with the other cull order",
         [](VertexAnimObj& o) { o.SetMirror(true, false); },
         {{25, 25, "R"}, {55, 35, "R"}, {40, 45, "."}}},
        {"mirrored upside down: the lower half",
         [](VertexAnimObj& o) { o.SetMirror(false, true); },
         {{25, 45, "R"}, {55, 55, "R"}, {40, 35, "."}}},
        {"mirrored both ways",
         [](VertexAnimObj& o) { o.SetMirror(true, true); },
         {{25, 45, "R"}, {40, 35, "."}}},
        {"turned half round", [](VertexAnimObj& o) { o.SetRotation(180); }, {{30, 50, "R"}, {40, 30, "."}}},
        {"twice the size",
         [](VertexAnimObj& o) { o.SetSize(80, 80); },
         {{5, 10, "R"}, {75, 35, "R"}, {40, 45, "."}}},
        {"clipped to its left half",
         [](VertexAnimObj& o) { o.SetClipRect(30, 40, 20, 40); },
         {{25, 30, "R"}, {35, 30, "R"}, {45, 30, "."}, {55, 30, "."}}},
        {"transparent", [](VertexAnimObj& o) { o.SetAlpha(0); }, {{30, 30, "."}}},
        {"hidden", [](VertexAnimObj& o) { o.SetVisible(false); }, {{30, 30, "."}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VertexAnimObj* obj = Obj(L"half");
        c.setup(*obj);
        Draw(obj);
        for (const Probe& p : c.probes)
            EXPECT_EQ(At(p.x, p.y), p.expected) << "at " << p.x << ", " << p.y;
    }
    EXPECT_TRUE(m_boxes.boxes.empty());
}

TEST_F(VertexAnimObjGLTest, AnEmptyAnimationDrawsNothing) {
    VertexAnimObj* obj = Obj(L"empty");
    ASSERT_NE(obj->GetAnimation(), nullptr);
    EXPECT_EQ(obj->GetAnimation()->worldWidth, 0.0f);
    Draw(obj);
    const std::vector<uint32_t> frame = m_gl.readFrame();
    EXPECT_TRUE(std::all_of(frame.begin(), frame.end(), [](uint32_t p) { return p == rgba(0, 0, 0, 255); }));
}

TEST_F(VertexAnimObjGLTest, TheColourTintsTheMeshAndAHighlightAddsASecondPass) {
    struct Case {
        const char* what;
        bool highlight;
        int red;
    };
    // The highlight adds the texture at the highlight strength (96 of 255) over the tinted mesh.
    for (const Case& c : {Case{"tinted", false, 128}, Case{"tinted and highlighted", true, 128 + 96}}) {
        SCOPED_TRACE(c.what);
        VertexAnimObj* obj = Obj(L"half");
        obj->SetColor(128, 255, 255, 255);
        obj->SetHighlight(c.highlight);
        Draw(obj);
        const uint32_t p = m_gl.pixel(30, 30);
        EXPECT_NEAR(testsupport::red(p), c.red, 3) << hexPixel(p);
        EXPECT_EQ(testsupport::green(p), 0);
        EXPECT_EQ(At(30, 50), ".") << "nothing outside the mesh";
    }
}

} // namespace

namespace {

TEST_F(VertexAnimObjGLTest, AnObjectDrawsTheTextureOfTheAnimationAsItIsLoadedNow) {
    VertexAnimObj* first = Obj(L"half");
    // The group is unloaded (its texture freed) and another object loads the animation again.
    m_manager->UnloadAll();
    Draw(first);
    EXPECT_EQ(At(30, 30), ".") << "nothing while the animation is unloaded";
    Obj(L"half");
    Draw(first);
    EXPECT_EQ(At(30, 30), "R");
}

} // namespace

// ---- In the game's own window ----

namespace {

// Fills the screen rectangle the scene computed for it, in its colour.
class VertexSolidObj : public Tide::BaseGameObj {
public:
    using BaseGameObj::BaseGameObj;
    void Draw(Tide::Graphics& g) override {
        const Tide::FRect& r = GetScreenRect();
        g.SetColor(GetColor());
        g.FillRect(int(r.x + 0.5f), int(r.y + 0.5f), int(r.width + 0.5f), int(r.height + 0.5f));
    }
};

void WriteVertexFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A scene of the started application, drawn by its scene code into the real OpenGL window: the
// mesh between pictures drawn before and after it, which must keep their own places and colours.
TEST(VertexAnimObjWindowTest, TheMeshLiesBetweenThePicturesDrawnBeforeAndAfterIt) {
    testsupport::ScriptedGame game("vao-window");
    ASSERT_TRUE(game.ok()) << game.error();
    const auto red =
        testsupport::BmpBuilder(64, 64, 24).rows(std::vector<uint32_t>(64 * 64, 0xFF0000)).build();
    WriteVertexFile("res/vertexanimation/G/textures/red.bmp", std::string(red.begin(), red.end()));
    WriteVertexFile("res/vertexanimation/G/half.vao", HalfQuad("VERSION:1.1").bytes());
    Tide::VertexAnimationManager manager;
    manager.ScanAll();
    {
        Tide::QuenScene scene(&game.app());
        scene.SetSize(1024, 768);
        const auto solid = [&scene](int layer, float x, float y, float size, int r, int g, int b) {
            auto* obj = new VertexSolidObj(&scene);
            obj->Place(layer, x, y, size, size);
            obj->SetColor(r, g, b, 255);
            scene.AddToRender(obj, 0);
        };
        solid(31, 300, 250, 40, 0, 0, 255); // drawn first, under the mesh
        auto* vao = new VertexAnimObj(&scene);
        vao->PlayAnimationByName(L"half", 0);
        vao->StopAnimation(false);
        vao->Place(5, 300, 300, 200, 200);
        scene.AddToRender(vao, 0);
        solid(0, 600, 300, 100, 0, 255, 0);  // drawn last, beside it
        solid(0, 380, 290, 20, 255, 255, 0); // drawn last, over its corner
        scene.FlushPendingObjects();
        Tide::Graphics g;
        scene.Draw(g);
        glFinish();
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        const auto at = [&viewport](int x, int y) {
            // Window pixels, (0, 0) at the top left of a 1024 x 768 game filling the viewport.
            const int wx = viewport[0] + x * viewport[2] / 1024,
                      wy = viewport[1] + (767 - y) * viewport[3] / 768;
            uint8_t p[4] = {};
            glReadPixels(wx, wy, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
            return rgba(p[0], p[1], p[2], 255);
        };
        struct Probe {
            int x, y;
            uint32_t expected;
            const char* what;
        };
        for (const Probe& p : {Probe{300, 250, rgba(255, 0, 0, 255), "the mesh over the earlier picture"},
                               Probe{220, 220, rgba(255, 0, 0, 255), "the mesh"},
                               Probe{300, 350, rgba(0, 0, 0, 255), "below the mesh's upper half"},
                               Probe{600, 300, rgba(0, 255, 0, 255), "a picture drawn after the mesh"},
                               Probe{385, 295, rgba(255, 255, 0, 255), "a later picture over the mesh"}})
            EXPECT_EQ(hexPixel(at(p.x, p.y)), hexPixel(p.expected)) << p.what;
    }
    EXPECT_TRUE(game.boxes().boxes.empty());
}

} // namespace
