#pragma once
#include "engine/KFrameTiming.h"
#include "engine/KWindow.h"
#include "platform/d3d/D3DTypes.h"

#include <cstdint>
#include <memory>
#include <string>

class KImage;
struct D3DRenderCache;
namespace platform {
class SdlWindow;
struct WindowMessage;
namespace d3d {
class Device;
class Direct3D;
class Library;
class Surface;
} // namespace d3d
} // namespace platform

// What the Direct3D 9 window (KWindowD3D9) and its Direct3D 8 twin (KWindowD3D) share: the game
// window and its device on our device layer, formats, aspect correction, present with bars, fade
// and limiter, device loss and reset, the 2D view and the 3D state. The twins differ where their
// device interfaces differ; those steps are the virtual hooks below.
//
// The public part under "pictures and batches" is what the pictures (KGraphicD3D9, KGraphicD3D)
// and batches (KBatchD3D9, KBatchD3D) read and write of the window.
class KWindowD3DBase : public KWindow {
public:
    // The format table, in this order; its indices select the support flags below.
    static constexpr int kFormatCount = 7;
    static constexpr int kFormats[kFormatCount] = {
        platform::d3d::kX1R5G5B5, platform::d3d::kR5G6B5,   platform::d3d::kA1R5G5B5, platform::d3d::kA4R4G4B4,
        platform::d3d::kR8G8B8,   platform::d3d::kX8R8G8B8, platform::d3d::kA8R8G8B8,
    };
    static constexpr const char* kFormatNames[kFormatCount] = {"X1R5G5B5", "R5G6B5",   "A1R5G5B5", "A4R4G4B4",
                                                               "R8G8B8",   "X8R8G8B8", "A8R8G8B8"};

    // ---- pictures and batches ----
    // "D3D9" or "D3D8": the prefix of every log line of the back end.
    virtual const char* logPrefix() const = 0;
    // The back end's renderer-wide state.
    virtual D3DRenderCache& renderCache() const = 0;
    platform::d3d::Device* getDevice() const;
    // True while the device is lost or being reset: drawing and presenting are skipped.
    bool isDeviceNotReady() const;
    void setDeviceNotReady(bool notReady);
    // The window asked for a depth buffer and its device has one.
    bool hasDepthBuffer() const;
    // The clear colour as a 32-bit ARGB word (render targets hold it at 0 while they clear).
    uint32_t getClearColorArgb() const;
    void setClearColorArgb(uint32_t argb);
    int getOffsetX() const;
    int getOffsetY() const;
    float getGameScale() const;
    // The current drawing target's size: the game's, or a render target's while one is begun.
    int getViewWidth() const;
    int getViewHeight() const;
    void setViewSize(int width, int height);
    bool isRenderTargetMode() const;
    void setRenderTargetMode(bool intoTarget);
    // Support of the format table's entry `index` as a texture / as a render target.
    bool isTextureFormatSupported(int index) const;
    bool isRenderTargetFormatSupported(int index) const;
    int getMaxTextureWidth() const;
    int getMaxTextureHeight() const;
    // The game area on the back buffer (offsets and actual size, depth 0..1).
    platform::d3d::Viewport getGameViewport() const;
    // The view values of pre-transformed batch vertices: scaling while the game area is aspect
    // corrected, by the game scale, from the offsets.
    void getBatchView(bool* scaling, float* scale, float* offsetX, float* offsetY) const;
    // The game area of the back buffer as an image of width x height (scaled); false on failure.
    virtual bool getBackBufferAsImage(int width, int height, KImage* image) = 0;

