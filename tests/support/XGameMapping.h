#pragma once
#include "tests/support/XScreen.h"

namespace testsupport {

// Where a coordinate of the 1360x768 game shows on the X server's screen: in a window at its place,
// in full screen scaled to the desktop's height and centred between the bars.
struct XGameMapping {
    static constexpr int kGameWidth = 1360, kGameHeight = 768;

    double offsetX = 0, offsetY = 0, scale = 1;

    int x(int gameX) const { return int(offsetX + (gameX + 0.5) * scale); }
    int y(int gameY) const { return int(offsetY + (gameY + 0.5) * scale); }

    // The game in its window at `window`.
    static XGameMapping inWindow(const XRect& window) { return {double(window.x), double(window.y), 1.0}; }
    // The game full screen on a desktop of that size.
    static XGameMapping inFullScreen(int desktopWidth, int desktopHeight) {
        const double scale = double(desktopHeight) / kGameHeight;
        return {(desktopWidth - int(kGameWidth * scale)) / 2.0, 0.0, scale};
    }
};

} // namespace testsupport
