// A resource group of 50 PNG pictures of 512 x 512 loaded through the resource manager (its image
// cache, the engine's file layer and codec, the record's settings), at once and one item per call,
// beside a bare libpng decode of the same 50 files read from disk. The files are made at start-up
// in a temporary folder; an offscreen OpenGL window gives the images their pictures, which the
// load only decodes into (nothing is uploaded). Times are reported per megapixel.
#include "engine/KFactories.h"
#include "engine/KImage.h"
#include "engine/KResource.h"
#include "engine/KWindow.h"
#include "framework/AppServices.h"
#include "framework/ImageManager.h"
#include "framework/ResourceManager.h"

#include "BarePngDecode.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kSide = 512;
constexpr int kCount = 50;
constexpr double kMegapixels = double(kSide) * kSide * kCount / 1e6;

// The pictures, the manifest naming them and the window that lets images have pictures.
struct Tree {
    std::string folder;
    std::vector<std::string> files;
    std::unique_ptr<KWindow> window;
    bool ok = false;

    Tree() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        KResource::createFileSystemArchive();
        window.reset(createKWindow(K_RENDERER_OPENGL));
        if (!window || !window->createGameWindow(640, 480, -1, true, "resource bench")) return;
        std::string pattern = (std::filesystem::temp_directory_path() / "tide-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        folder = pattern;
        std::mt19937 random(99);
        std::uniform_int_distribution<int> noise(-6, 6);
        auto clamp = [](int v) { return unsigned(v < 0 ? 0 : v > 255 ? 255 : v); };
        std::string manifest =
            "<ResourceManifest><Resources id=\"bench\"><SetDefaults path=\"" + folder + "\"/>";
        for (int i = 0; i < kCount; ++i) {
            KImage image;
            if (!image.allocatePixels(kSide, kSide)) return;
            image.setHasAlpha(true);
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x)
                    image.getPixels()[y * kSide + x] =
                        KImage::makePixel(clamp((x + i) / 2 + noise(random)), clamp(y / 2 + noise(random)),
                                          clamp((x + y) / 4 + noise(random)), clamp(230 + noise(random)));
            unsigned char* bytes = nullptr;
            size_t size = 0;
            if (!KImage::encode(K_IMAGE_PNG, &image, &bytes, &size)) return;
            const std::string name = "pic" + std::to_string(i) + ".png";
            std::ofstream(folder + "/" + name, std::ios::binary)
                .write(reinterpret_cast<char*>(bytes), std::streamsize(size));
            delete[] bytes;
            files.push_back(folder + "/" + name);
            manifest += "<Image id=\"p" + std::to_string(i) + "\" path=\"" + name + "\"/>";
        }
        manifest += "</Resources></ResourceManifest>";
        std::ofstream(folder + "/resources.xml") << manifest;
        ok = true;
    }
    ~Tree() {
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
};

Tree& tree() {
    static Tree t;
    return t;
}

void reportPerMegapixel(benchmark::State& state) {
    // Seconds per megapixel; the harness prints milliseconds with an "m".
    state.counters["s_per_MP"] = benchmark::Counter(
        kMegapixels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One manager and cache per iteration, so that every picture is read and decoded again; the
// manifest is read and everything freed outside the timing.
template <bool kOneByOne> void managerLoad(benchmark::State& state) {
    Tree& t = tree();
    if (!t.ok) return state.SkipWithError("no OpenGL window or no fixture");
    for (auto _ : state) {
        state.PauseTiming();
        auto cache = std::make_unique<Tide::ImageManager>();
        Tide::AppServices::SetImageCache(cache.get());
        auto manager = std::make_unique<Tide::ResourceManager>();
        std::wstring path(t.folder.begin(), t.folder.end());
        if (!manager->ParseResourcesFile(path + L"/resources.xml")) return state.SkipWithError("manifest");
        state.ResumeTiming();
        bool ok = true;
        if (kOneByOne) {
            manager->StartLoadResources(L"bench");
            while (manager->LoadNextResource()) {
            }
            ok = !manager->HasFailed();
        } else {
            ok = manager->LoadResources(L"bench");
        }
        state.PauseTiming();
        if (!ok) return state.SkipWithError("load failed");
        manager.reset();
        cache.reset();
        Tide::AppServices::SetImageCache(nullptr);
        state.ResumeTiming();
    }
    reportPerMegapixel(state);
}
BENCHMARK_TEMPLATE(managerLoad, false)->Name("managerLoadGroupAtOnce")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(managerLoad, true)->Name("managerLoadGroupItemByItem")->Unit(benchmark::kMillisecond);

// Each file read whole from disk and decoded, as the manager's path does; like a loaded group, all
// 50 pictures are held until the iteration ends (freed outside the timing), so both sides pay for
// fresh memory alike.
void bareLibpngFiles(benchmark::State& state) {
    Tree& t = tree();
    if (!t.ok) return state.SkipWithError("no fixture");
    for (auto _ : state) {
        std::vector<std::unique_ptr<unsigned char[]>> held;
        for (const std::string& file : t.files) {
            std::ifstream in(file, std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::unique_ptr<unsigned char[]> pixels;
            std::vector<png_bytep> rows;
            if (!benchpng::bareDecode(bytes, pixels, rows)) return state.SkipWithError("decode failed");
            benchmark::DoNotOptimize(pixels.get());
            held.push_back(std::move(pixels));
        }
        state.PauseTiming();
        held.clear();
        state.ResumeTiming();
    }
    reportPerMegapixel(state);
}
BENCHMARK(bareLibpngFiles)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
