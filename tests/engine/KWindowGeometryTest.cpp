#include "engine/KLog.h"
#include "engine/KWindowGeometry.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct LayoutCase {
    int desktopWidth, desktopHeight;
    KViewportLayout::Kind kind;
    float scale;
    int viewportX, viewportY, viewportWidth, viewportHeight;
    int screenWidth, screenHeight;
    int barCount;
};

// A 1024x768 game in full screen with aspect correction on the desktops players have.
const LayoutCase kLayouts[] = {
    {1920, 1080, KViewportLayout::Widescreen, 1.40625f, 240, 0, 1440, 1080, 1920, 1080, 2},
    {1280, 1024, KViewportLayout::Narrow, 1.25f, 0, 32, 1280, 960, 1280, 1024, 2},
    {1024, 768, KViewportLayout::Widescreen, 1.0f, 0, 0, 1024, 768, 1024, 768, 0},
    {800, 600, KViewportLayout::Widescreen, 0.78125f, 0, 0, 800, 600, 800, 600, 0},
    {1366, 768, KViewportLayout::Widescreen, 1.0f, 171, 0, 1024, 768, 1366, 768, 2},
    // Too wide (triple screens) and not wider than tall: left alone.
    {2560, 1080, KViewportLayout::FourThree, 1.0f, 0, 0, 1024, 768, 1024, 768, 0},
    {1000, 1000, KViewportLayout::FourThree, 1.0f, 0, 0, 1024, 768, 1024, 768, 0},
};

TEST(KWindowGeometry, AspectCorrectionFollowsTheDesktop) {
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(std::to_string(c.desktopWidth) + "x" + std::to_string(c.desktopHeight));
        const KViewportLayout l =
            KWindowGeometry::computeLayout(1024, 768, c.desktopWidth, c.desktopHeight, true, true, true);
        EXPECT_EQ(l.kind, c.kind);
        EXPECT_FLOAT_EQ(l.scale, c.scale);
        EXPECT_EQ(l.viewportX, c.viewportX);
        EXPECT_EQ(l.viewportY, c.viewportY);
        EXPECT_EQ(l.viewportWidth, c.viewportWidth);
        EXPECT_EQ(l.viewportHeight, c.viewportHeight);
        EXPECT_EQ(l.screenWidth, c.screenWidth);
        EXPECT_EQ(l.screenHeight, c.screenHeight);
        const bool corrected = c.kind == KViewportLayout::Widescreen || c.kind == KViewportLayout::Narrow;
        EXPECT_EQ(l.correctionActive, corrected);
        EXPECT_EQ(l.widescreen, c.kind == KViewportLayout::Widescreen);
        KRectF bars[2];
        EXPECT_EQ(KWindowGeometry::screenBars(l, bars), c.barCount);
    }
}

TEST(KWindowGeometry, WindowAndUncorrectedFullScreenKeepTheGameSize) {
    for (bool fullScreen : {false, true}) {
        const KViewportLayout l =
            KWindowGeometry::computeLayout(1024, 768, 1920, 1080, fullScreen, false, true);
        EXPECT_EQ(l.kind, fullScreen ? KViewportLayout::Uncorrected : KViewportLayout::Windowed);
        EXPECT_FALSE(l.correctionActive);
        EXPECT_EQ(l.viewportWidth, 1024);
        EXPECT_EQ(l.viewportHeight, 768);
        EXPECT_EQ(l.screenWidth, 1024);
        EXPECT_FLOAT_EQ(l.scale, 1.0f);
    }
    // A window is never corrected, whatever the setting.
    EXPECT_FALSE(KWindowGeometry::computeLayout(1024, 768, 1920, 1080, false, true, true).correctionActive);
}

TEST(KWindowGeometry, PillarsAndLetterboxBarsCoverTheRestOfTheScreen) {
    KRectF bars[2];
    const KViewportLayout wide = KWindowGeometry::computeLayout(1024, 768, 1920, 1080, true, true, true);
    ASSERT_EQ(KWindowGeometry::screenBars(wide, bars), 2);
    EXPECT_FLOAT_EQ(bars[0].x1, -1);
    EXPECT_FLOAT_EQ(bars[0].x2, 240);
    EXPECT_FLOAT_EQ(bars[0].y2, 1081);
    EXPECT_FLOAT_EQ(bars[1].x1, 1680);
    EXPECT_FLOAT_EQ(bars[1].x2, 1921);

    const KViewportLayout narrow = KWindowGeometry::computeLayout(1024, 768, 1280, 1024, true, true, true);
    ASSERT_EQ(KWindowGeometry::screenBars(narrow, bars), 2);
    EXPECT_FLOAT_EQ(bars[0].y1, -1);
    EXPECT_FLOAT_EQ(bars[0].y2, 32);
    EXPECT_FLOAT_EQ(bars[0].x2, 1281);
    EXPECT_FLOAT_EQ(bars[1].y1, 992);
    EXPECT_FLOAT_EQ(bars[1].y2, 1025);

    // The strips begin at the game's edge, not inside it: the last column and row are the game's.
    KRectF strips[2];
    KWindowGeometry::edgeStrips(1024, 768, strips);
    EXPECT_FLOAT_EQ(strips[0].x1, 1024.0f);
    EXPECT_FLOAT_EQ(strips[0].y1, -1.0f);
    EXPECT_FLOAT_EQ(strips[0].y2, 769.0f);
    EXPECT_FLOAT_EQ(strips[1].y1, 768.0f);
    EXPECT_FLOAT_EQ(strips[1].x1, -1.0f);
    EXPECT_FLOAT_EQ(strips[1].x2, 1025.0f);
}

