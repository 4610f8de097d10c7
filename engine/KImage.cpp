/*
 * Holds decoded pictures in memory and moves them to and from file bytes. A load starts from a
 * format code, which detectFormat can derive from a path; decode then asks KImageHandler::create
 * for the codec, lets it fill a scratch image and passes the finished array on. Saving runs the
 * other way, with encode producing a byte array that saveFile writes out and frees. The pixel
 * array has one owner at a time: allocatePixels and adoptPixels free the old one first, and
 * releasePixels gives it up.
 */
#include "engine/KImage.h"

#include "engine/KImageHandler.h"
#include "platform/FileSystem.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace {

// Paths longer than this are looked at only up to here, as the engine always has.
constexpr size_t kMaxPathChars = 259;

// Quality every picture saved by the engine uses; the handlers that have no quality ignore it.
constexpr int kEncodeQuality = 94;

struct ExtensionFormat {
    const char* extension;
    int format;
};

// Entries are lower case with their dot, because detectFormat compares them with a lowered copy
// that starts at the dot.
constexpr ExtensionFormat kExtensions[] = {
    {".bmp", K_IMAGE_BMP}, {".tga", K_IMAGE_TGA}, {".png", K_IMAGE_PNG},
    {".jpg", K_IMAGE_JPG}, {".gif", K_IMAGE_GIF},
};

} // namespace

KImage::~KImage() {
    freePixels();
}

// Frees the array but leaves width and height alone, so a caller that wants an empty image must
// reset them too, as allocatePixels does.
void KImage::freePixels() {
    delete[] m_pixels;
    m_pixels = nullptr;
}

bool KImage::allocatePixels(int width, int height) {
    freePixels();
    m_width = m_height = 0;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    // The side limits alone would admit 32768 x 32768; this cap of 67108864 pixels admits 32768 x
    // 2048 and refuses 32768 x 2049.
    if (int64_t(width) * height > kMaxPixels) return false;
    m_pixels = new (std::nothrow) uint32_t[size_t(width) * size_t(height)];
    if (!m_pixels) return false;
    m_width = width;
    m_height = height;
    return true;
}

// The old array is freed first, so `pixels` must not be the array this image already holds.
// Passing a null array with size 0 x 0 empties the image.
void KImage::adoptPixels(int width, int height, uint32_t* pixels, bool hasAlpha) {
    freePixels();
    m_pixels = pixels;
    m_width = width;
    m_height = height;
    m_hasAlpha = hasAlpha;
}

uint32_t* KImage::releasePixels() {
    uint32_t* pixels = m_pixels;
    m_pixels = nullptr;
    m_width = m_height = 0;
    m_hasAlpha = false;
    return pixels;
}

int KImage::detectFormat(const char* path) {
    if (!path) return K_IMAGE_UNKNOWN;
    // A local copy rather than a shared buffer, so that two threads may ask at once.
    char lowered[kMaxPathChars + 1];
    // Stopping at kMaxPathChars leaves room for the terminator; an extension beyond that point is
    // not seen.
    size_t length = strnlen(path, kMaxPathChars);
    for (size_t i = 0; i < length; i++)
        lowered[i] = char(tolower((unsigned char)path[i]));
    lowered[length] = '\0';
    // The last dot counts, so "a.b.PNG" gives ".png", while a dot in a folder name, as in
    // "v1.2/photo", gives ".2/photo" and matches nothing.
    const char* dot = strrchr(lowered, '.');
    if (!dot) return K_IMAGE_UNKNOWN;
    for (const ExtensionFormat& entry : kExtensions)
        if (strcmp(dot, entry.extension) == 0) return entry.format;
    return K_IMAGE_UNKNOWN;
}

bool KImage::decode(int format, const unsigned char* bytes, size_t count, KImage* image) {
    if (!image) return false;
    image->adoptPixels(0, 0, nullptr, false);
    std::unique_ptr<KImageHandler> handler(KImageHandler::create(format));
    if (!handler) return false;
    KImage scratch;
    if (!handler->decode(bytes, count, &scratch) || !scratch.getPixels()) return false;
    // Size and alpha are read before the hand-over because releasePixels resets them to zero and
    // false.
    const int width = scratch.getWidth();
    const int height = scratch.getHeight();
    const bool alpha = scratch.hasAlpha();
    image->adoptPixels(width, height, scratch.releasePixels(), alpha);
    return true;
}

