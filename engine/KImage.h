#pragma once
#include "engine/KObjectBase.h"

#include <cstddef>
#include <cstdint>

// Picture file formats, chosen by extension.
enum KImageFormat {
    K_IMAGE_UNKNOWN = -1,
    K_IMAGE_BMP = 0,
    K_IMAGE_JPG = 1,
    K_IMAGE_TGA = 2,
    K_IMAGE_PNG = 3,
    K_IMAGE_GIF = 4,
};

// A decoded picture in main memory: width x height 32-bit pixels, rows from the top, no gaps.
// Each pixel holds red in bits 0..7, green 8..15, blue 16..23, alpha 24..31, so the bytes in
// memory read R, G, B, A. Every codec decodes into one and every encoder writes from one.
class KImage : public KObjectBase {
public:
    // Largest picture a codec will allocate; anything larger is refused as corrupt.
    static constexpr int kMaxSide = 32768;
    static constexpr int64_t kMaxPixels = int64_t(8192) * 8192;

    KImage() = default;
    ~KImage() override;
    KImage(const KImage&) = delete;
    KImage& operator=(const KImage&) = delete;

    // Format code of a path's extension (case-insensitive); K_IMAGE_UNKNOWN otherwise.
    static int detectFormat(const char* path);
    // Decodes file bytes with the handler of `format`. The handler works on a scratch image that
    // is handed over only on success, so a failed decode never leaves a partial picture: on
    // failure `image` is empty (no pixels, size 0 x 0).
    static bool decode(int format, const unsigned char* bytes, size_t count, KImage* image);
    // Encodes with quality 94 into a new array the caller frees with delete[].
    static bool encode(int format, const KImage* image, unsigned char** bytes, size_t* count);
    // What saveFile did: saved, or where it stopped.
    enum SaveResult { kSaved = 0, kEncodeFailed, kOpenFailed, kWriteFailed };
    // Encodes as `encode` does and writes the bytes to a new file at `path` (replacing one there).
    static SaveResult saveFile(int format, const KImage* image, const char* path);

    // Bilinear-ish 2x2 box resampling to the new size (see the engine's resampling rules).
    void resize(int newWidth, int newHeight);
    void freePixels();

    // Replaces the pixels with an uninitialised width x height array. False (and no pixels) when
    // the size is not positive or exceeds the limits above, or the memory cannot be had.
    bool allocatePixels(int width, int height);
    // Takes ownership of `pixels` (allocated with new[]).
    void adoptPixels(int width, int height, uint32_t* pixels, bool hasAlpha);
    // Gives up the pixels to the caller (who frees them with delete[]) and leaves the image empty.
    uint32_t* releasePixels();

    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    bool hasAlpha() const { return m_hasAlpha; }
    void setHasAlpha(bool hasAlpha) { m_hasAlpha = hasAlpha; }
    uint32_t* getPixels() { return m_pixels; }
    const uint32_t* getPixels() const { return m_pixels; }

    static uint32_t makePixel(unsigned r, unsigned g, unsigned b, unsigned a = 255) {
        return uint32_t(r & 0xFF) | (uint32_t(g & 0xFF) << 8) | (uint32_t(b & 0xFF) << 16) |
               (uint32_t(a & 0xFF) << 24);
    }

private:
    int m_width = 0;
    int m_height = 0;
    bool m_hasAlpha = false;
    uint32_t* m_pixels = nullptr;
};
