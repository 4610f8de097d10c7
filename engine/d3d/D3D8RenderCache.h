#pragma once
#include "engine/d3d/D3DRenderCache.h"

// The Direct3D 8 back end's renderer-wide state, kept apart from the Direct3D 9 one.
struct D3D8RenderCache : D3DRenderCache {
    static D3D8RenderCache& get();
};
