#pragma once

namespace Tide {

// A point of the plane in design pixels: two consecutive floats.
struct FPoint {
    float x = 0.0f;
    float y = 0.0f;
};

} // namespace Tide
