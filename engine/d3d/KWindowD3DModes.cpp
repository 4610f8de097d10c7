/*
 * Switches the Direct3D device between windowed and full screen, changes its presentation settings
 * and keeps the pointer mapping in step. Both ways into a Reset, toggleFullScreen and
 * setMaxFrameRate, follow the same path: fill m_present, end the open scene, release the device's
 * resources, Reset, clear the buffers, recreate the resources and begin a scene again.
 * m_deviceNotReady stays set meanwhile, so that calls such as setClipRect leave the device alone.
 * The order matters, because Direct3D refuses a Reset while resources in its default pool are
 * still held.
 */
#include "engine/d3d/KWindowD3DBase.h"

#include "engine/KInput.h"
#include "engine/KLog.h"
#include "engine/d3d/D3DRenderCache.h"
#include "platform/SdlCursor.h"
#include "platform/SdlEvents.h"
#include "platform/SdlWindow.h"
#include "platform/d3d/D3DDevice.h"
#include "platform/d3d/Direct3D.h"

#include <algorithm>

// The Direct3D game window: switching between windowed and full screen, the frame-rate cap and
// vertical sync, and the steps every device reset shares (release, Reset, restore, recreate).

namespace d3d = platform::d3d;

namespace {

// Failed Resets of a mode switch that the Direct3D 9 window retries before it gives up.
constexpr int kSwitchResetRetries = 5;
// The first wait separates the retries of the Direct3D 9 window. The second one paces the polling
// of a lost device and the retries of the Direct3D 8 window.
constexpr int kSwitchResetWaitMs = 30;
constexpr int kDeviceWaitMs = 3;
// Where a switch that cannot get its device back reports from.
constexpr int kSwitchAssertLine = 757;

} // namespace

// ---- Pointer ----

void KWindowD3DBase::updatePointerScale() {
    // Takes the ratio of drawable pixels to window units: a window 1280 units wide on a drawable
    // of 2560 pixels gives 2. A size of zero on either side gives 1 for that axis.
    if (!m_window) return;
    int ww = 0, wh = 0, dw = 0, dh = 0;
    m_window->windowSize(&ww, &wh);
    m_window->drawableSize(&dw, &dh);
    // The back buffer lands 1:1 on the drawable's pixels.
    const float sx = ww > 0 && dw > 0 ? float(dw) / float(ww) : 1.0f;
    const float sy = wh > 0 && dh > 0 ? float(dh) / float(wh) : 1.0f;
    platform::SdlEvents::setPointerScale(sx, sy);
}

void KWindowD3DBase::releasePointerClip() {
    // An empty rectangle lifts the clip, which is why applyPointerClip never passes a size below
    // 1.
    if (m_window) m_window->clipPointer(0, 0, 0, 0);
}

// Confines the pointer to the game area (`gameArea`) or to the game's size at the top left, in
// back-buffer pixels.
void KWindowD3DBase::applyPointerClip(bool gameArea) {
    if (!m_window) return;
    // Right and bottom are inclusive, hence the + 1 where the size is taken: a game 800 wide has
    // right = 799 and a width of 800.
    int left = 0, top = 0, right = m_gameWidth - 1, bottom = m_gameHeight - 1;
    if (gameArea) {
        left = m_offsetX;
        top = m_offsetY;
        right = m_offsetX + m_actualWidth - 1;
        bottom = m_offsetY + m_actualHeight - 1;
    }
    int ww = 0, wh = 0, dw = 0, dh = 0;
    m_window->windowSize(&ww, &wh);
    m_window->drawableSize(&dw, &dh);
    // The inverse of updatePointerScale, since clipPointer is given window units: with 1280 units
    // over 2560 pixels the factor is 0.5 and 800 pixels become 400 units.
    const float sx = dw > 0 ? float(ww) / float(dw) : 1.0f;
    const float sy = dh > 0 ? float(wh) / float(dh) : 1.0f;
    m_window->clipPointer(int(float(left) * sx), int(float(top) * sy), std::max(1, int(float(right - left + 1) * sx)),
                          std::max(1, int(float(bottom - top + 1) * sy)));
}

