#pragma once
#include <cstdint>

namespace Tide {

// The curves that shape timed actions and the scenes' camera and zoom transitions.
enum EaseType : int32_t {
    Linear = 0,
    Sigmoid = 1,
    SineInOut = 2,
    SineArc = 3,
    SineIn = 4,
    SineOut = 5,
    Bounce = 6,
};

} // namespace Tide
