/*
 * Builds up and tears down the state behind one OpenGL window and answers questions about it. Most
 * setters only store a value for later use; those that touch OpenGL first flush the pending draws,
 * so that geometry already queued is drawn with the state it was queued under. A window can exist
 * without a platform window behind it, so code here tests `m_window` before using it. Teardown
 * runs from what depends on the context down to the context itself, then to the video system. A
 * second, short-lived instance serves as a probe for hardware acceleration and skips the steps
 * that would disturb the real game window.
 */
#include "engine/gl/KWindowGL.h"

#include "engine/KInput.h"
#include "engine/KList.h"
#include "engine/KLog.h"
#include "engine/KMiscTools.h"
#include "engine/KPixelShader.h"
#include "engine/gl/GLFunctions.h"
#include "engine/gl/KBatchGL.h"
#include "engine/gl/KGraphicGL.h"
#include "engine/gl/KWindowGLInternal.h"
#include "platform/SdlCursor.h"
#include "platform/SdlEvents.h"
#include "platform/SdlWindow.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstring>

// The OpenGL game window: its construction and clean-up, the desktop and settings it is opened
// with, and its simple state. Beside this file: opening the window and switching modes
// (KWindowGLOpening.cpp), the view and 3D state (KWindowGLView.cpp), the window messages
// (KWindowGLEvents.cpp), presenting frames and saving the back buffer (KWindowGLPresent.cpp).

using KWindowGLInternal::g_currentGLWindow;
using KWindowGLInternal::g_currentRenderHeight;
using KWindowGLInternal::g_windows;
using KWindowGLInternal::latin1ToUtf8;
using KWindowGLInternal::widenTitle;

namespace {

// The identity is its own transpose, so it reads the same in row-major and column-major order.
const float kWindowIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

} // namespace

// Opens nothing yet. The two 3D matrices are filled here because they are the members declared
// without an initial value.
KWindowGL::KWindowGL(bool depthBuffer) : m_depthBuffer(depthBuffer) {
    std::memcpy(m_projection, kWindowIdentity, sizeof m_projection);
    std::memcpy(m_view, kWindowIdentity, sizeof m_view);
}

// The callbacks are cleared first, so nothing that happens during the teardown can call the
// application through this window.
KWindowGL::~KWindowGL() {
    m_win32Callback = nullptr;
    m_eventCallback = nullptr;
    // The lists below hold the pictures and batches of the whole program. Without this test,
    // destroying the probe made by `isHardwareAccelerated` would free the real game's textures and
    // buffers.
    if (!m_accelerationTest) {
        releasePointerClip();
        // Textures and vertex buffers go before the context that holds them.
        for (KBatchGL* b = KList<KBatchGL>::instance().head(); b; b = KList<KBatchGL>::next(b))
            b->freeBuffer();
        for (KGraphicGL* p = KList<KGraphicGL>::instance().head(); p; p = KList<KGraphicGL>::next(p))
            p->freePicture();
        if (KInput::getWindow() == this) KInput::detachWindow();
        if (KWindow::getCurrentGameWindow() == this) {
            KWindow::setCurrentGameWindow(nullptr);
            KMiscTools::setMessageBoxHooks(nullptr, nullptr);
        }
    }
    cleanUp();
    // Comes after `cleanUp`, since the platform window must be gone before the video system stops.
    // The flag pairs this window's one successful start with one stop.
    if (m_videoStarted) platform::SdlWindow::stopVideo();
}

KWindowGL* KWindowGL::getCurrentGLWindow() {
    return g_currentGLWindow;
}
float KWindowGL::getCurrentRenderHeight() {
    return g_currentRenderHeight;
}
void KWindowGL::setCurrentRenderHeight(float height) {
    g_currentRenderHeight = height;
}

// Starts the video system on first need, so the desktop can be queried before a window is opened.
// A failed start leaves the flag false, and the next call tries again.
bool KWindowGL::ensureVideo() {
    if (!m_videoStarted) m_videoStarted = platform::SdlWindow::startVideo();
    return m_videoStarted;
}

