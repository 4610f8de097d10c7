/*
 * Stateless lookups that turn format and primitive numbers into byte and vertex counts.
 */
#include "platform/d3d/D3DTypes.h"

namespace platform::d3d {

int bytesPerPixel(int format) {
    switch (format) {
    case kR8G8B8:
        return 3;
    case kA8R8G8B8:
    case kX8R8G8B8:
        return 4;
    case kR5G6B5:
    case kX1R5G5B5:
    case kA1R5G5B5:
    case kA4R4G4B4:
        return 2;
    default:
        return 0;
    }
}

unsigned vertexCount(int type, unsigned primitives) {
    switch (type) {
    case kPointList:
        return primitives;
    case kLineList:
        return 2 * primitives;
    case kLineStrip:
        return primitives + 1;
    case kTriangleList:
        return 3 * primitives;
    // The first triangle takes three vertices and each later one adds a single vertex, so 4
    // triangles take 6; 0 primitives still give 2.
    case kTriangleStrip:
    case kTriangleFan:
        return primitives + 2;
    default:
        return 0;
    }
}

} // namespace platform::d3d
