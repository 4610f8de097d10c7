#pragma once
#include <cmath>
#include <string>

// Helpers the catcher's files share; nothing else includes this.
namespace Tide::motioncatcher {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kArrowSize = 84.0f;
inline constexpr float kArrowHoverSize = 64.0f;
inline constexpr float kCaptureSize = 1024.0f;
// The hint particle sits this many design pixels below the hint point.
inline constexpr float kParticleDrop = 50.0f;

inline std::wstring Widen(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

// A unit vector, or none for a vector of no length.
inline void Normalize(float& x, float& y) {
    const float length = std::sqrt(x * x + y * y);
    if (!(length > 0.0f)) {
        x = y = 0.0f;
        return;
    }
    x /= length;
    y /= length;
}

// A drag sample counts for the linear gestures when it runs across the arrow's base direction.
inline bool AlongArrow(int r) {
    return r > 55 && r < 125;
}

} // namespace Tide::motioncatcher
