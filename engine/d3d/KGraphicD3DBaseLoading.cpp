/*
 * Turns encoded files, memory blocks or raw pixel arrays into device textures. The file loaders
 * read bytes and pass them to the FromPtr methods, which decode into m_image and m_maskImage and
 * then call uploadPixels. That method picks tiles or a single texture, has createTexture provide
 * each slot, and fills it through preparePixels. Load mode 0 does the whole job, mode 1 stops
 * after decoding, and mode 2 uploads what an earlier mode 1 call left behind. Arrays skip the
 * decoding and are kept as a copy that can be refreshed and uploaded again.
 */
#include "engine/d3d/KGraphicD3DBase.h"

#include "engine/KLog.h"
#include "engine/KResource.h"
#include "engine/d3d/D3DRenderCache.h"
#include "engine/d3d/KGraphicD3DInternal.h"
#include "engine/d3d/KWindowD3DBase.h"
#include "platform/d3d/D3DDevice.h"
#include "platform/d3d/D3DTexture.h"

#include <algorithm>
#include <cstring>

// A Direct3D picture's loading: decoding from files or memory, with or without a mask, and
// uploading the pixels into one texture (with its mip levels) or a table of tiles, converted to
// the texture formats the device offers.

namespace d3d = platform::d3d;
using KGraphicD3DInternal::nextPowerOfTwo;

namespace {

// Copies at most 259 characters and cuts off the rest. The buffer is zeroed first because strncpy
// writes no terminator when the source fills its limit; a null source leaves an empty path.
void copyPath(char (&to)[260], const char* from) {
    std::memset(to, 0, sizeof(to));
    if (from != nullptr) {
        std::strncpy(to, from, sizeof(to) - 1);
    }
}

// Indices into the window's format support tables.
enum D3DPictureFormatIndex {
    // The values are positions in the window's tables, so the gap at 4 has to stay.
    kIndexX1R5G5B5 = 0,
    kIndexR5G6B5 = 1,
    kIndexA1R5G5B5 = 2,
    kIndexA4R4G4B4 = 3,
    kIndexX8R8G8B8 = 5,
    kIndexA8R8G8B8 = 6,
};

} // namespace

// ---- loading ----

bool KGraphicD3DBase::loadPicture(const char* path, bool highQuality, bool hasAlpha, bool allowTiling,
                                  int loadMode, const KTextureTile* tiles) {
    // Checked before anything is read, so a bad mode leaves the picture as it was.
    if (loadMode < 0 || loadMode > 2) {
        return false;
    }
    unsigned char* bytes = nullptr;
    size_t size = 0;
    // Mode 2 works on pixels that are already decoded, so it reads no file and keeps the stored
    // paths. bytes then stays null, which the delete[] below accepts.
    if (loadMode != 2) {
        if (path == nullptr || !KResource::loadResource(path, bytes, size)) {
            return false;
        }
        // The path is what later allows a reload: createTexture frees and restores only pictures
        // that have one. It is stored once the file has been read, before it is known whether the
        // bytes can be decoded.
        copyPath(m_filePath, path);
        // A plain picture: a reload must not bring back an earlier picture's mask.
        copyPath(m_maskPath, nullptr);
    }
    const bool ok = loadPictureFromPtr(path, bytes, size, highQuality, hasAlpha, allowTiling, loadMode, tiles);
    delete[] bytes;
    return ok;
}

bool KGraphicD3DBase::loadPictureWithMask(const char* path, const char* maskPath, bool highQuality,
                                          bool allowTiling, int loadMode, const KTextureTile* tiles) {
    if (loadMode < 0 || loadMode > 2) {
        return false;
    }
    unsigned char* bytes = nullptr;
    size_t size = 0;
    unsigned char* maskBytes = nullptr;
    size_t maskSize = 0;
    if (loadMode != 2) {
        if (path == nullptr || maskPath == nullptr || !KResource::loadResource(path, bytes, size)) {
            return false;
        }
        // The picture's bytes are already allocated here and have to be released when the mask
        // cannot be read.
        if (!KResource::loadResource(maskPath, maskBytes, maskSize)) {
            delete[] bytes;
            return false;
        }
        copyPath(m_filePath, path);
        copyPath(m_maskPath, maskPath);
    }
    m_hasAlpha = true;
    const bool ok = loadPictureWithMaskFromPtr(path, bytes, size, maskPath, maskBytes, maskSize, highQuality,
                                               allowTiling, loadMode, tiles);
    delete[] bytes;
    delete[] maskBytes;
    return ok;
}

