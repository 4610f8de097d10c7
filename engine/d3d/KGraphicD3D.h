#pragma once
#include "engine/d3d/KGraphicD3DBase.h"

class KWindowD3D;

// The Direct3D 8 picture. Every instance is in KList<KGraphicD3D>.
class KGraphicD3D : public KGraphicD3DBase {
public:
    KGraphicD3D();
    ~KGraphicD3D() override;

    // ---- the window's calls around its device (as KGraphicD3D9's) ----
    static void attachDevice(KWindowD3D* window);
    static void releaseDeviceResources(bool all);
    static void restoreRenderTargets();
    static void closeOpenTargets();
    static void fillColorRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a);

protected:
    KGraphicD3DBase* firstPicture() const override;
    // Filters and address modes are texture stage states here.
    void setStageFilter(int stage, int filter, bool mip) override;
    void setStageAddress(int stage, int mode) override;
    // One call binds the target and its depth surface: a target without one draws with no depth
    // buffer bound.
    void bindTargetSurfaces(platform::d3d::Surface* target, platform::d3d::Surface* depth) override;
    void bindBackBuffer(platform::d3d::Surface* backBuffer, platform::d3d::Surface* depth) override;
    // Render targets are read through a whole-surface copy.
    int32_t copyTargetToSystemMemory(platform::d3d::Texture* target, platform::d3d::Texture* copy,
                                     const char** callName) override;
    bool depthSurfaceDiscards() const override { return false; }
};
