#pragma once
#include "engine/d3d/KGraphicD3DBase.h"

class KWindowD3D9;

// The Direct3D 9 picture. Every instance is in KList<KGraphicD3D9>.
class KGraphicD3D9 : public KGraphicD3DBase {
public:
    KGraphicD3D9();
    ~KGraphicD3D9() override;

    // ---- the window's calls around its device ----
    // After the device is created or reset.
    static void attachDevice(KWindowD3D9* window);
    // Before a reset: every picture (`all`) or only the render targets.
    static void releaseDeviceResources(bool all);
    // After a reset.
    static void restoreRenderTargets();
    // At every present: ends targets left open.
    static void closeOpenTargets();
    // An untextured rectangle in world coordinates of the current view (the window's bars and fade).
    static void fillColorRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a);

protected:
    KGraphicD3DBase* firstPicture() const override;
    void setStageFilter(int stage, int filter, bool mip) override;
    void setStageAddress(int stage, int mode) override;
    void bindTargetSurfaces(platform::d3d::Surface* target, platform::d3d::Surface* depth) override;
    void bindBackBuffer(platform::d3d::Surface* backBuffer, platform::d3d::Surface* depth) override;
    int32_t copyTargetToSystemMemory(platform::d3d::Texture* target, platform::d3d::Texture* copy,
                                     const char** callName) override;
    bool depthSurfaceDiscards() const override { return true; }
};
