/*
 * Moves pixels between Direct3D and 32-bit pixel arrays. getPixels decodes one rectangle of one
 * texture into a caller's array; savePicture calls it once for a plain picture or once for each
 * usable tile, so that a picture spread over several textures is put together before
 * KImage::saveFile encodes it. grabBackBuffer goes the other way: the window's image becomes the
 * kept pixels, and uploadPixels is given them to make textures. getPixels writes nothing when it
 * returns false, so a tile that can't be read stays transparent in the assembled picture.
 */
#include "engine/d3d/KGraphicD3DBase.h"

#include "engine/KLog.h"
#include "engine/d3d/D3DRenderCache.h"
#include "engine/d3d/KWindowD3DBase.h"
#include "platform/d3d/D3DDevice.h"
#include "platform/d3d/D3DTexture.h"

#include <algorithm>
#include <cstring>

// Reading a Direct3D picture's texels back: from managed textures directly, from render targets
// through a copy in system memory; pictures saved to files, and the back buffer grabbed into a
// picture.

namespace d3d = platform::d3d;

// ---- read-back ----

bool KGraphicD3DBase::getPixels(d3d::Texture* texture, int x1, int y1, int x2, int y2, uint32_t* out, int outX,
                                int outY, int outStride) {
    if (texture == nullptr || out == nullptr) {
        return false;
    }
    d3d::SurfaceDesc desc;
    d3d::Result result = texture->getLevelDesc(0, &desc);
    if (d3d::failed(result)) {
        logMessage("%s: GetLevelDesc returned 0x%X for getPixels, ERROR", m_prefix, unsigned(result));
        return false;
    }
    d3d::Texture* source = texture;
    d3d::Texture* copy = nullptr;
    // Default-pool textures can't in general be locked, so their texels go through a system-memory
    // texture of the same size and format. From there on source is whichever texture gets locked,
    // and one decoder serves both.
    if (desc.pool == d3d::kPoolDefault) {
        if (m_cache.device == nullptr) {
            return false;
        }
        result = m_cache.device->createTexture(desc.width, desc.height, 1, 0, desc.format, d3d::kPoolSystemMemory,
                                               &copy);
        if (d3d::failed(result) || copy == nullptr) {
            logMessage("%s: CreateTexture returned 0x%X for getPixels, ERROR", m_prefix, unsigned(result));
            return false;
        }
        const char* callName = "";
        result = copyTargetToSystemMemory(texture, copy, &callName);
        if (d3d::failed(result)) {
            logMessage("%s: %s returned 0x%X for getPixels, ERROR", m_prefix, callName, unsigned(result));
            // The copy belongs to this method, so each exit after its creation gives it back; it
            // stays null for a texture that is locked directly.
            copy->release();
            return false;
        }
        source = copy;
    }
    d3d::LockedRect locked;
    // A plain lock would mark a managed texture as changed and make Direct3D upload it again after
    // a mere read.
    result = source->lockRect(0, &locked, nullptr, d3d::kLockReadOnly | d3d::kLockNoDirtyUpdate);
    if (d3d::failed(result)) {
        logMessage("%s: LockRect returned 0x%X for getPixels, ERROR", m_prefix, unsigned(result));
        d3d::releaseAndClear(copy);
        return false;
    }
    const int format = desc.format;
    const int bytes = d3d::bytesPerPixel(format);
    bool ok = true;
    // The format is checked while the lock is held, so an unsupported one falls through to the
    // same unlock and release as the others.
    if (format != d3d::kR8G8B8 && format != d3d::kX8R8G8B8 && format != d3d::kA8R8G8B8 &&
        format != d3d::kR5G6B5 && format != d3d::kX1R5G5B5 && format != d3d::kA1R5G5B5) {
        logMessage("%s: unsupported texture format 0x%X in getPixels, ERROR", m_prefix, unsigned(format));
        ok = false;
    } else {
        // Only the texture side is clipped: outX and outY place the first texel left after
        // clipping, and an empty rectangle makes the loops run zero times. The caller must supply
        // an array with room for the result.
        x1 = std::max(x1, 0);
        y1 = std::max(y1, 0);
        x2 = std::min(x2, int(desc.width));
        y2 = std::min(y2, int(desc.height));
        for (int y = y1; y < y2; ++y) {
            const auto* in = static_cast<const unsigned char*>(locked.bits) + size_t(y) * size_t(locked.pitch) +
                             size_t(x1) * size_t(bytes);
            // The pitch counts bytes and may exceed the row's texels, while outStride counts
            // pixels. With outX 5, outY 10 and outStride 640, the fourth row starts at 13 * 640 +
            // 5 = 8325.
            uint32_t* to = out + size_t(outY + y - y1) * size_t(outStride) + size_t(outX);
            for (int x = x1; x < x2; ++x, in += bytes) {
                uint32_t r = 0;
                uint32_t g = 0;
                uint32_t b = 0;
                uint32_t a = 255;
                if (format == d3d::kR8G8B8) {
                    b = in[0], g = in[1], r = in[2];
                } else if (bytes == 4) {
                    uint32_t texel = 0;
                    std::memcpy(&texel, in, 4);
                    r = (texel >> 16) & 0xFF, g = (texel >> 8) & 0xFF, b = texel & 0xFF;
                    if (format == d3d::kA8R8G8B8) {
                        a = texel >> 24;
                    }
                } else {
                    uint16_t texel = 0;
                    std::memcpy(&texel, in, 2);
                    if (format == d3d::kR5G6B5) {
                        // Narrow channels are shifted up with their low bits left zero, so white,
                        // 0xFFFF, comes out as red 248, green 252 and blue 248.
                        r = ((texel >> 11) & 0x1F) << 3, g = ((texel >> 5) & 0x3F) << 2, b = (texel & 0x1F) << 3;
                    } else {
                        r = ((texel >> 10) & 0x1F) << 3, g = ((texel >> 5) & 0x1F) << 3, b = (texel & 0x1F) << 3;
                    }
                }
                *to++ = KImage::makePixel(r, g, b, a);
            }
        }
    }
    source->unlockRect(0);
    d3d::releaseAndClear(copy);
    return ok;
}

