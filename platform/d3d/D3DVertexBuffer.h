#pragma once
#include "platform/d3d/D3DObject.h"
#include "platform/d3d/D3DTypes.h"

namespace platform::d3d {

// Vertices kept by the device for drawPrimitive.
class VertexBuffer : public D3DObject {
public:
    // Size 0 locks from `offset` to the end.
    virtual Result lock(unsigned offset, unsigned size, void** data, uint32_t flags) = 0;
    virtual Result unlock() = 0;
    virtual unsigned size() const = 0;
};

} // namespace platform::d3d
