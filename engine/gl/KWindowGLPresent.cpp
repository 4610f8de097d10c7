#include "engine/gl/KWindowGL.h"

#include "engine/KImage.h"
#include "engine/KInput.h"
#include "engine/KLog.h"
#include "engine/gl/KGLRenderState.h"
#include "engine/gl/KWindowGLInternal.h"
#include "platform/SdlWindow.h"
#include "platform/TextCodec.h"

#include <GL/gl.h>

#include <vector>

// The OpenGL game window's frames: the overlays drawn last (built-in cursor, aspect-correction
// bars, screen fade), presenting with the frame cap, and saving the back buffer to a file.

using KWindowGLInternal::g_currentRenderHeight;
using KWindowGLInternal::kFar;
using KWindowGLInternal::kNear;

// ---- Presenting ----

void KWindowGL::drawFrameOverlays() {
    KGLRenderState::flushPending();
    if (!m_window) return;
    if (m_clipActive) setClipRect(false, 0, 0, 0, 0, false);
    if (m_builtinCursor && !m_pointerOutside && hasFocus()) KInput::drawBuiltinCursor();
    resetWorldView();

    if (m_layout.correctionActive) {
        // The strips lie just past the game's right and bottom edges. Drawn into the back buffer
        // through the world view just reset, whose projection spans exactly the game area, they
        // fall wholly outside the clip volume and colour no pixel: they are drawn only when the
        // view spans anything else (a render target still open, another render size).
        if (edgeStripsCanShow()) {
            KRectF strips[2];
            KWindowGeometry::edgeStrips(m_gameWidth, m_gameHeight, strips);
            for (const KRectF& r : strips)
                fillRect(r.x1, r.y1, r.x2, r.y2, 0, 0, 0, 1);
        }
        KRectF bars[2];
        if (KWindowGeometry::screenBars(m_layout, bars) > 0) {
            KGLRenderState::viewChanging();
            applyViewport({0, 0, m_layout.screenWidth, m_layout.screenHeight});
            glDisable(GL_SCISSOR_TEST);
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            glOrtho(0, m_layout.screenWidth, 0, m_layout.screenHeight, kNear, kFar);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            g_currentRenderHeight = float(m_layout.screenHeight);
            for (const KRectF& r : bars)
                fillRect(r.x1, r.y1, r.x2, r.y2, 0, 0, 0, 1);
            applyViewport(viewportBox());
            applyScissor(viewportBox());
            glEnable(GL_SCISSOR_TEST);
            resetWorldView();
            g_currentRenderHeight = float(m_gameHeight);
        }
    }
    if (m_screenFade < 1.0f)
        fillRect(-1, -1, float(m_gameWidth + 1), float(m_gameHeight + 1), 0, 0, 0, 1.0f - m_screenFade);
}

bool KWindowGL::edgeStripsCanShow() const {
    return m_intoTarget || m_renderWidth != m_gameWidth || m_renderHeight != m_gameHeight ||
           g_currentRenderHeight != float(m_gameHeight);
}

void KWindowGL::flipBackBuffer(bool waitWhileInBackground) {
    if (!m_window) return;
    if (m_fullScreen) {
        const int pointerX = KInput::getMouseX(), pointerY = KInput::getMouseY();
        const KPointerClip clip =
            KWindowGeometry::pointerClip(m_layout, m_gameWidth, m_gameHeight, KInput::isPointerHidden());
        applyPointerClip();
        if (KInput::setMouseTransform(clip.offsetX, clip.offsetY, clip.scale))
            KInput::setMousePosition(pointerX, pointerY);
    }
    drawFrameOverlays();
    KGLRenderState::flushPending();
    m_window->swap();
    endGLFrame();
    // The messages are pumped once a frame: by the frame's own pump when the loop has one, else
    // here, so that a loop that only presents still takes its input and a second copy's request.
    if (!m_pumpedSincePresent) processEvents();
    m_pumpedSincePresent = false;
    if (waitWhileInBackground) this->waitWhileInBackground();

    int64_t sinceLast = 0;
    m_timing.present(m_frameCap, &sinceLast);
    if (m_touchEmulation && m_eventCallback) advanceTouchReleaseTimer(int(sinceLast), m_eventCallback);

    if (m_returnToFullScreen) {
        m_returnToFullScreen = false;
        toggleFullScreen(true);
    }
}

// ---- Saving the back buffer ----

bool KWindowGL::saveBackBuffer(const char* path, int format, int width, int height) {
    KGLRenderState::flushPending();
    if (!m_window || !path) return false;
    if (width == 0) width = m_gameWidth;
    if (height == 0) height = m_gameHeight;
    const KBox box = viewportBox();
    if (box.width <= 0 || box.height <= 0) return false;
    std::vector<unsigned char> rgb(size_t(box.width) * size_t(box.height) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Some drivers leave the read buffer on the front after a mode switch.
    glReadBuffer(GL_BACK);
    glReadPixels(box.x, box.y, box.width, box.height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());

    KImage image;
    if (!image.allocatePixels(box.width, box.height)) return false;
    uint32_t* pixels = image.getPixels();
    for (int y = 0; y < box.height; ++y) {
        // OpenGL's rows run from the bottom.
        const unsigned char* row = rgb.data() + size_t(box.height - 1 - y) * size_t(box.width) * 3;
        for (int x = 0; x < box.width; ++x)
            pixels[size_t(y) * size_t(box.width) + size_t(x)] =
                KImage::makePixel(row[x * 3], row[x * 3 + 1], row[x * 3 + 2], 255);
    }
    image.setHasAlpha(false);
    if (width != box.width || height != box.height) image.resize(width, height);

    switch (KImage::saveFile(format, &image, path)) {
    case KImage::kSaved:
        return true;
    case KImage::kEncodeFailed:
        logMessage("OpenGL: failed to encode image in format %d for saveBackBuffer", format);
        return false;
    case KImage::kOpenFailed:
    case KImage::kWriteFailed:
        // Reporting success for a screenshot that never reached the disk would lose it silently.
        logMessage("OpenGL: failed to write '%s' for saveBackBuffer, ERROR", path);
        return false;
    }
    return false;
}

bool KWindowGL::saveBackBuffer(const std::wstring& path, int format, int width, int height) {
    return saveBackBuffer(platform::TextCodec::toUtf8(path).c_str(), format, width, height);
}
