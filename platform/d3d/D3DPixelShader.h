#pragma once
#include "platform/d3d/D3DObject.h"

namespace platform::d3d {

// A compiled pixel shader of the device.
class PixelShader : public D3DObject {
public:
    virtual ~PixelShader() = default;
};

} // namespace platform::d3d
