// The scene's costs, each beside a bare baseline doing the same work:
//   sceneDraw500Sprites/N   one QuenScene::Draw of 500 sprites spread over the 32 world layers (an
//                           N x N picture each, at N x N on screen), in the running game's window,
//                           ending with glFinish; N = 64 is one texture, N = 48 a picture the engine
//                           keeps in power-of-two tiles (as most of a game's pictures are);
//   bareQuads500/N          the same 500 textured quads with raw OpenGL (one padded texture, one
//                           immediate-mode batch), after the same clear, ending with glFinish;
//   sceneDrawBesideBare/N   the two above side by side in one run, in alternating slices of 40
//                           frames (see PairedSlices.h): each side's CPU and wall time a frame and
//                           the median CPU ratio of the slices, as counters;
//   sceneFileRead300        SceneFileReader reading a 300-node scene file from memory into records;
//   xmlSceneLoad300         XmlScene::LoadScene of the same file from the tree: the file read and one
//                           object made, named and queued per node (the scene is made before and
//                           deleted after each timing);
//   bareFileRead300         fopen + fread of the same file, the floor any reader stands on.
// The two draw rows run for at least a quarter second of the benchmark thread's CPU time (some
// thousand frames): their spread between runs is far wider than any one run's, so compare them
// over repetitions, or side by side.
// The game application runs in-process on a freshly generated sample tree, headless on SDL's
// offscreen driver (Mesa's software renderer), as the tests do.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include "bench/BenchGl.h"
#include "bench/PairedSlices.h"

#include "game/VelkorApp.h"
#include "engine/KImage.h"
#include "engine/KMiscTools.h"
#include "engine/gl/KGLRenderState.h"
#include "framework/Graphics.h"
#include "framework/ResourceManager.h"
#include "framework/Sprite.h"
#include "framework/TideImage.h"
#include "scenes/QuenScene.h"
#include "scenes/SceneFileReader.h"
#include "scenes/SceneFileWriter.h"
#include "scenes/XmlScene.h"
#include "tools/SampleDataWriter.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kSprites = 500;
constexpr int kNodes = 300;
constexpr int kNodeSize = 64;
constexpr const char* kBenchScene = "BENCH_SCENE";

// Where sprite i goes on the 1024 x 768 design screen.
inline float spriteX(int i) {
    return float(32 + (i * 37) % (1024 - 64));
}
inline float spriteY(int i) {
    return float(32 + (i * 53) % (768 - 64));
}

// The sample tree with a picture of our own and a 300-node scene beside it, and the game
// application started over it, once per run of the program.
struct Game {
    fs::path root;
    Tide::VelkorApp* app = nullptr;
    std::string sceneFile;
    std::string error;

    Game() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        root = fs::temp_directory_path() / ("scene-bench-" + std::to_string(getpid()));
        std::error_code ec;
        fs::remove_all(root, ec);
        fs::create_directories(root / "home", ec);
        sampledata::SampleDataWriter writer;
        if (!writer.write((root / "game").string())) {
            error = "sample tree: " + writer.errorText();
            return;
        }
        if (!WritePicture(64) || !WritePicture(48) || !WriteScene()) return;
        setenv("HOME", (root / "home").c_str(), 1);
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CONFIG_HOME");
        const std::string game = (root / "game").string();
        Tide::TideAppBase::SetExecutableFolder(std::wstring(game.begin(), game.end()));
        app = new Tide::VelkorApp();
        if (!app->Init()) {
            delete app;
            app = nullptr;
            error = "the game did not start";
            return;
        }
        // A missing picture must not stop the measurement on a message box.
        KMiscTools::setSilentMode(true);
        for (int size : {64, 48})
            app->GetResourceManager()->AddImageResInfoToCurrentResGroup(
                ImageId(size), (root / "game" / ("bench_quad" + std::to_string(size) + ".png")).wstring());
    }
    ~Game() {
        if (app) {
            app->Shutdown();
            delete app;
        }
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    static std::wstring ImageId(int size) { return L"IMAGE_BENCH_QUAD_" + std::to_wstring(size); }

    bool WritePicture(int size) {
        KImage image;
        if (!image.allocatePixels(size, size)) return false;
        for (int i = 0; i < size * size; ++i)
            image.getPixels()[i] = KImage::makePixel(uint8_t(i * 7), 120, 200, 255);
        image.setHasAlpha(true);
        const bool ok =
            benchgl::WritePng(image, root / "game" / ("bench_quad" + std::to_string(size) + ".png"));
        if (!ok) error = "picture not written";
        return ok;
    }

    bool WriteScene() {
        std::vector<Tide::SceneNodeRecord> nodes(kNodes);
        for (int i = 0; i < kNodes; ++i) {
            Tide::SceneNodeRecord& n = nodes[size_t(i)];
            n.nodeType = "Sprite";
            n.objectName = "bench_object_" + std::to_string(i);
            n.imageId = "IMAGE_BENCH_QUAD_64";
            n.x = spriteX(i);
            n.y = spriteY(i);
            n.width = n.height = float(kNodeSize);
            n.layer = i % Tide::QuenScene::kLayerCount;
        }
        const fs::path folder = root / "game" / "Res" / "Scenes" / kBenchScene;
        std::error_code ec;
        fs::create_directories(folder, ec);
        sceneFile = (folder / "scene_base.btl").string();
        if (!Tide::SceneFileWriter::WriteSceneFile(sceneFile, nodes)) {
            error = "scene file not written";
            return false;
        }
        return true;
    }
};

