#pragma once

namespace Tide {

// A straight wall that something travelling across a mini-game board bounces off. Kept by value in
// the owning game's vector; its id is its index there. The normal is a unit vector pointing to the
// side the moving thing comes from; the owner chooses it. A disabled wall is skipped by the owner's
// collision test.
struct WallSegment {
    float startX = 0.0f;
    float startY = 0.0f;
    float endX = 0.0f;
    float endY = 0.0f;
    float normalX = 0.0f;
    float normalY = 0.0f;
    bool enabled = true;
    int id = -1;

    void Set(float sx, float sy, float ex, float ey, float nx, float ny) {
        startX = sx;
        startY = sy;
        endX = ex;
        endY = ey;
        normalX = nx;
        normalY = ny;
    }
    void SetId(int wallId) { id = wallId; }
};

} // namespace Tide
