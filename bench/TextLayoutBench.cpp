// Word-wrapping a 2,000-character paragraph into a 400-pixel box once per frame: the engine's block
// layout over a bitmap face (line filling, trailing-space trimming, per-line measuring and the line
// hand-over to the face's drawing), the same with a renderer open so that every glyph is queued and
// drawn, and beside both a bare loop that sums the same advances and breaks at the last space
// before the edge.
#include "engine/KFactories.h"
#include "engine/KText.h"
#include "engine/KWindow.h"
#include "engine/gl/KGraphicGL.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kBoxWidth = 400;
constexpr int kParagraphLength = 2000;

// Printable ASCII with advances from 4 to 13 pixels, the space 5.
std::vector<KTextGlyphRecord> glyphTable() {
    std::vector<KTextGlyphRecord> table;
    for (int c = 32; c < 127; ++c)
        table.push_back({c, 0, 0, 8, 16, c == ' ' ? 5.0f : float(4 + c % 10), 18, 0, 0, 0});
    table.push_back({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    return table;
}

// Words of 2 to 9 letters separated by single spaces.
const std::string& paragraph() {
    static const std::string text = [] {
        std::mt19937 random(99);
        std::string s;
        while (s.size() < kParagraphLength) {
            int word = 2 + int(random() % 8);
            for (int i = 0; i < word; ++i)
                s.push_back(char('a' + random() % 26));
            s.push_back(' ');
        }
        s.resize(kParagraphLength);
        return s;
    }();
    return text;
}

void engineLayout(benchmark::State& state) {
    std::vector<KTextGlyphRecord> table = glyphTable();
    KText face;
    face.setCharacterTable(table.data());
    const std::string& text = paragraph();
    for (auto _ : state) {
        int height = face.getTextBlockHeight(text.c_str(), 0, kBoxWidth, 0, K_TEXT_LEFT);
        face.drawTextBlock(text.c_str(), 0, kBoxWidth, 0, K_TEXT_LEFT);
        benchmark::DoNotOptimize(height);
    }
    state.SetItemsProcessed(state.iterations() * kParagraphLength);
}

// An offscreen game window and one white 256 x 256 glyph page, so that drawing reaches the batch
// and the driver as it does in the game.
struct DrawScene {
    std::unique_ptr<KWindow> window;
    std::vector<uint32_t> pixels;
    std::unique_ptr<KGraphicGL> page;
    bool ok = false;

    DrawScene() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window.reset(createKWindow(K_RENDERER_OPENGL));
        if (!window || !window->createGameWindow(800, 600, -1, true, "text bench")) return;
        pixels.assign(256 * 256, 0xFFFFFFFFu);
        page = std::make_unique<KGraphicGL>();
        ok = page->makePictureFromArray(pixels.data(), 256, 256, true, true, false);
    }
};

// The same paragraph laid out and drawn into the frame each iteration, finished with glFinish.
void engineLayoutAndDraw(benchmark::State& state) {
    static DrawScene scene;
    if (!scene.ok) {
        state.SkipWithError("no OpenGL window");
        return;
    }
    std::vector<KTextGlyphRecord> table = glyphTable();
    KText face;
    face.setCharacterTable(table.data());
    face.setTexture(0, scene.page.get());
    const std::string& text = paragraph();
    for (auto _ : state) {
        int height = face.getTextBlockHeight(text.c_str(), 0, kBoxWidth, 0, K_TEXT_LEFT);
        face.drawTextBlock(text.c_str(), 0, kBoxWidth, 0, K_TEXT_LEFT);
        glFinish();
        benchmark::DoNotOptimize(height);
    }
    state.SetItemsProcessed(state.iterations() * kParagraphLength);
}

// The same line breaks with nothing but an advance table: one pass to find the lines (as for the
// height) and a second to measure each line (as drawing does).
void bareLayout(benchmark::State& state) {
    std::vector<KTextGlyphRecord> table = glyphTable();
    float advance[128] = {};
    for (const KTextGlyphRecord& r : table)
        if (r.codePoint > 0) advance[r.codePoint] = r.advance;
    const std::string& text = paragraph();
    const int n = int(text.size());
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            int lines = 0;
            float measured = 0;
            int start = 0;
            while (start < n) {
                float sum = 0;
                int lastSpace = -1, j = start;
                while (j < n && sum <= kBoxWidth) {
                    if (text[size_t(j)] == ' ') lastSpace = j;
                    sum += advance[unsigned(text[size_t(j)])];
                    ++j;
                }
                int end = sum <= kBoxWidth || lastSpace <= start ? j : lastSpace;
                if (pass == 1)
                    for (int k = start; k < end; ++k)
                        measured += advance[unsigned(text[size_t(k)])];
                start = end;
                while (start < n && text[size_t(start)] == ' ')
                    ++start;
                ++lines;
            }
            benchmark::DoNotOptimize(lines);
            benchmark::DoNotOptimize(measured);
        }
    }
    state.SetItemsProcessed(state.iterations() * kParagraphLength);
}

BENCHMARK(engineLayout);
BENCHMARK(engineLayoutAndDraw);
BENCHMARK(bareLayout);

} // namespace

BENCHMARK_MAIN();
