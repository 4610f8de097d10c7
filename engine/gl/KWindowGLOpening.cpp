/*
 * Opens the game's OpenGL window and moves it between windowed and full-screen mode. Opening
 * follows a strict order: layout, SDL window with its context, registration for messages, two
 * black frames, the capability probe, and last the game's requirements, which can still fail the
 * creation. Both opening and switching rewrite the render size, the target flag and the shared
 * current window and height before the render state is reset and input attached, because drawing
 * and pointer scaling read them. A window made only to test acceleration leaves right after the
 * probe and never becomes the current game window.
 */
#include "engine/gl/KWindowGL.h"

#include "engine/KFactories.h"
#include "engine/KInput.h"
#include "engine/KLog.h"
#include "engine/KMiscTools.h"
#include "engine/gl/GLFunctions.h"
#include "engine/gl/KGLRenderState.h"
#include "engine/gl/KGraphicGL.h"
#include "engine/gl/KWindowGLInternal.h"
#include "platform/SdlCursor.h"
#include "platform/SdlWindow.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cctype>
#include <cstdlib>
#include <string>

// The OpenGL game window: opening it (the context, what the driver can do, the requirements the
// game set) and switching between windowed and full-screen mode.

using KWindowGLInternal::g_currentGLWindow;
using KWindowGLInternal::g_currentRenderHeight;
using KWindowGLInternal::g_windows;
using KWindowGLInternal::kFar;
using KWindowGLInternal::kNear;
using KWindowGLInternal::latin1ToUtf8;
using KWindowGLInternal::widenTitle;

