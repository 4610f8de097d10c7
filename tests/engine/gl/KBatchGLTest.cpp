/*
 * Draws shapes through KBatchGL into a 256 x 256 context and checks both the number of draw calls
 * and the pixels read back. Queued shapes go between beginBatch, which names the picture, and
 * endBatch, which draws what is still waiting; a full buffer or a change from quads to triangles
 * draws earlier. Static vertices take another path: they are written between lockVertices and
 * unlockVertices and drawn by range with drawVertices. Queued shapes count y from the top, static
 * vertices from the bottom.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/gl/GLFunctions.h"
#include "engine/gl/KBatchGL.h"
#include "engine/gl/KGLRenderState.h"
#include "engine/gl/KGraphicGL.h"
#include "tests/support/GlTestContext.h"

using testsupport::GlTestContext;
using testsupport::hexPixel;
using testsupport::rgba;

namespace {

class KBatchGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        TIDE_REQUIRE_GL(m_gl);
        // A 4x4 picture: white, with a red top-left texel (the one untextured shapes sample).
        for (int i = 0; i < 16; ++i) {
            m_pixels[i] = i == 0 ? rgba(255, 0, 0, 255) : rgba(255, 255, 255, 255);
        }
        ASSERT_TRUE(m_picture.makePictureFromArray(m_pixels, 4, 4, true, true, false));
    }
    // One test overwrites GLFunctions::vertexBufferObjects, so the functions are loaded again
    // here, while m_gl still exists: members are destroyed only after TearDown.
    void TearDown() override { GLFunctions::load(); }

    // Count of pixels of the frame equal to `colour`.
    int count(uint32_t colour) {
        int n = 0;
        for (uint32_t p : m_gl.readFrame()) {
            n += p == colour ? 1 : 0;
        }
        return n;
    }

    // Declared before the picture so that it is built first and destroyed last; the picture's
    // texture needs the context at both ends.
    GlTestContext m_gl{256, 256};
    uint32_t m_pixels[16];
    KGraphicGL m_picture;
};

const uint32_t kWhite = rgba(255, 255, 255, 255);

TEST_F(KBatchGLTest, MoreQuadsThanTheBatchHoldsAreDrawnInSeveralCallsNotOverflowed) {
    struct Case {
        int quads;  // the batch is sized for this many
        int queued; // the caller sends this many
        int expectedCalls;
    };
    // GL_QUADS takes 4 of the 6 vertices a quad is sized for: a one-quad batch holds one at a time,
    // a two-quad batch three.
    const Case cases[] = {{1, 3, 3}, {2, 5, 2}, {10, 100, 7}, {100, 100, 1}};
    // The third case has room for 60 vertices, which is 15 quads: 100 quads make six full draws
    // and one of the last ten, so 7 calls. The fourth has room for 150 quads and needs one call.
    for (const Case& c : cases) {
        m_gl.clear(0, 0, 0, 0);
        KBatchGL batch;
        ASSERT_TRUE(batch.allocateQuads(c.quads));
        EXPECT_EQ(batch.capacity(), c.quads * 6);
        batch.beginBatch(&m_picture);
        for (int i = 0; i < c.queued; ++i) {
            // Twenty quads a row at steps of 10 pixels keep the 2x2 quads apart, so a lost or
            // doubled quad cannot hide under another in the count. The source rectangle from 1 to
            // 3 leaves out the red texel.
            batch.blitRect(1, 1, 3, 3, float((i % 20) * 10), float((i / 20) * 10));
        }
        batch.endBatch();
        EXPECT_EQ(batch.drawCalls(), c.expectedCalls) << c.quads << " quads, " << c.queued << " queued";
        EXPECT_EQ(count(kWhite), c.queued * 4) << "every 2x2 quad drawn once";
    }
}

TEST_F(KBatchGLTest, ABatchTooSmallForOneShapeDrawsNothingAndWritesNothing) {
    KBatchGL batch;
    ASSERT_TRUE(batch.allocateBuffer(2, 1));
    batch.beginBatch(&m_picture);
    batch.blitRect(0, 0, 4, 4, 10, 10);
    batch.drawTriangle(0, 0, 10, 0, 0, 10, 1, 1, 1, 1);
    batch.drawRect(0, 0, 10, 10, 1, 1, 1, 1);
    batch.endBatch();
    EXPECT_EQ(batch.drawCalls(), 0);
    EXPECT_EQ(count(0), 256 * 256);
    // Three vertices hold a triangle but never a quad.
    ASSERT_TRUE(batch.allocateBuffer(3, 0));
    // Each triangle fills the buffer by itself, so two triangles take two calls, and the quad,
    // which needs four vertices, adds none.
    batch.beginBatch(&m_picture);
    batch.drawTriangle(0, 0, 50, 0, 0, 50, 0, 1, 0, 1);
    batch.drawTriangle(100, 0, 150, 0, 100, 50, 0, 1, 0, 1);
    batch.blitRect(0, 0, 4, 4, 200, 200);
    batch.endBatch();
    EXPECT_EQ(batch.drawCalls(), 2);
    EXPECT_EQ(m_gl.pixel(200, 200), 0u);
}

// A batch holds one kind of shape at a time. The counter shows when the waiting kind is drawn: 1
// when the triangle arrives, 2 when the next quad does, 3 at endBatch.
TEST_F(KBatchGLTest, SwitchingBetweenQuadsAndTrianglesDrawsWhatIsQueued) {
    KBatchGL batch;
    ASSERT_TRUE(batch.allocateQuads(10));
    batch.beginBatch(&m_picture);
    batch.blitRect(1, 1, 3, 3, 10, 10);
    batch.drawTriangle(50, 50, 60, 50, 50, 60, 0, 1, 0, 1);
    EXPECT_EQ(batch.drawCalls(), 1) << "the quad was drawn before the triangle was queued";
    batch.blitRect(1, 1, 3, 3, 20, 10);
    EXPECT_EQ(batch.drawCalls(), 2);
    batch.endBatch();
    EXPECT_EQ(batch.drawCalls(), 3);
    EXPECT_EQ(m_gl.pixel(10, 10), kWhite);
    EXPECT_EQ(m_gl.pixel(20, 10), kWhite);
    // Untextured shapes take the colour times the picture's top-left texel (red here).
    EXPECT_EQ(hexPixel(m_gl.pixel(51, 51)), hexPixel(rgba(0, 0, 0, 255)));
    // Outside a batch nothing is queued and nothing drawn.
    batch.blitRect(1, 1, 3, 3, 30, 10);
    batch.endBatch();
    EXPECT_EQ(batch.drawCalls(), 3);
    EXPECT_EQ(m_gl.pixel(30, 10), 0u);
}

TEST_F(KBatchGLTest, ZoomedBlitKeepsThePivotAndRotationTurnsAboutTheCentre) {
    std::vector<uint32_t> pixels(100, rgba(0, 255, 0, 255));
    KGraphicGL green;
    ASSERT_TRUE(green.makePictureFromArray(pixels.data(), 10, 10, true, true, false));
    KBatchGL batch;
    ASSERT_TRUE(batch.allocateQuads(4));
    batch.beginBatch(&green);
    // The 10 x 10 picture at 100 has its centre at 105; zoom 2 reaches 10 pixels each way, so it
    // covers 95 up to but not including 115, which is 400 pixels.
    batch.blitAlphaRectFx(0, 0, 10, 10, 100, 100, 0, 2, 1);
    batch.blitAlphaRectFx(0, 0, 10, 10, 10, 10, 0, 0, 1); // zoom 0: nothing
    batch.blitAlphaRectFx(0, 0, 10, 10, 10, 10, 0, 1, 0); // blend 0: nothing
    batch.endBatch();
    const uint32_t g = rgba(0, 255, 0, 255);
    EXPECT_EQ(m_gl.pixel(95, 95), g);
    EXPECT_EQ(m_gl.pixel(114, 114), g);
    EXPECT_EQ(m_gl.pixel(94, 95), 0u);
    EXPECT_EQ(m_gl.pixel(115, 114), 0u);
    EXPECT_EQ(count(g), 400);

    // A 20x10 bar turned 90 degrees about its centre becomes 10x20.
    m_gl.clear(0, 0, 0, 0);
    std::vector<uint32_t> bar(200, g);
    KGraphicGL wide;
    ASSERT_TRUE(wide.makePictureFromArray(bar.data(), 20, 10, true, true, false));
    batch.beginBatch(&wide);
    // The centre is at (60, 55). After the turn the bar reaches 5 pixels sideways and 10 up and
    // down, covering x from 55 to 64 and y from 45 to 64.
    batch.blitAlphaRectFx(0, 0, 20, 10, 50, 50, 90, 1, 1);
    batch.endBatch();
    EXPECT_EQ(m_gl.pixel(55, 45), g);
    EXPECT_EQ(m_gl.pixel(64, 64), g);
    EXPECT_EQ(m_gl.pixel(54, 50), 0u);
    EXPECT_EQ(m_gl.pixel(65, 50), 0u);
    EXPECT_EQ(count(g), 200);
}

// The corners are given as screen positions, and w must not move them, even when negative. The
// long side runs where x + y is 120, so (75, 41) lies inside and (70, 70) outside.
TEST_F(KBatchGLTest, TexturedTrianglesLandWhereverWScalesThem) {
    for (float w : {1.0f, 2.0f, -3.0f}) {
        m_gl.clear(0, 0, 0, 0);
        KBatchGL batch;
        ASSERT_TRUE(batch.allocateBuffer(30, 0));
        batch.beginBatch(&m_picture);
        batch.drawTexturedTriangle(1, 1, 3, 1, 1, 3, 40, 40, 0, w, 80, 40, 0, w, 40, 80, 0, w);
        batch.endBatch();
        EXPECT_EQ(m_gl.pixel(41, 41), kWhite) << "w " << w;
        EXPECT_EQ(m_gl.pixel(75, 41), kWhite) << "w " << w;
        EXPECT_EQ(m_gl.pixel(70, 70), 0u) << "w " << w;
        EXPECT_EQ(m_gl.pixel(39, 41), 0u) << "w " << w;
    }
}

TEST_F(KBatchGLTest, TintAndBrightnessColourTheTriangles) {
    KBatchGL batch;
    ASSERT_TRUE(batch.allocateBuffer(30, 1));
    batch.beginBatch(&m_picture);
    // The source texels are white, so the pixel shows the factor itself: 0.5 of 255 is 127.5, read
    // back as 128.
    batch.drawTexturedTriangleShaded(1, 1, 3, 1, 1, 3, 0, 0, 0, 1, 0.5f, 40, 0, 0, 1, 0.5f, 0, 40, 0, 1,
                                     0.5f);
    batch.drawTexturedTriangleColored(1, 1, 3, 1, 1, 3, 100, 0, 0, 1, 0, 1, 0, 140, 0, 0, 1, 0, 1, 0, 100, 40,
                                      0, 1, 0, 1, 0);
    batch.endBatch();
    EXPECT_EQ(hexPixel(m_gl.pixel(5, 5)), hexPixel(rgba(128, 128, 128, 255)));
    EXPECT_EQ(hexPixel(m_gl.pixel(105, 5)), hexPixel(rgba(0, 255, 0, 255)));
    m_picture.setBlitColor(1, 0, 0, 1);
    batch.beginBatch(&m_picture);
    batch.blitRect(1, 1, 3, 3, 200, 200);
    batch.endBatch();
    EXPECT_EQ(hexPixel(m_gl.pixel(200, 200)), hexPixel(rgba(255, 0, 0, 255)));
}

// Runs the same checks with buffer objects and without them, since static vertices must draw alike
// on both paths. The first triangle stays undrawn until the end, so that a bad range which reached
// it would show.
TEST_F(KBatchGLTest, StaticVerticesDrawFromTheirBufferAndIgnoreBadRanges) {
    for (bool buffers : {true, false}) {
        m_gl.clear(0, 0, 0, 0);
        GLFunctions::vertexBufferObjects = buffers && GLFunctions::glGenBuffersARB != nullptr;
        KBatchGL batch;
        // Kind 3 is refused. Kind 2 is the one whose vertices are set by index; the queued batches
        // in these tests use 0 and 1.
        EXPECT_FALSE(batch.allocateBuffer(6, 3));
        ASSERT_TRUE(batch.allocateBuffer(6, 2));
        batch.setVertex(0, 1, 1, 1, 0, 0, 1, 0, 0); // not editing: ignored
        batch.lockVertices();
        // Two triangles in bottom-up coordinates (static vertices are not flipped).
        const float v[6][2] = {{10, 10}, {50, 10}, {10, 50}, {100, 100}, {140, 100}, {100, 140}};
        for (int i = 0; i < 6; ++i) {
            batch.setVertex(i, v[i][0], v[i][1], 0, 0, 0, 1, 0.3f, 0.3f);
        }
        batch.setVertex(6, 0, 0, 0, 0, 0, 1, 0, 0);  // beyond the capacity: ignored
        batch.setVertex(-1, 0, 0, 0, 0, 0, 1, 0, 0); // ignored
        batch.unlockVertices();
        batch.drawVertices(3, 3, &m_picture);
        // Only vertices 4 and 5 are left from here, too few for a triangle.
        batch.drawVertices(4, 100, &m_picture); // clipped to the buffer, never read past it
        batch.drawVertices(-1, 3, &m_picture);
        // Vertices count y from the bottom and pixel() from the top, so height 105 is read at row
        // 150.
        EXPECT_EQ(m_gl.pixel(105, 256 - 1 - 105), kWhite) << "buffers " << buffers;
        EXPECT_EQ(m_gl.pixel(15, 256 - 1 - 15), 0u) << "buffers " << buffers;
        batch.drawVertices(0, 3, &m_picture);
        EXPECT_EQ(m_gl.pixel(15, 256 - 1 - 15), kWhite) << "buffers " << buffers;
        EXPECT_FALSE(batch.isBufferLost());
    }
    // Picture draws after the static buffer get their own arrays back.
    m_gl.clear(0, 0, 0, 0);
    m_picture.blitRect(1, 1, 3, 3, 0, 0);
    EXPECT_EQ(m_gl.pixel(1, 1), kWhite);
}

// A begin without a buffer or without a picture must leave the batch closed, so that the blits and
// the endBatch after it do nothing.
TEST_F(KBatchGLTest, BeginNeedsAPictureAndDynamicArrays) {
    KBatchGL batch;
    batch.beginBatch(&m_picture); // nothing allocated
    batch.blitRect(1, 1, 3, 3, 0, 0);
    batch.endBatch();
    ASSERT_TRUE(batch.allocateQuads(2));
    batch.beginBatch(nullptr);
    batch.blitRect(1, 1, 3, 3, 0, 0);
    batch.endBatch();
    EXPECT_EQ(batch.drawCalls(), 0);
    EXPECT_EQ(count(0), 256 * 256);
    // Freed while installed: later picture draws must not use its arrays.
    batch.beginBatch(&m_picture);
    batch.blitRect(1, 1, 3, 3, 0, 0);
    batch.endBatch();
    // OpenGL keeps the array pointers it was last given, so a picture drawn after this has to set
    // its own or it would read freed memory.
    batch.freeBuffer();
    m_picture.blitRect(1, 1, 3, 3, 10, 10);
    EXPECT_EQ(m_gl.pixel(11, 11), kWhite);
}

} // namespace
