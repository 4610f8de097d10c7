#pragma once
#include "platform/d3d/D3DObject.h"
#include "platform/d3d/D3DTypes.h"

namespace platform::d3d {

class Surface;

// A texture with its mip levels. Locked texels are in the texture's format, rows `pitch` bytes
// apart; what was written reaches the device when the level is unlocked.
class Texture : public D3DObject {
public:
    virtual unsigned getLevelCount() = 0;
    virtual Result getLevelDesc(unsigned level, SurfaceDesc* desc) = 0;
    // `area` null locks the whole level.
    virtual Result lockRect(unsigned level, LockedRect* locked, const Rect* area, uint32_t flags) = 0;
    virtual Result unlockRect(unsigned level) = 0;
    // A new reference to the surface of one level.
    virtual Result getSurfaceLevel(unsigned level, Surface** surface) = 0;
};

} // namespace platform::d3d
