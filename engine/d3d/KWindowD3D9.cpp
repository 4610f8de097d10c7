/*
 * Plugs the Direct3D 9 library, shaders, batches and pictures into the window logic of
 * KWindowD3DBase. The hooks mostly forward to static calls on the neighbour classes, while
 * attachNeighbours and detachCurrent maintain the pointer that getCurrent returns. Reading the
 * back buffer is the longest path: the surface is described, copied by the device into a matching
 * system-memory texture, locked there and passed to the base's copyGameArea. Each exit from that
 * path releases the objects obtained up to that point.
 */
#include "engine/d3d/KWindowD3D9.h"

#include "engine/KImage.h"
#include "engine/d3d/D3D9RenderCache.h"
#include "engine/d3d/KBatchD3D9.h"
#include "engine/d3d/KGraphicD3D9.h"
#include "engine/d3d/KPixelShaderD3D9.h"
#include "platform/SdlWindow.h"
#include "platform/d3d/D3DDevice.h"
#include "platform/d3d/D3DSurface.h"
#include "platform/d3d/D3DTexture.h"

// The Direct3D 9 game window: what differs from its Direct3D 8 twin (the library, the neighbours
// it releases and recreates, the back buffer read through a system-memory copy, shader constants).

namespace d3d = platform::d3d;

namespace {
KWindowD3D9* g_currentD3D9Window = nullptr;
}

KWindowD3D9::KWindowD3D9() : KWindowD3DBase(9) {}

KWindowD3D9::~KWindowD3D9() {
    // Must run here: cleanup calls virtual hooks, and once this destructor ends they would resolve
    // to the base's pure virtuals.
    cleanup();
    m_win32Callback = nullptr;
    m_eventCallback = nullptr;
    if (KWindow::getCurrentGameWindow() == this) KWindow::setCurrentGameWindow(nullptr);
}

KWindowD3D9* KWindowD3D9::getCurrent() {
    return g_currentD3D9Window;
}

const char* KWindowD3D9::logPrefix() const {
    return "D3D9";
}
D3DRenderCache& KWindowD3D9::renderCache() const {
    return D3D9RenderCache::get();
}
const char* KWindowD3D9::libraryName() const {
    return "d3d9.dll";
}
const char* KWindowD3D9::entryName() const {
    return "Direct3DCreate9";
}
unsigned KWindowD3D9::sdkVersion() const {
    return 32;
}

void KWindowD3D9::releasePixelShaders() {
    KPixelShaderD3D9::releaseAll();
}
void KWindowD3D9::releaseBatches() {
    KBatchD3D9::releaseAllBuffers();
}
void KWindowD3D9::releasePictures(bool all) {
    KGraphicD3D9::releaseDeviceResources(all);
}
void KWindowD3D9::restoreRenderTargets() {
    KGraphicD3D9::restoreRenderTargets();
}
void KWindowD3D9::recreateBatches() {
    KBatchD3D9::recreateAllBuffers();
}
void KWindowD3D9::recreatePixelShaders() {
    KPixelShaderD3D9::recreateAll();
}
void KWindowD3D9::attachNeighbours() {
    KGraphicD3D9::attachDevice(this);
    KBatchD3D9::attachDevice(this);
    g_currentD3D9Window = this;
}
void KWindowD3D9::detachCurrent() {
    // A window that has been replaced as the current one must not detach the batches from its
    // successor.
    if (g_currentD3D9Window != this) return;
    KBatchD3D9::attachDevice(nullptr);
    g_currentD3D9Window = nullptr;
}
void KWindowD3D9::closeOpenTargets() {
    KGraphicD3D9::closeOpenTargets();
}
void KWindowD3D9::clearBatchFrameState() {
    KBatchD3D9::clearFrameState();
}
void KWindowD3D9::fillColorRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    KGraphicD3D9::fillColorRect(x1, y1, x2, y2, r, g, b, a);
}

void KWindowD3D9::restore() {
    if (m_window) m_window->restore();
}

void KWindowD3D9::setPixelShader(KPixelShader* shader) {
    // Remembered even without a device, so the choice is kept although nothing can be bound yet.
    m_pixelShader = shader;
    if (!m_device) return;
    if (!shader) {
        m_device->setPixelShader(nullptr);
        return;
    }
    // A shader without a device object leaves the binding as it is.
    if (d3d::PixelShader* object = static_cast<KPixelShaderD3D9*>(shader)->getShaderObject())
        m_device->setPixelShader(object);
}

void KWindowD3D9::setPixelShaderConstant(int reg, const float value[4]) {
    // The count of 1 means one register, which is four floats; a negative index is rejected before
    // the cast would turn it into a huge one.
    if (m_device && reg >= 0 && value) m_device->setPixelShaderConstant(unsigned(reg), value, 1);
}

// The back buffer is not lockable: it is copied into a system-memory texture first.
bool KWindowD3D9::getBackBufferAsImage(int width, int height, KImage* image) {
    if (!m_device || !image) return false;
    d3d::Surface* backBuffer = nullptr;
    // getBackBuffer hands over a counted reference. It has to be released on every path, since a
    // back-buffer reference still held makes a later device Reset fail.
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
    d3d::Texture* copy = nullptr;
    // getRenderTargetData copies without converting or scaling, so the texture takes its size and
    // format from the back buffer's description. It must be in system memory, with a single level
    // as the only one needed.
    result = m_device->createTexture(desc.width, desc.height, 1, 0, desc.format, d3d::kPoolSystemMemory, &copy);
    if (d3d::failed(result) || !copy) {
        logLine("CreateTexture returned 0x%X for getBackBufferAsImage, ERROR", unsigned(result));
        d3d::releaseAndClear(copy);
        d3d::releaseAndClear(backBuffer);
        return false;
    }
    d3d::Surface* level = nullptr;
    result = copy->getSurfaceLevel(0, &level);
    // The copy runs only once the level surface is there. `result` then holds the outcome of
    // whichever call came last, so the check below covers both steps and its log line may report a
    // getSurfaceLevel failure too.
    if (d3d::succeeded(result) && level) result = m_device->getRenderTargetData(backBuffer, level);
    if (d3d::failed(result) || !level) {
        logLine("GetRenderTargetData returned 0x%X for getBackBufferAsImage, ERROR", unsigned(result));
        d3d::releaseAndClear(level);
        d3d::releaseAndClear(copy);
        d3d::releaseAndClear(backBuffer);
        return false;
    }
    d3d::LockedRect locked;
    // Level 0 of the texture is the same memory as `level`, so this lock sees the pixels just
    // copied.
    result = copy->lockRect(0, &locked, nullptr, d3d::kLockReadOnly);
    if (d3d::failed(result)) {
        logLine("LockRect returned 0x%X for getBackBufferAsImage, ERROR", unsigned(result));
        d3d::releaseAndClear(level);
        d3d::releaseAndClear(copy);
        d3d::releaseAndClear(backBuffer);
        return false;
    }
    // The copy has to finish before unlockRect, because the locked pixel pointer is valid only
    // until then. The result is held in a variable so that the releases also run when the copy
    // fails.
    const bool ok = copyGameArea(desc, locked, width, height, image);
    copy->unlockRect(0);
    d3d::releaseAndClear(level);
    d3d::releaseAndClear(copy);
    d3d::releaseAndClear(backBuffer);
    return ok;
}
