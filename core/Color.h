#pragma once
#include <cstdint>

namespace Tide {

// A colour of the framework: four components, each 0..255 (the engine receives each divided by
// 255). Components above 255 are allowed where an operation says so (a brightening colorize).
struct Color {
    int32_t r = 0;
    int32_t g = 0;
    int32_t b = 0;
    int32_t a = 255;

    bool operator==(const Color&) const = default;
};

} // namespace Tide
