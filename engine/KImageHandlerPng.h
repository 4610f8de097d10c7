#pragma once
#include "engine/KImageHandler.h"

// PNG pictures through libpng, read from and written to memory. Also reads Apple's CgBI variant
// (BGR order, premultiplied alpha, raw deflate data), which libpng itself refuses.
class KImageHandlerPng : public KImageHandler {
public:
    bool decode(const unsigned char* bytes, size_t count, KImage* image) override;
    // 8-bit RGB, or RGBA when the image has alpha; the quality is ignored.
    bool encode(const KImage* image, unsigned char** bytes, size_t* count, int quality) override;

    // The encoder's core: writes the PNG into `buffer`, whose size is `capacity`. A file that does
    // not fit makes it answer false rather than leave a cut file behind.
    static bool encodeToBuffer(const KImage& image, unsigned char* buffer, size_t capacity, size_t* written);
};
