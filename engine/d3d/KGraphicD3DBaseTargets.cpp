/*
 * Lets a picture own a texture surface that drawing can be redirected into. Open targets form a
 * stack in the shared cache, with slot 0 the one being drawn into: beginRenderToTarget pushes a
 * picture and binds its surfaces, and endRenderToTarget returns to the back buffer, pops, and
 * begins the target underneath again. The window's view size and mode and the cache's batch
 * scaling change together with the surfaces, so begin and end must stay mirror images.
 * leaveTargetStack takes one picture out of the stack, while closeOpenTargetsOf empties it.
 */
#include "engine/d3d/KGraphicD3DBase.h"

#include "engine/KLog.h"
#include "engine/d3d/D3DRenderCache.h"
#include "engine/d3d/KGraphicD3DInternal.h"
#include "engine/d3d/KWindowD3DBase.h"
#include "platform/d3d/D3DDevice.h"
#include "platform/d3d/D3DSurface.h"
#include "platform/d3d/D3DTexture.h"

#include <algorithm>

// A Direct3D picture as a render target: made, begun and ended, nested up to four deep.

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
    // The request is recorded before the checks, so it is kept even when the method returns early
    // for want of a device.
    m_hiQuality = highQuality;
    m_hasAlpha = hasAlpha;
    m_wantsDepth = depth;
    if (width <= 0 || height <= 0 || m_cache.device == nullptr) {
        return false;
    }
    KWindowD3DBase* window = m_cache.window;
    int tw = 0;
    int th = 0;
    // Sides are rounded up to powers of two, at least 64. A 100 by 300 target gets a 128 by 512
    // texture where non-square ones are supported, otherwise 512 by 512.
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
        // Cleared first so that freePicture finds no surface left over from the failed call.
        m_targetSurface = nullptr;
        freePicture();
        return false;
    }
    // If the window has no depth buffer the target is made without one, and that still counts as
    // success.
    if (depth && window != nullptr && window->hasDepthBuffer()) {
        static constexpr int kDepthFormats[] = {d3d::kD16, d3d::kD15S1, d3d::kD24X8,
                                                d3d::kD32, d3d::kD24S8, d3d::kD24X4S4};
        d3d::Result result = d3d::kFail;
        for (int format : kDepthFormats) {
            // The first format the device accepts wins. The surface takes the texture's rounded
            // size, since a depth surface must be at least as large as the colour surface it is
            // used with.
            result = m_cache.device->createDepthStencilSurface(unsigned(tw), unsigned(th), format,
                                                               depthSurfaceDiscards(), &m_depthSurface);
            if (d3d::succeeded(result)) {
                break;
            }
            m_depthSurface = nullptr;
        }
        // result holds the code of the last format tried, which is the one logged.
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
    // Shifting from the far end keeps entries from overwriting each other. With four targets open,
    // a further push drops the one in slot 3.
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
    // The surfaces are switched between scenes, and the new scene opens only after the viewport is
    // set.
    device->endScene();
    bindTargetSurfaces(m_targetSurface, m_depthSurface);
    // Set after binding, because a change of render target resets the viewport to the whole
    // surface. It covers just the picture's part, such as 100 by 300 of a 128 by 512 texture.
    d3d::Viewport viewport;
    viewport.x = 0;
    viewport.y = 0;
    viewport.width = unsigned(m_width);
    viewport.height = unsigned(m_height);
    viewport.minZ = 0;
    viewport.maxZ = 1;
    device->setViewport(viewport);
    device->beginScene();
    // Inside a target one unit is one pixel; endRenderToTarget fetches the window's scaling again.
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
    // Later begins keep what has been drawn, until createRenderTarget asks for a clear again.
    m_clearPending = false;
    resetState(m_cache);
}

void KGraphicD3DBase::endRenderToTarget() {
    KWindowD3DBase* window = m_cache.window;
    d3d::Device* device = m_cache.device;
    // Only the target in slot 0 can end, so nested targets must be closed in reverse order of
    // opening.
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
        // beginRenderToTarget pushes the picture again, so it is taken off first or it would fill
        // two slots. Ending B over A goes from [B, A] to [A], then to an empty stack, then back to
        // [A].
        for (int i = 0; i < 3; ++i) {
            m_cache.targetStack[i] = m_cache.targetStack[i + 1];
        }
        m_cache.targetStack[3] = nullptr;
        under->m_clearPending = false;
        under->beginRenderToTarget();
    }
}

void KGraphicD3DBase::leaveTargetStack() {
    // The current target is ended properly so that the device stops drawing into it; entries
    // deeper down are not bound and can simply be removed.
    if (m_cache.targetStack[0] == this) {
        endRenderToTarget();
    }
    for (int i = 0; i < 4; ++i) {
        if (m_cache.targetStack[i] == this) {
            for (int j = i; j < 3; ++j) {
                m_cache.targetStack[j] = m_cache.targetStack[j + 1];
            }
            m_cache.targetStack[3] = nullptr;
            // The shift moved another entry into slot i, so the same slot is looked at again.
            --i;
        }
    }
}

void KGraphicD3DBase::closeOpenTargetsOf(D3DRenderCache& cache, const char* prefix) {
    while (cache.targetStack[0] != nullptr) {
        logMessage("%s: missing endRenderToTarget", prefix);
        KGraphicD3DBase* top = cache.targetStack[0];
        top->endRenderToTarget();
        // Each round must shorten the stack, or this loop would never finish.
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
    // Reading the flag clears it, so a loss is reported once and the next call returns false.
    const bool lost = m_contentsLost;
    m_contentsLost = false;
    return lost;
}
