#pragma once
#include "engine/d3d/KGraphicD3DBase.h"

class KWindowD3D;

// The Direct3D 8 picture. Every instance is in KList<KGraphicD3D>.
class KGraphicD3D : public KGraphicD3DBase {
public:
    // ---- the window's calls around its device (as KGraphicD3D9's) ----
    static void attachDevice(KWindowD3D* window);
    static void releaseDeviceResources(bool all);
    static void restoreRenderTargets();
    static void closeOpenTargets();
    static void fillColorRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a);
};
