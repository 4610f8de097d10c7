// PNG decoding through the engine (KImage::decode: handler, checks, rows straight into the pixel
// buffer) beside a bare libpng decode of the same bytes into an RGBA buffer. The picture is a
// 1920 x 1080 RGBA photo-like gradient with noise, made and encoded at start-up.
#include "engine/KImage.h"

#include "BarePngDecode.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Smooth colour ramps plus a little noise, so that the file compresses like a photo rather than
// like a flat test card.
const std::string& photoPng() {
    static const std::string bytes = [] {
        KImage image;
        if (!image.allocatePixels(kWidth, kHeight)) return std::string();
        image.setHasAlpha(true);
        std::mt19937 random(1234);
        std::uniform_int_distribution<int> noise(-6, 6);
        auto clamp = [](int v) { return unsigned(v < 0 ? 0 : v > 255 ? 255 : v); };
        for (int y = 0; y < kHeight; y++)
            for (int x = 0; x < kWidth; x++)
                image.getPixels()[y * kWidth + x] = KImage::makePixel(
                    clamp(x * 255 / kWidth + noise(random)), clamp(y * 255 / kHeight + noise(random)),
                    clamp((x + y) * 255 / (kWidth + kHeight) + noise(random)), clamp(230 + noise(random)));
        unsigned char* encoded = nullptr;
        size_t count = 0;
        if (!KImage::encode(K_IMAGE_PNG, &image, &encoded, &count)) return std::string();
        std::string out(reinterpret_cast<const char*>(encoded), count);
        delete[] encoded;
        return out;
    }();
    return bytes;
}

void engineDecode(benchmark::State& state) {
    const std::string& png = photoPng();
    if (png.empty()) return state.SkipWithError("encoding the picture failed");
    for (auto _ : state) {
        KImage image;
        if (!KImage::decode(K_IMAGE_PNG, reinterpret_cast<const unsigned char*>(png.data()), png.size(),
                            &image))
            return state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(image.getPixels());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 4);
}
BENCHMARK(engineDecode)->Unit(benchmark::kMillisecond);

void bareLibpngDecode(benchmark::State& state) {
    const std::string& png = photoPng();
    if (png.empty()) return state.SkipWithError("encoding the picture failed");
    for (auto _ : state) {
        std::unique_ptr<unsigned char[]> pixels;
        std::vector<png_bytep> rows;
        if (!benchpng::bareDecode(png, pixels, rows)) return state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(pixels.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 4);
}
BENCHMARK(bareLibpngDecode)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
