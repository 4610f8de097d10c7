/*
 * Builds the Direct3D 8 cache on the first call and shares it afterwards.
 */
#include "engine/d3d/D3D8RenderCache.h"

D3D8RenderCache& D3D8RenderCache::get() {
    static D3D8RenderCache cache;
    return cache;
}