// ---- The reset unit ----

void KWindowD3DBase::setViewport(const d3d::Viewport& viewport) {
    if (m_device) m_device->setViewport(viewport);
}

// Must run before each Reset here, with the scene already ended; recreateStep is its counterpart.
void KWindowD3DBase::releaseStepForSwitch() {
    releasePixelShaders();
    releaseBatches();
    releasePictures(false);
}

// Expects a device that was just reset, no open scene, and m_clipActive already false. A Reset
// puts render states, viewport and transforms back to defaults, so all three are set again here.
void KWindowD3DBase::clearBuffersAfterReset(uint32_t clearArgb) {
    restoreRenderStates();
    // A clear reaches no further than the viewport. The whole back buffer is needed to wipe the
    // bars beside the game area too.
    setViewport(wholeBackBuffer());
    const uint32_t targets = d3d::kClearTarget | (m_present.enableAutoDepthStencil ? d3d::kClearZBuffer : 0);
    // Two rounds, so that after the swap the other buffer is cleared as well and no old picture
    // shows up.
    for (int i = 0; i < 2; ++i) {
        m_device->beginScene();
        m_device->clear(targets, clearArgb, 1.0f, 0);
        m_device->endScene();
        m_device->present();
    }
    setViewport(getGameViewport());
    setWorldView(0, 0, 0, 1, false);
}

void KWindowD3DBase::recreateStep() {
    restoreRenderTargets();
    recreateBatches();
    recreatePixelShaders();
    D3DRenderCache& cache = renderCache();
    // The shared cache has to point at this window and its device again before anything draws
    // through it.
    cache.window = this;
    cache.device = m_device;
    attachNeighbours();
}

// ---- Switching between windowed and full screen ----

