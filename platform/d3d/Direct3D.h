#pragma once
#include "platform/d3d/D3DObject.h"
#include "platform/d3d/D3DTypes.h"

namespace platform {
class SdlWindow;
}

namespace platform::d3d {

class Device;

// The entry object of one Direct3D version (9 or 8) on the default adapter.
class Direct3D : public D3DObject {
public:
    virtual int version() const = 0;
    virtual Result getAdapterDisplayMode(DisplayMode* mode) = 0;
    virtual Result getAdapterIdentifier(AdapterIdentifier* identifier) = 0;
    // Whether `format` can serve with `usage` as `resourceType` while the display is in
    // `adapterFormat`.
    virtual Result checkDeviceFormat(int adapterFormat, uint32_t usage, int resourceType, int format) = 0;
    virtual Result checkDepthStencilMatch(int adapterFormat, int renderTargetFormat, int depthFormat) = 0;
    virtual Result getDeviceCaps(Caps* caps) = 0;
    // A device drawing into `window` (its OpenGL context is current).
    virtual Result createDevice(SdlWindow* window, uint32_t behaviourFlags, PresentParameters* parameters,
                                Device** device) = 0;
};

} // namespace platform::d3d
