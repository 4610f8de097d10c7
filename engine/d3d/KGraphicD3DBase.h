#pragma once
#include "engine/KGraphic.h"

struct D3DRenderCache;
class KWindowD3DBase;

// What the Direct3D 9 picture (KGraphicD3D9) and its Direct3D 8 twin (KGraphicD3D) share:
// pictures held in up to 32 textures of the device, tiles, blits as textured quads, render targets
// and their rebuilding after a device reset. The twins differ where their device interfaces differ.
//
// The public part under "batches" is what the batches (KBatchD3D9, KBatchD3D) use of a picture.
class KGraphicD3DBase : public KGraphic {
public:
    // ---- batches ----
    // Binds texture `slot`, sets its filter and address mode and the picture's blend factors, and
    // turns alpha blending on; states already set are not set again.
    virtual void applyBlendState(int slot) = 0;
    // The blit colour: red, green, blue, alpha, each 0..1.
    virtual const float* getBlitColor() const = 0;

    // (KGraphic's operations and the picture's own fields follow; see the twins.)
};