// Decodes and uploads a picture from memory. The name is needed even though the bytes are given,
// because the image format is detected from it. In mode 2 the quality and alpha arguments are
// ignored and the values stored by the mode 1 call apply.
bool KGraphicD3DBase::loadPictureFromPtr(const char* name, const unsigned char* bytes, size_t size,
                                         bool highQuality, bool hasAlpha, bool allowTiling, int loadMode,
                                         const KTextureTile* tiles) {
    if (loadMode < 0 || loadMode > 2) {
        return false;
    }
    if (loadMode != 2) {
        // The old picture goes first, so a failed decode leaves no picture rather than the
        // previous one.
        freePicture();
        if (name == nullptr || bytes == nullptr ||
            !KImage::decode(KImage::detectFormat(name), bytes, size, &m_image)) {
            return false;
        }
        m_hiQuality = highQuality;
        m_hasAlpha = hasAlpha;
        m_width = float(m_image.getWidth());
        m_height = float(m_image.getHeight());
        // The pixels stay in m_image for the mode 2 call. The size is already set, so it can be
        // asked for before any texture exists.
        if (loadMode == 1) {
            return true;
        }
    }
    // Catches a mode 2 call with no decoded pixels waiting.
    if (m_image.getPixels() == nullptr) {
        return false;
    }
    waitForDevice();
    const uint32_t* mask = m_maskImage.getPixels();
    // If neither the picture, the mask nor a colour key can make a pixel transparent, the alpha
    // request is dropped, which lets chooseFormat spend all its bits on colour.
    if (!m_image.hasAlpha() && !(mask != nullptr && m_maskImage.hasAlpha()) && !m_colorKeyEnabled) {
        m_hasAlpha = false;
    }
    const bool ok =
        uploadPixels(tiles, m_image.getPixels(), mask, m_image.getWidth(), m_image.getHeight(), allowTiling);
    // The decoded pixels are released whether or not the upload worked, so another mode 2 call
    // needs a new decode first.
    m_image.freePixels();
    m_maskImage.freePixels();
    return ok;
}

// The masked counterpart of loadPictureFromPtr. Both images must decode and have the same size,
// and alpha is always on, because the mask supplies it.
bool KGraphicD3DBase::loadPictureWithMaskFromPtr(const char* name, const unsigned char* bytes, size_t size,
                                                 const char* maskName, const unsigned char* maskBytes,
                                                 size_t maskSize, bool highQuality, bool allowTiling,
                                                 int loadMode, const KTextureTile* tiles) {
    if (loadMode < 0 || loadMode > 2) {
        return false;
    }
    if (loadMode != 2) {
        freePicture();
        if (name == nullptr || bytes == nullptr ||
            !KImage::decode(KImage::detectFormat(name), bytes, size, &m_image)) {
            return false;
        }
        if (maskName == nullptr || maskBytes == nullptr ||
            !KImage::decode(KImage::detectFormat(maskName), maskBytes, maskSize, &m_maskImage)) {
            // The picture's pixels are dropped too, so that a later mode 2 call cannot upload the
            // picture without its mask.
            m_image.freePixels();
            return false;
        }
        // The mask is read pixel for pixel beside the picture; another size would read past it.
        if (m_maskImage.getWidth() != m_image.getWidth() || m_maskImage.getHeight() != m_image.getHeight()) {
            logMessage("%s: mask is %dx%d but the picture is %dx%d, ERROR", m_prefix, m_maskImage.getWidth(),
                       m_maskImage.getHeight(), m_image.getWidth(), m_image.getHeight());
            m_image.freePixels();
            m_maskImage.freePixels();
            return false;
        }
        m_hiQuality = highQuality;
        m_hasAlpha = true;
        m_width = float(m_image.getWidth());
        m_height = float(m_image.getHeight());
        if (loadMode == 1) {
            return true;
        }
    }
    if (m_image.getPixels() == nullptr || m_maskImage.getPixels() == nullptr) {
        return false;
    }
    waitForDevice();
    // uploadPixels ignores the mask unless this is set, and chooseFormat would pick a format
    // without alpha.
    m_hasAlpha = true;
    const bool ok = uploadPixels(tiles, m_image.getPixels(), m_maskImage.getPixels(), m_image.getWidth(),
                                 m_image.getHeight(), allowTiling);
    m_image.freePixels();
    m_maskImage.freePixels();
    return ok;
}

