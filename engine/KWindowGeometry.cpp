/*
 * Works out where the game picture lands on the screen and derives everything else from that one
 * layout. computeLayout chooses the case and fills a KViewportLayout; pointerClip, screenBars and
 * backBufferClip read it, while edgeStrips and targetClip need only sizes. Nothing is kept between
 * calls, so a new window or desktop size calls for a new layout before the others are asked again.
 */
#include "engine/KWindowGeometry.h"

#include "engine/KLog.h"

#include <algorithm>
#include <cmath>

namespace {
// Desktops this wide or wider (triple screens) are left alone rather than pillar-boxed.
constexpr float kWidestCorrectedAspect = 2.14f;
constexpr float kAspectTolerance = 0.01f;
} // namespace

KViewportLayout KWindowGeometry::computeLayout(int gameWidth, int gameHeight, int desktopWidth,
                                               int desktopHeight, bool fullScreen, bool aspectCorrection,
                                               bool quiet) {
    // Starts as a viewport of the game's own size at the origin with scale 1; the early returns
    // below rely on this and change at most the kind.
    KViewportLayout l;
    l.viewportWidth = gameWidth;
    l.viewportHeight = gameHeight;
    l.screenWidth = gameWidth;
    l.screenHeight = gameHeight;
    if (!fullScreen) return l;
    if (!aspectCorrection) {
        l.kind = KViewportLayout::Uncorrected;
        if (!quiet) logMessage("OpenGL: actual game window: %d x %d", gameWidth, gameHeight);
        return l;
    }
    // Keeps zero or negative sizes away from the aspect divisions below.
    if (gameWidth <= 0 || gameHeight <= 0 || desktopWidth <= 0 || desktopHeight <= 0) {
        l.kind = KViewportLayout::FourThree;
        if (!quiet)
            logMessage("OpenGL: desktop dimensions are %dx%d: 4:3 screen", desktopWidth, desktopHeight);
        return l;
    }
    const float game = float(gameWidth) / float(gameHeight);
    const float desktop = float(desktopWidth) / float(desktopHeight);
    // Full height, centred sideways. A 640x480 game on 1920x1080 has aspects 1.33 and 1.78, so the
    // scale is 1080 / 480 = 2.25, the viewport 1440x1080 and viewportX (1920 - 1440) / 2 = 240.
    if (game <= desktop && desktop < kWidestCorrectedAspect) {
        if (!quiet)
            logMessage("OpenGL: desktop dimensions are %dx%d: widescreen", desktopWidth, desktopHeight);
        l.kind = KViewportLayout::Widescreen;
        l.widescreen = true;
        l.correctionActive = true;
        l.scale = float(desktopHeight) / float(gameHeight);
        l.viewportWidth = int(std::floor(l.scale * float(gameWidth)));
        l.viewportHeight = int(std::floor(float(gameHeight) * l.scale));
        l.viewportY = 0;
        l.viewportX = (desktopWidth - l.viewportWidth) / 2;
    } else if (desktop < game - kAspectTolerance && desktop > 1.0f) {
        if (!quiet) logMessage("OpenGL: desktop dimensions are %dx%d: narrow", desktopWidth, desktopHeight);
        // Full width, centred vertically: 1280x720 on 1280x1024 gives scale 1 and viewportY (1024
        // - 720) / 2 = 152. A desktop less than the tolerance narrower than the game, or one no
        // wider than it is high, goes to the last branch instead.
        l.kind = KViewportLayout::Narrow;
        l.correctionActive = true;
        l.scale = float(desktopWidth) / float(gameWidth);
        l.viewportWidth = int(std::floor(float(gameWidth) * l.scale));
        l.viewportHeight = int(std::floor(l.scale * float(gameHeight)));
        l.viewportX = 0;
        l.viewportY = (desktopHeight - l.viewportHeight) / 2;
    } else {
        if (!quiet)
            logMessage("OpenGL: desktop dimensions are %dx%d: 4:3 screen", desktopWidth, desktopHeight);
        l.kind = KViewportLayout::FourThree;
        return l;
    }
    // Only the two corrected cases get here, so the screen becomes the whole desktop and the bars
    // have room around the viewport.
    l.screenWidth = desktopWidth;
    l.screenHeight = desktopHeight;
    if (!quiet)
        logMessage("OpenGL: enabling 4:3 aspect correction, actual game window resized to %dx%d",
                   l.viewportWidth, l.viewportHeight);
    return l;
}

