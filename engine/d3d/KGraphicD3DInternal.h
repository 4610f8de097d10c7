#pragma once
#include <cstdint>

// What the files of the Direct3D picture (KGraphicD3DBase*.cpp) share besides the class itself.
// Private to those files.
namespace KGraphicD3DInternal {

// Smallest power of two not below n (1 for n <= 1).
inline int nextPowerOfTwo(int n) {
    int p = 1;
    while (p < n && p < (1 << 30)) {
        p <<= 1;
    }
    return p;
}

// A vertex of the picture's quads: position, colour (0xAARRGGBB), one texture-coordinate pair.
struct QuadVertex {
    float x;
    float y;
    float z;
    uint32_t color;
    float u;
    float v;
};
static_assert(sizeof(QuadVertex) == 24, "quad vertices are 24 bytes");

// The masked blit's vertex: a second pair for the mask.
struct MaskVertex {
    float x;
    float y;
    float z;
    uint32_t color;
    float u0;
    float v0;
    float u1;
    float v1;
};
static_assert(sizeof(MaskVertex) == 32, "masked vertices are 32 bytes");

// 0xAARRGGBB from colour floats 0..1, each truncated from value x 255.
inline uint32_t argb(float r, float g, float b, float a) {
    auto channel = [](float v) -> uint32_t {
        if (!(v > 0)) return 0;
        if (v >= 1) return 255;
        return uint32_t(v * 255) & 0xFF;
    };
    return channel(a) << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
}

} // namespace KGraphicD3DInternal
