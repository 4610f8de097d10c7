// The Direct3D 9 and 8 windows place what is drawn under a world matrix or a zoomed and turned world
// view where the OpenGL window places it, and text faces draw through whichever renderer's window is
// open, also after a window of another renderer closed. Each scene is drawn in an OpenGL window and
// then in each Direct3D window (on the failing test layer, which forwards to our OpenGL device), and
// the back buffers are compared.
#include "engine/KBatch.h"
#include "engine/KFactories.h"
#include "engine/KGraphic.h"
#include "engine/KImage.h"
#include "engine/KText.h"
#include "engine/KWindow.h"
#include "tests/engine/d3d/RendererFrameCapture.h"
#include "tests/support/FailingDirect3D.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace world_d3d_frames_test {

using WorldFramesScene = std::function<void(KWindow&)>;

constexpr int kWorldFrameSize = 128;

// 16 x 16, every texel different, drawn with linear filtering: a shift of a fraction of a pixel
// changes the colours, not only the edges.
std::unique_ptr<KGraphic> worldFramesGradient() {
    std::vector<uint32_t> pixels(256);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            pixels[size_t(y) * 16 + size_t(x)] = KImage::makePixel(unsigned(x * 16), unsigned(y * 16), 128);
    std::unique_ptr<KGraphic> picture(createKGraphic());
    EXPECT_NE(picture, nullptr);
    if (picture) {
        EXPECT_TRUE(picture->makePictureFromArray(pixels.data(), 16, 16, true, true, false));
        picture->setTextureQuality(true);
    }
    return picture;
}

// A world matrix as the game's text and transformed scenes give it: scale and turn (counter-clockwise
// in y-up terms), then a move by (x, y) counted downwards on the screen (the matrix counts y upwards).
void worldFramesMatrix(float* m, float scale, float degrees, float x, float y) {
    const float a = degrees * 3.1415927f / 180.0f;
    const float c = std::cos(a) * scale, s = std::sin(a) * scale;
    const float matrix[16] = {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, x, -y, 0, 1};
    for (int i = 0; i < 16; ++i)
        m[i] = matrix[i];
}

// The gradient blitted as a picture and queued into a batch of world-space vertices.
void worldFramesPictureAndBatch(KGraphic& picture, float x, float y) {
    picture.blitAlphaRect(0, 0, 16, 16, short(x), short(y));
    std::unique_ptr<KBatch> batch(createKBatch());
    ASSERT_NE(batch, nullptr);
    ASSERT_TRUE(batch->allocateBuffer(60, 1));
    batch->beginBatch(&picture);
    batch->blitRect(0, 0, 16, 16, x, y + 18);
    batch->blitAlphaRectFx(2, 2, 14, 14, x + 18, y, 0, 1.5f, 1);
    batch->endBatch();
}

