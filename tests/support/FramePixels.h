#pragma once
// Reading what a player sees in a frame read back from the window (WindowFrame, pixels 0xRRGGBB):
// where pixels of a colour lie, and whether a text colour stands out from the colour beneath it.
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/WindowFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>

namespace testsupport {

struct PixelRgb {
    int r = 0, g = 0, b = 0;
};

inline PixelRgb RgbOf(uint32_t pixel) {
    return PixelRgb{int((pixel >> 16) & 0xFF), int((pixel >> 8) & 0xFF), int(pixel & 0xFF)};
}

inline bool NearColour(uint32_t pixel, PixelRgb colour, int tolerance) {
    const PixelRgb p = RgbOf(pixel);
    return std::abs(p.r - colour.r) <= tolerance && std::abs(p.g - colour.g) <= tolerance &&
           std::abs(p.b - colour.b) <= tolerance;
}

// The relative luminance of a colour (sRGB), 0 for black to 1 for white.
inline double Luminance(PixelRgb c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

// The contrast ratio of two colours, 1 (the same) to 21 (black on white); text reads well from
// about 4.5.
inline double ContrastRatio(PixelRgb a, PixelRgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The box (window pixels, inclusive) of the pixels inside [left, right] x [top, bottom] for which
// `matches` holds; `count` 0 when none does. The search box is clipped to the frame.
struct PixelBox {
    int left = 0, top = 0, right = -1, bottom = -1;
    int count = 0;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
    bool Overlaps(const PixelBox& other) const {
        return count > 0 && other.count > 0 && left <= other.right && other.left <= right &&
               top <= other.bottom && other.top <= bottom;
    }
};

inline PixelBox FindPixels(const WindowFrame& frame, int left, int top, int right, int bottom,
                           const std::function<bool(uint32_t)>& matches) {
    PixelBox box;
    left = std::max(left, 0), top = std::max(top, 0);
    right = std::min(right, frame.width - 1), bottom = std::min(bottom, frame.height - 1);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            if (!matches(frame.At(x, y))) continue;
            if (box.count == 0) {
                box.left = box.right = x;
                box.top = box.bottom = y;
            }
            box.left = std::min(box.left, x), box.right = std::max(box.right, x);
            box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
            ++box.count;
        }
    return box;
}

// A scene box (centre and size, world or GUI coordinates) in window pixels, inclusive; the box may
// reach beyond the window (a 4:3 window shows only the middle of the design), where the player
// cannot map a point itself: the box is scaled from its centre and a point beside it. False when
// even the centre is not in the window.
struct WindowRect {
    int left = 0, top = 0, right = -1, bottom = -1;
};
inline bool SceneBoxInWindow(const ScriptedPlayer& player, float x, float y, float width, float height,
                             bool gui, WindowRect& rect) {
    int cx = 0, cy = 0, nx = 0, ny = 0;
    if (!player.SceneToWindow(x, y, gui, cx, cy)) return false;
    const float step = 8.0f;
    if (!player.SceneToWindow(x - step, y - step, gui, nx, ny) &&
        !player.SceneToWindow(x + step, y + step, gui, nx, ny))
        return false;
    const float scaleX = std::abs(float(cx - nx)) / step, scaleY = std::abs(float(cy - ny)) / step;
    rect.left = cx - int(width / 2 * scaleX);
    rect.right = cx + int(width / 2 * scaleX);
    rect.top = cy - int(height / 2 * scaleY);
    rect.bottom = cy + int(height / 2 * scaleY);
    return true;
}

} // namespace testsupport
