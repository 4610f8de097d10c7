#pragma once
#include "platform/d3d/D3DObject.h"
#include "platform/d3d/D3DTypes.h"

namespace platform::d3d {

// A two-dimensional image of the device: a level of a texture, the back buffer or a depth buffer.
class Surface : public D3DObject {
public:
    virtual Result getDesc(SurfaceDesc* desc) = 0;
    // `area` null locks the whole surface. Depth surfaces cannot be locked.
    virtual Result lockRect(LockedRect* locked, const Rect* area, uint32_t flags) = 0;
    virtual Result unlockRect() = 0;
};

} // namespace platform::d3d
