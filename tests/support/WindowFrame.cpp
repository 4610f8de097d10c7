/*
 * Copies the back buffer of the current OpenGL window into a top-down array of packed colours,
 * switches rasterisation off and on, and writes such an array as a PNG. Reading and switching act
 * on whichever window is current and return early without one; writing works from the array alone.
 */
#include "tests/support/WindowFrame.h"

#include "engine/KImage.h"

#include <GL/gl.h>
#include <SDL.h>

#ifndef GL_RASTERIZER_DISCARD
#define GL_RASTERIZER_DISCARD 0x8C89
#endif

namespace testsupport {

WindowFrame ReadWindowFrame() {
    WindowFrame frame;
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (window == nullptr) return frame;
    SDL_GL_GetDrawableSize(window, &frame.width, &frame.height);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<unsigned char> rgba(size_t(frame.width) * size_t(frame.height) * 4);
    glReadPixels(0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    frame.pixels.resize(size_t(frame.width) * size_t(frame.height));
    for (int y = 0; y < frame.height; ++y) {
        // OpenGL hands rows over from the bottom, so the source row is mirrored: in a frame 768
        // high, y = 0 reads row 767 and y = 767 reads row 0.
        const unsigned char* row = &rgba[size_t(frame.height - 1 - y) * size_t(frame.width) * 4];
        for (int x = 0; x < frame.width; ++x)
            frame.pixels[size_t(y) * size_t(frame.width) + size_t(x)] =
                uint32_t(row[x * 4]) << 16 | uint32_t(row[x * 4 + 1]) << 8 | uint32_t(row[x * 4 + 2]);
    }
    return frame;
}

void SetWindowRasterization(bool on) {
    if (SDL_GL_GetCurrentWindow() == nullptr) return;
    if (on)
        glDisable(GL_RASTERIZER_DISCARD);
    else
        glEnable(GL_RASTERIZER_DISCARD);
}

bool SaveWindowFramePng(const WindowFrame& frame, const std::string& path) {
    // An empty frame, as ReadWindowFrame returns without a window, is refused before any pixels
    // are allocated.
    if (frame.width <= 0 || frame.height <= 0) return false;
    KImage image;
    if (!image.allocatePixels(frame.width, frame.height)) return false;
    for (size_t i = 0; i < frame.pixels.size(); ++i) {
        const uint32_t p = frame.pixels[i];
        image.getPixels()[i] = KImage::makePixel((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    return KImage::saveFile(K_IMAGE_PNG, &image, path.c_str()) == KImage::kSaved;
}

} // namespace testsupport