// The pointer on the screen maps back to game coordinates through the clip's transform.
TEST(KWindowGeometry, PointerClipMapsScreenPixelsToGameCoordinates) {
    struct Case {
        int desktopWidth, desktopHeight;
        int screenX, screenY; // a pointer position on the screen
        int gameX, gameY;     // where it lands in the game: (screen + 0.5 - offset) x scale
    };
    const Case cases[] = {
        {1920, 1080, 240, 0, 0, 0},          // the viewport's top-left pixel
        {1920, 1080, 1679, 1079, 1023, 767}, // its bottom-right pixel
        {1920, 1080, 960, 540, 512, 384},    // the centre
        {1280, 1024, 100, 132, 80, 80},      // letterboxed: offset (0, 32), scale 0.8
    };
    for (const Case& c : cases) {
        const KViewportLayout l =
            KWindowGeometry::computeLayout(1024, 768, c.desktopWidth, c.desktopHeight, true, true, true);
        const KPointerClip clip = KWindowGeometry::pointerClip(l, 1024, 768, false);
        EXPECT_EQ(int((float(c.screenX) + 0.5f - float(clip.offsetX)) * clip.scale), c.gameX);
        EXPECT_EQ(int((float(c.screenY) + 0.5f - float(clip.offsetY)) * clip.scale), c.gameY);
        EXPECT_GE(c.screenX, clip.left);
        EXPECT_LE(c.screenX, clip.right);
        EXPECT_GE(c.screenY, clip.top);
        EXPECT_LE(c.screenY, clip.bottom);
    }
    const KViewportLayout wide = KWindowGeometry::computeLayout(1024, 768, 1920, 1080, true, true, true);
    const KPointerClip clip = KWindowGeometry::pointerClip(wide, 1024, 768, false);
    EXPECT_EQ(clip.left, 240);
    EXPECT_EQ(clip.right, 1679);
    EXPECT_FLOAT_EQ(clip.scale, 768.0f / 1080.0f);

    // A hidden pointer over a viewport at least as tall as the game stays in the game's size.
    const KPointerClip hidden = KWindowGeometry::pointerClip(wide, 1024, 768, true);
    EXPECT_EQ(hidden.right, 1023);
    EXPECT_EQ(hidden.bottom, 767);
    EXPECT_EQ(hidden.offsetX, 0);
    EXPECT_FLOAT_EQ(hidden.scale, 1.0f);
    // Shrunk below the game height, the hidden pointer keeps the viewport mapping.
    const KViewportLayout small = KWindowGeometry::computeLayout(1024, 768, 800, 600, true, true, true);
    EXPECT_FLOAT_EQ(KWindowGeometry::pointerClip(small, 1024, 768, true).scale, 768.0f / 600.0f);
}

TEST(KWindowGeometry, ClipRectanglesAreLimitedAndMappedIntoTheViewport) {
    const KViewportLayout window = KWindowGeometry::computeLayout(1024, 768, 0, 0, false, false, true);
    // Bottom-up box of a top-down rectangle.
    KBox b = KWindowGeometry::backBufferClip(window, 1024, 768, 100, 50, 300, 250);
    EXPECT_EQ(b.x, 100);
    EXPECT_EQ(b.y, 768 - 250);
    EXPECT_EQ(b.width, 200);
    EXPECT_EQ(b.height, 200);
    // Beyond the render size and negative corners are limited.
    b = KWindowGeometry::backBufferClip(window, 1024, 768, 2000, -20, 3000, 100);
    EXPECT_EQ(b.x, 1024);
    EXPECT_EQ(b.width, 0);
    EXPECT_EQ(b.y + b.height, 768);
    // Mapped into a pillar-boxed viewport.
    const KViewportLayout wide = KWindowGeometry::computeLayout(1024, 768, 1920, 1080, true, true, true);
    b = KWindowGeometry::backBufferClip(wide, 1024, 768, 0, 0, 1024, 768);
    EXPECT_EQ(b.x, 240);
    EXPECT_EQ(b.y, 0);
    EXPECT_EQ(b.width, 1440);
    EXPECT_EQ(b.height, 1080);
    // Into a render target the box is the rectangle itself.
    b = KWindowGeometry::targetClip(256, 256, 10, 20, 300, 40);
    EXPECT_EQ(b.x, 10);
    EXPECT_EQ(b.y, 20);
    EXPECT_EQ(b.width, 246);
    EXPECT_EQ(b.height, 20);
}