KPointerClip KWindowGeometry::pointerClip(const KViewportLayout& l, int gameWidth, int gameHeight,
                                          bool pointerHidden) {
    KPointerClip c;
    // Here the pointer moves in a rectangle of the game's size at the screen's origin, with offset
    // 0 and scale 1. A hidden pointer gets this too unless the viewport is lower than the game,
    // where such a rectangle could be larger than the picture.
    if (!l.correctionActive || (pointerHidden && l.viewportHeight >= gameHeight)) {
        c.right = gameWidth - 1;
        c.bottom = gameHeight - 1;
        return c;
    }
    // The viewport's y counts from the bottom, which is the same distance from the top here: the
    // bars are centred.
    c.left = l.viewportX;
    c.top = l.viewportY;
    c.right = l.viewportX + l.viewportWidth - 1;
    c.bottom = l.viewportY + l.viewportHeight - 1;
    c.offsetX = l.viewportX;
    c.offsetY = l.viewportY;
    // Height alone serves both axes because computeLayout scales them by the same factor: 480 /
    // 1080 = 0.444 turns the 1440 viewport columns back into 640.
    c.scale = l.viewportHeight > 0 ? float(gameHeight) / float(l.viewportHeight) : 1.0f;
    return c;
}

int KWindowGeometry::screenBars(const KViewportLayout& l, KRectF bars[2]) {
    const float x = float(l.viewportX), y = float(l.viewportY);
    const float w = float(l.viewportWidth), h = float(l.viewportHeight);
    // With 0 returned, `bars` is left untouched and must not be drawn.
    if (!l.correctionActive || (l.viewportX <= 0 && l.viewportY <= 0)) return 0;
    // computeLayout sets one of the two offsets to 0, so one pair of bars is enough. The outer
    // edges reach one pixel past the screen, which also covers the pixel lost when an odd
    // remainder is halved: on 1921 columns with x = 240 and w = 1440, the right bar ends at 1440 +
    // 480 + 1 = 1921.
    if (l.viewportX > 0) {
        bars[0] = {-1, -1, x, h + 1};
        bars[1] = {x + w, -1, w + 2 * x + 1, h + 1};
    } else {
        bars[0] = {-1, -1, w + 1, y};
        bars[1] = {-1, y + h, w + 1, h + 2 * y + 1};
    }
    return 2;
}

void KWindowGeometry::edgeStrips(int gameWidth, int gameHeight, KRectF strips[2]) {
    // They start exactly at the game's edge: starting half a pixel inside it put the centres of the
    // last column and row on the strips' edges, and the rasteriser painted them black.
    const float w = float(gameWidth), h = float(gameHeight);
    // Each strip is two units thick and runs one unit past the game area at both ends, so the
    // corner is covered as well.
    strips[0] = {w, -1, w + 2, h + 1};
    strips[1] = {-1, h, w + 1, h + 2};
}

namespace {
void limit(int renderWidth, int renderHeight, float& x1, float& y1, float& x2, float& y2) {
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
    // its bounds are reversed.
    x1 = std::clamp(x1, 0.0f, float(std::max(renderWidth, 0)));
    x2 = std::clamp(x2, 0.0f, float(std::max(renderWidth, 0)));
    y1 = std::clamp(y1, 0.0f, float(std::max(renderHeight, 0)));
    y2 = std::clamp(y2, 0.0f, float(std::max(renderHeight, 0)));
}
} // namespace

KBox KWindowGeometry::backBufferClip(const KViewportLayout& l, int renderWidth, int renderHeight, float fx1,
                                     float fy1, float fx2, float fy2) {
    limit(renderWidth, renderHeight, fx1, fy1, fx2, fy2);
    const int x1 = int(fx1), y1 = int(fy1), x2 = int(fx2), y2 = int(fy2);
    // At least 1, so an empty render size does not divide by zero; limit has already reduced the
    // coordinates to 0 in that case.
    const int rw = std::max(renderWidth, 1), rh = std::max(renderHeight, 1);
    // Multiplying before dividing keeps the fraction of the scale in integer arithmetic: x1 = 100
    // in a 640 wide game with a 1440 wide viewport at 240 gives 240 + 144000 / 640 = 465.
    const int left = l.viewportX + x1 * l.viewportWidth / rw;
    const int right = l.viewportX + x2 * l.viewportWidth / rw;
    // Game y runs down and the box's y runs up, so y2 gives the bottom edge. For y1 = 100 and y2 =
    // 200 of 480 in a viewport 1080 high at 0, bottom is 1080 - 450 = 630, top is 1080 - 225 =
    // 855, and the height is 225.
    const int bottom = l.viewportY + l.viewportHeight - y2 * l.viewportHeight / rh;
    const int top = l.viewportY + l.viewportHeight - y1 * l.viewportHeight / rh;
    // A reversed rectangle clips everything rather than handing the renderer a negative size.
    return {left, bottom, std::max(right - left, 0), std::max(top - bottom, 0)};
}

KBox KWindowGeometry::targetClip(int renderWidth, int renderHeight, float fx1, float fy1, float fx2,
                                 float fy2) {
    limit(renderWidth, renderHeight, fx1, fy1, fx2, fy2);
    const int x1 = int(fx1), y1 = int(fy1), x2 = int(fx2), y2 = int(fy2);
    // Unlike backBufferClip, y is not turned over: the box starts at y1.
    return {x1, y1, std::max(x2 - x1, 0), std::max(y2 - y1, 0)};
}
