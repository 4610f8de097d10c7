#include "engine/d3d/KWindowD3DBase.h"

#include "engine/KInput.h"
#include "engine/KLog.h"
#include "engine/Matrix4.h"
#include "platform/SdlWindow.h"
#include "platform/d3d/D3DDevice.h"
#include "platform/d3d/D3DQuery.h"
#include "platform/d3d/D3DSurface.h"

// The Direct3D game window's frames: the bars and fade drawn last, the device check with its
// reset, the present, the frame limiter and the frame-time history.

namespace d3d = platform::d3d;

namespace {

constexpr int kLostSleepMs = 10;
constexpr int kLostPresentsBeforeMinimising = 5;
constexpr int kSyncLockSide = 32;

} // namespace

// A device that is not reset (or answers OK while it was left not ready, as a device restored from
// the background does here): release, Reset, restore and recreate.
void KWindowD3DBase::resetDeviceForPresent() {
    m_lostCount = 0;
    logLine("device lost, resetting");
    releasePictures(false);
    releaseBatches();
    releasePixelShaders();
    const d3d::Result result = m_device->reset(&m_present);
    if (d3d::failed(result)) logLine("Reset returned 0x%X for flipBackBuffer, ERROR", unsigned(result));
    m_deviceNotReady = false;
    m_clipActive = false;
    clearBuffersAfterReset(0xFF000000);
    recreateStep();
}

