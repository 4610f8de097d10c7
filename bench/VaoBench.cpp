// A 2,000-vertex vertex animation drawn a frame at a time, beside a bare OpenGL loop drawing the
// same triangles:
//   vaoDraw2000        VertexAnimObj::Draw of a 40 x 50 grid mesh (2,000 vertices, 3,822 faces,
//                      12 key frames, a 64 x 64 texture) filling most of a 1024 x 768 window,
//                      stepping one key frame per draw: stage, matrices, lighting, texture and the
//                      model's vertex buffer; each draw ends with glFinish;
//   bareTriangles2000  the same triangles of the same key frames with raw OpenGL: one orthographic
//                      projection, the texture bound, client arrays prepared once per key frame and
//                      one glDrawArrays per draw, ending with glFinish.
// Both clear the frame first. Runs headless on SDL's offscreen driver (Mesa's software renderer).
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include "bench/BenchGl.h"
#include "bench/BenchScene.h"

#include "engine/KFactories.h"
#include "engine/KImage.h"
#include "engine/KMiscTools.h"
#include "engine/KResource.h"
#include "engine/KWindow.h"
#include "engine/gl/KGLRenderState.h"
#include "framework/AppServices.h"
#include "framework/Graphics.h"
#include "framework/ObjScene.h"
#include "scenes/VertexAnimObj.h"
#include "scenes/VertexAnimationManager.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kColumns = 40;
constexpr int kRows = 50;
constexpr int kFrames = 12;
constexpr float kMeshWidth = 800;
constexpr float kMeshHeight = 600;

// The least scene an object needs, with views one to one over the window.
class BenchScene : public benchgl::BenchScene {
public:
    BenchScene() {
        for (View* view : {&worldView, &guiView}) {
            view->offsetX = view->cameraX = kWidth / 2.0f;
            view->offsetY = view->cameraY = kHeight / 2.0f;
        }
    }
};

// Position of grid vertex (c, r) in key frame f: a wave running across the mesh, centred on 0.
void GridVertex(int c, int r, int f, float* out) {
    const float x = -kMeshWidth / 2 + kMeshWidth * float(c) / float(kColumns - 1);
    const float y = -kMeshHeight / 2 + kMeshHeight * float(r) / float(kRows - 1);
    const float wave = float((c + r + f * 3) % 12) - 6.0f;
    out[0] = x + wave;
    out[1] = y - wave;
    out[2] = 0;
}

// Faces: two triangles per grid cell, counter-clockwise with y up, texture over the whole mesh.
struct Face {
    int32_t vertex[3];
    int32_t attributes[2];
    float uv[6];
};

std::vector<Face> GridFaces() {
    std::vector<Face> faces;
    const auto uv = [](int c, int r, float* at) {
        at[0] = float(c) / float(kColumns - 1);
        at[1] = 1.0f - float(r) / float(kRows - 1);
    };
    for (int r = 0; r + 1 < kRows; ++r) {
        for (int c = 0; c + 1 < kColumns; ++c) {
            const int a = r * kColumns + c, b = a + 1, d = a + kColumns, e = d + 1;
            Face lower{{a, b, e}, {0, 0}, {}};
            uv(c, r, lower.uv), uv(c + 1, r, lower.uv + 2), uv(c + 1, r + 1, lower.uv + 4);
            Face upper{{a, e, d}, {0, 0}, {}};
            uv(c, r, upper.uv), uv(c + 1, r + 1, upper.uv + 2), uv(c, r + 1, upper.uv + 4);
            faces.push_back(lower);
            faces.push_back(upper);
        }
    }
    return faces;
}

void Put(std::string& out, const void* data, size_t size) {
    out.append(static_cast<const char*>(data), size);
}

// The ".vao" file of the grid: "VERSION:1.1", no event tracks.
std::string GridFile() {
    std::string out = std::string("VERSION:1.1", 11);
    const int32_t counts[4] = {25, int32_t(GridFaces().size()), kFrames, kColumns * kRows};
    Put(out, counts, sizeof counts);
    const float box[4] = {kWidth / 2.0f, kHeight / 2.0f, kMeshWidth, kMeshHeight};
    Put(out, box, sizeof box);
    char name[50] = "grid.png";
    Put(out, name, sizeof name);
    for (const Face& face : GridFaces())
        Put(out, &face, sizeof face);
    for (int f = 0; f < kFrames; ++f)
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                float v[3];
                GridVertex(c, r, f, v);
                Put(out, v, sizeof v);
            }
    for (int f = 0; f < kFrames; ++f) {
        const float alpha = 1.0f;
        Put(out, &alpha, sizeof alpha);
    }
    const int32_t tracks = 0;
    Put(out, &tracks, sizeof tracks);
    return out;
}

struct Bench {
    fs::path root;
    std::string previous;
    std::unique_ptr<KWindow> window;
    std::unique_ptr<Tide::VertexAnimationManager> manager;
    BenchScene scene;
    std::unique_ptr<Tide::VertexAnimObj> obj;
    std::string error;

