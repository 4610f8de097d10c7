#include "engine/gl/KWindowGL.h"

#include "engine/KFactories.h"
#include "engine/KImage.h"
#include "engine/KInput.h"
#include "engine/KLog.h"
#include "engine/KMiscTools.h"
#include "engine/KPixelShader.h"
#include "engine/gl/GLFunctions.h"
#include "engine/gl/KBatchGL.h"
#include "engine/gl/KGLRenderState.h"
#include "engine/gl/KGraphicGL.h"
#include "engine/KList.h"
#include "platform/FileSystem.h"
#include "platform/SdlCursor.h"
#include "platform/SdlEvents.h"
#include "platform/SdlWindow.h"
#include "platform/SingleInstance.h"
#include "platform/TextCodec.h"
#include "platform/WinMessages.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

constexpr size_t kMaxTitle = 255;
constexpr size_t kMaxAdapterName = 255;
constexpr int kDefaultMaxTextureSize = 1024;
constexpr int kRequireRenderTargets = 1;
constexpr int kRenderTargetTestSize = 256;
constexpr float kNear = -100.0f;
constexpr float kFar = 100.0f;
// How long one wait for a message lasts while the game sits in the background; raise requests
// from a second instance are checked between waits.
constexpr int kBackgroundWaitMilliseconds = 100;

KWindowGL* g_currentGLWindow = nullptr;
// One render height for the window and the pictures: the renderer's state cache holds it.
float& g_currentRenderHeight = KGLRenderState::currentRenderHeight;
// Open windows by platform window id, so that each message reaches its window.
std::map<uint32_t, KWindowGL*> g_windows;

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

const char* supported(bool yes) {
    return yes ? "supported" : "NOT supported";
}

std::string lower(const char* text) {
    std::string s(text ? text : "");
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Narrow engine text widens one unit per byte; SDL wants UTF-8.
std::string latin1ToUtf8(const std::wstring& wide) {
    std::string out;
    for (wchar_t c : wide) {
        const unsigned u = unsigned(c) & 0xFF;
        if (u < 0x80) {
            out.push_back(char(u));
        } else {
            out.push_back(char(0xC0 | (u >> 6)));
            out.push_back(char(0x80 | (u & 0x3F)));
        }
    }
    return out;
}

std::wstring widenTitle(const char* title) {
    std::wstring wide;
    for (const char* p = title ? title : ""; *p && wide.size() < kMaxTitle; ++p)
        wide.push_back(wchar_t(static_cast<unsigned char>(*p)));
    return wide;
}

// The window that message boxes bring out of full screen.
void beforeMessageBox() {
    if (KWindow* window = KWindow::getCurrentGameWindow()) window->leaveFullScreenForDialog();
    if (KInput::isPointerHidden()) platform::SdlCursor::setVisible(true);
}

void afterMessageBox() {
    if (KInput::isPointerHidden()) platform::SdlCursor::setVisible(false);
}

} // namespace

KWindowGL::KWindowGL(bool depthBuffer) : m_depthBuffer(depthBuffer) {
    std::memcpy(m_projection, kIdentity, sizeof m_projection);
    std::memcpy(m_view, kIdentity, sizeof m_view);
}