bool KGraphicD3DBase::makePictureFromArray(const uint32_t* pixels, int width, int height, bool highQuality,
                                           bool hasAlpha, bool allowTiling, const KTextureTile* tiles) {
    // The product is formed in 64 bits because it can exceed an int: 65536 x 65536 is 2^32.
    if (pixels == nullptr || width <= 0 || height <= 0 || int64_t(width) * height > KImage::kMaxPixels) {
        return false;
    }
    // The kept buffer is replaced only when the size changes; calls with the same size reuse it.
    if (m_keptPixels != nullptr && (m_keptWidth != width || m_keptHeight != height)) {
        delete[] m_keptPixels;
        m_keptPixels = nullptr;
    }
    if (m_keptPixels == nullptr) {
        m_keptPixels = new uint32_t[size_t(width) * size_t(height)];
        m_keptWidth = width;
        m_keptHeight = height;
    }
    std::memcpy(m_keptPixels, pixels, sizeof(uint32_t) * size_t(width) * size_t(height));
    waitForDevice();
    m_width = float(width);
    m_height = float(height);
    m_hiQuality = highQuality;
    m_hasAlpha = hasAlpha;
    const bool ok = uploadPixels(tiles, m_keptPixels, nullptr, width, height, allowTiling);
    // Only the pointer is stored and the caller still owns the array. It has to stay alive, at the
    // same size, for as long as reloadFromArray may be called.
    m_sourceArray = pixels;
    return ok;
}

// Takes the current contents of the caller's array and uploads them with the same tile layout as
// before. Without a source array or a kept copy it does nothing.
void KGraphicD3DBase::reloadFromArray() {
    if (m_sourceArray == nullptr || m_keptPixels == nullptr) {
        return;
    }
    std::memcpy(m_keptPixels, m_sourceArray, sizeof(uint32_t) * size_t(m_keptWidth) * size_t(m_keptHeight));
    // uploadPixels writes to m_tiles, so it is given a separate copy of the table. The zeroed
    // entry after the last tile ends the list, as its x1 is not below its x2.
    KTextureTile scratch[K_MAX_TEXTURE_TILES + 1] = {};
    const int tiles = std::min(m_uploadedTileCount, K_MAX_TEXTURE_TILES);
    std::copy(m_tiles, m_tiles + tiles, scratch);
    // A picture that was uploaded untiled has no tiles to copy, and passing false keeps it from
    // being split now.
    uploadPixels(scratch, m_keptPixels, nullptr, m_keptWidth, m_keptHeight, tiles > 0);
}

// ---- uploading ----