// May be called repeatedly: `m_window` is reset near the end, so a later call, such as the
// destructor's, returns at once.
void KWindowGL::cleanUp() {
    if (!m_window) return;
    releasePointerClip();
    if (m_fullScreen && !m_accelerationTest) logMessage("OpenGL: switched back to windowed mode");
    // Must precede the reset of `m_window`, which supplies the id. Once the entry is gone,
    // `dispatch` can't route a late message to this window through the map.
    g_windows.erase(m_window->id());
    if (g_currentGLWindow == this) {
        // Queued draws go before the context does.
        KGLRenderState::flushPending();
        GLFunctions::reset();
        g_currentGLWindow = nullptr;
    }
    // Only the cursor this window made is freed; one handed in through `setWindowCursor` stays the
    // caller's. The alias is cleared first so it doesn't point at a freed cursor.
    if (m_ownCursor) {
        if (m_windowCursor == m_ownCursor) m_windowCursor = nullptr;
        platform::SdlCursor::free(m_ownCursor);
        m_ownCursor = nullptr;
    }
    m_window.reset();
    if (!m_accelerationTest) logMessage("OpenGL: cleaned up");
}

// Always false, so a failing creation step can undo the work and report failure in one return
// statement.
bool KWindowGL::failCreation() {
    cleanUp();
    return false;
}

// ---- Desktop and settings ----

void KWindowGL::setAspectCorrection(bool enable) {
    m_aspectCorrection = enable;
}

void KWindowGL::setGameRequirements(int minTextureSize, int minVideoMemory, int flags) {
    m_minTextureSize = minTextureSize;
    m_minVideoMemory = minVideoMemory;
    m_requirementFlags = flags;
}

int KWindowGL::getDesktopWidth() {
    ensureVideo();
    return platform::SdlWindow::desktopMode().width;
}

int KWindowGL::getDesktopHeight() {
    ensureVideo();
    return platform::SdlWindow::desktopMode().height;
}

// In full screen the stored rate is the answer; in a window it is the desktop's current rate.
int KWindowGL::getDisplayRefreshRate() {
    if (m_fullScreen) return m_refreshRate;
    ensureVideo();
    return platform::SdlWindow::desktopMode().refreshRate;
}

bool KWindowGL::isWindowSizeSupported(int width, int height) {
    ensureVideo();
    return platform::SdlWindow::fitsOnDesktop(width, height);
}

// Modes below 15 bits per pixel are skipped, and the callback ends the listing by returning false.
// The mode it receives is a local copy, so it must not keep the pointer after returning.
void KWindowGL::enumerateDisplayModes(KDisplayModeCallback callback) {
    if (!callback || !ensureVideo()) return;
    for (const platform::DisplayMode& m : platform::SdlWindow::displayModes()) {
        if (m.bitsPerPixel < 15) continue;
        KDisplayMode mode{m.width, m.height, m.bitsPerPixel, m.refreshRate};
        if (!callback(&mode)) break;
    }
}

// ---- Simple state ----

void KWindowGL::setTitle(const char* title) {
    // Kept even when no window is open; an open window gets it converted to UTF-8.
    m_title = widenTitle(title);
    if (m_window) m_window->setTitle(latin1ToUtf8(m_title));
}

void KWindowGL::setScreenFade(float fade) {
    m_screenFade = fade;
}
bool KWindowGL::isQuitRequested() {
    return m_quitRequested;
}
void KWindowGL::setQuitRequested(bool quit) {
    m_quitRequested = quit;
}
void KWindowGL::terminate() {
    m_quitRequested = true;
    platform::SdlEvents::postQuit();
}
bool KWindowGL::hasFocus() {
    return m_window && m_window->hasFocus();
}
KWindowHandle KWindowGL::getWindowHandle() {
    return m_window ? m_window->handle() : nullptr;
}

// Opens a throwaway 800 by 600 window once and caches the answer. The flush comes first because
// the probe's context takes over as the current one, and the queued draws belong to the previous
// context.
bool KWindowGL::isHardwareAccelerated() {
    KGLRenderState::flushPending();
    if (m_accelerationProbed) return m_probedAccelerated;
    m_accelerationProbed = true;
    KWindowGL probe(false);
    probe.m_accelerationTest = true;
    // Creation must succeed before `m_accelerated` counts, because that member starts out true and
    // would otherwise report acceleration for a probe that never opened.
    m_probedAccelerated =
        probe.createGameWindow(800, 600, -1, true, "_zevez_test_opengl_acceleration") && probe.m_accelerated;
    // Done explicitly so the probe's context is gone before the real one is made current again.
    // The probe's destructor then finds no window left to close.
    probe.cleanUp();
    // The probe's context was current while it lived.
    if (m_window) m_window->makeCurrent();
    return m_probedAccelerated;
}