KWindowGL::~KWindowGL() {
    m_win32Callback = nullptr;
    m_eventCallback = nullptr;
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

bool KWindowGL::ensureVideo() {
    if (!m_videoStarted) m_videoStarted = platform::SdlWindow::startVideo();
    return m_videoStarted;
}

void KWindowGL::cleanUp() {
    if (!m_window) return;
    releasePointerClip();
    if (m_fullScreen && !m_accelerationTest) logMessage("OpenGL: switched back to windowed mode");
    g_windows.erase(m_window->id());
    if (g_currentGLWindow == this) {
        GLFunctions::reset();
        g_currentGLWindow = nullptr;
    }
    if (m_ownCursor) {
        if (m_windowCursor == m_ownCursor) m_windowCursor = nullptr;
        platform::SdlCursor::free(m_ownCursor);
        m_ownCursor = nullptr;
    }
    m_window.reset();
    if (!m_accelerationTest) logMessage("OpenGL: cleaned up");
}

bool KWindowGL::failCreation() {
    cleanUp();
    return false;
}

// ---------------------------------------------------------------------------------------------
// Desktop and settings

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

int KWindowGL::getDisplayRefreshRate() {
    if (m_fullScreen) return m_refreshRate;
    ensureVideo();
    return platform::SdlWindow::desktopMode().refreshRate;
}

bool KWindowGL::isWindowSizeSupported(int width, int height) {
    ensureVideo();
    return platform::SdlWindow::fitsOnDesktop(width, height);
}

void KWindowGL::enumerateDisplayModes(KDisplayModeCallback callback) {
    if (!callback || !ensureVideo()) return;
    for (const platform::DisplayMode& m : platform::SdlWindow::displayModes()) {
        if (m.bitsPerPixel < 15) continue;
        KDisplayMode mode{m.width, m.height, m.bitsPerPixel, m.refreshRate};
        if (!callback(&mode)) break;
    }
}

// ---------------------------------------------------------------------------------------------
// Opening the window

bool KWindowGL::createGameWindow(int width, int height, int colorDepth, bool windowed, const char* title,
                                 int) {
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
    m_returnToFullScreen = false;
    m_pointerOutside = false;
    const platform::DisplayMode desktop = platform::SdlWindow::desktopMode();
    m_layout = KWindowGeometry::computeLayout(width, height, desktop.width, desktop.height, m_fullScreen,
                                              m_aspectCorrection, quiet);
    m_colorDepth = colorDepth == -1 ? desktop.bitsPerPixel : colorDepth;
    m_refreshRate = desktop.refreshRate;
    m_title = widenTitle(title);

    // A full-screen window is made at the desktop's size from the start, so that its drawing
    // surface has that size too (some drivers keep a surface's first size through a resize).
    platform::SdlWindow::Failure failure = platform::SdlWindow::Failure::None;
    m_window = platform::SdlWindow::create(latin1ToUtf8(m_title), width, height, m_fullScreen, m_depthBuffer,
                                           m_accelerationTest, &failure);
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
        g_windows[m_window->id()] = this;
        m_ownCursor = platform::SdlCursor::system(platform::SdlCursor::System::Arrow);
        m_windowCursor = m_ownCursor;
        m_window->raise();
    }
    m_renderWidth = width;
    m_renderHeight = height;
    m_intoTarget = false;
    updatePointerScale();

    if (!m_accelerationTest) {
        g_currentGLWindow = this;
        g_currentRenderHeight = float(height);
        initialiseView();
        // Presented without waiting for the focus: a window manager may hand it over late, and
        // the game must not stall before its first frame.
        for (int i = 0; i < 2; ++i) {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            flipBackBuffer(false);
        }
        logMessage("OpenGL: game window successfully created, actual size is %dx%d", m_layout.viewportWidth,
                   m_layout.viewportHeight);
    }

    probeCapabilities();
    if (!m_accelerationTest) {
        logMessage("OpenGL: non-square textures are %s", supported(m_nonSquareTextures));
        logMessage("OpenGL: wait for vertical blank is %s", supported(m_swapControl));
        logMessage("OpenGL: multitexturing is %s", supported(m_multitexture));
        logMessage("OpenGL: clamp to edge is %s", supported(m_clampMode != 0));
        logMessage("OpenGL: render targets are %s", supported(m_renderTargets));
        logMessage("OpenGL: VBOs are %s", supported(m_vertexBuffers));
        logMessage("OpenGL: pixel shaders are %s", supported(m_pixelShaders));
        if (m_pixelShaders) glDisable(GL_FRAGMENT_PROGRAM_ARB);
    }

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
    KWindow::setCurrentGameWindow(this);
    KMiscTools::setMessageBoxHooks(beforeMessageBox, afterMessageBox);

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
    delete picture;
    return made;
}

void KWindowGL::initialiseView() {
    glShadeModel(GL_SMOOTH);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, m_gameWidth, 0, m_gameHeight, kNear, kFar);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    applyViewport(viewportBox());
    glDisable(GL_SCISSOR_TEST);
    if (m_layout.correctionActive) {
        applyScissor(viewportBox());
        glEnable(GL_SCISSOR_TEST);
    }
}

