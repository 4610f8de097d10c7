#pragma once
#include "engine/KFrameTiming.h"
#include "engine/KWindow.h"
#include "engine/KWindowGeometry.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class SdlWindow;
struct WindowMessage;
} // namespace platform

// The OpenGL window: an SDL window with an OpenGL compatibility context, windowed or in desktop
// full screen with the game drawn into its own viewport (aspect correction, bars). It turns the
// window's messages into engine events, presents frames with the limiter and frame-time history,
// and keeps the 2D view and fixed-function 3D state the pictures and batches draw with. Made by
// `createKWindow`; the application owns it.
class KWindowGL : public KWindow {
public:
    explicit KWindowGL(bool depthBuffer);
    ~KWindowGL() override;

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
    bool drawSetupStamp(DrawSetupStamp& stamp) const override;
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
    void setPixelShader(KPixelShader* shader) override;
    void setPixelShaderConstant(int reg, const float value[4]) override;
    void enumerateDisplayModes(KDisplayModeCallback callback) override;
    bool getTouchEmulation() override;
    void setTouchEmulation(bool enable) override;
    void leaveFullScreenForDialog() override;
    double getPixelScale() override;
    void setAlphaTest(bool enable, uint8_t threshold) override;

    // What the pictures need of the window while they draw into a render target: the projection
    // covers the target (`into` true, its size) or the game again (`into` false, which also gives
    // back the game viewport and the scissor of the aspect correction).
    void setRenderTarget(bool into, int width, int height);
    bool isRenderingIntoTarget() const { return m_intoTarget; }
    bool isAspectCorrectionActive() const { return m_layout.correctionActive; }
    const KViewportLayout& getLayout() const { return m_layout; }
    bool isFullScreen() const { return m_fullScreen; }
    int getSwapInterval() const { return m_swapInterval; }
    const KFrameTiming& getFrameTiming() const { return m_timing; }

    // What a present draws over the game's frame before the swap: the engine's cursor, the strips
    // beyond the game area and the bars beside the viewport, the screen fade.
    void drawFrameOverlays();
    // Whether the strips beyond the game area could colour any pixel: false while the world view
    // spans exactly the game area of the back buffer (the strips then fall outside the clip
    // volume, and a present leaves them out), true while drawing into a target or at another
    // render size.
    bool edgeStripsCanShow() const;

    // The window procedure for one message of this window (tests feed it directly).
    void handleMessage(const platform::WindowMessage& message);