bool KWindowGL::isWidescreen() {
    return m_layout.widescreen;
}
void KWindowGL::minimize() {
    if (m_window) m_window->minimize();
}
void KWindowGL::restore() {
    if (m_window) m_window->restore();
}
int KWindowGL::getGameWidth() {
    return m_gameWidth;
}
int KWindowGL::getGameHeight() {
    return m_gameHeight;
}
int KWindowGL::getActualWidth() {
    return m_layout.viewportWidth;
}
int KWindowGL::getActualHeight() {
    return m_layout.viewportHeight;
}
int KWindowGL::getColorDepth() {
    return m_colorDepth;
}
int KWindowGL::getVideoMemoryKB() {
    return -1;
}
int KWindowGL::getTextureMemoryKB() {
    return 0;
}

// Cuts the name to fit and always terminates it: with a size of 8, at most 7 characters are copied
// and the zero goes after the last one.
void KWindowGL::getAdapterName(char* buffer, int size) {
    if (!buffer || size <= 0) return;
    const size_t n = std::min(m_adapterName.size(), size_t(size - 1));
    std::memcpy(buffer, m_adapterName.data(), n);
    buffer[n] = '\0';
}

// Either pointer may be null. Both dimensions get the same limit, which is 0 until the
// capabilities have been filled in.
bool KWindowGL::getMaxTextureSize(int* width, int* height) {
    if (width) *width = m_maxTextureSize;
    if (height) *height = m_maxTextureSize;
    return true;
}

bool KWindowGL::supportsNonSquareTextures() {
    return m_nonSquareTextures;
}

void KWindowGL::setMaxFrameRate(int cap) {
    m_frameCap = cap;
    applySwapInterval();
}

void KWindowGL::resetFrameTiming() {
    m_timing.reset();
}
double KWindowGL::getFrameTime() {
    return m_timing.getFrameTime();
}

void KWindowGL::setClearColor(float r, float g, float b, float a) {
    m_clearColor[0] = r;
    m_clearColor[1] = g;
    m_clearColor[2] = b;
    m_clearColor[3] = a;
}

void KWindowGL::setWin32Callback(KWin32Callback callback) {
    m_win32Callback = callback;
}
void KWindowGL::setEventCallback(KEventCallback callback) {
    m_eventCallback = callback;
}
void KWindowGL::setBuiltinCursor(bool enable) {
    m_builtinCursor = enable;
}
// The outside flag is kept by the message handling, so the answer is only as recent as the last
// messages handled.
bool KWindowGL::isMouseInWindow() {
    return !m_pointerOutside && hasFocus();
}
void KWindowGL::setWindowCursor(KCursorHandle cursor) {
    m_windowCursor = cursor;
}
bool KWindowGL::getTouchEmulation() {
    return m_touchEmulation;
}

// The setting is always remembered here, but passed on only while the input system is attached to
// this window, so that another window's input isn't changed.
void KWindowGL::setTouchEmulation(bool enable) {
    m_touchEmulation = enable;
    if (KInput::getWindow() == this) KInput::setTouchEmulation(enable);
}

double KWindowGL::getPixelScale() {
    return 1.0;
}

// Without support nothing is stored or applied; without a window the values are stored but OpenGL
// isn't called.
void KWindowGL::setAlphaTest(bool enable, uint8_t threshold) {
    KGLRenderState::flushPending();
    if (!m_alphaTestSupported) return;
    m_alphaTestEnabled = enable;
    m_alphaThreshold = threshold;
    if (!m_window) return;
    if (enable) {
        glEnable(GL_ALPHA_TEST);
        // The byte threshold is scaled to 0..1, so 128 becomes about 0.502. The comparison is
        // strict: a pixel whose alpha equals the threshold is dropped, and a threshold of 0 drops
        // only fully transparent pixels.
        glAlphaFunc(GL_GREATER, float(threshold) / 255.0f);
    } else {
        glDisable(GL_ALPHA_TEST);
    }
}

// The shader is borrowed, not owned, so it must outlive its use here. It is remembered even when
// OpenGL can't run it, and null returns to fixed-function drawing.
void KWindowGL::setPixelShader(KPixelShader* shader) {
    KGLRenderState::flushPending();
    m_pixelShader = shader;
    if (!m_pixelShaders || !GLFunctions::glBindProgramARB) return;
    if (shader) {
        if (shader->getProgramId() != -1)
            GLFunctions::glBindProgramARB(GL_FRAGMENT_PROGRAM_ARB, GLuint(shader->getProgramId()));
        glEnable(GL_FRAGMENT_PROGRAM_ARB);
    } else {
        glDisable(GL_FRAGMENT_PROGRAM_ARB);
    }
}

// Goes to the shader set at this moment; with none set the value is dropped, not saved for the
// next one.
void KWindowGL::setPixelShaderConstant(int reg, const float value[4]) {
    if (m_pixelShader) m_pixelShader->setConstant(reg, value);
}
