#include "engine/d3d/KGraphicD3DBase.h"

#include "engine/KLog.h"
#include "engine/d3d/D3DRenderCache.h"
#include "engine/d3d/KGraphicD3DInternal.h"
#include "engine/d3d/KWindowD3DBase.h"
#include "platform/FileSystem.h"
#include "platform/d3d/D3DDevice.h"
#include "platform/d3d/D3DSurface.h"
#include "platform/d3d/D3DTexture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// A Direct3D picture as a render target (made, begun and ended, nested up to four deep), and
// reading its texels back: pictures saved to files, the back buffer grabbed into a picture.

namespace d3d = platform::d3d;
using KGraphicD3DInternal::nextPowerOfTwo;

// ---- render targets ----

bool KGraphicD3DBase::makeRenderTarget(int width, int height, bool highQuality, bool hasAlpha,
                                       bool depthBuffer) {
    waitForDevice();
    return createRenderTarget(width, height, highQuality, hasAlpha, depthBuffer);
}

bool KGraphicD3DBase::createRenderTarget(int width, int height, bool highQuality, bool hasAlpha, bool depth) {
    freePicture();
    m_hiQuality = highQuality;
    m_hasAlpha = hasAlpha;
    m_wantsDepth = depth;
    if (width <= 0 || height <= 0 || m_cache.device == nullptr) {
        return false;
    }
    KWindowD3DBase* window = m_cache.window;
    int tw = 0;
    int th = 0;
    if (window != nullptr && window->supportsNonSquareTextures()) {
        tw = std::max(64, nextPowerOfTwo(width));
        th = std::max(64, nextPowerOfTwo(height));
    } else {
        tw = th = std::max(64, nextPowerOfTwo(std::max(width, height)));
    }
    if (!createTexture(0, tw, th, true, 1)) {
        return false;
    }
    m_textureCount = 1;
    // A target without its surface could not be drawn into.
    if (d3d::failed(m_textures[0]->getSurfaceLevel(0, &m_targetSurface)) || m_targetSurface == nullptr) {
        m_targetSurface = nullptr;
        freePicture();
        return false;
    }
    if (depth && window != nullptr && window->hasDepthBuffer()) {
        static constexpr int kDepthFormats[] = {d3d::kD16, d3d::kD15S1, d3d::kD24X8,
                                                d3d::kD32, d3d::kD24S8, d3d::kD24X4S4};
        d3d::Result result = d3d::kFail;
        for (int format : kDepthFormats) {
            result = m_cache.device->createDepthStencilSurface(unsigned(tw), unsigned(th), format,
                                                               depthSurfaceDiscards(), &m_depthSurface);
            if (d3d::succeeded(result)) {
                break;
            }
            m_depthSurface = nullptr;
        }
        if (m_depthSurface == nullptr) {
            logMessage("%s: CreateDepthStencilSurface returned 0x%X while creating render target depth buffer, ERROR",
                       m_prefix, unsigned(result));
            freePicture();
            return false;
        }
    }
    m_tileCount = 0;
    m_uploadedTileCount = 0;
    m_isRenderTarget = true;
    m_clearPending = true;
    m_width = float(width);
    m_height = float(height);
    return true;
}

void KGraphicD3DBase::pushTarget() {
    for (int i = 3; i > 0; --i) {
        m_cache.targetStack[i] = m_cache.targetStack[i - 1];
    }
    m_cache.targetStack[0] = this;
}

void KGraphicD3DBase::beginRenderToTarget() {
    KWindowD3DBase* window = m_cache.window;
    d3d::Device* device = m_cache.device;
    if (!m_isRenderTarget || m_targetSurface == nullptr || window == nullptr || device == nullptr) {
        return;
    }
    pushTarget();
    device->endScene();
    bindTargetSurfaces(m_targetSurface, m_depthSurface);
    d3d::Viewport viewport;
    viewport.x = 0;
    viewport.y = 0;
    viewport.width = unsigned(m_width);
    viewport.height = unsigned(m_height);
    viewport.minZ = 0;
    viewport.maxZ = 1;
    device->setViewport(viewport);
    device->beginScene();
    m_cache.batchViewScaling = false;
    m_cache.batchScale = 1;
    m_cache.batchOffsetX = m_cache.batchOffsetY = 0;
    window->setViewSize(int(m_width), int(m_height));
    window->setRenderTargetMode(true);
    // A pending clear fills the target with transparent black, whatever the window's colour.
    const uint32_t clearColor = window->getClearColorArgb();
    window->setClearColorArgb(0);
    window->setWorldView(0, 0, 0, 1, m_clearPending);
    window->setClearColorArgb(clearColor);
    m_clearPending = false;
    resetState(m_cache);
}

