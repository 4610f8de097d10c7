#pragma once
#include "engine/d3d/KWindowD3DBase.h"

// The Direct3D 9 game window and device, made by createKWindow(3).
class KWindowD3D9 : public KWindowD3DBase {
public:
    // The window that has a device; null while none.
    static KWindowD3D9* getCurrent();
};
