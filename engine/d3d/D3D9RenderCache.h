#pragma once
#include "engine/d3d/D3DRenderCache.h"

// The Direct3D 9 back end's renderer-wide state.
struct D3D9RenderCache : D3DRenderCache {
    static D3D9RenderCache& get();
};