TEST(KWindowD3DWorldFramesTest, ScaledAndTurnedViewsPlaceDrawsWhereOpenGLPlacesThem) {
    testsupport::ScopedFailingDirect3D fake;
    testsupport::TempDir dir;
    struct Case {
        const char* name;
        bool worldMatrix; // else the world view
        float scale;
        float degrees;
        float x, y;
    };
    const Case cases[] = {
        // Scaled ones are moved by a sixteenth of a pixel: no edge falls on a pixel centre, where
        // the two rasterisers break the tie differently.
        {"a matrix scaling by 3", true, 3, 0, 4.0625f, 6.0625f},
        {"a matrix scaling by 0.75", true, 0.75f, 0, 20.0625f, 30.0625f},
        {"a matrix scaling by 2 and turning", true, 2, 30, 60, 20},
        {"a matrix moving only", true, 1, 0, 17, 23},
        {"the view zoomed by 3", false, 3, 0, 0, 0},
        {"the view zoomed by 2 and turned", false, 2, 90, 5, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WorldFramesScene scene = [&c](KWindow& window) {
            std::unique_ptr<KGraphic> picture = worldFramesGradient();
            ASSERT_NE(picture, nullptr);
            if (c.worldMatrix) {
                float m[16];
                worldFramesMatrix(m, c.scale, c.degrees, c.x, c.y);
                window.setWorldMatrix(m);
            } else {
                window.setWorldView(c.x, c.y, c.degrees, c.scale, false);
            }
            // The world view zooms about the screen's centre: the draws sit around it.
            const float at = c.worldMatrix ? 0.0f : 50.0f;
            worldFramesPictureAndBatch(*picture, at, at);
            window.resetWorldView();
        };
        const std::vector<uint32_t> gl = d3dframes::drawFrame(K_RENDERER_OPENGL, kWorldFrameSize, scene, dir);
        ASSERT_EQ(gl.size(), size_t(kWorldFrameSize) * kWorldFrameSize);
        EXPECT_GT(d3dframes::pixelsLit(gl), 400) << "the scene draws something";
        for (int renderer : {K_RENDERER_D3D9, K_RENDERER_D3D8}) {
            SCOPED_TRACE(d3dframes::rendererName(renderer));
            EXPECT_EQ(d3dframes::pixelsDiffering(gl, d3dframes::drawFrame(renderer, kWorldFrameSize, scene, dir), 2), 0);
        }
    }
}

// A 32 x 32 glyph page: 'A' a white 8 x 8 square with a grey column, 'B' a 6 x 8 green bar.
std::unique_ptr<KGraphic> worldFramesGlyphPage() {
    std::vector<uint32_t> pixels(32 * 32, 0);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            pixels[size_t(y) * 32 + size_t(x)] =
                x == 3 ? KImage::makePixel(128, 128, 128) : KImage::makePixel(255, 255, 255);
        for (int x = 8; x < 14; ++x)
            pixels[size_t(y) * 32 + size_t(x)] = KImage::makePixel(0, 255, 0);
    }
    std::unique_ptr<KGraphic> page(createKGraphic());
    EXPECT_NE(page, nullptr);
    if (page) EXPECT_TRUE(page->makePictureFromArray(pixels.data(), 32, 32, true, true, false));
    return page;
}

// Each window makes its own face and page, as a game started on that renderer does; the faces share
// one batch for the whole run. Every window of the run must show the text.
TEST(KWindowD3DWorldFramesTest, TextFacesDrawInWindowsOfEveryRendererOneAfterTheOther) {
    testsupport::ScopedFailingDirect3D fake;
    testsupport::TempDir dir;
    static const KTextGlyphRecord kTable[] = {
        {'A', 0, 0, 7, 7, 10, 12, 0, 0, 0},
        {'B', 8, 0, 13, 7, 8, 12, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    const WorldFramesScene scene = [](KWindow& window) {
        std::unique_ptr<KGraphic> page = worldFramesGlyphPage();
        ASSERT_NE(page, nullptr);
        KText face;
        face.setCharacterTable(kTable);
        face.setTexture(0, page.get());
        face.drawStringFromLeft("ABAB", 10, 10);
        // Scaled through the window's world matrix, as the game's text objects draw.
        float m[16];
        worldFramesMatrix(m, 2, 0, 20, 60);
        window.setWorldMatrix(m);
        face.drawStringFromLeftF("BA", 0, 0);
        window.resetWorldView();
    };
    const std::vector<uint32_t> reference = d3dframes::drawFrame(K_RENDERER_OPENGL, kWorldFrameSize, scene, dir);
    ASSERT_EQ(reference.size(), size_t(kWorldFrameSize) * kWorldFrameSize);
    EXPECT_GT(d3dframes::pixelsLit(reference), 500) << "the text is drawn";
    // Every change of renderer, each way, after the reference's OpenGL window.
    for (int renderer : {K_RENDERER_D3D9, K_RENDERER_D3D8, K_RENDERER_D3D9, K_RENDERER_OPENGL,
                         K_RENDERER_D3D8, K_RENDERER_OPENGL}) {
        SCOPED_TRACE(d3dframes::rendererName(renderer));
        EXPECT_EQ(d3dframes::pixelsDiffering(reference, d3dframes::drawFrame(renderer, kWorldFrameSize, scene, dir), 2), 0);
    }
}

} // namespace world_d3d_frames_test
