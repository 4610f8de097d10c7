/*
 * Holds the state both Direct3D windows share and takes it down again in a fixed order. Pictures
 * and batches read the device, view and format values through the accessors, while most setters
 * just store a value that other steps of the window use. cleanup is the common end for a failed
 * creation and for the twins' destructors, and it relies on their hooks to empty the neighbours
 * before the device goes. Waits and failed checks go through two replaceable handlers that are
 * shared by all windows.
 */
#include "engine/d3d/KWindowD3DBase.h"

#include "engine/KInput.h"
#include "engine/KLog.h"
#include "engine/KMiscTools.h"
#include "engine/d3d/D3DRenderCache.h"
#include "platform/SdlCursor.h"
#include "platform/SdlEvents.h"
#include "platform/SdlWindow.h"
#include "platform/d3d/D3DDevice.h"
#include "platform/d3d/D3DLibrary.h"
#include "platform/d3d/Direct3D.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

// The Direct3D game window shared by both versions: its construction, clean-up and simple state,
// the values the pictures and batches read. Beside this file: opening the window
// (KWindowD3DCreation.cpp), switching modes and resetting the device (KWindowD3DModes.cpp),
// presenting (KWindowD3DPresent.cpp), the view and 3D state (KWindowD3DView.cpp), messages
// (KWindowD3DEvents.cpp), the back buffer as an image and display modes (KWindowD3DImage.cpp).