bool KGraphicD3DBase::savePicture(const char* path, KImageFormat format) {
    const int w = int(m_width);
    const int h = int(m_height);
    KImage picture;
    if (w <= 0 || h <= 0 || !picture.allocatePixels(w, h)) {
        logMessage("%s: failed to encode image in format %d for savePicture", m_prefix, int(format));
        return false;
    }
    uint32_t* pixels = picture.getPixels();
    // Zero is transparent black, which remains wherever no tile covers the picture.
    std::fill(pixels, pixels + size_t(w) * size_t(h), 0u);
    if (isTiled()) {
        for (int i = 0; i < m_tileCount; ++i) {
            const KTextureTile& tile = m_tiles[i];
            if (tile.texture < 0 || tile.texture >= K_MAX_TEXTURE_TILES || m_textures[tile.texture] == nullptr) {
                continue;
            }
            const int x1 = std::max(int(tile.x1), 0);
            const int y1 = std::max(int(tile.y1), 0);
            const int x2 = std::min(int(tile.x2), w);
            const int y2 = std::min(int(tile.y2), h);
            if (x2 <= x1 || y2 <= y1) {
                continue;
            }
            // Cutting a tile at the picture's edge must move its texture origin by the same
            // amount: a tile with x1 -4 and textureX 10 starts at picture column 0 and texel
            // column 14.
            const int tx = int(tile.textureX) + (x1 - int(tile.x1));
            const int ty = int(tile.textureY) + (y1 - int(tile.y1));
            getPixels(m_textures[tile.texture], tx, ty, tx + (x2 - x1), ty + (y2 - y1), pixels, x1, y1, w);
        }
    } else if (m_textures[0] != nullptr) {
        // The texture can be larger than the picture, and the smaller size keeps its padding out
        // of the image and the writes inside the w by h array.
        getPixels(m_textures[0], 0, 0, std::min(w, int(m_textureWidths[0])), std::min(h, int(m_textureHeights[0])),
                  pixels, 0, 0, w);
    }
    // Gaps between tiles have alpha 0, so the image counts as having alpha whatever m_hasAlpha
    // says.
    picture.setHasAlpha(true);
    switch (KImage::saveFile(format, &picture, path)) {
    case KImage::kSaved:
        return true;
    case KImage::kEncodeFailed:
        logMessage("%s: failed to encode image in format %d for savePicture", m_prefix, int(format));
        return false;
    case KImage::kOpenFailed:
    case KImage::kWriteFailed:
        // A picture that never reached the disk is a failure, not a success.
        logMessage("%s: failed to write '%s' for savePicture, ERROR", m_prefix, path != nullptr ? path : "(null)");
        return false;
    }
    // Reached only if saveFile returns a value outside the cases above.
    return false;
}

// Replaces the picture with the window's current image at game size. The unnamed callback is never
// called.
bool KGraphicD3DBase::grabBackBuffer(void (*)(int x, int y, unsigned char& r, unsigned char& g, unsigned char& b),
                                     bool allowTiling, const KTextureTile* tiles) {
    KWindowD3DBase* window = m_cache.window;
    if (window == nullptr) {
        return false;
    }
    const int w = window->getGameWidth();
    const int h = window->getGameHeight();
    KImage image;
    // The size must match exactly, because w and h describe the pixel array from here on,
    // including to uploadPixels.
    if (!window->getBackBufferAsImage(w, h, &image) || image.getPixels() == nullptr ||
        image.getWidth() != w || image.getHeight() != h) {
        return false;
    }
    // The old pixels go only once the grab has succeeded, so a failed one leaves the picture as it
    // was. releasePixels hands the new array over to this object, which frees it with delete[].
    delete[] m_keptPixels;
    m_keptPixels = image.releasePixels();
    m_keptWidth = w;
    m_keptHeight = h;
    // The pixels are the picture's own now; an earlier caller's array no longer belongs to it.
    m_sourceArray = nullptr;
    m_width = float(w);
    m_height = float(h);
    m_hasAlpha = false;
    m_hiQuality = true;
    // The kept pixels and the size are already replaced here, so a failed upload does not bring
    // back the earlier ones.
    return uploadPixels(tiles, m_keptPixels, nullptr, w, h, allowTiling);
}