TEST(KWindowGeometry, LogsWhichCaseApplies) {
    struct Case {
        int desktopWidth, desktopHeight;
        bool aspect;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {1920,
         1080,
         true,
         {"OpenGL: desktop dimensions are 1920x1080: widescreen",
          "OpenGL: enabling 4:3 aspect correction, actual game window resized to 1440x1080"}},
        {1280,
         1024,
         true,
         {"OpenGL: desktop dimensions are 1280x1024: narrow",
          "OpenGL: enabling 4:3 aspect correction, actual game window resized to 1280x960"}},
        {2560, 1080, true, {"OpenGL: desktop dimensions are 2560x1080: 4:3 screen"}},
        {1000, 1000, true, {"OpenGL: desktop dimensions are 1000x1000: 4:3 screen"}},
        {1920, 1080, false, {"OpenGL: actual game window: 1024 x 768"}},
    };
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        const std::string path = dir.file("log.txt");
        openLogFile(std::wstring(path.begin(), path.end()), "", "");
        KWindowGeometry::computeLayout(1024, 768, c.desktopWidth, c.desktopHeight, true, c.aspect);
        closeLogFile();
        const std::string text = testsupport::TempDir::read(path);
        for (const std::string& line : c.lines)
            EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
        if (c.lines.size() == 1) {
            EXPECT_EQ(text.find("enabling 4:3"), std::string::npos) << text;
        }
    }
}

} // namespace

// The game sizes the game picks for its desktops, in full screen: a pixel of the window (which
// covers the desktop) maps to the game coordinate drawn there, across the pillars' offset and the
// scale, and the clip keeps the pointer on the picture.
TEST(KWindowGeometry, FullScreenWindowPixelsMapToTheGameCoordinatesDrawnThere) {
    struct Case {
        int gameWidth, gameHeight, desktopWidth, desktopHeight;
        int windowX, windowY; // a pixel of the full-screen window
        int gameX, gameY;     // the game coordinate drawn at that pixel
    };
    const Case cases[] = {
        // 1360x768 on 1920x1080: scale 1.40625, picture 1912 wide between pillars of 4.
        {1360, 768, 1920, 1080, 4, 0, 0, 0},
        {1360, 768, 1920, 1080, 1915, 1079, 1359, 767},
        {1360, 768, 1920, 1080, 1087, 686, 770, 488}, // 4 + 770.5 x 1.40625 = 1087.5
        {1360, 768, 1920, 1080, 960, 540, 680, 384}, // (960.5 - 4) / 1.40625 = 680.2
        // 1024x768 on its own size: no bars, one window pixel per game coordinate.
        {1024, 768, 1024, 768, 0, 0, 0, 0},
        {1024, 768, 1024, 768, 1023, 767, 1023, 767},
        {1024, 768, 1024, 768, 600, 300, 600, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gameWidth) + " on " + std::to_string(c.desktopWidth) + ", pixel " +
                     std::to_string(c.windowX) + "," + std::to_string(c.windowY));
        const KViewportLayout l = KWindowGeometry::computeLayout(c.gameWidth, c.gameHeight, c.desktopWidth,
                                                                 c.desktopHeight, true, true, true);
        EXPECT_EQ(l.screenWidth, c.desktopWidth);
        EXPECT_EQ(l.screenHeight, c.desktopHeight);
        const KPointerClip clip = KWindowGeometry::pointerClip(l, c.gameWidth, c.gameHeight, false);
        EXPECT_EQ(int((float(c.windowX) + 0.5f - float(clip.offsetX)) * clip.scale), c.gameX);
        EXPECT_EQ(int((float(c.windowY) + 0.5f - float(clip.offsetY)) * clip.scale), c.gameY);
        EXPECT_GE(c.windowX, clip.left);
        EXPECT_LE(c.windowX, clip.right);
        EXPECT_GE(c.windowY, clip.top);
        EXPECT_LE(c.windowY, clip.bottom);
    }
}
