#pragma once
// Shared checks of the image fuzz targets: decode outside bytes, then hold the result to what the
// game relies on. A failed decode leaves no picture; a successful one has a sane size and, for the
// lossless formats, comes back unchanged through its own writer.
#include "engine/KImage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

inline void fuzzImageDecode(int format, const uint8_t* data, size_t size, bool lossless) {
    KImage image;
    if (!KImage::decode(format, data, size, &image)) {
        if (image.getPixels() || image.getWidth() || image.getHeight()) std::abort();
        return;
    }
    const int width = image.getWidth(), height = image.getHeight();
    if (!image.getPixels() || width <= 0 || height <= 0) std::abort();
    if (int64_t(width) * height > KImage::kMaxPixels) std::abort();
    // Re-encoding large pictures would only slow the search down.
    if (int64_t(width) * height > 256 * 256) return;

    unsigned char* bytes = nullptr;
    size_t count = 0;
    if (!KImage::encode(format, &image, &bytes, &count)) std::abort();
    KImage again;
    const bool decoded = KImage::decode(format, bytes, count, &again);
    delete[] bytes;
    if (!decoded || again.getWidth() != width || again.getHeight() != height) std::abort();
    if (!lossless) return;
    if (again.hasAlpha() != image.hasAlpha()) std::abort();
    if (memcmp(again.getPixels(), image.getPixels(), size_t(width) * size_t(height) * 4) != 0) std::abort();
}
