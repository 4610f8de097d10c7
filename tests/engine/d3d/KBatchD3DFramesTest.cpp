// The Direct3D 9 and 8 batches draw the frames the OpenGL batch draws: each scene is queued into a
// batch of the OpenGL window, then of each Direct3D window (on the failing test layer, which
// forwards to our OpenGL device), and the back buffers are compared.
#include "engine/KBatch.h"
#include "engine/KFactories.h"
#include "engine/KGraphic.h"
#include "engine/KImage.h"
#include "engine/KWindow.h"
#include "tests/engine/d3d/RendererFrameCapture.h"
#include "tests/support/FailingDirect3D.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace batch_d3d_frames_test {

constexpr int kFrameSize = 128;

// The pictures a scene queues, made by the renderer's own factory.
struct BatchFramePictures {
    std::unique_ptr<KGraphic> quadrants; // 4x4: red, green / blue, white
    std::unique_ptr<KGraphic> gradient;  // 16x16, every texel different
    std::unique_ptr<KGraphic> white;     // 4x4 white
};

using BatchScene = std::function<void(KBatch&, BatchFramePictures&)>;

std::unique_ptr<KGraphic> batchFramesPicture(int w, int h, const std::vector<uint32_t>& pixels) {
    std::unique_ptr<KGraphic> picture(createKGraphic());
    EXPECT_NE(picture, nullptr);
    if (picture) EXPECT_TRUE(picture->makePictureFromArray(pixels.data(), w, h, true, true, false));
    return picture;
}

BatchFramePictures batchFramesPictures() {
    BatchFramePictures p;
    std::vector<uint32_t> q(16);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            q[size_t(y) * 4 + size_t(x)] =
                y < 2 ? (x < 2 ? KImage::makePixel(255, 0, 0) : KImage::makePixel(0, 255, 0))
                      : (x < 2 ? KImage::makePixel(0, 0, 255) : KImage::makePixel(255, 255, 255));
    p.quadrants = batchFramesPicture(4, 4, q);
    std::vector<uint32_t> g(256);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            g[size_t(y) * 16 + size_t(x)] = KImage::makePixel(unsigned(x * 16), unsigned(y * 16), 128);
    p.gradient = batchFramesPicture(16, 16, g);
    p.white = batchFramesPicture(4, 4, std::vector<uint32_t>(16, KImage::makePixel(255, 255, 255)));
    return p;
}

// Queues the scene into a batch of `vertices` and `usage` in a window of `renderer`, and returns the
// back buffer (colours only).
std::vector<uint32_t> batchFramesDraw(int renderer, int vertices, int usage, const BatchScene& scene,
                                      const testsupport::TempDir& dir) {
    return d3dframes::drawFrame(
        renderer, kFrameSize,
        [&](KWindow&) {
            BatchFramePictures pictures = batchFramesPictures();
            std::unique_ptr<KBatch> batch(createKBatch());
            if (!batch || !batch->allocateBuffer(vertices, usage)) {
                ADD_FAILURE() << d3dframes::rendererName(renderer) << ": no batch of " << vertices << " vertices";
                return;
            }
            scene(*batch, pictures);
        },
        dir);
}

