// Feeds arbitrary bytes to the BMP reader. A decoded picture must be whole, opaque unless it has
// alpha, and must come back unchanged through the BMP writer.
#include "engine/KImage.h"
#include "engine/KImageHandlerBmp.h"

#include <cstdlib>
#include <cstring>
#include <memory>

static constexpr size_t kMaxCheckedPixels = 1 << 20;

// Run-length pictures are allocated and filled before their data is read, and mutated sizes are
// mostly huge: such files only test the allocation limit, which the unit tests cover, and would
// leave no time for the decoder itself.
static bool tooLargeToFill(const uint8_t* data, size_t size) {
    if (size < 26) return false;
    auto le32 = [&](size_t at) {
        return uint32_t(data[at] | data[at + 1] << 8 | data[at + 2] << 16) | uint32_t(data[at + 3]) << 24;
    };
    int64_t width, height;
    if (le32(14) == 12) {
        width = int16_t(data[18] | data[19] << 8);
        height = int16_t(data[20] | data[21] << 8);
    } else {
        width = int32_t(le32(18));
        height = int32_t(le32(22));
    }
    return std::abs(width) * std::abs(height) > int64_t(kMaxCheckedPixels) * 4;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (tooLargeToFill(data, size)) return 0;
    KImage image;
    if (!KImageHandlerBmp().decode(data, size, &image)) {
        if (image.getPixels()) abort();
        return 0;
    }
    if (!image.getPixels() || image.getWidth() <= 0 || image.getHeight() <= 0) abort();
    // Checking and re-encoding the largest pictures would slow the search down to a crawl.
    const size_t count = size_t(image.getWidth()) * size_t(image.getHeight());
    if (count > kMaxCheckedPixels) return 0;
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
