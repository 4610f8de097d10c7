#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace testsupport {

// A hidden SDL window with an OpenGL compatibility context, current while the object lives, with
// a 2D view of its whole size (bottom-up, as the renderer sends its vertices) and the engine's
// OpenGL entry points loaded. Headless runs get it from SDL_VIDEODRIVER=offscreen (Mesa).
// Construction never fails hard: a machine without OpenGL gets `ok() == false` and the reason,
// and the test skips loudly through TIDE_REQUIRE_GL.
class GlTestContext {
public:
    GlTestContext(int width = 256, int height = 256);
    ~GlTestContext();
    GlTestContext(const GlTestContext&) = delete;
    GlTestContext& operator=(const GlTestContext&) = delete;

    bool ok() const { return m_context != nullptr; }
    const std::string& error() const { return m_error; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // Clears the frame to the colour (components 0..1).
    void clear(float r, float g, float b, float a);
    // Pixels of the frame being drawn, rows from the top, each word 0xAABBGGRR like the engine's
    // decoded pictures. glFinish first, so every queued draw has landed.
    std::vector<std::uint32_t> readFrame() const;
    // One pixel of the frame, (0, 0) at the top left.
    std::uint32_t pixel(int x, int y) const;

private:
    int m_width;
    int m_height;
    void* m_window = nullptr;
    void* m_context = nullptr;
    std::string m_error;
};

// Channel helpers for pixel words 0xAABBGGRR.
inline int red(std::uint32_t p) {
    return static_cast<int>(p & 0xFF);
}
inline int green(std::uint32_t p) {
    return static_cast<int>((p >> 8) & 0xFF);
}
inline int blue(std::uint32_t p) {
    return static_cast<int>((p >> 16) & 0xFF);
}
inline int alpha(std::uint32_t p) {
    return static_cast<int>(p >> 24);
}
inline std::uint32_t rgba(int r, int g, int b, int a) {
    return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 |
           static_cast<std::uint32_t>(b) << 16 | static_cast<std::uint32_t>(a) << 24;
}

// A pixel word as eight hex digits, for messages that show which channel is off.
inline std::string hexPixel(std::uint32_t p) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", p);
    return text;
}

} // namespace testsupport

// Skips the current test, loudly, when the context could not be made.
#define TIDE_REQUIRE_GL(context)                                                                             \
    do {                                                                                                     \
        if (!(context).ok()) {                                                                               \
            std::fprintf(stderr, "*** SKIPPED: no OpenGL context: %s ***\n", (context).error().c_str());     \
            GTEST_SKIP() << "no OpenGL context: " << (context).error();                                      \
        }                                                                                                    \
    } while (0)
