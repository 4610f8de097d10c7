// Particle effects beside a bare baseline doing the same drawing:
//   particlesUpdateDraw5000  one frame of a MagicParticleEffect holding 5,000 live particles: one
//                            10 ms update of the simulation, then its draw through the particle
//                            batch (rendered lists, the atlas adapter's screen mapping, 5,000
//                            coloured quads of one atlas texture), ending with glFinish;
//   particlesUpdate5000      the update alone, no drawing;
//   bareQuads5000            the same 5,000 coloured, textured quads (taken from the effect once)
//                            drawn with raw OpenGL in one immediate-mode batch from one texture,
//                            ending with glFinish.
// The effect's steady state is 5,000 particles: 5,000 born a second, each living one second.
// Headless on SDL's offscreen driver (Mesa's software renderer), as the tests are.
#include <GL/gl.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "bench/BenchGl.h"
#include "bench/BenchScene.h"

#include "engine/KFactories.h"
#include "engine/KImage.h"
#include "engine/KResource.h"
#include "engine/gl/GLFunctions.h"
#include "engine/gl/KBatchGL.h"
#include "engine/gl/KGLRenderState.h"
#include "engine/gl/KGraphicGL.h"
#include "framework/AppServices.h"
#include "framework/Graphics.h"
#include "framework/ObjScene.h"
#include "platform/particles/MP_Emitter.h"
#include "platform/particles/MP_Manager.h"
#include "platform/particles/Magic.h"
#include "scenes/CreateParticleBatch.h"
#include "scenes/MP_Device_WRAP.h"
#include "scenes/MP_Platform_QUEN.h"
#include "scenes/MagicParticleEffect.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kParticles = 5000;

const char* kEffect = "ptc 1\n"
                      "emitter bench\n  position 512 384\n  seed 9\n  rate 5000\n  max 5000\n  life 1000 0\n"
                      "  speed 150 100\n  direction 0 180\n  size 12 4\n  grow 0.5\n  spin 90 90\n"
                      "  gravity 0 40\n  shape rect 600 300\n  blend additive\n"
                      "  color 0 255 200 80\n  color 1 255 40 0\n  alpha 0 255\n  alpha 1 0\n"
                      "  texture dot.png 16 16\nend\n";

// A hidden window with an OpenGL context, the renderer's pictures and batch, the particle
// library's adapters and a folder with the effect and its texture, once per run.
struct Stage {
    fs::path root;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<MP_Platform_QUEN> platform;
    std::unique_ptr<MP_Device_WRAP> device;
    benchgl::BenchScene scene; // the default views: scene pixels are screen pixels
    std::string error;

    Stage() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("SDL video: ") + SDL_GetError();
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        context = window ? SDL_GL_CreateContext(window) : nullptr;
        if (!context) {
            error = std::string("OpenGL: ") + SDL_GetError();
            return;
        }
        SDL_GL_MakeCurrent(window, context);
        GLFunctions::load();
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, kWidth, 0, kHeight, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        resetGLRenderState(nullptr, kWidth, kHeight, 0, 0, kWidth, kHeight, false);
        KResource::createFileSystemArchive();
        setPictureMakers([]() -> KGraphic* { return new KGraphicGL; },
                         []() -> KBatch* { return new KBatchGL; });
        Tide::AppServices::SetSize(kWidth, kHeight);

        root = fs::temp_directory_path() / ("particle-bench-" + std::to_string(getpid()));
        std::error_code ec;
        fs::create_directories(root / "res" / "particles" / "textures", ec);
        if (!Write(root / "res" / "particles" / "bench.ptc", kEffect) || !WriteDot()) return;
        fs::current_path(root, ec);