namespace {

constexpr size_t kMaxAdapterName = 255;
constexpr int kDefaultMaxTextureSize = 1024;
constexpr int kRequireRenderTargets = 1;
constexpr int kRenderTargetTestSize = 256;

const char* supported(bool yes) {
    return yes ? "supported" : "NOT supported";
}

// Null gives an empty string, since glGetString may return null. Each byte passes through unsigned
// char because tolower is undefined for negative values.
std::string lower(const char* text) {
    std::string s(text ? text : "");
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The window that message boxes bring out of full screen.
void beforeMessageBox() {
    // This also arms m_returnToFullScreen, so the next presented frame takes the window back to
    // full screen.
    if (KWindow* window = KWindow::getCurrentGameWindow()) window->leaveFullScreenForDialog();
    if (KInput::isPointerHidden()) platform::SdlCursor::setVisible(true);
}

// Only the pointer is put back here; the return to full screen is left to flipBackBuffer, once the
// game presents again.
void afterMessageBox() {
    if (KInput::isPointerHidden()) platform::SdlCursor::setVisible(false);
}

} // namespace

// ---- Opening the window ----

bool KWindowGL::createGameWindow(int width, int height, int colorDepth, bool windowed, const char* title,
                                 int) {
    // Another window's queued draws go to its own context first.
    if (!m_accelerationTest) KGLRenderState::flushPending();
    cleanUp();
    const bool quiet = m_accelerationTest;
    if (!quiet)
        logMessage("OpenGL: creating %dx%d game window (%s mode)", width, height,
                   windowed ? "windowed" : "fullscreen");
    if (!ensureVideo()) {
        if (!quiet) logMessage("OpenGL: CreateWindowEx ERROR");
        return false;
    }

    m_gameWidth = width;
    m_gameHeight = height;
    m_fullScreen = !windowed;
    m_quitRequested = false;
    // Has to be false before the first flips below: flipBackBuffer acts on a leftover true by
    // switching to full screen in the middle of the creation.
    m_returnToFullScreen = false;
    m_pointerOutside = false;
    const platform::DisplayMode desktop = platform::SdlWindow::desktopMode();
    m_layout = KWindowGeometry::computeLayout(width, height, desktop.width, desktop.height, m_fullScreen,
                                              m_aspectCorrection, quiet);
    // -1 takes the desktop's depth. The value is recorded and logged, but not handed to the
    // window's creation.
    m_colorDepth = colorDepth == -1 ? desktop.bitsPerPixel : colorDepth;
    m_refreshRate = desktop.refreshRate;
    // Keeps at most 255 characters, one per byte; latin1ToUtf8 re-encodes them for SDL, so the
    // byte E9 goes out as C3 A9.
    m_title = widenTitle(title);

    // A full-screen window is made at the desktop's size from the start, so that its drawing
    // surface has that size too (some drivers keep a surface's first size through a resize).
    platform::SdlWindow::Failure failure = platform::SdlWindow::Failure::None;
    m_window = platform::SdlWindow::create(latin1ToUtf8(m_title), width, height, m_fullScreen, m_depthBuffer,
                                           m_accelerationTest, &failure);
    // Only a failure of the window itself is tried again in windowed mode; a context or
    // make-current failure goes straight to the error below. The retry drops aspect correction,
    // and m_fullScreen is cleared first because the later steps branch on it.
    if (!m_window && m_fullScreen && failure == platform::SdlWindow::Failure::Window) {
        if (!quiet) logMessage("OpenGL: failed to switch to fullscreen, continuing in windowed mode");
        m_fullScreen = false;
        m_layout =
            KWindowGeometry::computeLayout(width, height, desktop.width, desktop.height, false, false, true);
        m_window = platform::SdlWindow::create(latin1ToUtf8(m_title), width, height, false, m_depthBuffer,
                                               m_accelerationTest, &failure);
    } else if (m_window && m_fullScreen && !quiet) {
        logMessage("OpenGL: switched to fullscreen mode, %dx%dx%d", m_layout.screenWidth,
                   m_layout.screenHeight, m_colorDepth);
    }
    if (!m_window) {
        if (!quiet) {
            // After a retry this reports the second attempt, which was given the same failure
            // variable.
            switch (failure) {
            case platform::SdlWindow::Failure::Context:
                logMessage("OpenGL: wglCreateContext ERROR");
                break;
            case platform::SdlWindow::Failure::MakeCurrent:
                logMessage("OpenGL: wglMakeCurrent ERROR");
                break;
            default:
                logMessage("OpenGL: CreateWindowEx ERROR");
                break;
            }
        }
        return false;
    }
    if (!m_accelerationTest) {
        // Registered before the first flips, because flipBackBuffer may pump messages, and those
        // find their window through this map.
        g_windows[m_window->id()] = this;
        m_ownCursor = platform::SdlCursor::system(platform::SdlCursor::System::Arrow);
        m_windowCursor = m_ownCursor;
        m_window->raise();
    }
    // The overlays of the first flips reset the world view, which builds its projection from this
    // size and the target flag.
    m_renderWidth = width;
    m_renderHeight = height;
    m_intoTarget = false;
    updatePointerScale();

    if (!m_accelerationTest) {
        g_currentGLWindow = this;
        // fillRect turns top-down coordinates over with this height, and edgeStripsCanShow
        // compares it with the game's, so it is set before anything is drawn.
        g_currentRenderHeight = float(height);
        initialiseView();
        // Presented without waiting for the focus: a window manager may hand it over late, and
        // the game must not stall before its first frame.
        for (int i = 0; i < 2; ++i) {
            // Two rounds, so that both buffers of a double-buffered surface start black. With
            // aspect correction the scissor limits this clear to the viewport, and the overlays
            // paint the bars outside it.
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            flipBackBuffer(false);
        }
        logMessage("OpenGL: game window successfully created, actual size is %dx%d", m_layout.viewportWidth,
                   m_layout.viewportHeight);
    }

    // Needs the context to be current, so it cannot run before the window exists. The acceleration
    // test runs it too, as it decides m_accelerated.
    probeCapabilities();
    if (!m_accelerationTest) {
        logMessage("OpenGL: non-square textures are %s", supported(m_nonSquareTextures));
        logMessage("OpenGL: wait for vertical blank is %s", supported(m_swapControl));
        logMessage("OpenGL: multitexturing is %s", supported(m_multitexture));
        logMessage("OpenGL: clamp to edge is %s", supported(m_clampMode != 0));
        logMessage("OpenGL: render targets are %s", supported(m_renderTargets));
        logMessage("OpenGL: VBOs are %s", supported(m_vertexBuffers));
        logMessage("OpenGL: pixel shaders are %s", supported(m_pixelShaders));
        // OpenGL raises an error for this capability on a driver without fragment programs, hence
        // the condition.
        if (m_pixelShaders) glDisable(GL_FRAGMENT_PROGRAM_ARB);
    }

    // In full screen the first flips have already confined the pointer, so the clip is released
    // for every window and set again only for a full-screen game window.
    releasePointerClip();
    if (m_fullScreen && !m_accelerationTest) applyPointerClip();
    m_renderWidth = width;
    m_renderHeight = height;
    m_intoTarget = false;

    if (m_accelerationTest) {
        m_timing.reset();
        return true;
    }

    g_currentGLWindow = this;
    g_currentRenderHeight = float(height);
    resetGLRenderState(this, m_gameWidth, m_gameHeight, m_layout.viewportX, m_layout.viewportY,
                       m_layout.viewportWidth, m_layout.viewportHeight, m_layout.correctionActive);
    KInput::attachWindow(this);
    KInput::setTouchEmulation(m_touchEmulation);
    applyMouseTransform();
    // From here on beforeMessageBox can find this window and bring it out of full screen.
    KWindow::setCurrentGameWindow(this);
    KMiscTools::setMessageBoxHooks(beforeMessageBox, afterMessageBox);

    // Checked this late because the limit comes from the live context. A limit of 1024 fails a
    // minimum of 2048, while an equal limit passes. The window is registered and current by now,
    // so failure goes through failCreation and not a plain return.
    if (m_maxTextureSize > 0 && m_maxTextureSize < m_minTextureSize) {
        logMessage("OpenGL: minimum requirement of %dx%d textures not met, ERROR", m_minTextureSize,
                   m_minTextureSize);
        return failCreation();
    }
    if ((m_requirementFlags & kRequireRenderTargets) && !renderTargetTestPasses()) {
        logMessage("OpenGL: render target test failed");
        logMessage("OpenGL: GL extensions: %s", reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)));
        logMessage("OpenGL: minimum requirement of render targets support not met, ERROR");
        return failCreation();
    }

    // The probe left the swap interval at 0; this sets the one the frame cap calls for. The timing
    // restarts afterwards, so that the time spent opening is not charged to the first frame.
    applySwapInterval();
    m_timing.reset();
    processEvents();
    return true;
}

