// PNG decoding through the engine (KImage::decode: handler, checks, rows straight into the pixel
// buffer) beside a bare libpng decode of the same bytes into an RGBA buffer. The picture is a
// 1920 x 1080 RGBA photo-like gradient with noise, made and encoded at start-up.
#include "engine/KImage.h"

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

struct Cursor {
    const unsigned char* data;
    size_t size, position;
};

void readCursor(png_structp png, png_bytep out, size_t length) {
    auto* cursor = static_cast<Cursor*>(png_get_io_ptr(png));
    if (length > cursor->size - cursor->position) png_error(png, "short");
    memcpy(out, cursor->data + cursor->position, length);
    cursor->position += length;
}

// The least libpng needs for this file: it is already 8-bit RGBA, so no transforms.
bool bareDecode(const std::string& bytes, std::unique_ptr<unsigned char[]>& pixels,
                std::vector<png_bytep>& rows) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    Cursor cursor{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0};
    png_set_read_fn(png, &cursor, readCursor);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    pixels.reset(new unsigned char[size_t(width) * height * 4]);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; y++)
        rows[y] = pixels.get() + size_t(y) * width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

void bareLibpngDecode(benchmark::State& state) {
    const std::string& png = photoPng();
    if (png.empty()) return state.SkipWithError("encoding the picture failed");
    for (auto _ : state) {
        std::unique_ptr<unsigned char[]> pixels;
        std::vector<png_bytep> rows;
        if (!bareDecode(png, pixels, rows)) return state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(pixels.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 4);
}
BENCHMARK(bareLibpngDecode)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
