/*
 * Tests how frame-animated models are built, validated and drawn, checking real OpenGL output in a
 * small offscreen-sized context as well as the calls a model makes on its window. The model tests
 * build from the same generated quads, whose horizontal position encodes the frame number, draw
 * between a stage's begin and end, and then probe pixels to learn which frame appeared. Where
 * pixels cannot show the order of passes or the alpha used, a recording window notes the calls
 * before passing them on. Ambient light and the element cursor have tests of their own that need
 * no model.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/KFactories.h"
#include "engine/ElementCursor.h"
#include "engine/KModel.h"
#include "engine/KModel_ext.h"
#include "engine/gl/KGraphicGL.h"
#include "engine/gl/KWindowGL.h"
#include "engine/KStage.h"
#include "engine/KWindow.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/LogCapture.h"

using testsupport::GlTestContext;

namespace {

// A model of `frames` frames, each a quad (two faces) in clip space: frame f covers x from
// -1 + 0.4 f to -0.8 + 0.4 f, so the frame drawn can be read off the screen.
struct QuadFrames {
    explicit QuadFrames(int frames) {
        for (int f = 0; f < frames; ++f) {
            const float x0 = -1 + 0.4f * f;
            const float x1 = x0 + 0.2f;
            positions.push_back({x0, -0.5f, 0, x1, -0.5f, 0, x1, 0.5f, 0, x0, 0.5f, 0});
        }
        // Each pointer refers to the 12 floats (4 vertices x 3) owned by positions, so the object
        // must outlive the build call, and a copy of it would still point into the original's
        // storage.
        for (auto& p : positions) {
            pointers.push_back(p.data());
        }
    }
    std::vector<std::vector<float>> positions;
    std::vector<const float*> pointers;
    // The two triangles share the diagonal 0-2 and wind counter-clockwise. Each uv pair follows
    // the corner at the same place in the vertex list, so vertex 2 has (1, 1) in both faces.
    KModelFace faces[2] = {{{0, 1, 2}, 0, 0, {0, 0, 1, 0, 1, 1}}, {{0, 2, 3}, 0, 0, {0, 0, 1, 1, 0, 1}}};
};

class KModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        TIDE_REQUIRE_GL(m_gl);
        // The factories make batches and pictures of the renderer the window factory chose.
        m_window.reset(createKWindow(K_RENDERER_OPENGL));
        // A fatal failure here keeps the test body from running, so the tests can use m_window
        // without checking it.
        ASSERT_NE(m_window, nullptr);
    }

    // The frame whose quad is on screen, -1 when none or several are.
    int frameOnScreen(int frames) {
        int found = -1;
        for (int f = 0; f < frames; ++f) {
            // Probes the centre of each quad: frame 1 spans -0.6 to -0.4, its centre -0.5 maps to
            // (0.4 + 0.1) / 2 * 256 = 64. Frame 4 gives 217, and a frame 5 would fall outside the
            // 256 pixels, so five frames are the limit.
            const int x = int((0.4f * f + 0.1f) / 2 * 256);
            if (m_gl.pixel(x, 128) != 0) {
                if (found >= 0) {
                    return -1;
                }
                found = f;
            }
        }
        return found;
    }

    // Declared before the window because members are destroyed in reverse order: the window goes
    // while the context still exists.
    GlTestContext m_gl{256, 256};
    std::unique_ptr<KWindow> m_window;
};

TEST_F(KModelTest, FrameValuesOutOfRangeDrawTheNearestFrame) {
    QuadFrames quads(5);
    KModelMaterial material;
    KModel model;
    ASSERT_TRUE(model.buildFromFrames(5, 4, quads.pointers.data(), 2, quads.faces, &material));
    struct Case {
        float frame;
        int drawn;
    };
    // Fractions are cut off, not rounded (0.99 draws 0), values beyond either end are clamped (7.9
    // draws 4, -2 draws 0), and NaN, which fails every ordered comparison, must still end at frame
    // 0.
    for (const Case& c :
         {Case{7.9f, 4}, Case{-2, 0}, Case{2.5f, 2}, Case{4, 4}, Case{0.99f, 0}, Case{NAN, 0}}) {
        // Without clearing, the quad of the previous case would stay on screen and frameOnScreen
        // would find two and return -1.
        m_gl.clear(0, 0, 0, 0);
        KStage stage(m_window.get());
        stage.begin();
        model.draw(m_window.get(), c.frame);
        stage.end();
        EXPECT_EQ(frameOnScreen(5), c.drawn) << "frame value " << c.frame;
    }
}

TEST_F(KModelTest, DoubleSidedFacesGetReversedCopiesWithNegatedNormals) {
    QuadFrames quads(1);
    KModelMaterial material;
    material.doubleSided = true;
    KModel model;
    ASSERT_TRUE(model.buildFromFrames(1, 4, quads.pointers.data(), 2, quads.faces, &material));
    ASSERT_EQ(model.getFaceCount(), 4);
    // The copies follow the originals, so face k is paired with k + 2. Reversing the corners turns
    // {0, 1, 2} into {2, 1, 0}, and the uv pairs move along: the copy's first pair is uv[4] and
    // uv[5] of the original.
    for (int k = 0; k < 2; ++k) {
        const KModelFace& face = model.getFace(k);
        const KModelFace& copy = model.getFace(k + 2);
        EXPECT_EQ(copy.vertex[0], face.vertex[2]);
        EXPECT_EQ(copy.vertex[1], face.vertex[1]);
        EXPECT_EQ(copy.vertex[2], face.vertex[0]);
        EXPECT_EQ(copy.uv[0], face.uv[4]);
        EXPECT_EQ(copy.uv[5], face.uv[1]);
        for (int c = 0; c < 3; ++c) {
            const float* n = model.getCornerNormal(0, k, c);
            // Corner c of the original is corner 2 - c of the copy, so both normals belong to the
            // same vertex.
            const float* m = model.getCornerNormal(0, k + 2, 2 - c);
            for (int i = 0; i < 3; ++i) {
                EXPECT_FLOAT_EQ(m[i], -n[i]);
            }
        }
    }
    // The flat quad's normal is unit length along z.
    EXPECT_FLOAT_EQ(std::fabs(model.getCornerNormal(0, 0, 0)[2]), 1);
    // Seen from behind (culling on) the copies still draw it.
    KStage stage(m_window.get());
    stage.begin();
    glFrontFace(GL_CW); // everything now counts as facing away
    model.draw(m_window.get(), 0);
    stage.end();
    EXPECT_EQ(frameOnScreen(1), 0);
}

TEST_F(KModelTest, TransparentMaterialsDrawLastWithoutDepthWrites) {
    QuadFrames quads(1);
    KModelMaterial materials[2];
    materials[0].transparent = true;
    KModelFace faces[2] = {quads.faces[0], quads.faces[1]};
    faces[0].material = 0; // transparent
    faces[1].material = 1; // opaque
    KModel model;
    ASSERT_TRUE(model.buildFromFrames(1, 4, quads.pointers.data(), 2, faces, materials, 2));
    // The opaque face was given second but must come first. Its three corners take vertices 0 to
    // 2, which is why the transparent part starts at vertex 3.
    ASSERT_EQ(model.getParts().size(), 2u);
    EXPECT_EQ(model.getParts()[0].material, 1) << "opaque first";
    EXPECT_EQ(model.getParts()[1].material, 0);
    EXPECT_EQ(model.getParts()[1].firstVertex, 3);

    KModelMaterial onlyTransparent;
    onlyTransparent.transparent = true;
    KModel glass;
    ASSERT_TRUE(glass.buildFromFrames(1, 4, quads.pointers.data(), 2, quads.faces, &onlyTransparent));
    KStage stage(m_window.get());
    stage.begin();
    glass.draw(m_window.get(), 0);
    // Starts as GL_TRUE so that a query that writes nothing cannot pass the check. The state is
    // read before the stage ends, while what the draw set is still in force.
    GLboolean depthWrite = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
    EXPECT_EQ(depthWrite, GL_FALSE);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    stage.end();
    EXPECT_EQ(frameOnScreen(1), 0);
}

TEST_F(KModelTest, FacesThatPointOutsideTheModelAreRefused) {
    QuadFrames quads(2);
    KModelMaterial material;
    testsupport::LogCapture log;
    KModel model;
    KModelFace bad[2] = {quads.faces[0], quads.faces[1]};
    // With four vertices per frame the valid indices are 0 to 3, so 4 is the first one refused.
    bad[1].vertex[2] = 4;
    EXPECT_FALSE(model.buildFromFrames(2, 4, quads.pointers.data(), 2, bad, &material));
    // The vertex is made valid again so that the second refusal can only come from the material:
    // index 1 with a single material.
    bad[1].vertex[2] = 3;
    bad[1].material = 1;
    EXPECT_FALSE(model.buildFromFrames(2, 4, quads.pointers.data(), 2, bad, &material));
    EXPECT_EQ(log.linesStartingWith("Model: face 1 refers to a missing vertex or material").size(), 2u);
    EXPECT_EQ(model.getFrameCount(), 0);
    model.draw(m_window.get(), 0); // an empty model draws nothing
    EXPECT_EQ(frameOnScreen(2), -1);
}

TEST(KStage, AmbientLightIsSentAndCleared) {
    GlTestContext gl(16, 16);
    TIDE_REQUIRE_GL(gl);
    std::unique_ptr<KWindow> window(createKWindow(K_RENDERER_OPENGL));
    KStage stage(window.get());
    // OpenGL's initial ambient value is 0.2, so neither the 0.5 read back here nor the 0 after
    // clearing can be a leftover default.
    stage.ambient[0] = 0.5f;
    stage.applyAmbientLight();
    EXPECT_TRUE(stage.ambientEnabled);
    float ambient[4] = {};
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, ambient);
    EXPECT_FLOAT_EQ(ambient[0], 0.5f);
    stage.externalBegin = true;
    stage.clearAmbientLight();
    EXPECT_FALSE(stage.ambientEnabled);
    EXPECT_EQ(stage.ambient[0], 0);
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, ambient);
    EXPECT_FLOAT_EQ(ambient[0], 0);
}

// Notes what a model asks of the window.
class RecordingWindow : public KWindowGL {
public:
    RecordingWindow() : KWindowGL(false) {}
    // Records first and then forwards, so the real drawing still takes place. Entries stay in call
    // order, which the checks rely on.
    void setMaterial(float r, float g, float b, float a) override {
        materials.push_back({r, g, b, a});
        KWindowGL::setMaterial(r, g, b, a);
    }
    void begin3D(bool clearDepth, bool depthWrite, int cullMode) override {
        // The flags are stored as 1 or 0 to fit one int row: clear depth, write depth, cull mode.
        begins.push_back({clearDepth ? 1 : 0, depthWrite ? 1 : 0, cullMode});
        KWindowGL::begin3D(clearDepth, depthWrite, cullMode);
    }
    std::vector<std::vector<float>> materials;
    std::vector<std::vector<int>> begins;
};

TEST_F(KModelTest, ExtendedModelDrawsWithItsTextureCullModeAndFrameAlpha) {
    QuadFrames quads(3);
    KModelMaterial materials[2];
    materials[0].color[0] = 0.5f;
    materials[1].transparent = true;
    KModelFace faces[2] = {quads.faces[0], quads.faces[1]};
    faces[1].material = 1;
    KModel_ext model;
    ASSERT_TRUE(model.buildFromFrames(3, 4, quads.pointers.data(), 2, faces, materials, 2));
    RecordingWindow window;
    model.draw(&window, 1);
    EXPECT_TRUE(window.materials.empty()) << "nothing without a texture";

    uint32_t white = 0xFFFFFFFF;
    KGraphicGL texture;
    ASSERT_TRUE(texture.makePictureFromArray(&white, 1, 1, true, true, false));
    model.setTexture(&texture, 1);
    model.setAlpha(0.5f);
    model.setCullMode(1);
    const float alphas[2] = {1.0f, 0.4f};
    model.setFrameAlphas(alphas, 2);
    model.drawModel(&window, nullptr, 1, nullptr);
    // One call for each of the two parts, then a last one that puts the material back to opaque
    // white. The alpha is 0.5 for the model x 0.4 for frame 1 = 0.2, in the opaque part too.
    ASSERT_EQ(window.materials.size(), 3u);
    EXPECT_FLOAT_EQ(window.materials[0][0], 0.5f);
    EXPECT_FLOAT_EQ(window.materials[0][3], 0.2f) << "alpha x the frame's alpha";
    EXPECT_FLOAT_EQ(window.materials[1][3], 0.2f);
    EXPECT_EQ(window.materials[2], (std::vector<float>{1, 1, 1, 1}));
    ASSERT_EQ(window.begins.size(), 2u);
    EXPECT_EQ(window.begins[0], (std::vector<int>{1, 0, 1}))
        << "a clear depth buffer, no depth writes for a flat model, the model's cull mode for every part";
    EXPECT_EQ(window.begins[1], (std::vector<int>{0, 0, 1})) << "depth writes off with the model's cull mode";
    EXPECT_FALSE(model.getDepthFlag());

    // A frame without an alpha of its own takes the overall alpha.
    window.materials.clear();
    // Only frames 0 and 1 were given alphas, so frame 2 is the first without one and keeps the
    // plain 0.5.
    model.draw(&window, 2);
    ASSERT_FALSE(window.materials.empty());
    EXPECT_FLOAT_EQ(window.materials[0][3], 0.5f);
}

TEST(ElementCursor, WalksItsArrayOnceAndRewinds) {
    struct Element {
        char bytes[52];
    };
    Element elements[3] = {};
    ElementCursor<Element> cursor(elements, elements + 3);
    int seen = 0;
    while (!cursor.atEnd()) {
        // Comparing addresses shows that next returns the current element before stepping, and
        // that it steps by whole elements: 0, 52, then 104 bytes from the start.
        EXPECT_EQ(cursor.next(), &elements[seen]);
        ++seen;
    }
    EXPECT_EQ(seen, 3);
    cursor.rewind();
    EXPECT_FALSE(cursor.atEnd());
    EXPECT_EQ(cursor.next(), &elements[0]);
    // The end pointer is one past the last element, so equal pointers make an empty range that is
    // at its end from the start.
    ElementCursor<Element> empty(elements, elements);
    EXPECT_TRUE(empty.atEnd());
}

} // namespace