// Quads, flips, zooms, turns, arbitrary quads and flat shapes; in a batch of either dynamic kind.
void batchFramesQuads(KBatch& b, BatchFramePictures& p) {
    b.beginBatch(p.quadrants.get());
    b.blitRect(0, 0, 4, 4, 2, 2);
    b.blitRect(0, 0, 4, 4, 10, 2, true, false);
    b.blitRect(0, 0, 4, 4, 18, 2, false, true);
    b.blitRect(0, 0, 4, 4, 26, 2, true, true);
    b.blitAlphaRectFx(0, 0, 4, 4, 40, 4, 0, 3, 1);
    b.blitAlphaRectFx(0, 0, 4, 4, 60, 4, 0, 2, 1, true, true, -2, -2);
    b.blitAlphaRectZoom(0, 0, 4, 4, 80, 4, 3, 1, 1, 1);
    b.drawRect(100, 2, 120, 10, 1, 1, 1, 1); // the top-left texel: red
    b.drawTriangle(100, 14, 124, 14, 100, 30, 1, 1, 1, 1);
    b.endBatch();
    b.beginBatch(p.gradient.get());
    b.blitRect(0, 0, 16, 16, 2, 40);
    b.blitRect(3, 2, 13, 15, 22, 40, true, false);
    b.blitAlphaRectFx(0, 0, 16, 16, 44, 40, 90, 1, 1);
    b.blitAlphaRectFx(0, 0, 16, 16, 70, 40, 180, 1.5f, 1, true, false);
    b.blitAlphaRectFx(0, 0, 16, 16, 100, 40, 30, 1, 1);
    // A parallelogram: its texture runs the same whichever diagonal splits it.
    b.blitArbitraryQuad(0, 0, 16, 0, 16, 16, 0, 16, 4, 70, 36, 74, 32, 100, 0, 96);
    b.endBatch();
    b.beginBatch(p.white.get());
    // Half-transparent and tinted ones blend over what is there.
    b.blitAlphaRectFx(0, 0, 4, 4, 50, 70, 0, 5, 0.5f);
    b.endBatch();
    p.white->setBlitColor(0, 1, 1, 1);
    b.beginBatch(p.white.get());
    b.blitRect(0, 0, 4, 4, 80, 80);
    b.blitAlphaRectZoom(0, 0, 4, 4, 90, 80, 3, 1);
    b.endBatch();
}

// Textured triangles (pre-transformed batches only), shaded and coloured.
void batchFramesTriangles(KBatch& b, BatchFramePictures& p) {
    b.beginBatch(p.gradient.get());
    b.drawTexturedTriangle(0, 0, 16, 0, 0, 16, 4, 4, 0, 1, 44, 4, 0, 1, 4, 44, 0, 1);
    b.drawTexturedTriangle(16, 0, 16, 16, 0, 16, 60, 4, 0.5f, 2, 60, 44, 0.5f, 2, 20, 44, 0.5f, 2);
    b.drawTexturedTriangleShaded(0, 0, 16, 0, 0, 16, 70, 4, 0, 1, 1, 110, 4, 0, 1, 0.5f, 70, 44, 0, 1, 0.25f);
    b.drawTexturedTriangleColored(0, 0, 16, 0, 0, 16, 4, 60, 0, 1, 1, 0, 0, 44, 60, 0, 1, 0, 1, 0, 4, 100, 0,
                                  1, 0, 0, 1);
    b.endBatch();
}

// More quads than the batch holds: drawn in several runs, the same frame.
void batchFramesOverflow(KBatch& b, BatchFramePictures& p) {
    b.beginBatch(p.quadrants.get());
    for (int i = 0; i < 40; ++i)
        b.blitRect(0, 0, 4, 4, float(4 + (i % 10) * 12), float(4 + (i / 10) * 12));
    b.endBatch();
}

TEST(KBatchD3DFramesTest, EveryKindOfBatchDrawMatchesTheOpenGLFrame) {
    testsupport::ScopedFailingDirect3D fake;
    testsupport::TempDir dir;
    struct Case {
        const char* name;
        int vertices;
        int usage;
        BatchScene scene;
        // Pixels allowed to differ: edges of turned quads may fall either way.
        int allowed;
    };
    const Case cases[] = {
        {"quads in world space", 600, 1, batchFramesQuads, 40},
        {"quads pre-transformed", 600, 0, batchFramesQuads, 40},
        {"textured triangles", 30, 0, batchFramesTriangles, 40},
        {"a ring smaller than the quads", 18, 1, batchFramesOverflow, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint32_t> gl =
            batchFramesDraw(K_RENDERER_OPENGL, c.vertices, c.usage, c.scene, dir);
        ASSERT_EQ(gl.size(), size_t(kFrameSize) * kFrameSize);
        EXPECT_GT(d3dframes::pixelsLit(gl), 500) << "the scene draws something";
        for (int renderer : {K_RENDERER_D3D9, K_RENDERER_D3D8}) {
            SCOPED_TRACE(renderer == K_RENDERER_D3D9 ? "Direct3D 9" : "Direct3D 8");
            const std::vector<uint32_t> d3d = batchFramesDraw(renderer, c.vertices, c.usage, c.scene, dir);
            // Colours are bytes truncated from 0..1 here and rounded by OpenGL: one step apart.
            EXPECT_LE(d3dframes::pixelsDiffering(gl, d3d, 2), c.allowed);
        }
    }
}

} // namespace batch_d3d_frames_test
