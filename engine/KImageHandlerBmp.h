#pragma once
#include "engine/KImageHandler.h"

// Reader and writer of Windows bitmaps. The reader takes core (12-byte) and info (40-byte or
// longer) headers, 1-, 4-, 8-, 16-, 24- and 32-bit pixels, run-length data (RLE8, RLE4) and the
// common bit-field layouts, stored bottom-up or top-down. The writer makes 24-bit pictures, or
// 32-bit ones when the alpha channel matters.
class KImageHandlerBmp : public KImageHandler {
public:
    bool decode(const unsigned char* bytes, size_t count, KImage* image) override;
    bool encode(const KImage* image, unsigned char** bytes, size_t* count, int quality) override;
};
