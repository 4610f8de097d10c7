#pragma once

class KWindowD3DBase;
class KGraphicD3DBase;
namespace platform::d3d {
class Device;
class Surface;
class Texture;
} // namespace platform::d3d

// The renderer-wide state of one Direct3D back end, written by its window and pictures and read by
// its batches: the device, what is bound and set on it (so that repeated blits set nothing again),
// the back buffer and depth buffer to return to after a render target, the stack of open render
// targets, and the view values pre-transformed batch vertices are scaled with.
struct D3DRenderCache {
    KWindowD3DBase* window = nullptr;
    platform::d3d::Device* device = nullptr;
    // Stage 0's texture and its size (the texture-coordinate divisors, 1 when none is bound).
    platform::d3d::Texture* boundTexture = nullptr;
    float boundWidth = 1;
    float boundHeight = 1;
    // The last filter, address mode and blend factors set on the device; -1 while unknown.
    int filter = -1;
    int addressMode = -1;
    int srcBlend = -1;
    int dstBlend = -1;
    bool alphaBlend = false;
    // A transformed blit left a world transform other than the identity.
    bool worldChanged = false;
    float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    platform::d3d::Surface* savedBackBuffer = nullptr;
    platform::d3d::Surface* savedDepth = nullptr;
    // Open render targets, top first.
    KGraphicD3DBase* targetStack[4] = {};
    // Pre-transformed batch vertices become scale * v + offset while the flag is set.
    bool batchViewScaling = false;
    float batchScale = 1;
    float batchOffsetX = 0;
    float batchOffsetY = 0;
};
