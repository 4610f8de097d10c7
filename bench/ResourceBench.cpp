// Whole-file loads through the resource layer (path clean-up, case-insensitive resolution, one
// exact-size array) beside a bare fopen/fread of the same file, and the path clean-up beside a
// plain separator swap.
#include "engine/KMiscTools.h"
#include "engine/KResource.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A scratch file of the given size in the system's temporary folder, removed at exit.
std::string scratchFile(size_t size) {
    // Static, so the exit handler below can reach it without a capture. It is constructed before
    // the handler is registered, so it is destroyed only after the handler has run.
    static std::vector<std::string> made;
    // The name depends on the size alone: 4096 gives tide-bench-4096.bin, so both loaders rewrite
    // and read the same file, and a path may be listed twice. The second remove then fails and its
    // result is ignored.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("tide-bench-" + std::to_string(size) + ".bin")).string();
    FILE* f = std::fopen(path.c_str(), "wb");
    std::vector<char> bytes(size, 'x');
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    // Registers the handler on the first call only, which is why the path is pushed afterwards.
    if (made.empty())
        std::atexit([] {
            for (const std::string& p : made)
                std::remove(p.c_str());
        });
    made.push_back(path);
    return path;
}

void loadThroughLayer(benchmark::State& state) {
    const std::string path = scratchFile(size_t(state.range(0)));
    for (auto _ : state) {
        unsigned char* bytes = nullptr;
        size_t size = 0;
        if (!KResource::loadResource(path.c_str(), bytes, size)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(bytes);
        // The caller owns the array, so freeing it is timed here as in the bare loop.
        delete[] bytes;
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

void loadBareStdio(benchmark::State& state) {
    const std::string path = scratchFile(size_t(state.range(0)));
    for (auto _ : state) {
        FILE* f = std::fopen(path.c_str(), "rb");
        // Measures the file by seeking to its end, then rewinds, so the array can be exact-size
        // too.
        std::fseek(f, 0, SEEK_END);
        const long size = std::ftell(f);
        std::fseek(f, 0, SEEK_SET);
        auto* bytes = new unsigned char[size_t(size)];
        if (std::fread(bytes, 1, size_t(size), f) != size_t(size)) state.SkipWithError("read failed");
        std::fclose(f);
        benchmark::DoNotOptimize(bytes);
        delete[] bytes;
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

const char* kScenePath = "Res\\Scenes\\ch1_harbour\\closeups\\..\\Animations\\boat_sway.btl";

void cleanPathLayer(benchmark::State& state) {
    for (auto _ : state) {
        std::string path = kScenePath;
        KMiscTools::cleanPath(path);
        benchmark::DoNotOptimize(path.data());
    }
}

void cleanPathBareSlashSwap(benchmark::State& state) {
    for (auto _ : state) {
        // A fresh copy each time, since the swap edits in place and a second pass would find no
        // backslashes. The closeups/.. step stays in the result.
        std::string path = kScenePath;
        for (char& c : path)
            if (c == '\\') c = '/';
        benchmark::DoNotOptimize(path.data());
    }
}

} // namespace

// Sizes are 4096 and 1048576 bytes, the same for both loaders.
BENCHMARK(loadThroughLayer)->Arg(4 << 10)->Arg(1 << 20);
BENCHMARK(loadBareStdio)->Arg(4 << 10)->Arg(1 << 20);
BENCHMARK(cleanPathLayer);
BENCHMARK(cleanPathBareSlashSwap);

BENCHMARK_MAIN();