void KWindowGL::probeCapabilities() {
    GLFunctions::load();
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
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
        if (!quiet) logMessage("OpenGL: driver seems to do software rendering");
    }
    GLint maxTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    m_maxTextureSize = maxTexture > 0 ? maxTexture : kDefaultMaxTextureSize;
    if (!quiet)
        logMessage("OpenGL: display adapter supports %dx%d textures", m_maxTextureSize, m_maxTextureSize);

    m_nonSquareTextures = GLFunctions::nonSquareTextures;
    m_swapControl = m_window && m_window->setSwapInterval(0);
    m_multitexture = GLFunctions::multitexture;
    m_clampMode = GLFunctions::clampMode;
    m_renderTargets = GLFunctions::framebufferObjects;
    m_vertexBuffers = GLFunctions::vertexBufferObjects;
    m_pixelShaders = GLFunctions::pixelShaders;
}

void KWindowGL::applySwapInterval() {
    if (!m_swapControl || !m_window) return;
    m_swapInterval = m_frameCap >= 0 ? 1 : 0;
    m_window->setSwapInterval(m_swapInterval);
}

// ---------------------------------------------------------------------------------------------
// Geometry helpers

KBox KWindowGL::viewportBox() const {
    return {m_layout.viewportX, m_layout.viewportY, m_layout.viewportWidth, m_layout.viewportHeight};
}

// The back buffer counts the screen's pixels; the drawable may be larger (a desktop full screen for
// an unchanged display mode, or a high-density display). Boxes are scaled from one to the other.
void KWindowGL::applyViewport(const KBox& box) {
    if (m_intoTarget || !m_window) {
        glViewport(box.x, box.y, box.width, box.height);
        return;
    }
    int dw = 0, dh = 0;
    m_window->drawableSize(&dw, &dh);
    const int sw = std::max(m_layout.screenWidth, 1), sh = std::max(m_layout.screenHeight, 1);
    if (dw == sw && dh == sh) {
        glViewport(box.x, box.y, box.width, box.height);
        return;
    }
    const int x1 = box.x * dw / sw, x2 = (box.x + box.width) * dw / sw;
    const int y1 = box.y * dh / sh, y2 = (box.y + box.height) * dh / sh;
    glViewport(x1, y1, x2 - x1, y2 - y1);
}

void KWindowGL::applyScissor(const KBox& box) {
    if (m_intoTarget || !m_window) {
        glScissor(box.x, box.y, box.width, box.height);
        return;
    }
    int dw = 0, dh = 0;
    m_window->drawableSize(&dw, &dh);
    const int sw = std::max(m_layout.screenWidth, 1), sh = std::max(m_layout.screenHeight, 1);
    if (dw == sw && dh == sh) {
        glScissor(box.x, box.y, box.width, box.height);
        return;
    }
    const int x1 = box.x * dw / sw, x2 = (box.x + box.width) * dw / sw;
    const int y1 = box.y * dh / sh, y2 = (box.y + box.height) * dh / sh;
    glScissor(x1, y1, x2 - x1, y2 - y1);
}

void KWindowGL::updatePointerScale() {
    if (!m_window) return;
    int ww = 0, wh = 0;
    m_window->windowSize(&ww, &wh);
    const float sx = ww > 0 ? float(m_layout.screenWidth) / float(ww) : 1.0f;
    const float sy = wh > 0 ? float(m_layout.screenHeight) / float(wh) : 1.0f;
    platform::SdlEvents::setPointerScale(sx, sy);
}

void KWindowGL::releasePointerClip() {
    if (m_window) m_window->clipPointer(0, 0, 0, 0);
}

void KWindowGL::applyPointerClip() {
    if (!m_window) return;
    const KPointerClip clip =
        KWindowGeometry::pointerClip(m_layout, m_gameWidth, m_gameHeight, KInput::isPointerHidden());
    int ww = 0, wh = 0;
    m_window->windowSize(&ww, &wh);
    const float sx = float(ww) / float(std::max(m_layout.screenWidth, 1));
    const float sy = float(wh) / float(std::max(m_layout.screenHeight, 1));
    m_window->clipPointer(int(float(clip.left) * sx), int(float(clip.top) * sy),
                          int(float(clip.right - clip.left + 1) * sx),
                          int(float(clip.bottom - clip.top + 1) * sy));
}