namespace {

KWindowD3DBase::AssertHandler g_assertHandler = nullptr;
KWindowD3DBase::Sleeper g_sleeper = nullptr;
constexpr size_t kMaxTitle = 255;

void realSleep(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace

// The limiter gets a wrapper around sleepMs, not the sleeper itself, so a sleeper set later still
// takes effect on its waits.
KWindowD3DBase::KWindowD3DBase(int version) : m_version(version), m_timing([](int ms) { sleepMs(ms); }) {}

// Video stops only if this window started it. The twins' cleanup has already destroyed the SDL
// window by then, which must not outlive the video system.
KWindowD3DBase::~KWindowD3DBase() {
    // The twins run the cleanup in their own destructors, while their hooks still exist.
    if (m_videoStarted) platform::SdlWindow::stopVideo();
}

void KWindowD3DBase::setAssertHandler(AssertHandler handler) {
    g_assertHandler = handler;
}

void KWindowD3DBase::setSleeper(Sleeper sleeper) {
    g_sleeper = sleeper;
}

void KWindowD3DBase::sleepMs(int milliseconds) {
    if (g_sleeper)
        g_sleeper(milliseconds);
    else
        realSleep(milliseconds);
}

void KWindowD3DBase::logLine(const char* format, ...) const {
    char message[2048];
    va_list args;
    va_start(args, format);
    // Longer text is cut to 2047 characters plus the terminator. The finished message is then
    // passed on as an argument, so a percent sign in it is not read as a format again.
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    logMessage("%s: %s", logPrefix(), message);
}

bool KWindowD3DBase::ensureVideo() {
    // A failed start leaves the flag false, so the next call tries again.
    if (!m_videoStarted) m_videoStarted = platform::SdlWindow::startVideo();
    return m_videoStarted;
}

int KWindowD3DBase::colorDepthOf(int format) const {
    // 24-bit R8G8B8 counts as 32 as well; any format other than these two gives 16.
    return format == platform::d3d::kR8G8B8 || format == platform::d3d::kX8R8G8B8 ? 32 : 16;
}

// ---- Clean-up ----

void KWindowD3DBase::cleanup() {
    releasePointerClip();
    if (KInput::getWindow() == this) KInput::detachWindow();
    // Shaders, batches and pictures hold objects made on the device, so they let go of them while
    // the device still exists.
    releasePixelShaders();
    releaseBatches();
    releasePictures(true);
    detachCurrent();
    D3DRenderCache& cache = renderCache();
    // The renderer-wide cache may already belong to another window, whose entries must stay.
    if (cache.window == this) {
        cache.window = nullptr;
        cache.device = nullptr;
    }
    // Device, then the Direct3D object, then the library: the code behind both interfaces lives in
    // the DLL, so unloading it earlier would leave their release calls pointing at unmapped code.
    platform::d3d::releaseAndClear(m_device);
    platform::d3d::releaseAndClear(m_d3d);
    m_library.reset();
    m_deviceNotReady = false;
    m_inScene = false;
    m_clipActive = false;
    if (KWindow::getCurrentGameWindow() == this) {
        KWindow::setCurrentGameWindow(nullptr);
        KMiscTools::setMessageBoxHooks(nullptr, nullptr);
    }
    if (m_ownCursor) {
        // m_windowCursor may be the same handle as the window's own cursor; it is cleared first so
        // that it does not dangle after the free.
        if (m_windowCursor == m_ownCursor) m_windowCursor = nullptr;
        platform::SdlCursor::free(m_ownCursor);
        m_ownCursor = nullptr;
    }
    // Tells a real teardown from a repeated one: when the destructor follows a failed creation,
    // the window is already gone and nothing is logged twice.
    if (m_window) {
        m_window.reset();
        logLine("cleaned up");
    }
}

bool KWindowD3DBase::failCreation() {
    // Undoes whatever creation had reached; cleanup copes with a partly built window because it
    // tests or nulls what it lets go.
    cleanup();
    return false;
}

// ---- What the pictures and batches read ----

platform::d3d::Device* KWindowD3DBase::getDevice() const {
    return m_device;
}
bool KWindowD3DBase::isDeviceNotReady() const {
    return m_deviceNotReady;
}
void KWindowD3DBase::setDeviceNotReady(bool notReady) {
    m_deviceNotReady = notReady;
}
bool KWindowD3DBase::hasDepthBuffer() const {
    // The wish alone is not enough: the present parameters tell whether the device was really set
    // up with a depth buffer.
    return m_depthBufferWanted && m_device && m_present.enableAutoDepthStencil;
}
uint32_t KWindowD3DBase::getClearColorArgb() const {
    return m_clearColor;
}
void KWindowD3DBase::setClearColorArgb(uint32_t argb) {
    m_clearColor = argb;
}
int KWindowD3DBase::getOffsetX() const {
    return m_offsetX;
}
int KWindowD3DBase::getOffsetY() const {
    return m_offsetY;
}
float KWindowD3DBase::getGameScale() const {
    return m_gameScale;
}
int KWindowD3DBase::getViewWidth() const {
    return m_viewWidth;
}
int KWindowD3DBase::getViewHeight() const {
    return m_viewHeight;
}
void KWindowD3DBase::setViewSize(int width, int height) {
    m_viewWidth = width;
    m_viewHeight = height;
}
bool KWindowD3DBase::isRenderTargetMode() const {
    return m_renderTargetMode;
}
void KWindowD3DBase::setRenderTargetMode(bool intoTarget) {
    m_renderTargetMode = intoTarget;
}
bool KWindowD3DBase::isTextureFormatSupported(int index) const {
    // The range check comes first, so an index outside the format table reads as unsupported
    // instead of reading past the array.
    return index >= 0 && index < kFormatCount && m_textureFormats[index];
}
bool KWindowD3DBase::isRenderTargetFormatSupported(int index) const {
    return index >= 0 && index < kFormatCount && m_renderTargetFormats[index];
}
int KWindowD3DBase::getMaxTextureWidth() const {
    return m_maxTextureWidth;
}
int KWindowD3DBase::getMaxTextureHeight() const {
    return m_maxTextureHeight;
}

platform::d3d::Viewport KWindowD3DBase::getGameViewport() const {
    platform::d3d::Viewport v;
    v.x = unsigned(m_offsetX);
    v.y = unsigned(m_offsetY);
    v.width = unsigned(m_actualWidth);
    v.height = unsigned(m_actualHeight);
    v.minZ = 0;
    v.maxZ = 1;
    return v;
}

platform::d3d::Viewport KWindowD3DBase::wholeBackBuffer() const {
    platform::d3d::Viewport v;
    // Only the size is set; position and depth range keep the defaults of Viewport.
    v.width = m_present.backBufferWidth;
    v.height = m_present.backBufferHeight;
    return v;
}

void KWindowD3DBase::getBatchView(bool* scaling, float* scale, float* offsetX, float* offsetY) const {
    // Any of the four outputs may be null when the caller does not need it.
    if (scaling) *scaling = m_aspectCorrected;
    if (scale) *scale = m_gameScale;
    if (offsetX) *offsetX = float(m_offsetX);
    if (offsetY) *offsetY = float(m_offsetY);
}

// ---- Desktop and settings ----

void KWindowD3DBase::setAspectCorrection(bool enable) {
    m_aspectCorrection = enable;
}

void KWindowD3DBase::setGameRequirements(int minTextureSize, int minVideoMemory, int flags) {
    m_minTextureSize = minTextureSize;
    m_minVideoMemory = unsigned(minVideoMemory);
    m_requirementFlags = flags;
}

int KWindowD3DBase::getDesktopWidth() {
    ensureVideo();
    return platform::SdlWindow::desktopMode().width;
}

int KWindowD3DBase::getDesktopHeight() {
    ensureVideo();
    return platform::SdlWindow::desktopMode().height;
}

int KWindowD3DBase::getDisplayRefreshRate() {
    // In full screen the stored rate of the window applies; in windowed mode the desktop's current
    // rate is asked for on each call.
    if (m_fullScreen) return m_refreshRate;
    ensureVideo();
    return platform::SdlWindow::desktopMode().refreshRate;
}

bool KWindowD3DBase::isWindowSizeSupported(int width, int height) {
    ensureVideo();
    return platform::SdlWindow::fitsOnDesktop(width, height);
}

// ---- Simple state ----

void KWindowD3DBase::setTitle(const char* title) {
    // Without a window the title is dropped, not kept for later.
    if (!m_window) return;
    // Each byte becomes one wide character of the same value, up to kMaxTitle. The unsigned cast
    // keeps bytes from 0x80 up from turning negative, and a null title counts as empty.
    m_title.clear();
    for (const char* p = title ? title : ""; *p && m_title.size() < kMaxTitle; ++p)
        m_title.push_back(wchar_t(static_cast<unsigned char>(*p)));
    std::string utf8;
    for (wchar_t c : m_title) {
        const unsigned u = unsigned(c) & 0xFF;
        if (u < 0x80) {
            utf8.push_back(char(u));
        } else {
            // Values from 0x80 to 0xFF need two UTF-8 bytes: 0xE9 gives 0xC0 | 3 = 0xC3 and then
            // 0x80 | 0x29 = 0xA9.
            utf8.push_back(char(0xC0 | (u >> 6)));
            utf8.push_back(char(0x80 | (u & 0x3F)));
        }
    }
    m_window->setTitle(utf8);
}

void KWindowD3DBase::setScreenFade(float fade) {
    m_screenFade = fade;
}
bool KWindowD3DBase::isQuitRequested() {
    return m_quitRequested;
}
void KWindowD3DBase::setQuitRequested(bool quit) {
    m_quitRequested = quit;
}
void KWindowD3DBase::terminate() {
    // The flag serves code that polls isQuitRequested, the posted event serves the message loop.
    setQuitRequested(true);
    platform::SdlEvents::postQuit();
}
bool KWindowD3DBase::hasFocus() {
    return m_window && m_window->hasFocus();
}
KWindowHandle KWindowD3DBase::getWindowHandle() {
    return m_window ? m_window->handle() : nullptr;
}
bool KWindowD3DBase::isHardwareAccelerated() {
    return true;
}
bool KWindowD3DBase::isWidescreen() {
    return m_widescreen;
}
void KWindowD3DBase::minimize() {
    if (m_window) m_window->minimize();
}
void KWindowD3DBase::restore() {
    if (m_window) m_window->restore();
}
int KWindowD3DBase::getGameWidth() {
    return m_gameWidth;
}
int KWindowD3DBase::getGameHeight() {
    return m_gameHeight;
}
int KWindowD3DBase::getActualWidth() {
    return m_actualWidth;
}
int KWindowD3DBase::getActualHeight() {
    return m_actualHeight;
}
int KWindowD3DBase::getColorDepth() {
    return m_colorDepth;
}
int KWindowD3DBase::getVideoMemoryKB() {
    // Rounds up to whole kilobytes, so 1025 bytes give 2. The 64-bit sum keeps the added 1023 from
    // wrapping around when the byte count is near 4 GB.
    return int((uint64_t(m_textureMemory) + 1023) / 1024);
}
int KWindowD3DBase::getTextureMemoryKB() {
    if (!m_device) return 0;
    return int((uint64_t(m_device->getAvailableTextureMem()) + 1023) / 1024);
}

void KWindowD3DBase::getAdapterName(char* buffer, int size) {
    if (!buffer || size <= 0) return;
    std::strncpy(buffer, m_adapterName.c_str(), size_t(size));
    // strncpy writes no terminator when the name fills the buffer, so the last byte is set by
    // hand: "Adapter" with size 5 comes out as "Adap".
    buffer[size - 1] = '\0';
}

bool KWindowD3DBase::getMaxTextureSize(int* width, int* height) {
    // Either output may be null. The result is true even before the limits are known, when both
    // sizes are still 0.
    if (width) *width = m_maxTextureWidth;
    if (height) *height = m_maxTextureHeight;
    return true;
}

bool KWindowD3DBase::supportsNonSquareTextures() {
    return m_nonSquareTextures;
}

void KWindowD3DBase::resetFrameTiming() {
    m_timing.reset();
}

double KWindowD3DBase::getFrameTime() {
    return m_timing.getFrameTime();
}

void KWindowD3DBase::setClearColor(float r, float g, float b, float a) {
    // Channels are expected in 0..1 and are truncated, not rounded: 0.5 gives 127. The mask keeps
    // a value outside the range from spilling into the neighbouring channels. Red 1, green 0.5,
    // blue 0 and alpha 1 pack to 0xFFFF7F00.
    auto channel = [](float v) { return uint32_t(int(v * 255.0f)) & 0xFFu; };
    m_clearColor = channel(a) << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
}

void KWindowD3DBase::setWin32Callback(KWin32Callback callback) {
    m_win32Callback = callback;
}
void KWindowD3DBase::setEventCallback(KEventCallback callback) {
    m_eventCallback = callback;
}
void KWindowD3DBase::setBuiltinCursor(bool enable) {
    m_builtinCursor = enable;
}
bool KWindowD3DBase::isMouseInWindow() {
    // A pointer over the window counts only while the window also has the focus.
    return !m_pointerOutside && hasFocus();
}
void KWindowD3DBase::setWindowCursor(KCursorHandle cursor) {
    m_windowCursor = cursor;
}
bool KWindowD3DBase::getTouchEmulation() {
    return m_touchEmulation;
}
void KWindowD3DBase::setTouchEmulation(bool enable) {
    m_touchEmulation = enable;
    KInput::setTouchEmulation(enable);
}
void KWindowD3DBase::leaveFullScreenForDialog() {
    // A window that is not in full screen has nothing to return to, so the flag below stays
    // untouched.
    if (!m_fullScreen) return;
    toggleFullScreen(false);
    m_returnToFullScreen = true;
}
double KWindowD3DBase::getPixelScale() {
    return 1.0;
}

void KWindowD3DBase::setAlphaTest(bool enable, uint8_t threshold) {
    // Without device support the request is not even recorded, so isAlphaTestOn keeps its former
    // answer.
    if (!m_alphaTestSupported) return;
    m_alphaTestOn = enable;
    m_alphaRef = threshold & 0xFF;
    // The setting has been stored by now, so it is kept although there is no device to send it to.
    if (!m_device) return;
    m_device->setRenderState(platform::d3d::kRsAlphaTestEnable, enable ? 1 : 0);
    if (enable) {
        m_device->setRenderState(platform::d3d::kRsAlphaRef, uint32_t(m_alphaRef));
        // Pixels pass when their alpha is at least the reference: with a threshold of 128, alpha
        // 128 is drawn and 127 is dropped. Reference and comparison matter only while the test is
        // on, so switching it off sends neither.
        m_device->setRenderState(platform::d3d::kRsAlphaFunc, platform::d3d::kCmpGreaterEqual);
    }
}

void KWindowD3DBase::reportAssert(const char* source, int line) {
    if (g_assertHandler) {
        g_assertHandler(source, line);
        return;
    }
    std::abort();
}
