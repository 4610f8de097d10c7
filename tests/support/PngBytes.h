#pragma once
#include "engine/KImage.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

// The image encoded as a PNG file's bytes; a failed encode fails the test and gives no bytes.
inline std::string pngBytes(const KImage& image) {
    unsigned char* bytes = nullptr;
    size_t count = 0;
    EXPECT_TRUE(KImage::encode(K_IMAGE_PNG, &image, &bytes, &count));
    const std::string out(reinterpret_cast<const char*>(bytes), count);
    delete[] bytes;
    return out;
}

} // namespace testsupport