Game& game() {
    static Game g;
    return g;
}

std::string ReadWhole(const std::string& path) {
    std::string bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return bytes;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, n);
    std::fclose(file);
    return bytes;
}

// The scene of 500 sprites of the N x N picture, ready to draw, with its first frame drawn (which
// uploads the picture).
Tide::QuenScene* MakeScene(Tide::VelkorApp* app, int size, Tide::Graphics& graphics) {
    auto* scene = new Tide::QuenScene(app);
    for (int i = 0; i < kSprites; ++i) {
        auto* sprite = new Tide::Sprite(scene);
        sprite->SetImage(Game::ImageId(size));
        sprite->SetPosition(spriteX(i), spriteY(i));
        sprite->SetSize(float(size), float(size));
        sprite->SetLayer(i % Tide::QuenScene::kLayerCount);
        scene->AddToRender(sprite, 0);
    }
    scene->FlushPendingObjects();
    scene->Draw(graphics);
    KGLRenderState::flushPending();
    glFinish();
    return scene;
}

// One frame of the scene. The picture draws wait in the back end's queue until something flushes
// it (presenting, in the game); the frame is not finished until they have reached the driver.
void DrawSceneFrame(Tide::QuenScene& scene, Tide::Graphics& graphics) {
    scene.Draw(graphics);
    KGLRenderState::flushPending();
    glFinish();
}

// The bare loop: the same 500 quads with raw OpenGL, the picture in one power-of-two texture as the
// engine uploads it, one immediate-mode batch, drawn in a view of its own.
class BareQuads {
public:
    BareQuads(int width, int height, int size)
        : m_width(width), m_height(height), m_sx(float(width) / 1024.0f), m_sy(float(height) / 768.0f),
          m_half(float(size) / 2.0f), m_uv(float(size) / float(kTexture)) {
        std::vector<uint32_t> pixels(size_t(kTexture) * kTexture, 0xFFC87810u);
        m_texture = benchgl::MakeTexture(kTexture, kTexture, pixels.data());
    }
    ~BareQuads() {
        Leave();
        glDeleteTextures(1, &m_texture);
    }
    void Enter() {
        if (m_inView) return;
        glViewport(0, 0, m_width, m_height);
        benchgl::BeginBareView(0, m_width, m_height, 0);
        m_inView = true;
    }
    // Gives the renderer its state back.
    void Leave() {
        if (!m_inView) return;
        benchgl::LeaveBareView(m_height);
        m_inView = false;
    }
    void Frame() const {
        benchgl::BeginTexturedFrame(m_texture, GL_ONE_MINUS_SRC_ALPHA);
        glColor4f(1, 1, 1, 1);
        glBegin(GL_QUADS);
        // Layer 31 first, as the scene draws it.
        for (int layer = Tide::QuenScene::kLayerCount - 1; layer >= 0; --layer) {
            for (int i = layer; i < kSprites; i += Tide::QuenScene::kLayerCount) {
                const float x0 = (spriteX(i) - m_half) * m_sx, x1 = (spriteX(i) + m_half) * m_sx;
                const float y0 = (spriteY(i) - m_half) * m_sy, y1 = (spriteY(i) + m_half) * m_sy;
                glTexCoord2f(0, 0);
                glVertex2f(x0, y0);
                glTexCoord2f(m_uv, 0);
                glVertex2f(x1, y0);
                glTexCoord2f(m_uv, m_uv);
                glVertex2f(x1, y1);
                glTexCoord2f(0, m_uv);
                glVertex2f(x0, y1);
            }
        }
        glEnd();
        glFinish();
    }

private:
    static constexpr int kTexture = 64;
    int m_width, m_height;
    float m_sx, m_sy, m_half, m_uv;
    GLuint m_texture = 0;
    bool m_inView = false;
};

