#pragma once
#include "engine/KEvent.h"
#include "engine/KObjectBase.h"

#include <array>
#include <cstdint>
#include <string>

class KPixelShader;

// Window handle (the platform window) and cursor handle (a platform cursor) as the engine passes
// them around; neither is owned by whoever receives it.
using KWindowHandle = void*;
using KCursorHandle = void*;

// The application's pre-filter of window messages (Windows message numbers); false makes the
// window build no engine event for the message.
using KWin32Callback = bool (*)(KWindowHandle window, uint32_t message, uint32_t wParam, int32_t lParam);

// One display mode: size in pixels, bits per pixel, refresh rate in Hz.
struct KDisplayMode {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int refreshRate = 0;
};
using KDisplayModeCallback = bool (*)(KDisplayMode* mode);

// A light of the fixed-function 3D state: type 1 is directional, anything else a point light.
struct KLight {
    int type = 0;
    float color[4] = {1, 1, 1, 1};
    float position[3] = {0, 0, 0};
    float direction[3] = {0, 0, 0};
    float constantAttenuation = 1;
    float linearAttenuation = 0;
    float quadraticAttenuation = 0;
};

// The engine's game window and drawing device in one, implemented by each renderer's back end and
// made by `createKWindow`. The window is created closed; createGameWindow opens it. Game
// coordinates have their origin at the top-left of the game area, y downwards; colours are 0..1.
class KWindow : public KObjectBase {
public:
    ~KWindow() override = default;

    virtual void setAspectCorrection(bool enable) = 0;
    virtual void setGameRequirements(int minTextureSize, int minVideoMemory, int flags) = 0;
    virtual int getDesktopWidth() = 0;
    virtual int getDesktopHeight() = 0;
    virtual int getDisplayRefreshRate() = 0;
    virtual bool isWindowSizeSupported(int width, int height) = 0;
    // colorDepth -1 takes the desktop's; the last argument is read by no renderer.
    virtual bool createGameWindow(int width, int height, int colorDepth, bool windowed, const char* title,
                                  int unused = 0) = 0;
    virtual bool toggleFullScreen(bool fullScreen) = 0;
    virtual void setTitle(const char* title) = 0;
    virtual void setScreenFade(float fade) = 0;
    virtual bool isQuitRequested() = 0;
    virtual void setQuitRequested(bool quit) = 0;
    virtual void terminate() = 0;
    virtual bool hasFocus() = 0;
    virtual KWindowHandle getWindowHandle() = 0;
    virtual bool isHardwareAccelerated() = 0;
    virtual bool isWidescreen() = 0;
    virtual void minimize() = 0;
    virtual void restore() = 0;
    virtual int getGameWidth() = 0;
    virtual int getGameHeight() = 0;
    virtual int getActualWidth() = 0;
    virtual int getActualHeight() = 0;
    virtual int getColorDepth() = 0;
    virtual int getVideoMemoryKB() = 0;
    virtual int getTextureMemoryKB() = 0;
    virtual void getAdapterName(char* buffer, int size) = 0;
    virtual bool getMaxTextureSize(int* width, int* height) = 0;
    virtual bool supportsNonSquareTextures() = 0;
    virtual void setMaxFrameRate(int cap) = 0;
    virtual void resetFrameTiming() = 0;
    virtual double getFrameTime() = 0;
    virtual void setClearColor(float r, float g, float b, float a) = 0;
    virtual void setWorldView(float x, float y, float angle, float zoom, bool clear) = 0;
    virtual void resetWorldView() = 0;
    virtual void setWorldMatrix(const float matrix[16]) = 0;
    virtual void setClipRect(bool enable, float x1, float y1, float x2, float y2, bool alsoViewport) = 0;
    // What the two above depend on besides their own arguments, as a window keeps it. A caller that
    // set the world matrix to the identity and a clip box, read the stamp just after, and reads the
    // same stamp now, may take both as still set by the same arguments: setting them again would
    // change nothing. False when the window keeps no stamp; both must then be set every time.
    using DrawSetupStamp = std::array<uint32_t, 8>;
    virtual bool drawSetupStamp(DrawSetupStamp& stamp) const {
        (void)stamp;
        return false;
    }
    virtual void begin3D(bool clearDepth, bool depthWrite, int cullMode) = 0;
    virtual void set3DMatrix(int kind, const float matrix[16]) = 0;
    virtual void setAmbientLight(float r, float g, float b, float a) = 0;
    virtual void setLight(int index, const KLight* light) = 0;
    virtual void setMaterial(float r, float g, float b, float a) = 0;
    virtual void end3D() = 0;
    virtual void processEvents() = 0;
    virtual void flipBackBuffer(bool waitWhileInBackground = true) = 0;
    virtual void setWin32Callback(KWin32Callback callback) = 0;
    virtual void setEventCallback(KEventCallback callback) = 0;
    virtual void setBuiltinCursor(bool enable) = 0;
    virtual bool isMouseInWindow() = 0;
    virtual void setWindowCursor(KCursorHandle cursor) = 0;
    virtual bool saveBackBuffer(const std::wstring& path, int format, int width = 0, int height = 0) = 0;
    virtual bool saveBackBuffer(const char* path, int format, int width = 0, int height = 0) = 0;
    virtual void setPixelShader(KPixelShader* shader) = 0;
    virtual void setPixelShaderConstant(int reg, const float value[4]) = 0;
    virtual void enumerateDisplayModes(KDisplayModeCallback callback) = 0;
    virtual bool getTouchEmulation() = 0;
    virtual void setTouchEmulation(bool enable) = 0;
    virtual void leaveFullScreenForDialog() = 0;
    virtual double getPixelScale() = 0;
    virtual void setAlphaTest(bool enable, uint8_t threshold) = 0;

    // The window that is open as the game's window (message boxes and engine code reach it here);
    // null while none is.
    static KWindow* getCurrentGameWindow();
    static void setCurrentGameWindow(KWindow* window);
};