void KGraphicD3DBase::endRenderToTarget() {
    KWindowD3DBase* window = m_cache.window;
    d3d::Device* device = m_cache.device;
    if (!m_isRenderTarget || m_cache.targetStack[0] != this || window == nullptr || device == nullptr) {
        return;
    }
    device->endScene();
    bindBackBuffer(m_cache.savedBackBuffer, m_cache.savedDepth);
    device->setViewport(window->getGameViewport());
    device->beginScene();
    resetState(m_cache);
    window->getBatchView(&m_cache.batchViewScaling, &m_cache.batchScale, &m_cache.batchOffsetX,
                         &m_cache.batchOffsetY);
    window->setViewSize(window->getGameWidth(), window->getGameHeight());
    window->setRenderTargetMode(false);
    window->setWorldView(0, 0, 0, 1, false);
    for (int i = 0; i < 3; ++i) {
        m_cache.targetStack[i] = m_cache.targetStack[i + 1];
    }
    m_cache.targetStack[3] = nullptr;
    // Drawing goes back into the target under this one, without clearing it again.
    KGraphicD3DBase* under = m_cache.targetStack[0];
    if (under != nullptr) {
        for (int i = 0; i < 3; ++i) {
            m_cache.targetStack[i] = m_cache.targetStack[i + 1];
        }
        m_cache.targetStack[3] = nullptr;
        under->m_clearPending = false;
        under->beginRenderToTarget();
    }
}

void KGraphicD3DBase::leaveTargetStack() {
    if (m_cache.targetStack[0] == this) {
        endRenderToTarget();
    }
    for (int i = 0; i < 4; ++i) {
        if (m_cache.targetStack[i] == this) {
            for (int j = i; j < 3; ++j) {
                m_cache.targetStack[j] = m_cache.targetStack[j + 1];
            }
            m_cache.targetStack[3] = nullptr;
            --i;
        }
    }
}

void KGraphicD3DBase::closeOpenTargetsOf(D3DRenderCache& cache, const char* prefix) {
    while (cache.targetStack[0] != nullptr) {
        logMessage("%s: missing endRenderToTarget", prefix);
        KGraphicD3DBase* top = cache.targetStack[0];
        top->endRenderToTarget();
        if (cache.targetStack[0] == top) {
            // It could not end (no window or device): drop it.
            for (int i = 0; i < 3; ++i) {
                cache.targetStack[i] = cache.targetStack[i + 1];
            }
            cache.targetStack[3] = nullptr;
        }
    }
    resetState(cache);
    std::fill(std::begin(cache.targetStack), std::end(cache.targetStack), nullptr);
}

bool KGraphicD3DBase::isRenderTargetLost() {
    if (!m_isRenderTarget) {
        return false;
    }
    const bool lost = m_contentsLost;
    m_contentsLost = false;
    return lost;
}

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
            copy->release();
            return false;
        }
        source = copy;
    }
    d3d::LockedRect locked;
    result = source->lockRect(0, &locked, nullptr, d3d::kLockReadOnly | d3d::kLockNoDirtyUpdate);
    if (d3d::failed(result)) {
        logMessage("%s: LockRect returned 0x%X for getPixels, ERROR", m_prefix, unsigned(result));
        d3d::releaseAndClear(copy);
        return false;
    }
    const int format = desc.format;
    const int bytes = d3d::bytesPerPixel(format);
    bool ok = true;
    if (format != d3d::kR8G8B8 && format != d3d::kX8R8G8B8 && format != d3d::kA8R8G8B8 &&
        format != d3d::kR5G6B5 && format != d3d::kX1R5G5B5 && format != d3d::kA1R5G5B5) {
        logMessage("%s: unsupported texture format 0x%X in getPixels, ERROR", m_prefix, unsigned(format));
        ok = false;
    } else {
        x1 = std::max(x1, 0);
        y1 = std::max(y1, 0);
        x2 = std::min(x2, int(desc.width));
        y2 = std::min(y2, int(desc.height));
        for (int y = y1; y < y2; ++y) {
            const auto* in = static_cast<const unsigned char*>(locked.bits) + size_t(y) * size_t(locked.pitch) +
                             size_t(x1) * size_t(bytes);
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
            const int tx = int(tile.textureX) + (x1 - int(tile.x1));
            const int ty = int(tile.textureY) + (y1 - int(tile.y1));
            getPixels(m_textures[tile.texture], tx, ty, tx + (x2 - x1), ty + (y2 - y1), pixels, x1, y1, w);
        }
    } else if (m_textures[0] != nullptr) {
        getPixels(m_textures[0], 0, 0, std::min(w, int(m_textureWidths[0])), std::min(h, int(m_textureHeights[0])),
                  pixels, 0, 0, w);
    }
    picture.setHasAlpha(true);
    unsigned char* bytes = nullptr;
    size_t count = 0;
    if (!KImage::encode(format, &picture, &bytes, &count)) {
        logMessage("%s: failed to encode image in format %d for savePicture", m_prefix, int(format));
        delete[] bytes;
        return false;
    }
    FILE* file = path != nullptr ? platform::FileSystem::open(path, "wb") : nullptr;
    if (file == nullptr) {
        delete[] bytes;
        return false;
    }
    const bool written = std::fwrite(bytes, 1, count, file) == count;
    const bool closed = std::fclose(file) == 0;
    delete[] bytes;
    return written && closed;
}

bool KGraphicD3DBase::grabBackBuffer(void (*)(int x, int y, unsigned char& r, unsigned char& g, unsigned char& b),
                                     bool allowTiling, const KTextureTile* tiles) {
    KWindowD3DBase* window = m_cache.window;
    if (window == nullptr) {
        return false;
    }
    const int w = window->getGameWidth();
    const int h = window->getGameHeight();
    KImage image;
    if (!window->getBackBufferAsImage(w, h, &image) || image.getPixels() == nullptr ||
        image.getWidth() != w || image.getHeight() != h) {
        return false;
    }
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
    return uploadPixels(tiles, m_keptPixels, nullptr, w, h, allowTiling);
}
