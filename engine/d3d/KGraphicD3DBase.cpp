/*
 * Keeps a picture's settings and textures, and sets device states through a cache shared by the
 * pictures of one twin. Setters only record values in the picture; the apply functions compare
 * these with the cache just before a draw and send the device what differs, so each state change
 * must go through the cache or be followed by a reset of it. Around a device reset the order is
 * releaseDeviceResourcesOf, then attachDeviceTo, then restoreRenderTargetsOf, which rebuilds from
 * the size, flags, pixels and paths that freePicture leaves in place.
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
#include <cstring>

// A Direct3D picture's life, settings, device states and its part in device resets.

namespace d3d = platform::d3d;

KGraphicD3DBase::KGraphicD3DBase(D3DRenderCache& cache, const char* logPrefix)
    : m_cache(cache), m_prefix(logPrefix) {
    // The array has no initialiser in the class, and -1 is the mark of an empty slot.
    std::fill(std::begin(m_textureFormats), std::end(m_textureFormats), -1);
}

KGraphicD3DBase::~KGraphicD3DBase() {
    // Inside a destructor this call runs the base's own freePicture. It leaves the kept pixels
    // alone, since a rebuild needs them, so they are deleted separately.
    freePicture();
    delete[] m_keptPixels;
    m_keptPixels = nullptr;
    m_width = m_height = 0;
    m_sourceArray = nullptr;
    m_image.freePixels();
    m_maskImage.freePixels();
}

// ---- settings ----

void KGraphicD3DBase::setColorKey(bool enable, int r, int g, int b) {
    m_colorKeyEnabled = enable;
    m_colorKey = enable ? KImage::makePixel(unsigned(r), unsigned(g), unsigned(b), 0) : 0;
}

void KGraphicD3DBase::setTextureQuality(bool linear) {
    m_textureFilter = linear ? d3d::kFilterLinear : d3d::kFilterPoint;
    // -1 matches no real filter, so the next applySamplerStates sends the filter again whichever
    // picture draws next.
    m_cache.filter = -1;
}

// Picks how source and destination are weighted. In mode 1 a source alpha of 0.25 gives 0.25 of
// the source plus 0.75 of what is there; modes 0 and 4 add the weighted source to the full
// destination; mode 2 expects colours already multiplied by alpha; mode 3 only darkens by alpha;
// mode 5 multiplies the destination by the source colour.
void KGraphicD3DBase::setAlphaMode(int mode) {
    switch (mode) {
    case 0:
    case 4:
        m_srcBlend = d3d::kBlendSrcAlpha, m_dstBlend = d3d::kBlendOne;
        break;
    case 1:
        m_srcBlend = d3d::kBlendSrcAlpha, m_dstBlend = d3d::kBlendInvSrcAlpha;
        break;
    case 2:
        m_srcBlend = d3d::kBlendOne, m_dstBlend = d3d::kBlendInvSrcAlpha;
        break;
    case 3:
        m_srcBlend = d3d::kBlendZero, m_dstBlend = d3d::kBlendInvSrcAlpha;
        break;
    case 5:
        m_srcBlend = d3d::kBlendZero, m_dstBlend = d3d::kBlendSrcColor;
        break;
    default:
        // An unknown mode keeps both the earlier factors and the cache.
        return;
    }
    m_cache.srcBlend = m_cache.dstBlend = -1;
}

// Both arguments are indices into the same table, so its order is part of the interface: 4 and 5
// give source alpha and inverse source alpha. An index outside 0..10 falls back to source alpha
// for the source and one for the destination, the pair of alpha mode 0.
void KGraphicD3DBase::setBlendFactors(int source, int destination) {
    static constexpr int kFactors[] = {
        d3d::kBlendZero,         d3d::kBlendOne,         d3d::kBlendDestColor, d3d::kBlendInvDestColor,
        d3d::kBlendSrcAlpha,     d3d::kBlendInvSrcAlpha, d3d::kBlendDestAlpha, d3d::kBlendInvDestAlpha,
        d3d::kBlendSrcAlphaSat,  d3d::kBlendSrcColor,    d3d::kBlendInvSrcColor,
    };
    constexpr int count = int(sizeof(kFactors) / sizeof(kFactors[0]));
    m_srcBlend = source >= 0 && source < count ? kFactors[source] : d3d::kBlendSrcAlpha;
    m_dstBlend = destination >= 0 && destination < count ? kFactors[destination] : d3d::kBlendOne;
    m_cache.srcBlend = m_cache.dstBlend = -1;
}

// The cache needs no change here, because applySamplerStates compares the address mode itself.
// Other values of `mode` leave the setting as it was.
void KGraphicD3DBase::setTextureWrap(int mode) {
    switch (mode) {
    case 0:
        m_addressMode = d3d::kAddressClamp;
        break;
    case 1:
        m_addressMode = d3d::kAddressWrap;
        break;
    case 2:
        m_addressMode = d3d::kAddressMirror;
        break;
    default:
        break;
    }
}

void KGraphicD3DBase::setBlitColor(float r, float g, float b, float a) {
    const float in[4] = {r, g, b, a};
    for (int i = 0; i < 4; ++i) {
        // Written as a test for greater than zero so that NaN also becomes 0; 1.5 becomes 1 and
        // -0.2 becomes 0.
        m_blitColor[i] = in[i] > 0 ? std::min(in[i], 1.0f) : 0.0f;
    }
}

int KGraphicD3DBase::getTextureMemorySize() {
    int total = 0;
    for (int i = 0; i < m_tileCount && i < K_MAX_TEXTURE_TILES; ++i) {
        // Four bytes a texel are counted whatever the slot's format, and mip levels are left out:
        // a 256 by 128 tile adds 131072.
        total += int(m_textureWidths[i]) * int(m_textureHeights[i]) * 4;
    }
    return total;
}

d3d::Texture* KGraphicD3DBase::getSlotTexture(int slot) const {
    return slot >= 0 && slot < K_MAX_TEXTURE_TILES ? m_textures[slot] : nullptr;
}

int KGraphicD3DBase::getSlotFormat(int slot) const {
    return slot >= 0 && slot < K_MAX_TEXTURE_TILES ? m_textureFormats[slot] : -1;
}

float KGraphicD3DBase::getSlotWidth(int slot) const {
    return slot >= 0 && slot < K_MAX_TEXTURE_TILES ? m_textureWidths[slot] : 0;
}

float KGraphicD3DBase::getSlotHeight(int slot) const {
    return slot >= 0 && slot < K_MAX_TEXTURE_TILES ? m_textureHeights[slot] : 0;
}

// ---- freeing ----

void KGraphicD3DBase::releaseSlot(int slot) {
    d3d::Texture*& texture = m_textures[slot];
    if (texture != nullptr) {
        // The cache compares pointers: a texture made later at the same address must not pass for
        // this one.
        if (m_cache.boundTexture == texture) {
            // The device holds its own reference to a bound texture, so it is unbound first;
            // otherwise the release below would not be the last one.
            if (m_cache.device != nullptr) {
                m_cache.device->setTexture(0, nullptr);
            }
            m_cache.boundTexture = nullptr;
            m_cache.boundWidth = m_cache.boundHeight = 1;
        }
        texture->release();
        texture = nullptr;
    }
    m_textureFormats[slot] = -1;
}

// Drops the device objects and decoded images but keeps m_width, m_height, the kept pixels, the
// paths, m_tiles and m_uploadedTileCount, which restorePicture reads afterwards. May be called on
// an empty picture.
void KGraphicD3DBase::freePicture() {
    d3d::releaseAndClear(m_depthSurface);
    if (m_targetSurface != nullptr) {
        d3d::releaseAndClear(m_targetSurface);
        // Set only when there was a target surface, as its contents go with it.
        m_contentsLost = true;
    }
    for (int i = 0; i < K_MAX_TEXTURE_TILES; ++i) {
        releaseSlot(i);
        m_textureWidths[i] = m_textureHeights[i] = 0;
    }
    m_textureCount = 0;
    m_tileCount = 0;
    m_image.freePixels();
    m_maskImage.freePixels();
}

// ---- device states ----

bool KGraphicD3DBase::drawGuard(D3DRenderCache& cache) {
    KWindowD3DBase* window = cache.window;
    if (window == nullptr || cache.device == nullptr) {
        return false;
    }
    // Once the window is marked not ready, the device is no longer asked here. This function only
    // ever sets the mark, so drawing stays off until it is cleared elsewhere.
    if (window->isDeviceNotReady() || d3d::failed(cache.device->testCooperativeLevel())) {
        window->setDeviceNotReady(true);
        return false;
    }
    return true;
}

void KGraphicD3DBase::restoreIdentityWorld(D3DRenderCache& cache) {
    // The transform is sent only if a draw changed it, which spares a device call for each plain
    // draw.
    if (cache.worldChanged && cache.device != nullptr) {
        cache.device->setTransform(d3d::kTransformWorld, cache.identity);
    }
    cache.worldChanged = false;
}

void KGraphicD3DBase::resetState(D3DRenderCache& cache) {
    cache.boundTexture = nullptr;
    cache.boundWidth = cache.boundHeight = 1;
    // -1 stands for unknown, so the next draw sends these states whatever the device holds.
    cache.filter = cache.addressMode = cache.srcBlend = cache.dstBlend = -1;
    // This flag has no unknown value, so the device is switched to match it below; the same goes
    // for the empty texture stage and the world matrix.
    cache.alphaBlend = false;
    cache.worldChanged = false;
    if (cache.device != nullptr) {
        cache.device->setTexture(0, nullptr);
        cache.device->setRenderState(d3d::kRsAlphaBlendEnable, 0);
        cache.device->setTransform(d3d::kTransformWorld, cache.identity);
    }
}

// Alpha blending on, with this picture's factors; what the device already has is not set again.
void KGraphicD3DBase::applyBlendFactors() {
    d3d::Device* device = m_cache.device;
    if (!m_cache.alphaBlend) {
        device->setRenderState(d3d::kRsAlphaBlendEnable, 1);
        m_cache.alphaBlend = true;
    }
    // The two factors are compared separately, so going from alpha mode 0 to mode 1 on another
    // picture costs one call for the destination factor only.
    if (m_cache.srcBlend != m_srcBlend) {
        device->setRenderState(d3d::kRsSrcBlend, uint32_t(m_srcBlend));
        m_cache.srcBlend = m_srcBlend;
    }
    if (m_cache.dstBlend != m_dstBlend) {
        device->setRenderState(d3d::kRsDestBlend, uint32_t(m_dstBlend));
        m_cache.dstBlend = m_dstBlend;
    }
}

// Unbinds the texture so that vertex colours are not mixed with the last blit's image. The caller
// must have a device, as it is not tested here.
void KGraphicD3DBase::applyColorState() {
    d3d::Device* device = m_cache.device;
    if (m_cache.boundTexture != nullptr) {
        device->setTexture(0, nullptr);
        m_cache.boundTexture = nullptr;
        m_cache.boundWidth = m_cache.boundHeight = 1;
    }
    applyBlendFactors();
}

void KGraphicD3DBase::applySamplerStates(int slot) {
    d3d::Device* device = m_cache.device;
    // A slot out of range counts as no texture: stage 0 is emptied and the bound size becomes 1 by
    // 1.
    d3d::Texture* texture = slot >= 0 && slot < K_MAX_TEXTURE_TILES ? m_textures[slot] : nullptr;
    if (m_cache.boundTexture != texture) {
        device->setTexture(0, texture);
        m_cache.boundTexture = texture;
        m_cache.boundWidth = texture != nullptr ? m_textureWidths[slot] : 1;
        m_cache.boundHeight = texture != nullptr ? m_textureHeights[slot] : 1;
    }
    if (m_cache.filter != m_textureFilter) {
        setStageFilter(0, m_textureFilter, true);
        m_cache.filter = m_textureFilter;
    }
    if (m_cache.addressMode != m_addressMode) {
        setStageAddress(0, m_addressMode);
        m_cache.addressMode = m_addressMode;
    }
}

void KGraphicD3DBase::applyOpaqueState(int slot) {
    if (m_cache.device == nullptr) {
        return;
    }
    applySamplerStates(slot);
    // Only the switch is turned off. The factors stay in the cache, still true of the device, and
    // count again when blending comes back.
    if (m_cache.alphaBlend) {
        m_cache.device->setRenderState(d3d::kRsAlphaBlendEnable, 0);
        m_cache.alphaBlend = false;
    }
}

void KGraphicD3DBase::applyBlendState(int slot) {
    d3d::Device* device = m_cache.device;
    if (device == nullptr) {
        return;
    }
    applySamplerStates(slot);
    applyBlendFactors();
}

// ---- the device's waits and resets ----

void KGraphicD3DBase::waitForDevice() {
    KWindowD3DBase* window = m_cache.window;
    // The device is read from the window anew on each pass, since presenting may replace it or
    // take it away. Without a window or a device the loop ends at once, so returning does not
    // prove that there is a device.
    while (window != nullptr && window->getDevice() != nullptr &&
           (window->isDeviceNotReady() || d3d::failed(window->getDevice()->testCooperativeLevel()))) {
        logMessage("%s: device lost, waiting for reset", m_prefix);
        window->flipBackBuffer(true);
    }
}

KGraphicD3DBase* KGraphicD3DBase::nextPicture(KGraphicD3DBase* picture) {
    // The link is typed as the list base, so the way back goes down through KGraphic. This holds
    // only while every entry in the list is a KGraphicD3DBase.
    KObjectListable* next = static_cast<KObjectListable*>(picture)->m_listNext;
    return next != nullptr ? static_cast<KGraphicD3DBase*>(static_cast<KGraphic*>(next)) : nullptr;
}

// Points the cache at the window's device and takes fresh references to its back buffer and depth
// surface. The device must be stored before resetState, which sends the default states to it. A
// null window detaches: the old references are dropped and nothing is fetched.
void KGraphicD3DBase::attachDeviceTo(D3DRenderCache& cache, KWindowD3DBase* window, const char* prefix) {
    cache.window = window;
    cache.device = window != nullptr ? window->getDevice() : nullptr;
    if (window != nullptr) {
        window->getBatchView(&cache.batchViewScaling, &cache.batchScale, &cache.batchOffsetX, &cache.batchOffsetY);
    }
    // Entries are forgotten, not released; the stack holds no references of its own to give back
    // here.
    std::fill(std::begin(cache.targetStack), std::end(cache.targetStack), nullptr);
    resetState(cache);
    // Released before the calls below overwrite the pointers, or the old references would leak.
    d3d::releaseAndClear(cache.savedBackBuffer);
    d3d::releaseAndClear(cache.savedDepth);
    if (cache.device == nullptr) {
        return;
    }
    const d3d::Result back = cache.device->getBackBuffer(0, &cache.savedBackBuffer);
    if (d3d::failed(back)) {
        cache.savedBackBuffer = nullptr;
        logMessage("%s: GetBackBuffer returned 0x%X, ERROR", prefix, unsigned(back));
    }
    if (window->hasDepthBuffer()) {
        const d3d::Result depth = cache.device->getDepthStencilSurface(&cache.savedDepth);
        if (d3d::failed(depth)) {
            cache.savedDepth = nullptr;
            logMessage("%s: GetStencilDepthBuffer returned 0x%X, ERROR", prefix, unsigned(depth));
        }
    }
}

// Direct3D refuses a reset while references to the back buffer or to render targets are held, so
// these go first, along with the matching pictures' resources. Freeing does not unlink a picture,
// so the walk can go on from it.
void KGraphicD3DBase::releaseDeviceResourcesOf(D3DRenderCache& cache, KGraphicD3DBase* first, bool all) {
    d3d::releaseAndClear(cache.savedBackBuffer);
    d3d::releaseAndClear(cache.savedDepth);
    for (KGraphicD3DBase* p = first; p != nullptr; p = nextPicture(p)) {
        if (all || p->m_isRenderTarget) {
            p->freePicture();
        }
    }
}

void KGraphicD3DBase::restoreRenderTargetsOf(KGraphicD3DBase* first) {
    for (KGraphicD3DBase* p = first; p != nullptr; p = nextPicture(p)) {
        if (p->m_isRenderTarget) {
            p->restorePicture();
        }
    }
}

void KGraphicD3DBase::restorePicture() {
    if (m_isRenderTarget) {
        // m_width and m_height outlived the release, so the target comes back at its old size,
        // without its contents.
        createRenderTarget(int(m_width), int(m_height), m_hiQuality, m_hasAlpha, m_wantsDepth);
    } else if (m_keptPixels != nullptr) {
        // The tiles are copied out because m_tiles is where an upload records its own. The extra
        // entry stays zero: with 3 tiles, entries 0 to 2 are filled and the rest are blank.
        KTextureTile scratch[K_MAX_TEXTURE_TILES + 1] = {};
        const int tiles = std::min(m_uploadedTileCount, K_MAX_TEXTURE_TILES);
        std::copy(m_tiles, m_tiles + tiles, scratch);
        freePicture();
        uploadPixels(scratch, m_keptPixels, nullptr, m_keptWidth, m_keptHeight, tiles > 0);
    } else if (m_filePath[0] != 0) {
        char path[sizeof(m_filePath)];
        char maskPath[sizeof(m_maskPath)];
        // The paths are copied for the same reason as the tiles: the loader then reads nothing
        // from members that may change under it.
        std::memcpy(path, m_filePath, sizeof(path));
        std::memcpy(maskPath, m_maskPath, sizeof(maskPath));
        KTextureTile scratch[K_MAX_TEXTURE_TILES + 1] = {};
        const int tiles = std::min(m_uploadedTileCount, K_MAX_TEXTURE_TILES);
        std::copy(m_tiles, m_tiles + tiles, scratch);
        freePicture();
        if (maskPath[0] != 0) {
            loadPictureWithMask(path, maskPath, m_hiQuality, tiles > 0, 0, scratch);
        } else {
            loadPicture(path, m_hiQuality, m_hasAlpha, tiles > 0, 0, scratch);
        }
    }
    // A rebuild can leave other bindings behind, so stage 0 is emptied on the device and in the
    // cache together. The next draw then binds its texture afresh.
    if (m_cache.device != nullptr) {
        m_cache.device->setTexture(0, nullptr);
    }
    m_cache.boundTexture = nullptr;
    m_cache.boundWidth = m_cache.boundHeight = 1;
}

void KGraphicD3DBase::fillColorRectIn(D3DRenderCache& cache, float x1, float y1, float x2, float y2, float r,
                                      float g, float b, float a) {
    // Written this way round so that a NaN alpha is turned away along with zero and negative ones.
    if (!(a > 0) || !drawGuard(cache)) {
        return;
    }
    d3d::Device* device = cache.device;
    if (cache.boundTexture != nullptr) {
        device->setTexture(0, nullptr);
        cache.boundTexture = nullptr;
        cache.boundWidth = cache.boundHeight = 1;
    }
    if (!cache.alphaBlend) {
        device->setRenderState(d3d::kRsAlphaBlendEnable, 1);
        cache.alphaBlend = true;
    }
    // There is no picture here to supply factors, so ordinary alpha blending is set directly.
    // Recording it in the cache lets the next picture notice that its own factors differ.
    if (cache.srcBlend != d3d::kBlendSrcAlpha) {
        device->setRenderState(d3d::kRsSrcBlend, d3d::kBlendSrcAlpha);
        cache.srcBlend = d3d::kBlendSrcAlpha;
    }
    if (cache.dstBlend != d3d::kBlendInvSrcAlpha) {
        device->setRenderState(d3d::kRsDestBlend, d3d::kBlendInvSrcAlpha);
        cache.dstBlend = d3d::kBlendInvSrcAlpha;
    }
    // A rotated or zoomed blit may have left its world matrix set, which would move the rectangle.
    restoreIdentityWorld(cache);
    const uint32_t color = KGraphicD3DInternal::argb(r, g, b, a);
    // Y is negated because world y points up while the arguments count downwards. A rectangle from
    // (10, 20) to (110, 70) gives (10, -20), (110, -20), (10, -70), (110, -70), the order a strip
    // of two triangles needs.
    const KGraphicD3DInternal::QuadVertex v[4] = {
        {x1, -y1, 0, color, 0, 0},
        {x2, -y1, 0, color, 0, 0},
        {x1, -y2, 0, color, 0, 0},
        {x2, -y2, 0, color, 0, 0},
    };
    // The vertex format must match QuadVertex field by field: position, colour, one pair of
    // texture coordinates.
    device->setFVF(d3d::kFvfXyz | d3d::kFvfDiffuse | d3d::kFvfTex1);
    device->drawPrimitiveUP(d3d::kTriangleStrip, 2, v, sizeof(v[0]));
}
