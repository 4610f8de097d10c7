/*
 * Translates the layer's colour and depth format numbers into OpenGL's and computes row sizes.
 * Colour and depth formats go through separate switches, and an unknown number gives false or 0,
 * which callers treat as a refusal.
 */
#include "platform/d3d/GlFormats.h"

#include "platform/d3d/D3DTypes.h"

namespace platform::d3d {

bool glPixelFormat(int format, GlPixelFormat* out) {
    GlPixelFormat f{};
    switch (format) {
    case kA8R8G8B8:
        f = {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE};
        break;
    // The fourth byte is still part of the transfer layout, but the internal format has no alpha,
    // so sampling gives alpha 1.
    case kX8R8G8B8:
        f = {GL_RGB8, GL_BGRA, GL_UNSIGNED_BYTE};
        break;
    case kR8G8B8:
        f = {GL_RGB8, GL_BGR, GL_UNSIGNED_BYTE};
        break;
    case kR5G6B5:
        f = {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
        break;
    case kX1R5G5B5:
        // The reversed type puts the first component, blue, in the low bits, which leaves the
        // unused bit at the top.
        f = {GL_RGB5, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV};
        break;
    case kA1R5G5B5:
        f = {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV};
        break;
    case kA4R4G4B4:
        f = {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV};
        break;
    default:
        return false;
    }
    if (out) *out = f;
    return true;
}

bool isColorFormat(int format) {
    return glPixelFormat(format, nullptr);
}

bool isDepthFormat(int format) {
    return format == kD16 || format == kD24X8 || format == kD24S8 || format == kD32;
}

GLenum depthInternalFormat(int format) {
    switch (format) {
    case kD16:
        return GL_DEPTH_COMPONENT16;
    case kD24X8:
        return GL_DEPTH_COMPONENT24;
    case kD24S8:
        return GL_DEPTH24_STENCIL8;
    case kD32:
        return GL_DEPTH_COMPONENT32;
    default:
        return 0;
    }
}

bool depthHasStencil(int format) {
    return format == kD24S8;
}

int rowPitch(int format, unsigned width) {
    // Adding 3 and clearing the two low bits rounds up: five R8G8B8 pixels are 15 bytes, 18 after
    // the addition, 16 after the mask.
    return static_cast<int>((width * static_cast<unsigned>(bytesPerPixel(format)) + 3u) & ~3u);
}

} // namespace platform::d3d