void sceneDraw500Sprites(benchmark::State& state) {
    Game& g = game();
    if (!g.app) {
        state.SkipWithError(g.error.c_str());
        return;
    }
    Tide::Graphics graphics;
    Tide::QuenScene* scene = MakeScene(g.app, int(state.range(0)), graphics);
    for (auto _ : state)
        DrawSceneFrame(*scene, graphics);
    state.SetItemsProcessed(state.iterations() * kSprites);
    delete scene;
}
BENCHMARK(sceneDraw500Sprites)->Arg(64)->Arg(48)->Unit(benchmark::kMicrosecond)->MinTime(0.25);

void bareQuads500(benchmark::State& state) {
    Game& g = game();
    if (!g.app) {
        state.SkipWithError(g.error.c_str());
        return;
    }
    BareQuads bare(g.app->GetWidth(), g.app->GetHeight(), int(state.range(0)));
    bare.Enter();
    for (auto _ : state)
        bare.Frame();
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(bareQuads500)->Arg(64)->Arg(48)->Unit(benchmark::kMicrosecond)->MinTime(0.25);

// The two above side by side in slices (see PairedSlices.h): 20 pairs of 40 frames each.
void sceneDrawBesideBare(benchmark::State& state) {
    Game& g = game();
    if (!g.app) {
        state.SkipWithError(g.error.c_str());
        return;
    }
    const int size = int(state.range(0));
    Tide::Graphics graphics;
    Tide::QuenScene* scene = MakeScene(g.app, size, graphics);
    BareQuads bare(g.app->GetWidth(), g.app->GetHeight(), size);
    const benchpair::Side ours{[&bare] { bare.Leave(); }, [scene, &graphics] { DrawSceneFrame(*scene, graphics); }};
    const benchpair::Side quads{[&bare] { bare.Enter(); }, [&bare] { bare.Frame(); }};
    benchpair::Result result;
    for (auto _ : state)
        result = benchpair::Run(ours, quads, 20, 40);
    bare.Leave();
    delete scene;
    benchpair::Report(state, result);
}
BENCHMARK(sceneDrawBesideBare)->Arg(64)->Arg(48)->Unit(benchmark::kSecond)->Iterations(1);

void sceneFileRead300(benchmark::State& state) {
    Game& g = game();
    const std::string bytes = ReadWhole(g.sceneFile);
    if (bytes.empty()) {
        state.SkipWithError("no scene file");
        return;
    }
    std::vector<Tide::SceneNodeRecord> nodes;
    for (auto _ : state) {
        nodes.clear();
        Tide::SceneFileReader::ReadSceneData(reinterpret_cast<const unsigned char*>(bytes.data()),
                                             bytes.size(), "bench", nodes);
        benchmark::DoNotOptimize(nodes.data());
    }
    if (nodes.size() != size_t(kNodes)) state.SkipWithError("the file did not read back whole");
    state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(sceneFileRead300)->Unit(benchmark::kMicrosecond);

void xmlSceneLoad300(benchmark::State& state) {
    Game& g = game();
    if (!g.app) {
        state.SkipWithError(g.error.c_str());
        return;
    }
    size_t made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto* scene = new Tide::XmlScene(g.app);
        state.ResumeTiming();
        scene->LoadScene(kBenchScene);
        scene->FlushPendingObjects();
        state.PauseTiming();
        made = scene->GetWorldObjects().size();
        delete scene;
        state.ResumeTiming();
    }
    if (made != size_t(kNodes)) state.SkipWithError("the scene did not make one object per node");
    state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(xmlSceneLoad300)->Unit(benchmark::kMicrosecond);

void bareFileRead300(benchmark::State& state) {
    Game& g = game();
    size_t size = 0;
    for (auto _ : state) {
        const std::string bytes = ReadWhole(g.sceneFile);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    if (size == 0) state.SkipWithError("no scene file");
}
BENCHMARK(bareFileRead300)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