bool KGraphicD3DBase::uploadPixels(const KTextureTile* tiles, const uint32_t* pixels, const uint32_t* mask,
                                   int width, int height, bool allowTiling) {
    if (pixels == nullptr || width <= 0 || height <= 0) {
        return false;
    }
    KWindowD3DBase* window = m_cache.window;
    const bool nonSquare = window != nullptr && window->supportsNonSquareTextures();
    // A mask counts only for a picture with alpha; otherwise it is left out and the picture is
    // uploaded opaque.
    const bool withMask = mask != nullptr && m_hasAlpha;
    bool ok = true;

    int tileCount = 0;
    if (allowTiling) {
        KTextureTile table[K_MAX_TEXTURE_TILES + 1] = {};
        if (tiles != nullptr) {
            // A caller's table ends at the first entry whose x1 is not below its x2, or when the
            // maximum is reached.
            while (tileCount < K_MAX_TEXTURE_TILES && tiles[tileCount].x1 < tiles[tileCount].x2) {
                table[tileCount] = tiles[tileCount];
                ++tileCount;
            }
        } else {
            tileCount = computeTextureTiles(width, height, table);
        }
        // Every texture slot 0..31 can hold tiles; a tile naming another slot is dropped.
        int kept = 0;
        for (int i = 0; i < tileCount; ++i) {
            if (table[i].texture >= 0 && table[i].texture < K_MAX_TEXTURE_TILES) {
                table[kept++] = table[i];
            }
        }
        tileCount = kept;
        // If no tile is left, the picture falls through to the single texture below and m_tiles is
        // not touched.
        if (tileCount > 0) {
            std::copy(table, table + tileCount, m_tiles);
            // Writes the end marker, so m_tiles needs one entry more than the maximum number of
            // tiles.
            m_tiles[tileCount] = KTextureTile{};
        }
    }

    if (tileCount > 0) {
        m_tileCount = tileCount;
        m_uploadedTileCount = tileCount;
        int textures = 0;
        float neededW[K_MAX_TEXTURE_TILES] = {};
        float neededH[K_MAX_TEXTURE_TILES] = {};
        for (int i = 0; i < tileCount; ++i) {
            const KTextureTile& tile = m_tiles[i];
            textures = std::max(textures, tile.texture + 1);
            // A texture must reach the farthest texel that any of its tiles uses. A tile 200 wide
            // placed at textureX = 56 needs 256.
            neededW[tile.texture] = std::max(neededW[tile.texture], tile.x2 - tile.x1 + tile.textureX);
            neededH[tile.texture] = std::max(neededH[tile.texture], tile.y2 - tile.y1 + tile.textureY);
        }
        // Slots used by an earlier, larger layout are emptied. Their sizes go to 0 as well, so
        // that nothing divides by a stale one.
        for (int i = textures; i < std::max(m_textureCount, textures); ++i) {
            releaseSlot(i);
            m_textureWidths[i] = m_textureHeights[i] = 0;
        }
        m_textureCount = textures;
        for (int t = 0; t < textures; ++t) {
            int tw = 0;
            int th = 0;
            if (nonSquare) {
                // Tile textures are powers of two and at least 64 on a side: a need of 200 becomes
                // 256, and a need of 20 becomes 64.
                tw = std::max(64, nextPowerOfTwo(int(neededW[t])));
                th = std::max(64, nextPowerOfTwo(int(neededH[t])));
            } else {
                tw = th = std::max(64, nextPowerOfTwo(std::max(int(neededW[t]), int(neededH[t]))));
            }
            // Tile textures get a single level, even when mipmapping is on.
            if (!createTexture(t, tw, th, false, 1)) {
                // Nothing is copied into a slot without a texture; its tiles draw nothing.
                ok = false;
                continue;
            }
            for (int i = 0; i < tileCount; ++i) {
                const KTextureTile& tile = m_tiles[i];
                // Several tiles can share one texture; each pass copies those of texture t, each
                // to its own textureX and textureY.
                if (tile.texture != t) {
                    continue;
                }
                if (!preparePixels(pixels, withMask ? mask : nullptr, width, height, m_textures[t], int(tile.x1),
                                   int(tile.y1), int(tile.x2), int(tile.y2), int(tile.textureX),
                                   int(tile.textureY), 0)) {
                    ok = false;
                }
            }
        }
        return ok;
    }

    // One texture for the whole picture.
    int tw = 0;
    int th = 0;
    // Both sides may differ only if the window supports it and no mip levels are wanted; otherwise
    // the longer side sets both.
    if (nonSquare && !m_mipmapping) {
        tw = nextPowerOfTwo(width);
        th = nextPowerOfTwo(height);
    } else {
        tw = th = nextPowerOfTwo(std::max(width, height));
    }
    // Slot 0 is left alone, so that createTexture can reuse its texture if size, format and levels
    // still fit.
    for (int i = 1; i < K_MAX_TEXTURE_TILES; ++i) {
        releaseSlot(i);
        m_textureWidths[i] = m_textureHeights[i] = 0;
    }
    m_textureCount = 1;
    m_tileCount = 0;
    m_uploadedTileCount = 0;
    if (!m_mipmapping) {
        if (!createTexture(0, tw, th, false, 1)) {
            return false;
        }
        return preparePixels(pixels, withMask ? mask : nullptr, width, height, m_textures[0], 0, 0, width, height, 0,
                             0, 0);
    }
    int levels = 1;
    // Levels are added until the side is down to 64. A side of 256 gives three levels, 256, 128
    // and 64, and a side of 64 or less gives one.
    for (int side = tw; side > 64; side /= 2) {
        ++levels;
    }
    if (!createTexture(0, tw, th, false, levels)) {
        return false;
    }
    // The images are scaled down in place below, so this works on copies; the incoming pixels are
    // const and belong to the caller.
    KImage image;
    KImage maskImage;
    if (!image.allocatePixels(width, height) || (withMask && !maskImage.allocatePixels(width, height))) {
        return false;
    }
    std::memcpy(image.getPixels(), pixels, sizeof(uint32_t) * size_t(width) * size_t(height));
    if (withMask) {
        std::memcpy(maskImage.getPixels(), mask, sizeof(uint32_t) * size_t(width) * size_t(height));
    }
    int w = width;
    int h = height;
    // Picture and level are halved together, so the picture covers the same share of each level:
    // 200 texels of 256, then 100 of 128. The same texture coordinates therefore work at any
    // level. A level that fails is noted and the rest are still filled.
    for (int level = 0; level < levels; ++level) {
        if (!preparePixels(image.getPixels(), withMask ? maskImage.getPixels() : nullptr, w, h, m_textures[0], 0,
                           0, w, h, 0, 0, level)) {
            ok = false;
        }
        if (level + 1 < levels) {
            // A long, thin picture would reach 0 on its short side, for example 512 x 1 at the
            // second level, so each side stops at 1.
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
            image.resize(w, h);
            if (withMask) {
                maskImage.resize(w, h);
            }
            if (image.getPixels() == nullptr || (withMask && maskImage.getPixels() == nullptr)) {
                return false;
            }
        }
    }
    return ok;
}

