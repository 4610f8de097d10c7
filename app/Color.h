#pragma once
#include <cstdint>

namespace Tide {

// A colour of the framework: four components, each 0..255.
struct Color {
    int32_t r = 0;
    int32_t g = 0;
    int32_t b = 0;
    int32_t a = 255;
};

} // namespace Tide
