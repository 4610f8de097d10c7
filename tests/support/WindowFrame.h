#pragma once

#include <cstdint>
#include <string>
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

// Whether what the current OpenGL window draws reaches its pixels. Off, every primitive and every
// clear is dropped before it is rasterised (GL_RASTERIZER_DISCARD), while the game runs its frames
// as ever, its draw pass included (which computes the objects' screen boxes that clicks are tested
// against): Mesa's software renderer then costs next to nothing. A suite that reads only a few frames
// back turns it off and on around them; a new window starts with it on.
void SetWindowRasterization(bool on);

// Writes the frame as a PNG file, to look at; false when it could not.
bool SaveWindowFramePng(const WindowFrame& frame, const std::string& path);

} // namespace testsupport
