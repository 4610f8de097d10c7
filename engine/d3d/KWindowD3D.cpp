/*
 * Plugs the Direct3D 8 library, shaders, batches and pictures into the window logic of
 * KWindowD3DBase. The base runs the life of the device and calls the hooks here, which mostly
 * forward to one static call on a neighbour class. attachNeighbours and detachCurrent maintain the
 * file's pointer to the current window, which getCurrent hands out. A back-buffer read locks the
 * surface itself and leaves the pixel conversion to the base's copyGameArea.
 */
#include "engine/d3d/KWindowD3D.h"

#include "engine/KImage.h"
#include "engine/d3d/D3D8RenderCache.h"
#include "engine/d3d/KBatchD3D.h"
#include "engine/d3d/KGraphicD3D.h"
#include "engine/d3d/KPixelShaderD3D.h"
#include "platform/SdlWindow.h"
#include "platform/d3d/D3DDevice.h"
#include "platform/d3d/D3DSurface.h"

// The Direct3D 8 game window: what differs from its Direct3D 9 twin (the library, the neighbours
// it releases and recreates, the lockable back buffer, no shader constants).

namespace d3d = platform::d3d;

namespace {
KWindowD3D* g_currentD3D8Window = nullptr;
}

KWindowD3D::KWindowD3D() : KWindowD3DBase(8) {}

KWindowD3D::~KWindowD3D() {
    // Must run here: cleanup calls virtual hooks, and once this destructor ends they would resolve
    // to the base's pure virtuals.
    cleanup();
    m_win32Callback = nullptr;
    m_eventCallback = nullptr;
    if (KWindow::getCurrentGameWindow() == this) KWindow::setCurrentGameWindow(nullptr);
}

KWindowD3D* KWindowD3D::getCurrent() {
    return g_currentD3D8Window;
}

const char* KWindowD3D::logPrefix() const {
    return "D3D8";
}
D3DRenderCache& KWindowD3D::renderCache() const {
    return D3D8RenderCache::get();
}
const char* KWindowD3D::libraryName() const {
    return "d3d8.dll";
}
const char* KWindowD3D::entryName() const {
    return "Direct3DCreate8";
}
unsigned KWindowD3D::sdkVersion() const {
    return 220;
}

void KWindowD3D::releasePixelShaders() {
    KPixelShaderD3D::releaseAll();
}
void KWindowD3D::releaseBatches() {
    KBatchD3D::releaseAllBuffers();
}
void KWindowD3D::releasePictures(bool all) {
    KGraphicD3D::releaseDeviceResources(all);
}
void KWindowD3D::restoreRenderTargets() {
    KGraphicD3D::restoreRenderTargets();
}
void KWindowD3D::recreateBatches() {
    KBatchD3D::recreateAllBuffers();
}
void KWindowD3D::recreatePixelShaders() {
    KPixelShaderD3D::recreateAll();
}
void KWindowD3D::attachNeighbours() {
    KGraphicD3D::attachDevice(this);
    KBatchD3D::attachDevice(this);
    g_currentD3D8Window = this;
}
void KWindowD3D::detachCurrent() {
    // A window that has been replaced as the current one must not detach the batches from its
    // successor.
    if (g_currentD3D8Window != this) return;
    KBatchD3D::attachDevice(nullptr);
    g_currentD3D8Window = nullptr;
}
void KWindowD3D::closeOpenTargets() {
    KGraphicD3D::closeOpenTargets();
}
void KWindowD3D::clearBatchFrameState() {
    KBatchD3D::clearFrameState();
}
void KWindowD3D::fillColorRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    KGraphicD3D::fillColorRect(x1, y1, x2, y2, r, g, b, a);
}

void KWindowD3D::restore() {
    if (!m_window) return;
    m_window->restore();
    m_window->show();
}

void KWindowD3D::setPixelShader(KPixelShader* shader) {
    // Remembered even without a device, so the choice is kept although nothing can be bound yet.
    m_pixelShader = shader;
    if (!m_device) return;
    if (!shader) {
        m_device->setPixelShader(nullptr);
        return;
    }
    // The cast is unchecked, so the shader must come from this back end. One without a device
    // object leaves the previous binding in place.
    if (d3d::PixelShader* object = static_cast<KPixelShaderD3D*>(shader)->getShaderObject())
        m_device->setPixelShader(object);
}

// Deliberately empty: values passed here reach no device register on this back end.
void KWindowD3D::setPixelShaderConstant(int, const float*) {}

// The back buffer is lockable: it is read where it is.
bool KWindowD3D::getBackBufferAsImage(int width, int height, KImage* image) {
    if (!m_device || !image) return false;
    d3d::Surface* backBuffer = nullptr;
    d3d::Result result = m_device->getBackBuffer(0, &backBuffer);
    if (d3d::failed(result) || !backBuffer) {
        logLine("GetBackBuffer returned 0x%X for getBackBufferAsImage, ERROR", unsigned(result));
        d3d::releaseAndClear(backBuffer);
        return false;
    }
    d3d::SurfaceDesc desc;
    result = backBuffer->getDesc(&desc);
    if (d3d::failed(result)) {
        logLine("GetDesc returned 0x%X for getBackBufferAsImage, ERROR", unsigned(result));
        d3d::releaseAndClear(backBuffer);
        return false;
    }
    d3d::LockedRect locked;
    // The null rectangle locks the whole surface; copyGameArea picks the game area out of it. The
    // lock is read-only and adds no dirty region, since nothing is written.
    result = backBuffer->lockRect(&locked, nullptr, d3d::kLockReadOnly | d3d::kLockNoDirtyUpdate);
    if (d3d::failed(result)) {
        logLine("LockRect returned 0x%X for getBackBufferAsImage, ERROR", unsigned(result));
        d3d::releaseAndClear(backBuffer);
        return false;
    }
    // The copy has to finish before unlockRect, because the locked pixel pointer is valid only
    // until then. The result is held in a variable so that the unlock and release also run when
    // the copy fails.
    const bool ok = copyGameArea(desc, locked, width, height, image);
    backBuffer->unlockRect();
    d3d::releaseAndClear(backBuffer);
    return ok;
}
