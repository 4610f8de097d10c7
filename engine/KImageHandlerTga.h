#pragma once
#include "engine/KImageHandler.h"

// The engine's own Targa reader and writer: 8-bit colour-mapped, 15/16, 24 and 32-bit pictures,
// raw or run-length encoded, in any of the four row and column orders.
class KImageHandlerTga : public KImageHandler {
public:
    bool decode(const unsigned char* bytes, size_t count, KImage* image) override;
    // 24-bit, or 32-bit when the image has alpha, rows bottom-up; the quality is ignored.
    bool encode(const KImage* image, unsigned char** bytes, size_t* count, int quality) override;
};
