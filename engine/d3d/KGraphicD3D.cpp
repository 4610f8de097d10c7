/*
 * Supplies the Direct3D 8 side of a picture whose common work is done in KGraphicD3DBase. The
 * static calls hand that base code this back end's render cache or the head of its picture list.
 * The instance methods set filters, addressing and render targets on the cache's device, which
 * must be attached before they run.
 */
#include "engine/d3d/KGraphicD3D.h"

#include "engine/KList.h"
#include "engine/d3d/D3D8RenderCache.h"
#include "engine/d3d/KWindowD3D.h"
#include "platform/d3d/D3DDevice.h"
#include "platform/d3d/D3DSurface.h"
#include "platform/d3d/D3DTexture.h"

// The Direct3D 8 picture: what its device interface makes different from the Direct3D 9 twin.

namespace d3d = platform::d3d;

namespace {
constexpr const char* kD3D8Prefix = "D3D8";
}

KGraphicD3D::KGraphicD3D() : KGraphicD3DBase(D3D8RenderCache::get(), kD3D8Prefix) {
    KList<KGraphicD3D>::instance().add(this);
}

KGraphicD3D::~KGraphicD3D() {
    // Done here and not left to the base destructor, because by then virtual calls would no longer
    // reach this class.
    leaveTargetStack();
    KList<KGraphicD3D>::instance().remove(this);
}

KGraphicD3DBase* KGraphicD3D::firstPicture() const { return KList<KGraphicD3D>::instance().head(); }

void KGraphicD3D::attachDevice(KWindowD3D* window) { attachDeviceTo(D3D8RenderCache::get(), window, kD3D8Prefix); }

void KGraphicD3D::releaseDeviceResources(bool all) {
    releaseDeviceResourcesOf(D3D8RenderCache::get(), KList<KGraphicD3D>::instance().head(), all);
}

void KGraphicD3D::restoreRenderTargets() { restoreRenderTargetsOf(KList<KGraphicD3D>::instance().head()); }

void KGraphicD3D::closeOpenTargets() { closeOpenTargetsOf(D3D8RenderCache::get(), kD3D8Prefix); }

void KGraphicD3D::fillColorRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    fillColorRectIn(D3D8RenderCache::get(), x1, y1, x2, y2, r, g, b, a);
}

// Direct3D 8 keeps filters among the texture stage states, where Direct3D 9 has separate sampler
// states. Without mip, the stage's mip filter keeps its earlier value.
void KGraphicD3D::setStageFilter(int stage, int filter, bool mip) {
    d3d::Device* device = m_cache.device;
    device->setTextureStageState(stage, d3d::kTssMagFilter, uint32_t(filter));
    device->setTextureStageState(stage, d3d::kTssMinFilter, uint32_t(filter));
    if (mip) {
        device->setTextureStageState(stage, d3d::kTssMipFilter, uint32_t(filter));
    }
}

// One mode serves both the U and V directions.
void KGraphicD3D::setStageAddress(int stage, int mode) {
    m_cache.device->setTextureStageState(stage, d3d::kTssAddressU, uint32_t(mode));
    m_cache.device->setTextureStageState(stage, d3d::kTssAddressV, uint32_t(mode));
}

void KGraphicD3D::bindTargetSurfaces(d3d::Surface* target, d3d::Surface* depth) {
    m_cache.device->setRenderTarget(0, target);
    m_cache.device->setDepthStencilSurface(depth);
}

void KGraphicD3D::bindBackBuffer(d3d::Surface* backBuffer, d3d::Surface* depth) {
    m_cache.device->setRenderTarget(0, backBuffer);
    m_cache.device->setDepthStencilSurface(depth);
}

// Copies level 0 of the target into level 0 of the copy. Each step runs only if the one before
// succeeded, so the result is that of the first failure.
int32_t KGraphicD3D::copyTargetToSystemMemory(d3d::Texture* target, d3d::Texture* copy, const char** callName) {
    *callName = "CopyRects";
    d3d::Surface* from = nullptr;
    d3d::Surface* to = nullptr;
    d3d::Result result = target->getSurfaceLevel(0, &from);
    if (d3d::succeeded(result)) {
        result = copy->getSurfaceLevel(0, &to);
    }
    if (d3d::succeeded(result)) {
        result = m_cache.device->copyRects(from, to);
    }
    // getSurfaceLevel hands out a reference, so both surfaces are released on success and failure
    // alike. One that was not obtained is still null.
    d3d::releaseAndClear(from);
    d3d::releaseAndClear(to);
    return result;
}