bool KWindowD3DBase::toggleFullScreen(bool fullScreen) {
    if (fullScreen == m_fullScreen) return true;
    if (!m_window || !m_device) return true;

    // 1.
    m_fullScreen = fullScreen;
    // Read before the window and the mouse transform change, and put back in step 11.
    const int pointerX = KInput::getPointerX();
    const int pointerY = KInput::getPointerY();
    releasePointerClip();

    // 2.
    m_backBufferWidth = m_gameWidth;
    m_backBufferHeight = m_gameHeight;
    if (fullScreen) {
        ensureVideo();
        const platform::DisplayMode desktop = platform::SdlWindow::desktopMode();
        computeAspectCorrection(desktop.width, desktop.height, &m_backBufferWidth, &m_backBufferHeight);
        m_refreshRate = desktop.refreshRate;
    }

    // 3.
    m_present.backBufferWidth = unsigned(m_backBufferWidth);
    m_present.backBufferHeight = unsigned(m_backBufferHeight);
    applyPresentMode(fullScreen);
    m_present.windowed = !fullScreen;
    m_present.backBufferFormat = fullScreen ? chooseFullScreenFormat() : m_desktopFormat;
    chooseDepthFormat();

    // 4.
    m_deviceNotReady = true;
    if (m_inScene) {
        m_device->endScene();
        m_inScene = false;
    }
    releaseStepForSwitch();
    m_window->setFullScreen(fullScreen);

    // 5.
    bool loggedWait = false;
    // A lost device cannot be reset. The loop ends when the device is fine or reports that it is
    // ready for a Reset, and keeps the window responding until then.
    for (;;) {
        const d3d::Result level = m_device->testCooperativeLevel();
        if (d3d::succeeded(level) || level == d3d::kDeviceNotReset) break;
        if (!loggedWait) {
            logLine("waiting for device in toggleFullScreen, TestCooperativeLevel returned 0x%X", unsigned(level));
            loggedWait = true;
        }
        processEvents();
        sleepMs(kDeviceWaitMs);
    }

    // 6.
    m_colorDepth = colorDepthOf(m_present.backBufferFormat);
    logLine("toggling display mode to %s, depth %d", fullScreen ? "fullscreen" : "windowed", m_colorDepth);

    // 7. The Direct3D 9 window gives up when the last of its retries fails too; the Direct3D 8
    // one waits for as long as it takes.
    loggedWait = false;
    int failures = 0;
    for (;;) {
        const d3d::Result result = m_device->reset(&m_present);
        if (d3d::succeeded(result)) break;
        ++failures;
        // The first Reset and five retries make six tries, with five waits of 30 ms between them.
        // On giving up, m_deviceNotReady stays set, so flipBackBuffer attempts the reset later.
        if (m_version != 8 && failures > kSwitchResetRetries) {
            reportAssert("KWindowD3D9", kSwitchAssertLine);
            return true;
        }
        if (!loggedWait) {
            logLine("waiting for device in toggleFullScreen, Reset returned 0x%X", unsigned(result));
            loggedWait = true;
        }
        processEvents();
        sleepMs(m_version == 8 ? kDeviceWaitMs : kSwitchResetWaitMs);
    }

    // 8.
    bool letterboxed = false;
    if (fullScreen) {
        logLine("toggled to fullscreen mode, %dx%d", m_backBufferWidth, m_backBufferHeight);
        letterboxed = m_aspectCorrected;
    } else {
        // Windowed, the game area is the whole back buffer: scale 1, no offsets, and so no bars in
        // flipBackBuffer.
        m_gameScale = 1.0f;
        m_actualWidth = m_gameWidth;
        m_actualHeight = m_gameHeight;
        m_offsetX = 0;
        m_offsetY = 0;
        m_aspectCorrected = false;
        m_widescreen = false;
        m_window->setClientSize(m_gameWidth, m_gameHeight);
        m_window->centerOnDesktop();
        m_window->show();
        m_window->raise();
    }
    updatePointerScale();

    // 9.
    m_viewWidth = m_gameWidth;
    m_viewHeight = m_gameHeight;
    m_renderTargetMode = false;
    m_deviceNotReady = false;
    m_clipActive = false;
    clearBuffersAfterReset(0x00000000);

    // 10.
    recreateStep();

    // 11.
    if (!(fullScreen && letterboxed))
        KInput::setMouseTransform(m_offsetX, m_offsetY, float(m_gameHeight) / float(m_actualHeight));
    // Follows the transform, as in flipBackBuffer. A letterboxed full screen leaves the transform
    // to flipBackBuffer, which chooses it by whether the pointer is hidden.
    KInput::setMousePosition(pointerX, pointerY);

    // 12.
    if (m_pointerOutside) {
        if (KInput::isPointerHidden()) platform::SdlCursor::setVisible(false);
        m_pointerOutside = false;
    }

    // 13.
    resetFrameTiming();
    processEvents();
    if (d3d::succeeded(m_device->beginScene())) m_inScene = true;
    // The Reset switched the alpha test off in the device, while m_alphaTestOn still holds what
    // the game asked for.
    if (m_alphaTestSupported && m_alphaTestOn) setAlphaTest(true, uint8_t(m_alphaRef));
    return true;
}

// ---- Frame-rate cap and vertical sync ----

void KWindowD3DBase::setMaxFrameRate(int cap) {
    // Only a change of sign needs a Reset, since the presentation mode is fixed when the device is
    // reset. Going from 60 to 30 just stores the cap for the next frame; going from 60 to -1
    // resets the device.
    const bool wasNegative = m_frameCap < 0;
    m_frameCap = cap;
    if (wasNegative == (cap < 0)) return;
    // Done before the device check, so that m_present is up to date even while there is no device.
    applyPresentMode(m_fullScreen);
    if (!m_device) return;

    m_deviceNotReady = true;
    if (m_inScene) {
        m_device->endScene();
        m_inScene = false;
    }
    releaseStepForSwitch();
    const d3d::Result result = m_device->reset(&m_present);
    if (d3d::failed(result)) logLine("Reset returned 0x%X for setMaxFrameRate, ERROR", unsigned(result));
    m_clipActive = false;
    clearBuffersAfterReset(0x00000000);
    recreateStep();
    m_deviceNotReady = false;
    if (d3d::succeeded(m_device->beginScene())) m_inScene = true;
}
