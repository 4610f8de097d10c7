#pragma once
#include <cstdint>

namespace Tide {

// An integer rectangle of design pixels. A point is inside when x <= px < x + width and
// y <= py < y + height, so a rectangle of width 0 holds nothing.
struct Rect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    bool operator==(const Rect&) const = default;
};

} // namespace Tide