// ---- textures ----

int KGraphicD3DBase::chooseFormat(bool renderTarget) const {
    // Picks the best format for the quality and alpha flags. The last format of each group is
    // returned without asking the window, so there is always an answer; with no window, that
    // fallback is the one used.
    KWindowD3DBase* window = m_cache.window;
    auto supported = [&](int index) {
        if (window == nullptr) {
            return false;
        }
        return renderTarget ? window->isRenderTargetFormatSupported(index) : window->isTextureFormatSupported(index);
    };
    // The 3-byte R8G8B8 is never chosen: texels here are written and read as 16- or 32-bit words.
    if (m_hiQuality && !m_hasAlpha) {
        if (supported(kIndexX8R8G8B8)) return d3d::kX8R8G8B8;
        if (supported(kIndexR5G6B5)) return d3d::kR5G6B5;
        return d3d::kX1R5G5B5;
    }
    if (m_hiQuality) {
        if (supported(kIndexA8R8G8B8)) return d3d::kA8R8G8B8;
        // When alpha is only on or off, one bit is enough and each colour keeps five bits instead
        // of the four of A4R4G4B4.
        if (m_binaryAlpha && supported(kIndexA1R5G5B5)) return d3d::kA1R5G5B5;
        return d3d::kA4R4G4B4;
    }
    if (m_hasAlpha) {
        if (m_binaryAlpha && supported(kIndexA1R5G5B5)) return d3d::kA1R5G5B5;
        return d3d::kA4R4G4B4;
    }
    if (supported(kIndexR5G6B5)) return d3d::kR5G6B5;
    return d3d::kX1R5G5B5;
}