    // ---- KWindow ----
    ~KWindowD3DBase() override;
    void setAspectCorrection(bool enable) override;
    void setGameRequirements(int minTextureSize, int minVideoMemory, int flags) override;
    int getDesktopWidth() override;
    int getDesktopHeight() override;
    int getDisplayRefreshRate() override;
    bool isWindowSizeSupported(int width, int height) override;
    bool createGameWindow(int width, int height, int colorDepth, bool windowed, const char* title,
                          int unused = 0) override;
    bool toggleFullScreen(bool fullScreen) override;
    void setTitle(const char* title) override;
    void setScreenFade(float fade) override;
    bool isQuitRequested() override;
    void setQuitRequested(bool quit) override;
    void terminate() override;
    bool hasFocus() override;
    KWindowHandle getWindowHandle() override;
    bool isHardwareAccelerated() override;
    bool isWidescreen() override;
    void minimize() override;
    void restore() override;
    int getGameWidth() override;
    int getGameHeight() override;
    int getActualWidth() override;
    int getActualHeight() override;
    int getColorDepth() override;
    int getVideoMemoryKB() override;
    int getTextureMemoryKB() override;
    void getAdapterName(char* buffer, int size) override;
    bool getMaxTextureSize(int* width, int* height) override;
    bool supportsNonSquareTextures() override;
    void setMaxFrameRate(int cap) override;
    void resetFrameTiming() override;
    double getFrameTime() override;
    void setClearColor(float r, float g, float b, float a) override;
    void setWorldView(float x, float y, float angle, float zoom, bool clear) override;
    void resetWorldView() override;
    void setWorldMatrix(const float matrix[16]) override;
    void setClipRect(bool enable, float x1, float y1, float x2, float y2, bool alsoViewport) override;
    void begin3D(bool clearDepth, bool depthWrite, int cullMode) override;
    void set3DMatrix(int kind, const float matrix[16]) override;
    void setAmbientLight(float r, float g, float b, float a) override;
    void setLight(int index, const KLight* light) override;
    void setMaterial(float r, float g, float b, float a) override;
    void end3D() override;
    void processEvents() override;
    void flipBackBuffer(bool waitWhileInBackground = true) override;
    void setWin32Callback(KWin32Callback callback) override;
    void setEventCallback(KEventCallback callback) override;
    void setBuiltinCursor(bool enable) override;
    bool isMouseInWindow() override;
    void setWindowCursor(KCursorHandle cursor) override;
    bool saveBackBuffer(const std::wstring& path, int format, int width = 0, int height = 0) override;
    bool saveBackBuffer(const char* path, int format, int width = 0, int height = 0) override;
    void enumerateDisplayModes(KDisplayModeCallback callback) override;
    bool getTouchEmulation() override;
    void setTouchEmulation(bool enable) override;
    void leaveFullScreenForDialog() override;
    double getPixelScale() override;
    void setAlphaTest(bool enable, uint8_t threshold) override;

    // ---- the window's own operations ----
    // The aspect correction for the game size on a desktop of dw x dh: sets the actual size,
    // offsets, game scale and flags and, when it corrects, makes the back buffer the desktop's size.
    void computeAspectCorrection(int desktopWidth, int desktopHeight, int* backBufferWidth, int* backBufferHeight);
    // Lets the device, the window and everything made on the device go.
    void cleanup();
    // The window procedure for one message of this window (tests feed it directly).
    void windowProc(const platform::WindowMessage& message);

    bool isFullScreen() const { return m_fullScreen; }
    bool isAspectCorrected() const { return m_aspectCorrected; }
    bool isInScene() const { return m_inScene; }
    int getFrameRateCap() const { return m_frameCap; }
    int getLostCount() const { return m_lostCount; }
    bool isAlphaTestOn() const { return m_alphaTestOn; }
    bool isClipActive() const { return m_clipActive; }
    const platform::d3d::PresentParameters& getPresentParameters() const { return m_present; }
    const KFrameTiming& getFrameTiming() const { return m_timing; }
    platform::SdlWindow* getSdlWindow() const { return m_window.get(); }

    // ---- hooks of the program and the tests ----
    // What a failed internal check calls with its source name and line (the application's crash
    // report); it does not return there. Without one the process aborts. Tests put a recorder here.
    using AssertHandler = void (*)(const char* source, int line);
    static void setAssertHandler(AssertHandler handler);
    // The waits of the device loops and the frame limiter; null restores the real sleep.
    using Sleeper = void (*)(int milliseconds);
    static void setSleeper(Sleeper sleeper);

protected:
    explicit KWindowD3DBase(int version);

