// Feeds arbitrary bytes to the BMP reader. A decoded picture must be whole, opaque unless it has
// alpha, and must come back unchanged through the BMP writer.
#include "engine/KImage.h"
#include "engine/KImageHandlerBmp.h"

#include <cstdlib>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KImage image;
    if (!KImageHandlerBmp().decode(data, size, &image)) {
        if (image.getPixels()) abort();
        return 0;
    }
    if (!image.getPixels() || image.getWidth() <= 0 || image.getHeight() <= 0) abort();
    const size_t count = size_t(image.getWidth()) * size_t(image.getHeight());
    if (!image.hasAlpha())
        for (size_t i = 0; i < count; ++i)
            if ((image.getPixels()[i] >> 24) != 0xFF) abort();

    unsigned char* encoded = nullptr;
    size_t encodedSize = 0;
    if (!KImageHandlerBmp().encode(&image, &encoded, &encodedSize, 94)) abort();
    std::unique_ptr<unsigned char[]> owned(encoded);
    KImage again;
    if (!KImageHandlerBmp().decode(encoded, encodedSize, &again)) abort();
    if (again.getWidth() != image.getWidth() || again.getHeight() != image.getHeight() ||
        again.hasAlpha() != image.hasAlpha() ||
        memcmp(again.getPixels(), image.getPixels(), count * sizeof(uint32_t)) != 0)
        abort();
    return 0;
}
