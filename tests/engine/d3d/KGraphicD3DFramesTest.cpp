// The Direct3D 9 and 8 pictures draw the same frames as the OpenGL picture: each scene is drawn
// through the OpenGL window and picture, then through each Direct3D window (on the failing test
// layer, which forwards to our OpenGL device) and its picture, and the back buffers are compared.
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

namespace graphic_d3d_frames_test {

constexpr int kFrameSize = 96;

uint32_t framesOpaque(uint32_t rgb) { return rgb | 0xFF000000u; }

// The pictures a scene draws with, made by the renderer's own factory.
struct FramePictures {
    std::unique_ptr<KGraphic> quadrants; // 4x4: red, green / blue, white
    std::unique_ptr<KGraphic> gradient;  // 16x16, every texel different
    std::unique_ptr<KGraphic> mask;      // 16x16, left half opaque
    std::unique_ptr<KGraphic> tiled;     // 2048x8 over two textures: red, then green, bluer downwards
    std::unique_ptr<KGraphic> tall;      // 8x2048 over two textures: red above, green below
    std::unique_ptr<KGraphic> target;    // 32x32 render target
};

using Scene = std::function<void(KWindow&, FramePictures&)>;

std::unique_ptr<KGraphic> framesFromPixels(int w, int h, const std::vector<uint32_t>& pixels, bool tiling = false) {
    std::unique_ptr<KGraphic> picture(createKGraphic());
    EXPECT_NE(picture, nullptr);
    if (picture) EXPECT_TRUE(picture->makePictureFromArray(pixels.data(), w, h, true, true, tiling));
    return picture;
}

FramePictures framesMakePictures() {
    FramePictures p;
    std::vector<uint32_t> q(16);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            q[size_t(y) * 4 + size_t(x)] = framesOpaque(y < 2 ? (x < 2 ? 0x0000FF : 0x00FF00) : (x < 2 ? 0xFF0000 : 0xFFFFFF));
    p.quadrants = framesFromPixels(4, 4, q);
    std::vector<uint32_t> g(256);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) g[size_t(y) * 16 + size_t(x)] = KImage::makePixel(unsigned(x * 16), unsigned(y * 16), 128);
    p.gradient = framesFromPixels(16, 16, g);
    std::vector<uint32_t> m(256);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) m[size_t(y) * 16 + size_t(x)] = x < 8 ? framesOpaque(0xFFFFFF) : 0;
    p.mask = framesFromPixels(16, 16, m);
    std::vector<uint32_t> t(size_t(2048) * 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 2048; ++x)
            t[size_t(y) * 2048 + size_t(x)] = KImage::makePixel(x < 1024 ? 255 : 0, x < 1024 ? 0 : 255, unsigned(y * 32));
    p.tiled = framesFromPixels(2048, 8, t, true);
    std::vector<uint32_t> tall(size_t(8) * 2048);
    for (int y = 0; y < 2048; ++y)
        for (int x = 0; x < 8; ++x)
            tall[size_t(y) * 8 + size_t(x)] = KImage::makePixel(y < 1024 ? 255 : 0, y < 1024 ? 0 : 255, unsigned(x * 32));
    p.tall = framesFromPixels(8, 2048, tall, true);
    p.target.reset(createKGraphic());
    EXPECT_TRUE(p.target && p.target->makeRenderTarget(32, 32, true, true, false));
    return p;
}

// Draws the scene in a window of `renderer` and returns its back buffer (colours only).
std::vector<uint32_t> framesDraw(int renderer, const Scene& scene, const testsupport::TempDir& dir) {
    return d3dframes::drawFrame(
        renderer, kFrameSize,
        [&](KWindow& window) {
            FramePictures pictures = framesMakePictures();
            scene(window, pictures);
        },
        dir);
}