// Makes sure a slot holds a texture of the given size and level count, in the format chooseFormat
// selects. A plain texture that already matches is kept. On failure the slot is empty and its size
// is 0.
bool KGraphicD3DBase::createTexture(int slot, int width, int height, bool renderTarget, int levels) {
    d3d::Device* device = m_cache.device;
    if (slot < 0 || slot >= K_MAX_TEXTURE_TILES) {
        return false;
    }
    const int format = chooseFormat(renderTarget);
    // A reference to the slot itself, so the device call below writes the new texture straight
    // into m_textures.
    d3d::Texture*& texture = m_textures[slot];
    // A kept texture is not cleared; preparePixels overwrites only the area that it copies. Render
    // targets are created anew each time.
    if (!renderTarget && texture != nullptr && m_textureFormats[slot] == format &&
        m_textureWidths[slot] == float(width) && m_textureHeights[slot] == float(height) &&
        int(texture->getLevelCount()) == levels) {
        return true;
    }
    releaseSlot(slot);
    m_textureWidths[slot] = m_textureHeights[slot] = 0;
    if (device == nullptr) {
        return false;
    }
    const uint32_t usage = renderTarget ? d3d::kUsageRenderTarget : 0;
    // Direct3D allows render targets only in the default pool. Managed textures have a system
    // memory copy, from which the runtime restores them after a device loss.
    const int pool = renderTarget ? d3d::kPoolDefault : d3d::kPoolManaged;
    d3d::Result result =
        device->createTexture(unsigned(width), unsigned(height), unsigned(levels), usage, format, pool, &texture);
    if (d3d::failed(result)) {
        texture = nullptr;
        if (!renderTarget) {
            return false;
        }
        // Freeing memory helps only against a shortage, so any other error ends here.
        if (result != d3d::kOutOfVideoMemory) {
            logMessage("%s: CreateSurface returned 0x%08X for a render target, size %dx%d, pixel format %d, ERROR",
                       m_prefix, unsigned(result), width, height, format);
            return false;
        }
        logMessage("%s: out of VRAM for render target, size %dx%d, pixel format %d, flushing", m_prefix, width,
                   height, format);
        // Managed textures of pictures that can be loaded again make room; they come back at once.
        int flushed = 0;
        int walked = 0;
        for (KGraphicD3DBase* p = firstPicture(); p != nullptr; p = nextPicture(p)) {
            // Counts how far the walk got, so that the second loop restores pictures from that
            // stretch and leaves the rest alone.
            ++walked;
            // A picture without a file path could not be loaded again, so it is not sacrificed;
            // render targets and this picture are spared as well.
            if (p == this || p->m_isRenderTarget || p->m_filePath[0] == 0) {
                continue;
            }
            // One picture is freed per attempt, so no more are given up than needed. freePicture
            // has to leave m_filePath alone, because the second walk selects pictures by it.
            p->freePicture();
            ++flushed;
            result = device->createTexture(unsigned(width), unsigned(height), 1, usage, format, pool, &texture);
            if (result != d3d::kOutOfVideoMemory) {
                break;
            }
        }
        if (d3d::failed(result)) {
            texture = nullptr;
        }
        KGraphicD3DBase* p = firstPicture();
        for (int i = 0; i < walked && p != nullptr; ++i) {
            // The successor is read before restorePicture runs on the current picture.
            KGraphicD3DBase* next = nextPicture(p);
            if (p != this && !p->m_isRenderTarget && p->m_filePath[0] != 0) {
                p->restorePicture();
            }
            p = next;
        }
        if (texture == nullptr) {
            logMessage("%s: CreateSurface (render target) returned 0x%X after flushing managed textures, size %dx%d, "
                       "pixel format %d, ERROR",
                       m_prefix, unsigned(result), width, height, format);
            return false;
        }
        logMessage("%s: render target created after flushing %d texture%s", m_prefix, flushed,
                   flushed > 1 ? "s" : "");
    }
    m_textureFormats[slot] = format;
    m_textureWidths[slot] = float(width);
    m_textureHeights[slot] = float(height);
    if (!renderTarget) {
        d3d::LockedRect locked;
        // Level 0 is cleared so that the part of the texture the picture does not cover is
        // transparent black. Filtering at the picture's edge would otherwise pick up undefined
        // texels. The pitch is used because a row may be longer than its texels.
        if (d3d::succeeded(texture->lockRect(0, &locked, nullptr, 0))) {
            if (locked.bits != nullptr && locked.pitch > 0) {
                std::memset(locked.bits, 0, size_t(locked.pitch) * size_t(height));
            }
            texture->unlockRect(0);
        }
    }
    return texture != nullptr;
}

