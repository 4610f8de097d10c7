#pragma once

namespace Tide {

// A rectangle in floats, for sources and destinations that fall between pixels.
struct FRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const FRect&) const = default;
};

} // namespace Tide