    Bench() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        root = fs::temp_directory_path() / ("vao-bench-" + std::to_string(getpid()));
        std::error_code ec;
        fs::create_directories(root / "res/vertexanimation/BENCH/textures", ec);
        if (!WriteFiles()) return;
        previous = fs::current_path().string();
        fs::current_path(root, ec);
        KMiscTools::setSilentMode(true);
        KResource::createFileSystemArchive();
        window.reset(createKWindow(K_RENDERER_OPENGL));
        if (!window || !window->createGameWindow(kWidth, kHeight, -1, true, "vao bench")) {
            error = "no OpenGL window";
            return;
        }
        Tide::AppServices::SetSize(kWidth, kHeight);
        Tide::AppServices::SetWindow(window.get());
        manager = std::make_unique<Tide::VertexAnimationManager>();
        manager->ScanAll();
        obj = std::make_unique<Tide::VertexAnimObj>(&scene);
        obj->PlayAnimationByName(L"grid", 0);
        obj->StopAnimation(false);
        obj->FitToAnimation();
        if (obj->GetFrameCount() != kFrames) error = "the animation did not load";
    }
    ~Bench() {
        obj.reset();
        manager.reset();
        Tide::AppServices::Reset();
        window.reset();
        std::error_code ec;
        if (!previous.empty()) fs::current_path(previous, ec);
        fs::remove_all(root, ec);
    }

    bool WriteFiles() {
        const std::string bytes = GridFile();
        bool ok = benchgl::WriteFile(root / "res/vertexanimation/BENCH/grid.vao", bytes.data(), bytes.size());
        KImage image;
        ok = ok && image.allocatePixels(64, 64);
        if (ok)
            for (int i = 0; i < 64 * 64; ++i)
                image.getPixels()[i] = KImage::makePixel(uint8_t(i * 5), uint8_t(i / 64 * 4), 160, 255);
        ok = ok && benchgl::WritePng(image, root / "res/vertexanimation/BENCH/textures/grid.png");
        if (!ok) error = "files not written";
        return ok;
    }
};

Bench& bench() {
    static Bench b;
    return b;
}

void vaoDraw2000(benchmark::State& state) {
    Bench& b = bench();
    if (benchgl::SkipOnError(state, b.error)) return;
    Tide::Graphics graphics;
    b.obj->Draw(graphics); // the first draw uploads the texture and the vertex buffer
    glFinish();
    int frame = 0;
    for (auto _ : state) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        b.obj->SetFrame(float(frame));
        frame = (frame + 1) % kFrames;
        b.obj->Draw(graphics);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kColumns * kRows);
}
BENCHMARK(vaoDraw2000)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void bareTriangles2000(benchmark::State& state) {
    Bench& b = bench();
    if (benchgl::SkipOnError(state, b.error)) return;
    // The texture as the engine would hold it, and the key frames' triangles as client arrays.
    std::vector<uint32_t> pixels(64 * 64);
    for (int i = 0; i < 64 * 64; ++i)
        pixels[size_t(i)] = 0xFF000000u | 160u << 16 | uint32_t(uint8_t(i / 64 * 4)) << 8 | uint8_t(i * 5);
    const GLuint texture = benchgl::MakeTexture(64, 64, pixels.data());
    const std::vector<Face> faces = GridFaces();
    std::vector<std::vector<float>> positions(kFrames), texCoords(kFrames);
    for (int f = 0; f < kFrames; ++f) {
        for (const Face& face : faces) {
            for (int k = 0; k < 3; ++k) {
                float v[3];
                GridVertex(face.vertex[k] % kColumns, face.vertex[k] / kColumns, f, v);
                positions[size_t(f)].insert(positions[size_t(f)].end(), {v[0], v[1]});
                texCoords[size_t(f)].insert(texCoords[size_t(f)].end(), {face.uv[k * 2], face.uv[k * 2 + 1]});
            }
        }
    }
    glViewport(0, 0, kWidth, kHeight);
    benchgl::BeginBareView(-kWidth / 2.0, kWidth / 2.0, -kHeight / 2.0, kHeight / 2.0);
    int frame = 0;
    for (auto _ : state) {
        benchgl::BeginTexturedFrame(texture, GL_ONE_MINUS_SRC_ALPHA);
        glColor4f(1, 1, 1, 1);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        glVertexPointer(2, GL_FLOAT, 0, positions[size_t(frame)].data());
        glTexCoordPointer(2, GL_FLOAT, 0, texCoords[size_t(frame)].data());
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(faces.size() * 3));
        glFinish();
        frame = (frame + 1) % kFrames;
    }
    benchgl::EndBareView(texture, kHeight);
    state.SetItemsProcessed(state.iterations() * kColumns * kRows);
}
BENCHMARK(bareTriangles2000)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace

BENCHMARK_MAIN();
