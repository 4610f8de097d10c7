#pragma once

#include "engine/gl/KGraphicGL.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace testsupport {

// The pixels of a `width` x `height` opaque picture whose pixels all differ (up to 42 x 32), so
// that any shift, scale or cut of it shows in a frame read back.
inline std::vector<uint32_t> patternPixels(int width, int height) {
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[size_t(y) * size_t(width) + size_t(x)] =
                0xFF000000u | uint32_t(x * 6) | uint32_t(y * 8) << 8 | 0x800000u;
    return pixels;
}

// Makes `picture` that pattern picture. False when it could not be made.
inline bool makePatternPicture(KGraphicGL& picture, int width, int height) {
    const std::vector<uint32_t> pixels = patternPixels(width, height);
    return picture.makePictureFromArray(pixels.data(), width, height, true, false, false);
}

} // namespace testsupport
