#pragma once
#include "engine/KWindow.h"
#include "platform/d3d/D3DTypes.h"

#include <cstdint>

class KImage;
struct D3DRenderCache;
namespace platform::d3d {
class Device;
}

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

    // (KWindow's operations and the window's own fields follow; see the twins.)
};
