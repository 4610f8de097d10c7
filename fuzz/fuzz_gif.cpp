// Feeds arbitrary bytes to the GIF reader. A decoded picture must be whole and opaque.
#include "engine/KImage.h"
#include "engine/KImageHandlerGif.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KImage image;
    if (!KImageHandlerGif().decode(data, size, &image)) {
        if (image.getPixels()) abort();
        return 0;
    }
    if (!image.getPixels() || image.getWidth() <= 0 || image.getHeight() <= 0 || image.hasAlpha()) abort();
    const size_t count = size_t(image.getWidth()) * size_t(image.getHeight());
    for (size_t i = 0; i < count; ++i)
        if ((image.getPixels()[i] >> 24) != 0xFF) abort();
    return 0;
}