// ---- texel conversion ----

bool KGraphicD3DBase::preparePixels(const uint32_t* pixels, const uint32_t* mask, int width, int height,
                                    d3d::Texture* texture, int x1, int y1, int x2, int y2, int destX, int destY,
                                    int level) {
    // Copies the rectangle x1, y1 to x2, y2 of the picture to destX, destY of one texture level,
    // converting each pixel to the level's format. mask may be null; if present it has the same
    // width and height as pixels. The name here is only for the log.
    const char* what = mask != nullptr ? "preparePixelsWithMask" : "preparePixels";
    if (texture == nullptr || pixels == nullptr) {
        return false;
    }
    d3d::SurfaceDesc desc;
    d3d::Result result = texture->getLevelDesc(unsigned(level), &desc);
    if (d3d::failed(result)) {
        logMessage("%s: GetLevelDesc returned 0x%X for %s, ERROR", m_prefix, unsigned(result), what);
        return false;
    }
    d3d::LockedRect locked;
    result = texture->lockRect(unsigned(level), &locked, nullptr, d3d::kLockDiscard);
    if (d3d::failed(result)) {
        logMessage("%s: LockRect returned 0x%X for %s, ERROR", m_prefix, unsigned(result), what);
        return false;
    }
    const int format = desc.format;
    // The range test relies on the supported format numbers being consecutive. R5G6B5 has no alpha
    // bits, so it cannot take a mask.
    if (format < d3d::kR8G8B8 || format > d3d::kA4R4G4B4 || (mask != nullptr && format == d3d::kR5G6B5)) {
        logMessage("%s: unsupported texture format %d for %s, ERROR", m_prefix, format, what);
        // The level is locked by now, so this exit has to unlock it.
        texture->unlockRect(unsigned(level));
        return false;
    }
    // Keep both rectangles inside their arrays whatever a tile table says.
    if (destX < 0) {
        // A negative target skips as many source columns as would fall outside: destX = -4 with x1
        // = 0 becomes x1 = 4 and destX = 0.
        x1 -= destX, destX = 0;
    }
    if (destY < 0) {
        y1 -= destY, destY = 0;
    }
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    // The right edge is the least of the requested one, the picture's and what the level has room
    // for. In a level 256 wide, destX = 200 leaves room for 56 columns. If nothing is left, the
    // loops below do not run.
    x2 = std::min({x2, width, x1 + (int(desc.width) - destX)});
    y2 = std::min({y2, height, y1 + (int(desc.height) - destY)});

    const bool formatAlpha = format == d3d::kA8R8G8B8 || format == d3d::kA1R5G5B5 || format == d3d::kA4R4G4B4;
    const bool bleeds = mask != nullptr || formatAlpha;
    const int bytes = d3d::bytesPerPixel(format);
    // Alpha of a source pixel: 0 if its colour equals the colour key, else the mask's second byte,
    // else the pixel's own top byte. The key is compared without the alpha byte and has to be in
    // the pixels' byte order, red lowest. A mask pixel of 0x00808080 gives 0x80.
    auto alphaAt = [&](int x, int y) -> uint32_t {
        const uint32_t word = pixels[size_t(y) * size_t(width) + size_t(x)];
        if (m_colorKeyEnabled && (word & 0xFFFFFF) == m_colorKey) {
            return 0;
        }
        return mask != nullptr ? (mask[size_t(y) * size_t(width) + size_t(x)] >> 8) & 0xFF : word >> 24;
    };
    // A transparent pixel takes an opaque neighbour's colour, so that filtering at the edge of an
    // opaque area does not blend towards whatever colour the transparent pixels hold.
    static const int kNeighbours[][2] = {{0, 1}, {0, -1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-1, 0}, {1, 0}};
    for (int y = y1; y < y2; ++y) {
        // Rows are found through the pitch, which may be larger than width times bytes per texel.
        auto* row = static_cast<unsigned char*>(locked.bits) + size_t(destY + y - y1) * size_t(locked.pitch) +
                    size_t(destX) * size_t(bytes);
        for (int x = x1; x < x2; ++x, row += bytes) {
            uint32_t word = pixels[size_t(y) * size_t(width) + size_t(x)];
            uint32_t alpha = bleeds ? alphaAt(x, y) : 255;
            if (bleeds && alpha == 0) {
                // The first neighbour with any alpha wins, starting with the one below. Only the
                // colour is taken and the alpha stays 0. The limits are those of the whole
                // picture, so at the edge of a tile the colour can come from the next tile.
                for (const auto& n : kNeighbours) {
                    const int nx = x + n[0];
                    const int ny = y + n[1];
                    if (nx >= 0 && nx < width && ny >= 0 && ny < height && alphaAt(nx, ny) != 0) {
                        word = pixels[size_t(ny) * size_t(width) + size_t(nx)];
                        break;
                    }
                }
            }
            // Source pixels hold red in the lowest byte, while the 32-bit texels below hold it in
            // bits 16 to 23, so red and blue change places.
            const uint32_t r = word & 0xFF;
            const uint32_t g = (word >> 8) & 0xFF;
            const uint32_t b = (word >> 16) & 0xFF;
            switch (format) {
            case d3d::kR8G8B8:
                row[0] = uint8_t(b), row[1] = uint8_t(g), row[2] = uint8_t(r);
                break;
            case d3d::kA8R8G8B8:
            case d3d::kX8R8G8B8: {
                // X8R8G8B8 gets an alpha of 255 unless there is a mask, whose value is stored in
                // the top byte.
                const uint32_t a = mask != nullptr || format == d3d::kA8R8G8B8 ? alpha : 255;
                const uint32_t texel = a << 24 | r << 16 | g << 8 | b;
                std::memcpy(row, &texel, 4);
                break;
            }
            case d3d::kR5G6B5: {
                // The low bits are cut off, not rounded: red 255, green 128 and blue 0 become 31,
                // 32 and 0, which packs to 0xFC00.
                const uint16_t texel = uint16_t((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
                std::memcpy(row, &texel, 2);
                break;
            }
            case d3d::kX1R5G5B5:
            case d3d::kA1R5G5B5: {
                // One bit of alpha splits at the middle: 128 and above is opaque, 127 and below
                // transparent.
                const uint32_t top = format == d3d::kA1R5G5B5 || mask != nullptr ? alpha >> 7 : 1;
                const uint16_t texel = uint16_t(top << 15 | (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
                std::memcpy(row, &texel, 2);
                break;
            }
            case d3d::kA4R4G4B4: {
                // Four bits per channel: an alpha of 200 is stored as 12.
                const uint16_t texel = uint16_t((alpha >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | (b >> 4));
                std::memcpy(row, &texel, 2);
                break;
            }
            default:
                break;
            }
        }
    }
    texture->unlockRect(unsigned(level));
    return true;
}
