/*
 * Turns the game area of the back buffer into an image, writes it to a file and lists the display
 * modes. copyGameArea reads a surface its caller has already locked and takes just the rectangle
 * given by the offsets and the actual size, which leaves out the bars of the aspect correction.
 * The wide-path saveBackBuffer converts its path and hands over to the other one, which gets the
 * image and has KImage encode it.
 */
#include "engine/d3d/KWindowD3DBase.h"

#include "engine/KImage.h"
#include "engine/KLog.h"
#include "platform/SdlWindow.h"
#include "platform/TextCodec.h"

#include <cstring>

// The Direct3D game window's back buffer as an image (saved to a file), and the display modes.

namespace d3d = platform::d3d;

// The game area of a locked back buffer, converted to the engine's pixels (alpha always 255), then
// scaled to width x height.
bool KWindowD3DBase::copyGameArea(const d3d::SurfaceDesc& desc, const d3d::LockedRect& locked, int width,
                                  int height, KImage* image) {
    const int format = desc.format;
    const int bytes = d3d::bytesPerPixel(format);
    const bool known = format == d3d::kA8R8G8B8 || format == d3d::kX8R8G8B8 || format == d3d::kR8G8B8 ||
                       format == d3d::kR5G6B5 || format == d3d::kX1R5G5B5 || format == d3d::kA1R5G5B5;
    if (!known || bytes == 0) {
        logLine("unsupported backbuffer format 0x%X in getBackBufferAsImage, ERROR", unsigned(format));
        return false;
    }
    const int w = m_actualWidth, h = m_actualHeight;
    // The game area has to lie inside the surface, or the loops below would read past the locked
    // pixels.
    if (w <= 0 || h <= 0 || m_offsetX + w > int(desc.width) || m_offsetY + h > int(desc.height)) return false;
    KImage area;
    if (!area.allocatePixels(w, h)) return false;
    uint32_t* out = area.getPixels();
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by the pitch, which can be larger than width times pixel size. An
        // offset of 240 at 4 bytes per pixel starts 960 bytes into the row.
        const uint8_t* row = static_cast<const uint8_t*>(locked.bits) + size_t(m_offsetY + y) * size_t(locked.pitch) +
                             size_t(m_offsetX) * size_t(bytes);
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = row + size_t(x) * size_t(bytes);
            unsigned r = 0, g = 0, b = 0;
            if (bytes == 4) {
                uint32_t v;
                std::memcpy(&v, p, 4);
                r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
            } else if (bytes == 3) {
                // The 24-bit format stores blue first in memory.
                b = p[0], g = p[1], r = p[2];
            } else {
                uint16_t v;
                std::memcpy(&v, p, 2);
                if (format == d3d::kR5G6B5) {
                    // Short channels are shifted up without filling the low bits, so full white
                    // comes out as 248, 252, 248.
                    r = ((v >> 11) & 0x1F) << 3, g = ((v >> 5) & 0x3F) << 2, b = (v & 0x1F) << 3;
                } else {
                    r = ((v >> 10) & 0x1F) << 3, g = ((v >> 5) & 0x1F) << 3, b = (v & 0x1F) << 3;
                }
            }
            out[size_t(y) * size_t(w) + size_t(x)] = KImage::makePixel(r, g, b, 255);
        }
    }
    area.setHasAlpha(false);
    if (width != w || height != h) area.resize(width, height);
    // The size is read before releasePixels gives the buffer away, since C++ does not fix the
    // order in which a call's arguments are evaluated.
    const int outWidth = area.getWidth(), outHeight = area.getHeight();
    image->adoptPixels(outWidth, outHeight, area.releasePixels(), false);
    return true;
}

bool KWindowD3DBase::saveBackBuffer(const char* path, int format, int width, int height) {
    if (!path) return false;
    // The default is the game's own size, not the size on screen: a 640x480 game shown at
    // 1440x1080 is saved as 640x480.
    if (width == 0 && height == 0) {
        width = m_gameWidth;
        height = m_gameHeight;
    }
    KImage image;
    if (!getBackBufferAsImage(width, height, &image)) return false;
    switch (KImage::saveFile(format, &image, path)) {
    case KImage::kSaved:
        return true;
    case KImage::kEncodeFailed:
        logLine("failed to encode image in format %d for saveBackBuffer", format);
        return false;
    case KImage::kOpenFailed:
    case KImage::kWriteFailed:
        // A screenshot that never reached the disk is a failure, not a success.
        logLine("failed to write '%s' for saveBackBuffer, ERROR", path);
        return false;
    }
    return false;
}

bool KWindowD3DBase::saveBackBuffer(const std::wstring& path, int format, int width, int height) {
    // The converted path is a temporary that lives until the call has returned, so its pointer
    // stays valid throughout.
    return saveBackBuffer(platform::TextCodec::toUtf8(path).c_str(), format, width, height);
}

void KWindowD3DBase::enumerateDisplayModes(KDisplayModeCallback callback) {
    if (!callback || !ensureVideo()) return;
    for (const platform::DisplayMode& m : platform::SdlWindow::displayModes()) {
        // Modes of 15 bits and more are reported.
        if (m.bitsPerPixel <= 14) continue;
        KDisplayMode mode{m.width, m.height, m.bitsPerPixel, m.refreshRate};
        // The callback gets a pointer to a local that is gone after the call, so it must copy what
        // it keeps. Returning false ends the listing.
        if (!callback(&mode)) break;
    }
}
