#pragma once

// Where the game is drawn on the screen, and how pointer positions, bars and clip rectangles follow
// from it. Pure arithmetic, shared by the window back ends and testable without a display.
struct KViewportLayout {
    enum Kind {
        Windowed,    // a window of the game size
        Uncorrected, // full screen without aspect correction
        Widescreen,  // the desktop is at least as wide as the game: pillars left and right
        Narrow,      // the desktop is narrower than the game: bars above and below
        FourThree,   // correction enabled but the desktop is too odd to correct: no change
    };
    Kind kind = Windowed;
    // The rectangle of the screen the game is drawn into; y counted from the bottom edge.
    int viewportX = 0;
    int viewportY = 0;
    int viewportWidth = 0;
    int viewportHeight = 0;
    // The screen: the desktop when correction applies, else the game size.
    int screenWidth = 0;
    int screenHeight = 0;
    float scale = 1.0f;
    bool widescreen = false;
    bool correctionActive = false;
};

// The rectangle the pointer is confined to, in screen pixels, and the mouse transform that maps
// screen pixels into game coordinates.
struct KPointerClip {
    int left = 0;
    int top = 0;
    int right = 0; // inclusive
    int bottom = 0;
    int offsetX = 0;
    int offsetY = 0;
    float scale = 1.0f;
};

// A rectangle by its corners.
struct KRectF {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// An integer box (left, bottom, width, height) as the renderer's viewport and scissor take it.
struct KBox {
    int x = 0, y = 0, width = 0, height = 0;
};

class KWindowGeometry {
public:
    // The aspect correction for a game of gameWidth x gameHeight on a desktop of the given size;
    // logs the lines that say which case applies (not when `quiet`).
    static KViewportLayout computeLayout(int gameWidth, int gameHeight, int desktopWidth, int desktopHeight,
                                         bool fullScreen, bool aspectCorrection, bool quiet = false);

    // Where the pointer is confined in full screen and how it maps to game coordinates.
    static KPointerClip pointerClip(const KViewportLayout& layout, int gameWidth, int gameHeight,
                                    bool pointerHidden);

    // The bars beside (pillars) or above and below (letterbox) the viewport, in screen pixels with
    // y from the bottom; 0 when the viewport fills the screen.
    static int screenBars(const KViewportLayout& layout, KRectF bars[2]);
    // The strips just right of and below the game area, in game coordinates, covered every frame
    // so that nothing drawn beyond the game area bleeds into the viewport's edge; the game's own
    // last column and row stay as the game drew them.
    static void edgeStrips(int gameWidth, int gameHeight, KRectF strips[2]);

    // A clip rectangle in game coordinates as a box of the back buffer: limited to the render size
    // and mapped into the viewport.
    static KBox backBufferClip(const KViewportLayout& layout, int renderWidth, int renderHeight, float x1,
                               float y1, float x2, float y2);
    // The same into a render target: limited to the target's size, not mapped.
    static KBox targetClip(int renderWidth, int renderHeight, float x1, float y1, float x2, float y2);
};