void KWindowGL::applyMouseTransform() {
    const KPointerClip clip =
        KWindowGeometry::pointerClip(m_layout, m_gameWidth, m_gameHeight, KInput::isPointerHidden());
    if (m_fullScreen)
        KInput::setMouseTransform(clip.offsetX, clip.offsetY, clip.scale);
    else
        KInput::setMouseTransform(0, 0, 1.0f);
}

// Draws a flat rectangle in top-down coordinates of the current render height, leaving the
// pictures' cached texture and blend state as it found it.
void KWindowGL::fillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_RECTANGLE_ARB);
    glDisable(GL_ALPHA_TEST);
    if (a < 1.0f) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    glColor4f(r, g, b, a);
    const float h = g_currentRenderHeight;
    glBegin(GL_QUADS);
    glVertex2f(x1, h - y1);
    glVertex2f(x2, h - y1);
    glVertex2f(x2, h - y2);
    glVertex2f(x1, h - y2);
    glEnd();
    glPopAttrib();
}

// ---------------------------------------------------------------------------------------------
// Switching modes

bool KWindowGL::toggleFullScreen(bool fullScreen) {
    if (fullScreen == m_fullScreen) return true;
    if (!m_window) return false;
    const int pointerX = KInput::getMouseX();
    const int pointerY = KInput::getMouseY();
    releasePointerClip();
    const platform::DisplayMode desktop = platform::SdlWindow::desktopMode();
    bool ok = true;
    if (fullScreen) {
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
            updatePointerScale();
            applyViewport(viewportBox());
            applyPointerClip();
        } else {
            logMessage("OpenGL: failed to switch to fullscreen, continuing in windowed mode");
            m_layout = KWindowGeometry::computeLayout(m_gameWidth, m_gameHeight, 0, 0, false, false, true);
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
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    flipBackBuffer(false);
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
    m_returnToFullScreen = true;
}

// ---------------------------------------------------------------------------------------------
// Simple state

void KWindowGL::setTitle(const char* title) {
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

bool KWindowGL::isHardwareAccelerated() {
    if (m_accelerationProbed) return m_probedAccelerated;
    m_accelerationProbed = true;
    KWindowGL probe(false);
    probe.m_accelerationTest = true;
    m_probedAccelerated =
        probe.createGameWindow(800, 600, -1, true, "_zevez_test_opengl_acceleration") && probe.m_accelerated;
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

void KWindowGL::getAdapterName(char* buffer, int size) {
    if (!buffer || size <= 0) return;
    const size_t n = std::min(m_adapterName.size(), size_t(size - 1));
    std::memcpy(buffer, m_adapterName.data(), n);
    buffer[n] = '\0';
}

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
bool KWindowGL::isMouseInWindow() {
    return !m_pointerOutside && hasFocus();
}
void KWindowGL::setWindowCursor(KCursorHandle cursor) {
    m_windowCursor = cursor;
}
bool KWindowGL::getTouchEmulation() {
    return m_touchEmulation;
}

void KWindowGL::setTouchEmulation(bool enable) {
    m_touchEmulation = enable;
    if (KInput::getWindow() == this) KInput::setTouchEmulation(enable);
}

double KWindowGL::getPixelScale() {
    return 1.0;
}

void KWindowGL::setAlphaTest(bool enable, uint8_t threshold) {
    if (!m_alphaTestSupported) return;
    m_alphaTestEnabled = enable;
    m_alphaThreshold = threshold;
    if (!m_window) return;
    if (enable) {
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, float(threshold) / 255.0f);
    } else {
        glDisable(GL_ALPHA_TEST);
    }
}

void KWindowGL::setPixelShader(KPixelShader* shader) {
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

void KWindowGL::setPixelShaderConstant(int reg, const float value[4]) {
    if (m_pixelShader) m_pixelShader->setConstant(reg, value);
}

// ---------------------------------------------------------------------------------------------
// View state

void KWindowGL::setRenderTarget(bool into, int width, int height) {
    m_intoTarget = into;
    if (into) {
        m_renderWidth = width;
        m_renderHeight = height;
        return;
    }
    m_renderWidth = m_gameWidth;
    m_renderHeight = m_gameHeight;
    applyViewport(viewportBox());
    if (m_layout.correctionActive) {
        applyScissor(viewportBox());
        glEnable(GL_SCISSOR_TEST);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

void KWindowGL::setWorldView(float x, float y, float angle, float zoom, bool clear) {
    if (m_clipActive) setClipRect(false, 0, 0, 0, 0, false);
    const float rw = float(m_renderWidth), rh = float(m_renderHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (m_intoTarget)
        glOrtho(0, rw, rh, 0, kNear, kFar);
    else
        glOrtho(0, rw, 0, rh, kNear, kFar);
    if (clear) {
        glClearColor(m_clearColor[0], m_clearColor[1], m_clearColor[2], m_clearColor[3]);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (m_intoTarget) {
        const float halfW = float(m_gameWidth / 2), halfH = float(m_gameHeight / 2);
        glTranslatef(0, rh - float(m_gameHeight), 0);
        glTranslatef(x, y, 0);
        glTranslatef(halfW, halfH, 0);
        glRotatef(angle, 0, 0, 1);
        glScalef(zoom, zoom, 1);
        glTranslatef(-halfW, -halfH, 0);
        glTranslatef(0, float(m_gameHeight), 0);
    } else {
        const float halfW = float(m_renderWidth / 2), halfH = float(m_renderHeight / 2);
        glTranslatef(x + halfW, y + halfH, 0);
        glRotatef(angle, 0, 0, 1);
        glScalef(zoom, zoom, 1);
        glTranslatef(-halfW, -halfH, 0);
    }
}

void KWindowGL::resetWorldView() {
    setWorldView(0, 0, 0, 1, false);
}

void KWindowGL::setWorldMatrix(const float matrix[16]) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (m_intoTarget) glTranslatef(0, float(m_renderHeight), 0);
    glTranslatef(0, g_currentRenderHeight, 0);
    glMultMatrixf(matrix);
    glTranslatef(0, -g_currentRenderHeight, 0);
}

void KWindowGL::setClipRect(bool enable, float x1, float y1, float x2, float y2, bool alsoViewport) {
    if (enable) {
        const KBox box =
            m_intoTarget
                ? KWindowGeometry::targetClip(m_renderWidth, m_renderHeight, x1, y1, x2, y2)
                : KWindowGeometry::backBufferClip(m_layout, m_renderWidth, m_renderHeight, x1, y1, x2, y2);
        if (alsoViewport) applyViewport(box);
        applyScissor(box);
        glEnable(GL_SCISSOR_TEST);
        m_clipActive = true;
        return;
    }
    if (!m_clipActive) return;
    applyViewport(viewportBox());
    applyScissor(viewportBox());
    if (m_layout.correctionActive)
        glEnable(GL_SCISSOR_TEST);
    else
        glDisable(GL_SCISSOR_TEST);
    m_clipActive = false;
}

// ---------------------------------------------------------------------------------------------
// 3D state

void KWindowGL::begin3D(bool clearDepth, bool depthWrite, int cullMode) {
    glEnable(GL_DEPTH_TEST);
    glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
    if (cullMode == 0) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glFrontFace(cullMode == 2 ? GL_CCW : GL_CW);
    }
    glClearDepth(1.0);
    if (clearDepth) glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

void KWindowGL::set3DMatrix(int kind, const float matrix[16]) {
    if (kind == 0 || kind == 1) {
        std::memcpy(kind == 0 ? m_projection : m_view, matrix, sizeof m_projection);
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(m_projection);
        glMultMatrixf(m_view);
        glMatrixMode(GL_MODELVIEW);
    } else if (kind == 2) {
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(matrix);
    }
}

void KWindowGL::setAmbientLight(float r, float g, float b, float a) {
    const float ambient[4] = {r, g, b, a};
    glEnable(GL_LIGHTING);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
}

void KWindowGL::setLight(int index, const KLight* light) {
    if (index < 0 || index > 7) return;
    const GLenum id = GLenum(GL_LIGHT0 + index);
    if (!light) {
        glDisable(id);
        return;
    }
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const float none[4] = {0, 0, 0, 0};
    const float white[4] = {1, 1, 1, 1};
    glLightfv(id, GL_AMBIENT, none);
    glLightfv(id, GL_DIFFUSE, light->color);
    glLightfv(id, GL_SPECULAR, white);
    float position[4];
    if (light->type == 1) {
        position[0] = light->direction[0], position[1] = light->direction[1],
        position[2] = light->direction[2];
        position[3] = 0;
    } else {
        position[0] = light->position[0], position[1] = light->position[1], position[2] = light->position[2];
        position[3] = 1;
    }
    glLightfv(id, GL_POSITION, position);
    glLightf(id, GL_CONSTANT_ATTENUATION, light->constantAttenuation);
    glLightf(id, GL_LINEAR_ATTENUATION, light->linearAttenuation);
    glLightf(id, GL_QUADRATIC_ATTENUATION, light->quadraticAttenuation);
    glPopMatrix();
    glMaterialfv(GL_FRONT, GL_AMBIENT, white);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, white);
    glEnable(id);
    glEnable(GL_LIGHTING);
}

void KWindowGL::setMaterial(float r, float g, float b, float a) {
    const float none[4] = {0, 0, 0, 0};
    const float white[4] = {1, 1, 1, 1};
    const float diffuse[4] = {r, g, b, a};
    glMaterialfv(GL_FRONT, GL_EMISSION, none);
    glMaterialfv(GL_FRONT, GL_SPECULAR, white);
    glMaterialfv(GL_FRONT, GL_AMBIENT, white);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
}

void KWindowGL::end3D() {
    const float none[4] = {0, 0, 0, 0};
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
}

// ---------------------------------------------------------------------------------------------
// Messages

void KWindowGL::processEvents() {
    if (!m_window) return;
    if (!m_accelerationTest) raiseOnRequest();
    std::vector<platform::WindowMessage> messages;
    platform::SdlEvents::pump(messages);
    for (const platform::WindowMessage& m : messages)
        dispatch(m);
}

void KWindowGL::dispatch(const platform::WindowMessage& m) {
    KWindowGL* target = this;
    if (m.windowId != 0) {
        auto it = g_windows.find(m.windowId);
        if (it != g_windows.end()) target = it->second;
    }
    if (!target->m_window) return;
    // The Alt+Enter accelerator: the key becomes the command the application toggles on.
    if (m.message == platform::msg::kSysKeyDown && m.wParam == uint32_t(platform::vk::kReturn) &&
        (m.lParam & platform::kKeyAltHeldBit)) {
        platform::WindowMessage command;
        command.windowId = m.windowId;
        command.message = platform::msg::kCommand;
        command.wParam = (1u << 16) | platform::kToggleFullScreenCommand;
        target->handleMessage(command);
        return;
    }
    target->handleMessage(m);
}

void KWindowGL::onActivate(uint32_t wParam) {
    const bool inactive = (wParam & 0xFFFF) == platform::kActivateInactive;
    const bool minimized = (wParam >> 16) != 0;
    if (inactive) {
        releasePointerClip();
        if (m_fullScreen) {
            m_window->minimize();
        } else {
            if (KInput::isPointerHidden()) platform::SdlCursor::setVisible(true);
            m_skipOneWait = true;
        }
    } else if (!minimized) {
        if (m_fullScreen) {
            m_window->raise();
            m_window->restore();
        } else if (KInput::isPointerHidden()) {
            platform::SdlCursor::setVisible(false);
        }
    } else if (m_fullScreen) {
        m_window->raise();
        m_window->restore();
    }
}

void KWindowGL::handleMessage(const platform::WindowMessage& m) {
    namespace msg = platform::msg;
    if (!m_window) return;
    bool buildEvent = true;
    if (m_win32Callback && !m_win32Callback(m_window->handle(), m.message, m.wParam, m.lParam))
        buildEvent = false;
    if (buildEvent) {
        if (m.message == msg::kActivate) onActivate(m.wParam);
        if (!KInput::dispatchMessage(m, m_eventCallback)) return;
    }
    switch (m.message) {
    case msg::kClose:
        m_quitRequested = true;
        break;
    case msg::kSetCursor:
        if (KInput::isPointerHidden()) {
            KInput::hidePointer();
        } else {
            KInput::showPointer();
            platform::SdlCursor::set(m_windowCursor);
        }
        break;
    case msg::kNcMouseMove:
        if (!m_fullScreen && !m_pointerOutside) {
            if (KInput::isPointerHidden()) platform::SdlCursor::setVisible(true);
            m_pointerOutside = true;
        }
        break;
    case msg::kMouseMove:
        if (!m_fullScreen && m_pointerOutside && hasFocus()) {
            if (KInput::isPointerHidden()) platform::SdlCursor::setVisible(false);
            m_pointerOutside = false;
        }
        break;
    default:
        break;
    }
}

void KWindowGL::raiseOnRequest() {
    if (!m_window || !platform::SingleInstance::takeRaiseRequest()) return;
    // A second copy of the game was started: it stops, and this one comes to the front.
    logMessage("System: another copy of the game was started; this window comes to the front");
    m_window->restore();
    m_window->raise();
}

void KWindowGL::waitWhileInBackground() {
    if (m_skipOneWait) {
        m_skipOneWait = false;
        return;
    }
    std::vector<platform::WindowMessage> messages;
    while (m_window && !m_window->hasFocus() && !m_quitRequested) {
        messages.clear();
        platform::SdlEvents::waitOne(messages, kBackgroundWaitMilliseconds);
        for (const platform::WindowMessage& m : messages)
            dispatch(m);
        raiseOnRequest();
        m_timing.reset();
    }
}

// ---------------------------------------------------------------------------------------------
// Presenting

void KWindowGL::drawFrameOverlays() {
    if (!m_window) return;
    if (m_clipActive) setClipRect(false, 0, 0, 0, 0, false);
    if (m_builtinCursor && !m_pointerOutside && hasFocus()) KInput::drawBuiltinCursor();
    resetWorldView();

    if (m_layout.correctionActive) {
        KRectF strips[2];
        KWindowGeometry::edgeStrips(m_gameWidth, m_gameHeight, strips);
        for (const KRectF& r : strips)
            fillRect(r.x1, r.y1, r.x2, r.y2, 0, 0, 0, 1);
        KRectF bars[2];
        if (KWindowGeometry::screenBars(m_layout, bars) > 0) {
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
    m_window->swap();
    endGLFrame();
    processEvents();
    if (waitWhileInBackground) this->waitWhileInBackground();

    int64_t sinceLast = 0;
    m_timing.present(m_frameCap, &sinceLast);
    if (m_touchEmulation && m_eventCallback) advanceTouchReleaseTimer(int(sinceLast), m_eventCallback);

    if (m_returnToFullScreen) {
        m_returnToFullScreen = false;
        toggleFullScreen(true);
    }
}

// ---------------------------------------------------------------------------------------------
// Saving the back buffer

bool KWindowGL::saveBackBuffer(const char* path, int format, int width, int height) {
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

    unsigned char* bytes = nullptr;
    size_t count = 0;
    if (!KImage::encode(format, &image, &bytes, &count)) {
        logMessage("OpenGL: failed to encode image in format %d for saveBackBuffer", format);
        return false;
    }
    FILE* file = platform::FileSystem::open(path, "wb");
    bool written = false;
    if (file) {
        written = std::fwrite(bytes, 1, count, file) == count;
        written = std::fclose(file) == 0 && written;
    }
    delete[] bytes;
    // Reporting success for a screenshot that never reached the disk would lose it silently.
    if (!written) {
        logMessage("OpenGL: failed to write '%s' for saveBackBuffer, ERROR", path);
        return false;
    }
    return true;
}

bool KWindowGL::saveBackBuffer(const std::wstring& path, int format, int width, int height) {
    return saveBackBuffer(platform::TextCodec::toUtf8(path).c_str(), format, width, height);
}