void KWindowD3DBase::flipBackBuffer(bool waitWhileInBackground) {
    if (!m_window || !m_device) return;

    // 1. The view is the game's again; the engine's cursor on top.
    if (m_clipActive) setClipRect(false, 0, 0, 0, 0, false);
    if (m_builtinCursor && !m_pointerOutside && hasFocus()) KInput::drawBuiltinCursor();
    setWorldView(0, 0, 0, 1, false);

    // 2. The edges of the game area, and the bars beside it.
    if (m_aspectCorrected) {
        const float w = float(m_gameWidth), h = float(m_gameHeight);
        fillColorRect(w - 0.5f, -1, w + 2, h + 1, 0, 0, 0, 1);
        fillColorRect(-1, h - 0.5f, w + 1, h + 2, 0, 0, 0, 1);
        if (m_offsetX > 0 || m_offsetY > 0) {
            m_device->endScene();
            setViewport(wholeBackBuffer());
            m_device->beginScene();
            float projection[16], view[16], world[16];
            Matrix4Ortho(projection, float(m_backBufferWidth), float(m_backBufferHeight), 0, 1);
            Matrix4Translation(view, -float(m_backBufferWidth / 2), float(m_backBufferHeight / 2), 0);
            Matrix4Translation(world, 0, 0, 0);
            m_device->setTransform(d3d::kTransformProjection, projection);
            m_device->setTransform(d3d::kTransformView, view);
            m_device->setTransform(d3d::kTransformWorld, world);
            const float aw = float(m_actualWidth), ah = float(m_actualHeight);
            const float ox = float(m_offsetX), oy = float(m_offsetY);
            if (m_offsetX > 0) {
                fillColorRect(-1, -1, ox, ah + 1, 0, 0, 0, 1);
                fillColorRect(ox + aw, -1, aw + 2 * ox + 1, ah + 1, 0, 0, 0, 1);
            } else {
                fillColorRect(-1, -1, aw + 1, oy, 0, 0, 0, 1);
                fillColorRect(-1, oy + ah, aw + 1, ah + 2 * oy + 1, 0, 0, 0, 1);
            }
            m_device->endScene();
            setViewport(getGameViewport());
            m_device->beginScene();
            setWorldView(0, 0, 0, 1, false);
        }
    }

    // 3. The screen fade.
    if (m_screenFade < 1.0f)
        fillColorRect(-1, -1, float(m_gameWidth + 1), float(m_gameHeight + 1), 0, 0, 0, 1.0f - m_screenFade);

    // 4.
    if (m_inScene) {
        m_device->endScene();
        m_inScene = false;
    }
    closeOpenTargets();
    clearBatchFrameState();

    // 5. The device check.
    const d3d::Result level = m_device->testCooperativeLevel();
    if (d3d::failed(level)) {
        m_deviceNotReady = true;
        if (level == d3d::kDeviceLost) {
            if (m_version != 8) {
                logMessage("=========D3D9: device lost, sleep 10==========");
                sleepMs(kLostSleepMs);
                if (++m_lostCount >= kLostPresentsBeforeMinimising) {
                    m_lostCount = 0;
                    minimize();
                }
            }
        } else if (level == d3d::kDeviceNotReset) {
            resetDeviceForPresent();
        }
    } else if (m_deviceNotReady) {
        resetDeviceForPresent();
    }

    // 6., 7.
    if (!m_deviceNotReady) {
        const d3d::Result presented = m_device->present();
        if (m_version == 8) {
            // Reading the back buffer makes the frame wait for the graphics card.
            if (d3d::succeeded(presented) && m_fullScreen) {
                d3d::Surface* backBuffer = nullptr;
                if (d3d::succeeded(m_device->getBackBuffer(0, &backBuffer)) && backBuffer) {
                    d3d::LockedRect locked;
                    d3d::Rect corner;
                    corner.right = kSyncLockSide;
                    corner.bottom = kSyncLockSide;
                    const uint32_t flags = d3d::kLockReadOnly | d3d::kLockNoDirtyUpdate;
                    bool isLocked = d3d::succeeded(backBuffer->lockRect(&locked, &corner, flags));
                    if (!isLocked) isLocked = d3d::succeeded(backBuffer->lockRect(&locked, nullptr, flags));
                    if (isLocked) backBuffer->unlockRect();
                }
                d3d::releaseAndClear(backBuffer);
            }
        } else if (m_frameCap >= 0 && m_fullScreen) {
            d3d::Query* query = nullptr;
            if (d3d::succeeded(m_device->createEventQuery(&query)) && query) {
                query->issueEnd();
                while (query->getData(true) == d3d::kFalse) {
                }
            }
            d3d::releaseAndClear(query);
        }
    }

    // 8. The messages are pumped once a frame: by the frame's own pump when the loop has one, else
    // here, so that a loop that only presents still takes its input and a second copy's request.
    if (!m_pumpedSincePresent) processEvents();
    m_pumpedSincePresent = false;

    // The Direct3D 8 window in full screen lets its device go as soon as it falls into the
    // background, and minimises itself; the next presents find the device to reset.
    if (m_version == 8 && m_fullScreen && m_window && !hasFocus()) {
        m_deviceNotReady = true;
        if (!m_quitRequested) {
            releasePixelShaders();
            releaseBatches();
            releasePictures(false);
            m_device->reset(&m_present);
            minimize();
        }
    }

    // 9.
    if (waitWhileInBackground) this->waitWhileInBackground();

    // 10.
    if (m_deviceNotReady || m_device->testCooperativeLevel() != d3d::kOk) return;

    // 11. The pointer stays in the game area in full screen.
    if (m_fullScreen) {
        const int pointerX = KInput::getPointerX();
        const int pointerY = KInput::getPointerY();
        const bool gameArea = m_aspectCorrected && !(KInput::isPointerHidden() && m_actualHeight >= m_gameHeight);
        bool changed;
        if (gameArea)
            changed = KInput::setMouseTransform(m_offsetX, m_offsetY, float(m_gameHeight) / float(m_actualHeight));
        else
            changed = KInput::setMouseTransform(0, 0, 1.0f);
        applyPointerClip(gameArea);
        if (changed) KInput::setMousePosition(pointerX, pointerY);
    }

    // 12. Frame timing; the Direct3D 8 window keeps to the desktop's refresh rate when windowed
    // without a cap.
    int cap = m_frameCap;
    if (m_version == 8 && cap == 0 && !m_fullScreen) cap = m_desktopRefreshRate;
    int64_t sinceLast = 0;
    m_timing.present(cap, &sinceLast);
    if (m_touchEmulation && m_eventCallback) advanceTouchReleaseTimer(int(sinceLast), m_eventCallback);

    // 13.
    setViewport(getGameViewport());
    if (d3d::succeeded(m_device->beginScene())) {
        m_inScene = true;
        if (m_returnToFullScreen) {
            m_returnToFullScreen = false;
            toggleFullScreen(true);
        }
    }
}