bool KImage::encode(int format, const KImage* image, unsigned char** bytes, size_t* count) {
    std::unique_ptr<KImageHandler> handler(KImageHandler::create(format));
    if (!handler || !image) return false;
    return handler->encode(image, bytes, count, kEncodeQuality);
}

KImage::SaveResult KImage::saveFile(int format, const KImage* image, const char* path) {
    unsigned char* bytes = nullptr;
    size_t count = 0;
    // Encoding comes before opening, since "wb" empties an existing file: a failed encode leaves
    // the old file as it was.
    if (!encode(format, image, &bytes, &count)) {
        delete[] bytes;
        return kEncodeFailed;
    }
    FILE* file = path != nullptr ? platform::FileSystem::open(path, "wb") : nullptr;
    if (file == nullptr) {
        delete[] bytes;
        return kOpenFailed;
    }
    const bool written = std::fwrite(bytes, 1, count, file) == count;
    // fclose flushes buffered bytes and can fail even when fwrite succeeded, so both results
    // count. It runs after a short write too, so the file is closed either way.
    const bool closed = std::fclose(file) == 0;
    delete[] bytes;
    return written && closed ? kSaved : kWriteFailed;
}

void KImage::resize(int newWidth, int newHeight) {
    if (!m_pixels || m_width <= 0 || m_height <= 0) return;
    if (newWidth <= 0 || newHeight <= 0) return;
    if (newWidth == m_width && newHeight == m_height) return;
    // The new array is filled before the old one is freed, so a failed allocation leaves the
    // picture unchanged.
    uint32_t* resized = new (std::nothrow) uint32_t[size_t(newWidth) * size_t(newHeight)];
    if (!resized) return;

    // 16.16 fixed point; each destination pixel samples the 2x2 block around the source position
    // half a step in, and clamps the samples that fall off the picture to the nearest pixel.
    const int64_t stepX = int64_t(m_width) * 65536 / newWidth;
    const int64_t stepY = int64_t(m_height) * 65536 / newHeight;
    const int64_t w = m_width;
    const int64_t h = m_height;
    for (int j = 0; j < newHeight; j++) {
        const int64_t y = 32768 + j * stepY;
        const int64_t y0 = y >> 16;
        const int64_t yr = ((y + 32768) >> 16) - 1;
        for (int i = 0; i < newWidth; i++) {
            // x0 is the column right of the sampled point and xr the nearest valid column. Going
            // from 2 columns to 4, stepX is 32768; at i = 3, x is 131072, so x0 is 2, past the
            // last column, while xr is 1 and supplies the fallback.
            const int64_t x = 32768 + i * stepX;
            const int64_t x0 = x >> 16;
            const int64_t xr = ((x + 32768) >> 16) - 1;
            const bool useTopLeft = !(x0 == 0 || y0 == 0);
            const bool useTopRight = !(x0 >= w || y0 == 0);
            const bool useBottomLeft = !(x0 == 0 || y0 >= h);
            const bool useBottomRight = !(x0 >= w || y0 >= h);
            const uint32_t fallback = m_pixels[yr * w + xr];
            const uint32_t samples[4] = {
                useTopLeft ? m_pixels[(y0 - 1) * w + (x0 - 1)] : fallback,
                useTopRight ? m_pixels[(y0 - 1) * w + x0] : fallback,
                useBottomLeft ? m_pixels[y0 * w + (x0 - 1)] : fallback,
                useBottomRight ? m_pixels[y0 * w + x0] : fallback,
            };
            uint32_t result = 0;
            // Each of the four channels, alpha included, is averaged separately and rounded down;
            // the sum is at most 1020, so nothing spills into the next channel.
            for (int shift = 0; shift < 32; shift += 8) {
                uint32_t sum = 0;
                for (uint32_t s : samples)
                    sum += (s >> shift) & 0xFF;
                result |= (sum / 4) << shift;
            }
            resized[size_t(j) * size_t(newWidth) + size_t(i)] = result;
        }
    }
    delete[] m_pixels;
    m_pixels = resized;
    m_width = newWidth;
    m_height = newHeight;
}
