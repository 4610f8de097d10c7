#pragma once

namespace Tide {

// A rectangle in floats, for sources and destinations that fall between pixels.
struct FRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const FRect&) const = default;

    // Left and top edges inside, right and bottom edges outside, so that rectangles that share an
    // edge never both claim a point on it.
    static bool Contains(const FRect& r, float px, float py) {
        return px >= r.x && px < r.x + r.width && py >= r.y && py < r.y + r.height;
    }
};

} // namespace Tide
