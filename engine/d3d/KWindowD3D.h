#pragma once
#include "engine/d3d/KWindowD3DBase.h"

// The Direct3D 8 game window and device, made by createKWindow(0).
class KWindowD3D : public KWindowD3DBase {
public:
    static KWindowD3D* getCurrent();
};
