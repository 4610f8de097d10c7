#pragma once
#include "engine/KImageHandler.h"

// JPEG pictures through libjpeg, read from and written to memory. Library errors end the call
// with false (and a log line); they never end the process.
class KImageHandlerJpg : public KImageHandler {
public:
    bool decode(const unsigned char* bytes, size_t count, KImage* image) override;
    // Baseline RGB at the given quality; alpha is dropped.
    bool encode(const KImage* image, unsigned char** bytes, size_t* count, int quality) override;

    // The encoder's core: compresses into `buffer`, whose size is `capacity`; false when the
    // library fails, for instance because the file does not fit.
    static bool encodeToBuffer(const KImage& image, int quality, unsigned char* buffer, size_t capacity,
                               size_t* written);
};