// Render targets are proved by making one, not by what the driver says it supports.
bool KWindowGL::renderTargetTestPasses() {
    KGraphic* picture = createKGraphic();
    // A window opened without the factory still tests with a picture of its own renderer.
    if (!picture) picture = new KGraphicGL;
    const bool made =
        picture->makeRenderTarget(kRenderTargetTestSize, kRenderTargetTestSize, true, true, false);
    // The picture serves the test alone and is deleted whether or not the target could be made.
    delete picture;
    return made;
}

// The change is counted first, so that the cached world view and matrices no longer match and are
// loaded again by the next setter.
void KWindowGL::initialiseView() {
    KGLRenderState::viewChanging();
    glShadeModel(GL_SMOOTH);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit per game pixel with y growing upwards: in a view 480 high, fillRect draws its
    // top-down y of 10 at 470.
    glOrtho(0, m_gameWidth, 0, m_gameHeight, kNear, kFar);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    applyViewport(viewportBox());
    glDisable(GL_SCISSOR_TEST);
    // glClear ignores the viewport and obeys the scissor, so the scissor is what keeps a clear off
    // the bars.
    if (m_layout.correctionActive) {
        applyScissor(viewportBox());
        glEnable(GL_SCISSOR_TEST);
    }
}

void KWindowGL::probeCapabilities() {
    GLFunctions::load();
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // atof stops at the second dot, so "4.6.0" reads as 4.6. A missing or non-numeric string gives
    // 0, which then counts as version 1.0 and leaves the alpha test unsupported.
    const double number = version ? std::atof(version) : 0.0;
    const double versionNumber = number > 0.0 ? number : 1.0;
    m_alphaTestSupported = versionNumber >= 1.1;
    const char* vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    m_adapterName = renderer ? renderer : "";
    if (m_adapterName.size() > kMaxAdapterName) m_adapterName.resize(kMaxAdapterName);
    const bool quiet = m_accelerationTest;
    if (!quiet) {
        logMessage("OpenGL: system supports version %g", versionNumber);
        logMessage("OpenGL: display adapter is '%s' '%s'", vendor ? vendor : "", m_adapterName.c_str());
    }
    m_accelerated = true;
    const std::string lowRenderer = lower(renderer);
    // The rasterisers that run on the processor: Windows' own and Mesa's.
    const bool software = lowRenderer.find("gdi generic") != std::string::npos ||
                          lowRenderer.find("llvmpipe") != std::string::npos ||
                          lowRenderer.find("softpipe") != std::string::npos ||
                          lowRenderer.find("software rasterizer") != std::string::npos;
    if (software) {
        if (!quiet) logMessage("OpenGL: driver seems to do software rendering");
        m_accelerated = false;
    } else if (lower(vendor).find("microsoft corporation") != std::string::npos) {
        // The vendor's name alone only logs the line; m_accelerated is cleared by the renderer
        // names above.
        if (!quiet) logMessage("OpenGL: driver seems to do software rendering");
    }
    // Starts at 0 so that a query that writes nothing falls back to 1024.
    GLint maxTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    m_maxTextureSize = maxTexture > 0 ? maxTexture : kDefaultMaxTextureSize;
    if (!quiet)
        logMessage("OpenGL: display adapter supports %dx%d textures", m_maxTextureSize, m_maxTextureSize);

    m_nonSquareTextures = GLFunctions::nonSquareTextures;
    // Support is found by trying it, which turns the wait for vertical blank off until
    // applySwapInterval runs.
    m_swapControl = m_window && m_window->setSwapInterval(0);
    m_multitexture = GLFunctions::multitexture;
    m_clampMode = GLFunctions::clampMode;
    m_renderTargets = GLFunctions::framebufferObjects;
    m_vertexBuffers = GLFunctions::vertexBufferObjects;
    m_pixelShaders = GLFunctions::pixelShaders;
}

