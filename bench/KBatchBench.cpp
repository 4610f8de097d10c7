// 10,000 textured quads a frame through KBatch, beside a bare OpenGL loop of ours that fills the
// same client arrays and makes the same calls. Each frame ends with glFinish so that the driver's
// work is measured too. Runs headless on SDL's offscreen driver (Mesa).
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/KFactories.h"
#include "engine/KWindow.h"
#include "engine/gl/KBatchGL.h"
#include "engine/gl/KGLRenderState.h"
#include "engine/gl/KGraphicGL.h"

namespace {

constexpr int kQuads = 10000;
constexpr int kWidth = 800;
constexpr int kHeight = 600;

struct Scene {
    std::unique_ptr<KWindow> window;
    std::vector<uint32_t> pixels;
    std::unique_ptr<KGraphicGL> picture;
    bool ok = false;

    Scene() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window.reset(createKWindow(K_RENDERER_OPENGL));
        if (!window || !window->createGameWindow(kWidth, kHeight, -1, true, "batch bench")) {
            return;
        }
        pixels.assign(64 * 64, 0xFF8040C0u);
        picture = std::make_unique<KGraphicGL>();
        ok = picture->makePictureFromArray(pixels.data(), 64, 64, true, true, false);
    }
};

Scene& scene() {
    static Scene s;
    return s;
}

// Where quad i goes: a grid that covers the frame.
inline float quadX(int i) {
    return float((i * 37) % (kWidth - 16));
}
inline float quadY(int i) {
    return float((i * 53) % (kHeight - 16));
}

void engineBatch(benchmark::State& state) {
    Scene& s = scene();
    if (!s.ok) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    KBatchGL batch;
    batch.allocateQuads(kQuads);
    for (auto _ : state) {
        batch.beginBatch(s.picture.get());
        for (int i = 0; i < kQuads; ++i) {
            batch.blitRect(8, 8, 24, 24, quadX(i), quadY(i));
        }
        batch.endBatch();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kQuads);
}

void bareOpenGL(benchmark::State& state) {
    Scene& s = scene();
    if (!s.ok) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    std::vector<float> positions(size_t(kQuads) * 4 * 2);
    std::vector<float> texCoords(size_t(kQuads) * 4 * 2);
    std::vector<float> colors(size_t(kQuads) * 4 * 4);
    const float h = float(kHeight);
    const float d = 64; // texture size
    const GLuint texture = GLuint(s.picture->textureName(0));
    for (auto _ : state) {
        // The same state a batch sets: the picture's texture and blending.
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        for (int i = 0; i < kQuads; ++i) {
            const float x = quadX(i);
            const float y = quadY(i);
            const float xs[4] = {x, x + 16, x + 16, x};
            const float ys[4] = {y, y, y + 16, y + 16};
            const float us[4] = {8, 24, 24, 8};
            const float vs[4] = {8, 8, 24, 24};
            for (int k = 0; k < 4; ++k) {
                const size_t v = size_t(i) * 4 + k;
                positions[v * 2] = xs[k];
                positions[v * 2 + 1] = h - ys[k];
                texCoords[v * 2] = us[k] / d;
                texCoords[v * 2 + 1] = vs[k] / d;
                colors[v * 4] = colors[v * 4 + 1] = colors[v * 4 + 2] = colors[v * 4 + 3] = 1;
            }
        }
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(2, GL_FLOAT, 0, positions.data());
        glTexCoordPointer(2, GL_FLOAT, 0, texCoords.data());
        glColorPointer(4, GL_FLOAT, 0, colors.data());
        glDrawArrays(GL_QUADS, 0, kQuads * 4);
        glFinish();
    }
    // Hand the state back to the renderer's cache.
    KGLRenderState::resetCache(float(kHeight));
    state.SetItemsProcessed(state.iterations() * kQuads);
}

} // namespace

BENCHMARK(engineBatch)->Unit(benchmark::kMillisecond);
BENCHMARK(bareOpenGL)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
