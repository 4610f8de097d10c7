/*
 * Supplies the Direct3D 9 side of a picture whose shared work is done in KGraphicD3DBase. The
 * static calls hand the base the cache from D3D9RenderCache::get(), the head of the picture list,
 * or both, while the overridden hooks turn its filter, address, target and copy requests into
 * device calls. The device hooks use the cache's device without testing it, so one must be
 * attached before they run.
 */
#include "engine/d3d/KGraphicD3D9.h"

#include "engine/KList.h"
#include "engine/d3d/D3D9RenderCache.h"
#include "engine/d3d/KWindowD3D9.h"
#include "platform/d3d/D3DDevice.h"
#include "platform/d3d/D3DSurface.h"
#include "platform/d3d/D3DTexture.h"

// The Direct3D 9 picture: what its device interface makes different from the Direct3D 8 twin.

namespace d3d = platform::d3d;

namespace {
constexpr const char* kD3D9Prefix = "D3D9";
}

KGraphicD3D9::KGraphicD3D9() : KGraphicD3DBase(D3D9RenderCache::get(), kD3D9Prefix) {
    KList<KGraphicD3D9>::instance().add(this);
}

KGraphicD3D9::~KGraphicD3D9() {
    // Must run here and not in the base destructor: the device hooks are pure virtual in the base
    // and out of reach once this class's part is gone.
    leaveTargetStack();
    KList<KGraphicD3D9>::instance().remove(this);
}

KGraphicD3DBase* KGraphicD3D9::firstPicture() const { return KList<KGraphicD3D9>::instance().head(); }

void KGraphicD3D9::attachDevice(KWindowD3D9* window) { attachDeviceTo(D3D9RenderCache::get(), window, kD3D9Prefix); }

void KGraphicD3D9::releaseDeviceResources(bool all) {
    releaseDeviceResourcesOf(D3D9RenderCache::get(), KList<KGraphicD3D9>::instance().head(), all);
}

void KGraphicD3D9::restoreRenderTargets() { restoreRenderTargetsOf(KList<KGraphicD3D9>::instance().head()); }

void KGraphicD3D9::closeOpenTargets() { closeOpenTargetsOf(D3D9RenderCache::get(), kD3D9Prefix); }

void KGraphicD3D9::fillColorRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    fillColorRectIn(D3D9RenderCache::get(), x1, y1, x2, y2, r, g, b, a);
}

void KGraphicD3D9::setStageFilter(int stage, int filter, bool mip) {
    d3d::Device* device = m_cache.device;
    device->setSamplerState(stage, d3d::kSampMagFilter, uint32_t(filter));
    device->setSamplerState(stage, d3d::kSampMinFilter, uint32_t(filter));
    // Without `mip` the stage keeps the mip filter it had.
    if (mip) {
        device->setSamplerState(stage, d3d::kSampMipFilter, uint32_t(filter));
    }
}

void KGraphicD3D9::setStageAddress(int stage, int mode) {
    m_cache.device->setSamplerState(stage, d3d::kSampAddressU, uint32_t(mode));
    m_cache.device->setSamplerState(stage, d3d::kSampAddressV, uint32_t(mode));
}

void KGraphicD3D9::bindTargetSurfaces(d3d::Surface* target, d3d::Surface* depth) {
    m_cache.device->setRenderTarget(0, target);
    // Direct3D 9 binds depth apart from the target, so with a null `depth` the surface already
    // bound stays in use.
    if (depth != nullptr) {
        m_cache.device->setDepthStencilSurface(depth);
    }
}

void KGraphicD3D9::bindBackBuffer(d3d::Surface* backBuffer, d3d::Surface* depth) {
    m_cache.device->setRenderTarget(0, backBuffer);
    if (depth != nullptr) {
        m_cache.device->setDepthStencilSurface(depth);
    }
}

int32_t KGraphicD3D9::copyTargetToSystemMemory(d3d::Texture* target, d3d::Texture* copy, const char** callName) {
    *callName = "GetRenderTargetData";
    d3d::Surface* from = nullptr;
    d3d::Surface* to = nullptr;
    // getSurfaceLevel hands out a counted reference, hence the releases below on success and
    // failure alike. The first failing result skips the remaining calls and is returned.
    d3d::Result result = target->getSurfaceLevel(0, &from);
    if (d3d::succeeded(result)) {
        result = copy->getSurfaceLevel(0, &to);
    }
    if (d3d::succeeded(result)) {
        result = m_cache.device->getRenderTargetData(from, to);
    }
    d3d::releaseAndClear(from);
    d3d::releaseAndClear(to);
    return result;
}