    // The OpenGL window whose context is current; null while none.
    static KWindowGL* getCurrentGLWindow();
    // The height that turns top-down game coordinates into OpenGL's bottom-up ones.
    static float getCurrentRenderHeight();
    static void setCurrentRenderHeight(float height);

private:
    void cleanUp();
    bool failCreation();
    bool ensureVideo();
    void initialiseView();
    void probeCapabilities();
    bool renderTargetTestPasses();
    void applyPointerClip();
    void releasePointerClip();
    void applyMouseTransform();
    void updatePointerScale();
    void applyViewport(const KBox& box);
    void applyScissor(const KBox& box);
    // The box in the drawable's pixels (the back buffer's box scaled when the drawable is larger).
    KBox drawableBox(const KBox& box) const;
    KBox viewportBox() const;
    void fillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a);
    void applySwapInterval();
    void dispatch(const platform::WindowMessage& message);
    // Takes the platform's messages and dispatches them (processEvents without the raise request).
    void pumpMessages();
    void waitWhileInBackground();
    // Brings the window to the front when a second copy of the game asked for it.
    void raiseOnRequest();
    void onActivate(uint32_t wParam);
    // A viewport, scissor box and scissor test as given to OpenGL.
    struct GLClip {
        KBox viewport, scissor;
        bool scissorOn;
    };
    // Whether OpenGL holds this clip state as this window last set it, with no change counted since.
    bool glClipHolds(const GLClip& clip) const;
    // Gives OpenGL the clip state (counting the change) unless it holds it already.
    void applyGLClip(const GLClip& clip);
    bool glMatricesKnown() const;
    // Loads the model view for a world matrix (the matrix between the flip to top-down rows and back).
    void loadWorldMatrix(const float matrix[16]);

    // construction flags
    bool m_depthBuffer;
    bool m_accelerationTest = false;
    // requirements
    int m_minTextureSize = 512;
    int m_minVideoMemory = 0;
    int m_requirementFlags = 0;
    // settings
    bool m_aspectCorrection = false;
    int m_frameCap = 0;
    float m_screenFade = 1.0f;
    float m_clearColor[4] = {0, 0, 0, 1};
    KCursorHandle m_windowCursor = nullptr;
    KCursorHandle m_ownCursor = nullptr; // the arrow made at creation
    bool m_builtinCursor = false;
    bool m_touchEmulation = false;
    bool m_alphaTestEnabled = false;
    uint8_t m_alphaThreshold = 0;
    KPixelShader* m_pixelShader = nullptr;
    // geometry
    int m_gameWidth = 0;
    int m_gameHeight = 0;
    KViewportLayout m_layout;
    int m_renderWidth = 0;
    int m_renderHeight = 0;
    int m_colorDepth = 0;
    int m_refreshRate = 60;
    // state flags
    bool m_fullScreen = false;
    bool m_quitRequested = false;
    bool m_returnToFullScreen = false;
    bool m_skipOneWait = false;
    // processEvents has pumped the messages since the last present.
    bool m_pumpedSincePresent = false;
    // The last present's clock reading when a second copy's request was last looked for.
    int64_t m_lastRaiseCheck = -1;
    bool m_clipActive = false;
    bool m_intoTarget = false;
    bool m_pointerOutside = false;
    // frame timing
    KFrameTiming m_timing;
    // callbacks
    KWin32Callback m_win32Callback = nullptr;
    KEventCallback m_eventCallback = nullptr;
    // texts
    std::wstring m_title;
    std::string m_adapterName;
    // capabilities
    int m_maxTextureSize = 0;
    bool m_nonSquareTextures = false;
    bool m_swapControl = false;
    bool m_multitexture = false;
    int m_clampMode = 0;
    bool m_renderTargets = false;
    bool m_vertexBuffers = false;
    bool m_pixelShaders = false;
    bool m_alphaTestSupported = false;
    bool m_accelerated = true;
    bool m_accelerationProbed = false;
    bool m_probedAccelerated = false;
    int m_swapInterval = -1;
    // The last world matrix and clip box set, with what they were made from; they stand while no
    // other change of the matrices or of the clip was counted since (KGLRenderState).
    float m_worldMatrix[16] = {};
    float m_worldMatrixHeight = 0;
    int m_worldMatrixTargetHeight = 0;
    bool m_worldMatrixIntoTarget = false;
    unsigned m_worldMatrixChanges = 0;
    // The last world view set (both matrices), with what it was made from; it stands on the same
    // terms. Set at the start of every frame and again before its overlays, the same each time.
    struct WorldView {
        float x, y, angle, zoom;
        bool intoTarget;
        int renderWidth, renderHeight, gameWidth, gameHeight;
        bool operator==(const WorldView&) const = default;
    };
    WorldView m_worldView = {};
    bool m_worldViewSet = false;
    unsigned m_worldViewChanges = 0;
    KBox m_clipViewport = {};
    KBox m_clipScissor = {};
    bool m_clipWithViewport = false;
    unsigned m_clipChanges = 0;
    // What the last clip box set was made from. While no change of the clip was counted since
    // and the messages were not pumped, the same rectangle gives the same box: the drawable's size
    // is asked of the platform again only after a counted change (mode switches, targets) or a
    // pump, the only places its size can change.
    struct ClipInput {
        float x1, y1, x2, y2;
        bool alsoViewport, intoTarget;
        int renderWidth, renderHeight;
        bool operator==(const ClipInput&) const = default;
    };
    ClipInput m_clipInput = {};
    // Pumps of the messages by any game window (one pump takes every window's messages).
    static unsigned s_pumps;
    unsigned m_clipPumps = 0;
    // What this window last gave OpenGL for the viewport, the scissor box and the scissor test, and
    // for the matrices (a world view's projection, and whether the model view is the identity).
    // Each stands while no change of its kind was counted after it: asked for the same state again
    // (the overlays after a frame drawn over the whole window with no transform, and the next
    // frame's first draw), the window leaves OpenGL and the pending draws alone.
    GLClip m_glClip = {};
    bool m_glClipKnown = false;
    unsigned m_glClipChanges = 0;
    struct GLProjection {
        bool intoTarget;
        int width, height;
        bool operator==(const GLProjection&) const = default;
    };
    GLProjection m_glProjection = {};
    bool m_glModelViewIdentity = false;
    bool m_glMatricesKnown = false;
    unsigned m_glMatricesChanges = 0;
    // 3D matrices
    float m_projection[16];
    float m_view[16];
    // platform
    bool m_videoStarted = false;
    std::unique_ptr<platform::SdlWindow> m_window;
};