TEST(KGraphicD3DFramesTest, EveryKindOfDrawMatchesTheOpenGLFrame) {
    testsupport::ScopedFailingDirect3D fake;
    testsupport::TempDir dir;
    struct Case {
        const char* name;
        Scene scene;
        // Pixels allowed to differ: edges of turned quads may fall either way.
        int allowed;
    };
    const Case cases[] = {
        {"plain and flipped blits",
         [](KWindow&, FramePictures& p) {
             p.quadrants->blitRect(0, 0, 4, 4, 2, 2);
             p.quadrants->blitRect(0, 0, 4, 4, 10, 2, true, false);
             p.quadrants->blitAlphaRect(0, 0, 4, 4, 18, 2, false, true);
             p.gradient->blitRectF(2, 3, 14, 15, 30.0f, 2.0f);
             p.gradient->blitAlphaRectF(0, 0, 16, 16, 50, 2, true, true);
         },
         0},
        {"zoomed and turned blits",
         [](KWindow&, FramePictures& p) {
             p.gradient->blitRectFx(0, 0, 16, 16, 10, 10, 0, 2);
             p.gradient->blitAlphaRectFx(0, 0, 16, 16, 60, 10, 30, 1.5f, 1);
             p.gradient->blitRectFxF(0, 0, 16, 16, 30, 60, 90, 1, false, false, 4, 2);
             p.gradient->blitAlphaRectFxF(0, 0, 16, 16, 60, 60, -45, 1, 0.5f, true, false);
         },
         60},
        {"linear filtering, wrapping and mirroring",
         [](KWindow&, FramePictures& p) {
             p.gradient->setTextureQuality(true);
             p.gradient->blitRectFx(0, 0, 16, 16, 10, 10, 0, 3);
             p.gradient->stretchAlphaRect(0, 0, 16, 16, 50, 4, 90, 44);
             p.gradient->setTextureQuality(false);
             p.quadrants->setTextureWrap(1);
             p.quadrants->stretchAlphaRect(0, 0, 12, 8, 4, 60, 28, 76);
             p.quadrants->setTextureWrap(2);
             p.quadrants->stretchAlphaRect(0, 0, 12, 8, 40, 60, 64, 76);
             p.quadrants->setTextureWrap(0);
         },
         0},
        {"stretched and arbitrary quads",
         [](KWindow&, FramePictures& p) {
             // Whole scales: no pixel centre falls on a texel edge.
             p.gradient->stretchAlphaRect(0, 0, 16, 16, 4, 4, 36, 36);
             p.gradient->stretchAlphaRect(0, 0, 16, 16, 50, 4, 82, 20, 1, 0, true, true);
             p.gradient->blitArbitraryQuad(0, 0, 16, 0, 16, 16, 0, 16, 10, 50, 40, 52, 44, 90, 6, 80);
         },
         60},
        {"tiled blits and masks",
         [](KWindow&, FramePictures& p) {
             p.tiled->blitRect(1000, 0, 1048, 8, 4, 4);
             p.tiled->blitAlphaRect(1000, 0, 1048, 8, 4, 20, true, false);
             p.tiled->blitRect(1000, 0, 1048, 8, 4, 30, false, true);
             p.tall->blitRect(0, 1016, 8, 1032, 80, 4, false, true);
             p.tall->blitAlphaRectFx(0, 1016, 8, 1032, 80, 24, 0, 1, 1, true, false);
             p.tiled->blitTiledRectFx(1016, 0, 1032, 8, 60, 20, 0, 2);
             p.tiled->blitArbitraryQuad(1000, 0, 1048, 0, 1048, 8, 1000, 8, 4, 40, 52, 40, 52, 56, 4, 56);
             p.gradient->blitRectWithMask(0, 0, 16, 16, p.mask.get(), 0, 0, 16, 16, 60, 60, 92, 92);
         },
         0},
        {"blending, colours and flat shapes",
         [](KWindow&, FramePictures& p) {
             p.gradient->setBlitColor(1, 0.5f, 0.25f, 1);
             p.gradient->blitRect(0, 0, 16, 16, 4, 4);
             p.gradient->setBlitColor(1, 1, 1, 1);
             p.quadrants->drawRect(30, 4, 60, 30, 0.2f, 0.4f, 0.6f, 1);
             p.quadrants->setAlphaMode(0);
             p.gradient->blitAlphaRect(0, 0, 16, 16, 40, 10);
             // Corners around the quad (flat shapes have no half-pixel shift: slanted edges would
             // fall half a pixel apart).
             p.quadrants->drawQuad(4, 40, 40, 40, 40, 70, 4, 70, 1, 1, 0, 0.5f);
             p.quadrants->drawLine(50, 50, 90, 50, 1, 1, 1, 1);
             p.quadrants->plotPixel(70, 70, 1, 0, 1, 1);
         },
         // A line's end pixels follow each interface's own rule.
         2},
        {"a render target drawn into and out of",
         [](KWindow&, FramePictures& p) {
             p.target->beginRenderToTarget();
             p.quadrants->blitRectFx(0, 0, 4, 4, 4, 4, 0, 4);
             p.gradient->blitRect(0, 0, 16, 16, 16, 0);
             p.target->endRenderToTarget();
             p.target->blitAlphaRect(0, 0, 32, 32, 10, 10);
             p.target->blitRectFx(0, 0, 32, 32, 50, 50, 0, 1.25f);
         },
         0},
    };
    const int kinds[] = {K_RENDERER_D3D9, K_RENDERER_D3D8};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint32_t> expected = framesDraw(K_RENDERER_OPENGL, c.scene, dir);
        ASSERT_EQ(expected.size(), size_t(kFrameSize) * kFrameSize);
        EXPECT_GT(d3dframes::pixelsLit(expected), 100) << "the scene draws something";
        for (int kind : kinds) {
            SCOPED_TRACE(kind == K_RENDERER_D3D9 ? "D3D9" : "D3D8");
            const std::vector<uint32_t> got = framesDraw(kind, c.scene, dir);
            EXPECT_LE(d3dframes::pixelsDiffering(expected, got, 3), c.allowed);
        }
    }
}

} // namespace graphic_d3d_frames_test