        platform = std::make_unique<MP_Platform_QUEN>();
        device = std::make_unique<MP_Device_WRAP>(nullptr);
        device->Create();
        MP_Manager::GetInstance().Initialization(platform.get(), 1.0f, 0.1f);
        Tide::CreateParticleBatch();
    }
    ~Stage() {
        MP_Manager::GetInstance().Destroy();
        Tide::ReleaseParticleBatch();
        std::error_code ec;
        fs::current_path(fs::temp_directory_path(), ec);
        fs::remove_all(root, ec);
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
    }

    bool Write(const fs::path& path, const std::string& bytes) {
        const bool ok = benchgl::WriteFile(path, bytes.data(), bytes.size());
        if (!ok) error = "cannot write " + path.string();
        return ok;
    }
    bool WriteDot() {
        KImage image;
        image.allocatePixels(16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const int d = (x - 8) * (x - 8) + (y - 8) * (y - 8);
                image.getPixels()[y * 16 + x] = KImage::makePixel(255, 255, 255, d < 64 ? 255 - d * 4 : 0);
            }
        image.setHasAlpha(true);
        const bool ok = benchgl::WritePng(image, root / "res" / "particles" / "textures" / "dot.png");
        if (!ok) error = "texture not written";
        return ok;
    }

    // An effect at its steady state of 5,000 particles; none, the benchmark skipped, when the stage
    // could not be set up or the effect does not hold them.
    std::unique_ptr<Tide::MagicParticleEffect> Effect(benchmark::State& state) {
        if (benchgl::SkipOnError(state, error)) return nullptr;
        auto effect = std::make_unique<Tide::MagicParticleEffect>(&scene, L"bench");
        effect->SetTimeJump(2.0f);
        if (!effect->HasEmitter() ||
            Magic_GetParticleCount(effect->GetEmitter()->GetEmitter()) != kParticles) {
            state.SkipWithError("the effect does not hold 5000 particles");
            return nullptr;
        }
        return effect;
    }
};

Stage& stage() {
    static Stage s;
    return s;
}

void particlesUpdateDraw5000(benchmark::State& state) {
    auto effect = stage().Effect(state);
    if (!effect) return;
    Tide::Graphics graphics;
    effect->Draw(graphics); // the first draw uploads the atlas
    glFinish();
    for (auto _ : state) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        effect->UpdateActions(1.0f);
        effect->Draw(graphics);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(particlesUpdateDraw5000)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void particlesUpdate5000(benchmark::State& state) {
    auto effect = stage().Effect(state);
    if (!effect) return;
    for (auto _ : state)
        effect->UpdateActions(1.0f);
    state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(particlesUpdate5000)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void bareQuads5000(benchmark::State& state) {
    auto effect = stage().Effect(state);
    if (!effect) return;
    // The effect's quads, once: corners, atlas coordinates and colours.
    const HM_EMITTER id = effect->GetEmitter()->GetEmitter();
    std::vector<MAGIC_PARTICLE_VERTEXES> quads;
    for (int i = 0, lists = Magic_PrepareRenderedLists(id); i < lists; ++i) {
        MAGIC_RENDERED_LIST list;
        Magic_GetRenderedList(id, i, &list);
        quads.insert(quads.end(), list.particles, list.particles + list.count);
    }
    // The atlas-sized texture the effect draws from.
    const std::vector<uint32_t> pixels(size_t(2048) * 2048, 0xFFFFFFFFu);
    const GLuint texture = benchgl::MakeTexture(2048, 2048, pixels.data());
    benchgl::BeginBareView(0, kWidth, kHeight, 0);
    for (auto _ : state) {
        benchgl::BeginTexturedFrame(texture, GL_ONE);
        glBegin(GL_QUADS);
        for (const MAGIC_PARTICLE_VERTEXES& q : quads) {
            glColor4ub(GLubyte(q.color >> 16), GLubyte(q.color >> 8), GLubyte(q.color),
                       GLubyte(q.color >> 24));
            for (const MAGIC_VERTEX& v : q.vertex) {
                glTexCoord2f(v.u, v.v);
                glVertex2f(v.x, v.y);
            }
        }
        glEnd();
        glFinish();
    }
    benchgl::EndBareView(texture, kHeight);
    state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(bareQuads5000)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace

BENCHMARK_MAIN();
