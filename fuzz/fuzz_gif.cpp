// Feeds arbitrary bytes to the GIF reader. A decoded picture must be whole and opaque.
#include "engine/KImage.h"
#include "engine/KImageHandlerGif.h"

#include <cstdlib>

static constexpr size_t kMaxCheckedPixels = 1 << 20;

// Mutated sizes are mostly huge, and filling a canvas of hundreds of megabytes on every run leaves
// no time for the decoder itself; such files only test the allocation limit, which the unit tests
// cover. Any byte that could start an image descriptor counts, wherever it lies.
static bool tooLargeToFill(const uint8_t* data, size_t size) {
    auto le16 = [&](size_t at) { return size_t(data[at] | data[at + 1] << 8); };
    if (size >= 10 && le16(6) * le16(8) > kMaxCheckedPixels * 4) return true;
    for (size_t at = 13; at + 9 < size; ++at)
        if (data[at] == 0x2C &&
            (le16(at + 1) + le16(at + 5)) * (le16(at + 3) + le16(at + 7)) > kMaxCheckedPixels * 4)
            return true;
    return false;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (tooLargeToFill(data, size)) return 0;
    KImage image;
    if (!KImageHandlerGif().decode(data, size, &image)) {
        if (image.getPixels()) abort();
        return 0;
    }
    if (!image.getPixels() || image.getWidth() <= 0 || image.getHeight() <= 0 || image.hasAlpha()) abort();
    // Checking every pixel of the largest canvases would slow the search down to a crawl.
    const size_t count = size_t(image.getWidth()) * size_t(image.getHeight());
    if (count > kMaxCheckedPixels) return 0;
    for (size_t i = 0; i < count; ++i)
        if ((image.getPixels()[i] >> 24) != 0xFF) abort();
    return 0;
}