    // ---- the twins' differences ----
    virtual const char* libraryName() const = 0;
    virtual const char* entryName() const = 0;
    virtual unsigned sdkVersion() const = 0;
    // The neighbours' device passes (pictures, batches, pixel shaders).
    virtual void releasePixelShaders() = 0;
    virtual void releaseBatches() = 0;
    virtual void releasePictures(bool all) = 0;
    virtual void restoreRenderTargets() = 0;
    virtual void recreateBatches() = 0;
    virtual void recreatePixelShaders() = 0;
    // The pictures' and batches' device attach; the window becomes the back end's current one.
    virtual void attachNeighbours() = 0;
    // The back end's current window is no longer this one.
    virtual void detachCurrent() = 0;
    virtual void closeOpenTargets() = 0;
    virtual void clearBatchFrameState() = 0;
    virtual void fillColorRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) = 0;

    // ---- shared steps ----
    void logLine(const char* format, ...) const __attribute__((format(printf, 2, 3)));
    static void sleepMs(int milliseconds);
    // The failed-check report (returns only into a test's recorder).
    static void reportAssert(const char* source, int line);
    bool failCreation();
    int chooseFullScreenFormat();
    int chooseDepthFormat();
    void restoreRenderStates();
    void setViewport(const platform::d3d::Viewport& viewport);
    platform::d3d::Viewport wholeBackBuffer() const;
    // After a Reset: states, both buffers cleared to `clearArgb`, the game viewport and view.
    void clearBuffersAfterReset(uint32_t clearArgb);
    void recreateStep();
    // The release step in the order of switching (shaders, batches, render targets).
    void releaseStepForSwitch();
    void applyPresentMode(bool fullScreen);
    void applyPointerClip(bool gameArea);
    void releasePointerClip();
    void updatePointerScale();
    void setStateMouseTransform();
    void applyTransforms(const float* projection, const float* view);
    void restoreViewportAfterClip();
    void dispatch(const platform::WindowMessage& message);
    // Takes the platform's messages and dispatches them (processEvents without the raise request).
    void pumpMessages();
    void waitWhileInBackground();
    void raiseOnRequest();
    void onActivate(uint32_t wParam);
    void resetDeviceForPresent();
    // Copies the game area of a locked back buffer into `image` (alpha 255) and scales it.
    bool copyGameArea(const platform::d3d::SurfaceDesc& desc, const platform::d3d::LockedRect& locked, int width,
                      int height, KImage* image);
    bool ensureVideo();
    int colorDepthOf(int format) const;

    const int m_version;

    // ---- the fields of the window ----
    bool m_depthBufferWanted = true;
    bool m_aspectCorrection = false;
    int m_minTextureSize = 512;
    unsigned m_minVideoMemory = 4194304;
    int m_requirementFlags = 0;
    std::unique_ptr<platform::d3d::Library> m_library;
    platform::d3d::Direct3D* m_d3d = nullptr;
    platform::d3d::Device* m_device = nullptr;
    bool m_deviceNotReady = false;
    bool m_inScene = false;
    std::unique_ptr<platform::SdlWindow> m_window;
    KCursorHandle m_windowCursor = nullptr;
    KCursorHandle m_ownCursor = nullptr;
    int m_gameWidth = 0;
    int m_gameHeight = 0;
    int m_actualWidth = 0;
    int m_actualHeight = 0;
    int m_offsetX = 0;
    int m_offsetY = 0;
    int m_viewWidth = 0;
    int m_viewHeight = 0;
    int m_requestedDepth = -1;
    int m_colorDepth = -1;
    int m_refreshRate = 60;
    bool m_widescreen = false;
    bool m_aspectCorrected = false;
    float m_gameScale = 1.0f;
    bool m_fullScreen = false;
    bool m_returnToFullScreen = false;
    bool m_skipOneWait = false;
    // processEvents has pumped the messages since the last present.
    bool m_pumpedSincePresent = false;
    // The last present's clock reading when a second copy's request was last looked for.
    int64_t m_lastRaiseCheck = -1;
    int m_frameCap = 0;
    KFrameTiming m_timing;
    bool m_renderTargetMode = false;
    bool m_quitRequested = false;
    float m_screenFade = 1.0f;
    bool m_clipActive = false;
    float m_clipX1 = 0, m_clipY1 = 0, m_clipX2 = 0, m_clipY2 = 0;
    uint32_t m_clearColor = 0;
    KWin32Callback m_win32Callback = nullptr;
    KEventCallback m_eventCallback = nullptr;
    std::wstring m_title;
    std::string m_adapterName;
    int m_maxTextureWidth = 0;
    int m_maxTextureHeight = 0;
    unsigned m_textureMemory = 0;
    bool m_nonSquareTextures = false;
    bool m_textureFormats[kFormatCount] = {};
    bool m_renderTargetFormats[kFormatCount] = {};
    bool m_builtinCursor = false;
    bool m_pointerOutside = false;
    int m_desktopRefreshRate = 60; // the Direct3D 8 window's windowed frame cap
    KPixelShader* m_pixelShader = nullptr;
    bool m_touchEmulation = false;
    bool m_alphaTestSupported = false;
    bool m_alphaTestOn = false;
    int m_alphaRef = 0;
    int m_lostCount = 0;

    // ---- renderer-wide state kept by the one window ----
    platform::d3d::PresentParameters m_present;
    int m_desktopFormat = platform::d3d::kFormatUnknown;
    float m_worldBase[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    bool m_videoStarted = false;
    // The back-buffer size the present parameters hold, as ints for the arithmetic of the bars.
    int m_backBufferWidth = 0;
    int m_backBufferHeight = 0;
};