void KWindowGL::applySwapInterval() {
    if (!m_swapControl || !m_window) return;
    // A cap of 0 or more waits for the vertical blank, and a negative one does not: 60 and 0 both
    // give 1, -1 gives 0.
    m_swapInterval = m_frameCap >= 0 ? 1 : 0;
    m_window->setSwapInterval(m_swapInterval);
}

// ---- Switching modes ----

bool KWindowGL::toggleFullScreen(bool fullScreen) {
    // Counted even when the mode turns out to be unchanged, so cached view state is not reused
    // after this call.
    KGLRenderState::viewChanging();
    if (fullScreen == m_fullScreen) return true;
    if (!m_window) return false;
    // Read under the old mouse transform and put back once the new one is set, so the pointer
    // keeps its place in the game.
    const int pointerX = KInput::getMouseX();
    const int pointerY = KInput::getMouseY();
    releasePointerClip();
    const platform::DisplayMode desktop = platform::SdlWindow::desktopMode();
    bool ok = true;
    if (fullScreen) {
        // Held in a local until the window has really switched, since viewportBox and the pointer
        // clip work from m_layout.
        KViewportLayout layout = KWindowGeometry::computeLayout(m_gameWidth, m_gameHeight, desktop.width,
                                                                desktop.height, true, m_aspectCorrection);
        m_colorDepth = desktop.bitsPerPixel;
        m_refreshRate = desktop.refreshRate;
        logMessage("OpenGL: toggling display mode to fullscreen");
        if (m_window->setFullScreen(true)) {
            m_layout = layout;
            m_fullScreen = true;
            logMessage("OpenGL: toggled to fullscreen mode, %dx%dx%d", m_layout.screenWidth,
                       m_layout.screenHeight, m_colorDepth);
            // The scale is the layout's screen size over the window's size, so it must follow both
            // changes: a 1920-wide layout in a 960-wide window gives 2.
            updatePointerScale();
            applyViewport(viewportBox());
            applyPointerClip();
        } else {
            logMessage("OpenGL: failed to switch to fullscreen, continuing in windowed mode");
            m_layout = KWindowGeometry::computeLayout(m_gameWidth, m_gameHeight, 0, 0, false, false, true);
            // No early return: the pointer clip is already released and the layout replaced, so
            // the shared steps below must still rebuild the state for windowed mode.
            ok = false;
        }
    } else {
        logMessage("OpenGL: toggling to windowed mode");
        m_window->setFullScreen(false);
        m_fullScreen = false;
        m_layout = KWindowGeometry::computeLayout(m_gameWidth, m_gameHeight, 0, 0, false, false, true);
        m_colorDepth = desktop.bitsPerPixel;
        m_window->setClientSize(m_gameWidth, m_gameHeight);
        m_window->centerOnDesktop();
        m_window->raise();
        updatePointerScale();
        applyViewport(viewportBox());
    }

    // A switch ends drawing into a render target: the size and flag go back to the window's before
    // the view is loaded.
    m_renderWidth = m_gameWidth;
    m_renderHeight = m_gameHeight;
    m_intoTarget = false;
    g_currentGLWindow = this;
    g_currentRenderHeight = float(m_gameHeight);
    resetGLRenderState(this, m_gameWidth, m_gameHeight, m_layout.viewportX, m_layout.viewportY,
                       m_layout.viewportWidth, m_layout.viewportHeight, m_layout.correctionActive);
    KInput::attachWindow(this);
    KInput::setTouchEmulation(m_touchEmulation);
    applyMouseTransform();
    KInput::setMousePosition(pointerX, pointerY);
    KWindow::setCurrentGameWindow(this);
    initialiseView();
    // initialiseView turns the scissor on under aspect correction; it is off here so that the
    // clear reaches the bars as well as the game area.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    flipBackBuffer(false);
    // After the swap another buffer may be the back one, still holding a picture from before the
    // switch.
    glClear(GL_COLOR_BUFFER_BIT);
    if (m_layout.correctionActive) {
        applyScissor(viewportBox());
        glEnable(GL_SCISSOR_TEST);
    }
    if (m_pointerOutside) {
        if (KInput::isPointerHidden()) platform::SdlCursor::setVisible(false);
        m_pointerOutside = false;
    }
    applySwapInterval();
    m_timing.reset();
    processEvents();
    if (ok && m_alphaTestSupported && m_alphaTestEnabled) setAlphaTest(true, m_alphaThreshold);
    return ok;
}

void KWindowGL::leaveFullScreenForDialog() {
    if (!m_fullScreen) return;
    toggleFullScreen(false);
    // Set only after the switch, because toggleFullScreen presents a frame itself, and
    // flipBackBuffer would take the flag there and return to full screen before the dialog shows.
    // A window that was already windowed never sets it.
    m_returnToFullScreen = true;
}
