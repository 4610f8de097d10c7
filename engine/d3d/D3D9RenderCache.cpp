/*
 * Holds the one Direct3D 9 cache, built at first use.
 */
#include "engine/d3d/D3D9RenderCache.h"

D3D9RenderCache& D3D9RenderCache::get() {
    static D3D9RenderCache cache;
    return cache;
}
