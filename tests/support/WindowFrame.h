#pragma once

#include <cstdint>
#include <vector>

namespace testsupport {

// The frame last presented in the current OpenGL window (the offscreen driver keeps it in the back
// buffer), rows from the top, each pixel 0xRRGGBB; empty when no window is current.
struct WindowFrame {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

WindowFrame ReadWindowFrame();

} // namespace testsupport
