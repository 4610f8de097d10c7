#include "tests/support/WindowFrame.h"

#include <GL/gl.h>
#include <SDL.h>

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
        const unsigned char* row = &rgba[size_t(frame.height - 1 - y) * size_t(frame.width) * 4];
        for (int x = 0; x < frame.width; ++x)
            frame.pixels[size_t(y) * size_t(frame.width) + size_t(x)] =
                uint32_t(row[x * 4]) << 16 | uint32_t(row[x * 4 + 1]) << 8 | uint32_t(row[x * 4 + 2]);
    }
    return frame;
}

} // namespace testsupport
