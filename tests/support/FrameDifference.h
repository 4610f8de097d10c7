#pragma once
// Two frames read back from OpenGL (bottom row first) compared pixel for pixel, for the tests that
// check a cached state against the same state made again.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace testsupport {

// The number of pixels in which `frame` differs from `reference`, both `width` wide; the first five
// are each reported as a failure, `referenceName` naming the reference's value.
inline int countDifferingPixels(const std::vector<uint32_t>& frame, const std::vector<uint32_t>& reference,
                                int width, const char* referenceName) {
    EXPECT_EQ(frame.size(), reference.size());
    int differing = 0;
    for (size_t i = 0; i < frame.size() && i < reference.size(); ++i) {
        if (frame[i] == reference[i]) continue;
        if (++differing <= 5)
            ADD_FAILURE() << "column " << i % size_t(width) << " row " << i / size_t(width)
                          << " from the bottom is " << std::hex << frame[i] << ", " << referenceName << " "
                          << reference[i];
    }
    return differing;
}

} // namespace testsupport
